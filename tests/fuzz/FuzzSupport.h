#pragma once

// Small helpers shared by the fuzz targets: a scratch program folder in memory-backed storage
// (the targets that read files write each input there first), and a check that stops the run
// with a readable reason, so a broken invariant is reported like a crash.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace Fuzz {

// One folder per process (libFuzzer may run jobs side by side), with its trailing separator.
inline const QString& scratchFolder()
{
    static const QString folder = [] {
        const QString base
            = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString path = QStringLiteral("%1/corvalda-fuzz-%2/").arg(base).arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// Replaces the file with exactly these bytes; plain stdio, so no code under test is involved.
inline void writeFile(const QString& path, const char* data, size_t size)
{
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
}

inline QByteArray readFile(const QString& path)
{
    QByteArray bytes;
    if (std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb")) {
        char block[65536];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0)
            bytes.append(block, qsizetype(n));
        std::fclose(f);
    }
    return bytes;
}

// Codes 0 to 32 at neither end: what every trimmed text of the program looks like.
inline bool isTrimmed(const QString& s)
{
    return s.isEmpty() || (s.front().unicode() > 32 && s.back().unicode() > 32);
}

} // namespace Fuzz
