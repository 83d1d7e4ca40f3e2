#pragma once

// Shared by the fault tests: records built byte by byte, file helpers, and the step that
// makes permission bits count.
//
// The tests run as root in CI, and root ignores permission bits: chmod 0444 on an archive or
// 0555 on the program folder would stop nothing. So each fault test program gives up root as
// its very first step, before Qt starts, and runs as the unprivileged user 65534 (nobody).
// From then on a read-only file or folder fails exactly as it fails for a user whose folder
// is read-only: the kernel answers EACCES. (A read-only bind mount, unshare -r and chattr +i
// need privileges or file systems that CI does not promise; giving up root needs none.)

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Faults {

inline constexpr uid_t kNobody = 65534;

// Returns false when running as root and root could not be given up; the caller then skips
// the permission cases with a reason instead of passing them falsely.
inline bool runAsOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return false;
    // Changing user makes the process undumpable, which stops LeakSanitizer from inspecting
    // its own threads at exit; the tests need no protection from themselves.
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    // Root's runtime and cache folders are not ours any more.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("HOME", "/tmp", 1);
    return true;
}

// Whether permission bits stop this process (false only when root could not be given up).
inline bool permissionsCount() { return ::geteuid() != 0; }

// The record layout written out here, so that fixtures never come from the code under test:
// thirteen fields, each a length byte and an area of this many bytes.
inline constexpr int kCapacity[13] = { 50, 120, 50, 15, 20, 15, 50, 50, 50, 120, 250, 250, 2 };
inline constexpr int kRecord = 1055;
inline const QByteArray kPaidYes("\x02\x53\xEC", 3);
inline const QByteArray kPaidNo("\x02\x4E\x6F", 3);

// One record from twelve texts (Latin-1, which equals Windows-1252 for them) and the three
// bytes of the payment mark; unused area bytes hold a filler that readers must ignore.
inline QByteArray card(const QStringList& texts, const QByteArray& paid = kPaidNo)
{
    QByteArray bytes;
    for (int f = 0; f < 12; ++f) {
        const QByteArray t = texts.value(f).toLatin1().left(kCapacity[f]);
        bytes.append(char(t.size()));
        bytes.append(t);
        bytes.append(QByteArray(kCapacity[f] - t.size(), '\xAA'));
    }
    bytes.append(paid);
    return bytes;
}

inline QStringList cardTexts(int k)
{
    return { QStringLiteral("Acquirente %1").arg(k), QStringLiteral("Via %1").arg(k), QStringLiteral("Roma"),
        QStringLiteral("333%1").arg(k), QString::number(k), QStringLiteral("15,00"),
        QStringLiteral("Spettatore %1").arg(k), QStringLiteral("Fila %1").arg(k), QStringLiteral("Concerto"),
        QStringLiteral("Didascalia"), QStringLiteral("Teatro, 01/05/2026 ore 21"),
        QStringLiteral("Nota %1").arg(k) };
}

inline QByteArray archiveOf(int n)
{
    QByteArray bytes;
    for (int k = 1; k <= n; ++k)
        bytes.append(card(cardTexts(k), k % 2 ? kPaidYes : kPaidNo));
    return bytes;
}

// The text of field f of a stored record, read by its length byte (at most its capacity).
inline QString fieldOf(const QByteArray& record, int f)
{
    int at = 0;
    for (int i = 0; i < f; ++i)
        at += 1 + kCapacity[i];
    const int length = qMin(int(quint8(record.at(at))), kCapacity[f]);
    return QString::fromLatin1(record.mid(at + 1, length));
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace Faults

// main() for a fault test: gives up root before anything else runs, then QtTest as usual.
#define CORVALDA_FAULT_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (!Faults::runAsOrdinaryUser())                                                                    \
            std::fprintf(stderr, "could not give up root: permission cases will be skipped\n");              \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
