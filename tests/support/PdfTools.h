#pragma once

// The poppler tools (poppler-utils) that read printed PDF files back: pdfinfo, pdftotext,
// pdffonts, pdfimages; Linux programs, run through LinuxTools (under Wine too).

#include "LinuxTools.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace PdfTools {

inline bool available()
{
    for (const char* tool : { "pdfinfo", "pdftotext", "pdffonts", "pdfimages" })
        if (!LinuxTools::available(QLatin1String(tool)))
            return false;
    return true;
}

// A tool's standard output; nothing, after a warning saying why, when it is missing or fails.
inline std::optional<QByteArray> run(const QString& tool, const QStringList& arguments)
{
    const std::optional<LinuxTools::Result> result = LinuxTools::run(tool, arguments);
    if (!result || result->exitCode != 0) {
        qWarning("%s failed: %s", qPrintable(tool), result ? result->errors.constData() : "no answer");
        return std::nullopt;
    }
    return result->output;
}

// A tool's standard output as text; empty when the tool is missing or fails.
inline QString text(const QString& tool, const QStringList& arguments)
{
    return QString::fromUtf8(run(tool, arguments).value_or(QByteArray()));
}

} // namespace PdfTools
