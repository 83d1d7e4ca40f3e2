#pragma once

// The poppler tools (poppler-utils) that read printed PDF files back: pdfinfo, pdftotext,
// pdffonts, pdfimages. On Linux they run directly. The Windows build's tests run under Wine,
// where there is no Windows build of them: there each request goes to the Linux side, which
// runs the same tool on the same file and hands back its output (the spool folder named by
// CORVALDA_PDF_SPOOL, served by tools/windows/wine-run.sh.in). No check is dropped either way.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <optional>

#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <windows.h>
#endif

namespace PdfTools {

#ifdef Q_OS_WIN

inline QString spool() { return qEnvironmentVariable("CORVALDA_PDF_SPOOL"); }

// The Linux path of a file, from Wine's own conversion; empty where it is not Wine.
inline QString unixPath(const QString& path)
{
    using Convert = char*(CDECL*)(const wchar_t*);
    static const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return QString();
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    char* converted = convert(reinterpret_cast<const wchar_t*>(native.utf16()));
    if (!converted)
        return QString();
    const QString result = QString::fromUtf8(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

inline bool available() { return !spool().isEmpty() && QFileInfo(spool()).isDir(); }

inline std::optional<QByteArray> run(const QString& tool, const QStringList& arguments)
{
    if (!available())
        return std::nullopt;
    QStringList request { tool };
    for (const QString& argument : arguments)
        request << (QFileInfo(argument).isAbsolute() ? unixPath(argument) : argument);
    const QString base = QDir(spool()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        QFile file(base + QStringLiteral(".tmp"));
        if (!file.open(QIODevice::WriteOnly) || file.write(request.join(u'\n').toUtf8() + '\n') < 0)
            return std::nullopt;
    }
    // Renamed only when whole, so the other side never reads half a request.
    if (!QFile::rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".request")))
        return std::nullopt;
    const QDeadlineTimer deadline(60000);
    QFile status(base + QStringLiteral(".status"));
    while (!status.exists()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    QFile out(base + QStringLiteral(".out"));
    QFile err(base + QStringLiteral(".err"));
    const bool ok = status.open(QIODevice::ReadOnly) && status.readAll().trimmed() == "0"
        && out.open(QIODevice::ReadOnly);
    const QByteArray output = ok ? out.readAll() : QByteArray();
    if (!ok && err.open(QIODevice::ReadOnly))
        qWarning("%s failed: %s", qPrintable(tool), err.readAll().constData());
    status.close();
    out.close();
    err.close();
    for (const char* suffix : { ".status", ".out", ".err" })
        QFile::remove(base + QLatin1String(suffix));
    if (!ok)
        return std::nullopt;
    return output;
}

#else

inline bool available()
{
    for (const char* tool : { "pdfinfo", "pdftotext", "pdffonts", "pdfimages" })
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

inline std::optional<QByteArray> run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

#endif

// A tool's standard output as text; empty when the tool is missing or fails.
inline QString text(const QString& tool, const QStringList& arguments)
{
    return QString::fromUtf8(run(tool, arguments).value_or(QByteArray()));
}

} // namespace PdfTools
