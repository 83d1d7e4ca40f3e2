#pragma once

#include "support/LinuxTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// What a workbook reader that shares no code with Corvalda (openpyxl, through read_xlsx.py)
// finds in .xlsx files, run on the Linux side (LinuxTools). A missing reader fails the test that
// asks, never skips it.
namespace XlsxReader {

// Debian's interpreter, which has the packaged reader; another python3 first on PATH may not.
inline const QString kPython = QStringLiteral("/usr/bin/python3");

inline QString readerScript()
{
    return qEnvironmentVariable("CORVALDA_TEST_DATA") + QStringLiteral("/export/read_xlsx.py");
}

// The workbook reader's view of each file, or an empty array after a failed check.
inline QJsonArray readBack(const QStringList& paths)
{
    if (!LinuxTools::available(kPython)) {
        QTest::qFail("/usr/bin/python3 is missing: install the Debian packages python3 and python3-openpyxl "
                     "(./test.sh does).",
            __FILE__, __LINE__);
        return {};
    }
    const std::optional<LinuxTools::Result> python
        = LinuxTools::run(kPython, QStringList { readerScript() } + paths, {}, 120000);
    if (!python || python->exitCode != 0) {
        const QByteArray why
            = "The workbook reader failed (is python3-openpyxl installed? ./test.sh installs it): "
            + (python ? python->errors : QByteArrayLiteral("no answer"));
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        return {};
    }
    return QJsonDocument::fromJson(python->output).array();
}

inline QJsonObject readBack(const QString& path)
{
    const QJsonArray all = readBack(QStringList { path });
    return all.isEmpty() ? QJsonObject() : all.first().toObject();
}

// The cell of a sheet at row and column, both counted from 0.
inline QJsonObject cellAt(const QJsonObject& sheet, int row, int column)
{
    return sheet[QStringLiteral("rows")].toArray().at(row).toArray().at(column).toObject();
}

} // namespace XlsxReader
