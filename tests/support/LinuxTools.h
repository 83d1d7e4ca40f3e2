#pragma once

// The Linux programs that tests use to read the files they wrote back: the poppler tools for
// printed PDF files, the workbook reader (python3-openpyxl) and headless LibreOffice for
// exported workbooks. On Linux they run directly. The Windows build's tests run under Wine,
// where a Windows program cannot start a Linux one: there each request goes to the Linux side,
// which runs the same program on the same files and hands back its exit code and output (the
// spool folder named by CORVALDA_LINUX_SPOOL, served by tools/windows/wine-run.sh.in). No check
// is dropped either way.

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

namespace LinuxTools {

struct Result {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

#ifdef Q_OS_WIN

inline QString spool() { return qEnvironmentVariable("CORVALDA_LINUX_SPOOL"); }

// The Linux path of a file, from Wine's own conversion; empty where it is not Wine.
inline QString linuxPath(const QString& path)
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

// Whether the Linux side is there to run programs; whether it has the program shows when the
// program is run (exit code 127 and the reason).
inline bool available(const QString&) { return !spool().isEmpty() && QFileInfo(spool()).isDir(); }

// Runs program (a name on the Linux side's PATH, or a Linux path; the Linux side runs only
// the programs it knows as reading tools) with arguments and, added to its environment, the
// NAME=VALUE pairs of environment. Arguments that are absolute paths reach it as Linux paths;
// a path inside an argument is given by the caller through linuxPath(). Nothing when the
// request could not be made or no answer came within timeoutMs.
inline std::optional<Result> run(const QString& program, const QStringList& arguments,
    const QStringList& environment = {}, int timeoutMs = 60000)
{
    if (!available(program))
        return std::nullopt;
    QStringList request = environment;
    request << program;
    for (const QString& argument : arguments)
        request << (QFileInfo(argument).isAbsolute() ? linuxPath(argument) : argument);
    const QString base = QDir(spool()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        QFile file(base + QStringLiteral(".tmp"));
        if (!file.open(QIODevice::WriteOnly) || file.write(request.join(u'\n').toUtf8() + '\n') < 0)
            return std::nullopt;
    }
    // Renamed only when whole, so the other side never reads half a request.
    if (!QFile::rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".request")))
        return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    QFile status(base + QStringLiteral(".status"));
    while (!status.exists()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    Result result;
    QFile out(base + QStringLiteral(".out"));
    QFile err(base + QStringLiteral(".err"));
    bool read = status.open(QIODevice::ReadOnly);
    if (read)
        result.exitCode = status.readAll().trimmed().toInt(&read);
    if (out.open(QIODevice::ReadOnly))
        result.output = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        result.errors = err.readAll();
    status.close();
    out.close();
    err.close();
    for (const char* suffix : { ".status", ".out", ".err" })
        QFile::remove(base + QLatin1String(suffix));
    if (!read)
        return std::nullopt;
    return result;
}

#else

inline QString linuxPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

inline bool available(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

inline std::optional<Result> run(const QString& program, const QStringList& arguments,
    const QStringList& environment = {}, int timeoutMs = 60000)
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& pair : environment)
        variables.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return Result { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

#endif

} // namespace LinuxTools
