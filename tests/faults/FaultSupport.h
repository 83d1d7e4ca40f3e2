#pragma once

// Shared by the fault tests: the step that makes permission bits count, and a full disk.
//
// The tests run as root in CI, and root ignores permission bits: chmod 0444 on an archive or
// 0555 on the program folder would stop nothing. So each fault test program gives up root as
// its very first step, before Qt starts, and runs as the unprivileged user 65534 (nobody).
// From then on a read-only file or folder fails exactly as it fails for a user whose folder
// is read-only: the kernel answers EACCES. (A read-only bind mount, unshare -r and chattr +i
// need privileges or file systems that CI does not promise; giving up root needs none.)
//
// On Windows a file's read-only attribute stops every program, an administrator's too, so
// nothing is given up there. (Under Wine, which keeps the attribute in the permission bits,
// the launcher runs these tests as nobody.) What Windows lacks is named where a case skips.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Faults {

// A folder its user may read and enter but not write in.
inline constexpr auto kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

#ifdef Q_OS_WIN

inline bool runAsOrdinaryUser() { return true; }
inline bool permissionsCount() { return true; }

// Why a folder closed to writing cannot be made here, or nullptr where it can.
inline const char* closedFoldersMissing()
{
    return "Windows takes no notice of a folder's read-only attribute: a folder is closed to writing by its "
           "access rights, which Wine, where these tests run, does not enforce";
}

// A disk that really fills up needs a small volume of its own. Under Wine the launcher mounts
// one for the test where it may (tools/windows/wine-run.sh.in) and names it in
// CORVALDA_SMALL_VOLUME; the temporary folders every case works in are then made on it, set
// up here before anything else of the test runs.
inline QString smallVolume()
{
    return QDir::fromNativeSeparators(qEnvironmentVariable("CORVALDA_SMALL_VOLUME"));
}

inline const bool kTemporaryFoldersOnSmallVolume = [] {
    const QString volume = QDir::toNativeSeparators(smallVolume());
    if (volume.isEmpty())
        return false;
    const auto name = reinterpret_cast<const wchar_t*>(volume.utf16());
    return SetEnvironmentVariableW(L"TMP", name) && SetEnvironmentVariableW(L"TEMP", name);
}();

// Why a full disk cannot be made here, or nullptr where it can.
inline const char* fullDiskMissing()
{
    if (kTemporaryFoldersOnSmallVolume && QDir::tempPath().startsWith(smallVolume(), Qt::CaseInsensitive))
        return nullptr;
    return "a full disk needs a small volume of its own, which only an administrator can make on Windows; "
           "the Wine launcher could not mount one here";
}

// A full disk: while it lives, the volume holding `file` has room for it to grow to `bytes`,
// and for no more. A volume is used in whole clusters, so the room is rounded down to them and
// the file may still fill the rest of its last cluster: allowedSize() is the most it can
// reach. A filler file at the top of the volume takes the rest and is removed at the end.
class FullDisk {
public:
    FullDisk(const QString& file, qint64 bytes)
    {
        const QString volume = smallVolume();
        if (volume.isEmpty() || !QFileInfo(file).absoluteFilePath().startsWith(volume, Qt::CaseInsensitive))
            return;
        const qint64 cluster = clusterSize(volume);
        if (cluster <= 0)
            return;
        const qint64 used = (QFileInfo(file).size() + cluster - 1) / cluster * cluster;
        const qint64 room = std::max<qint64>(0, bytes - used) / cluster * cluster;
        m_filler.setFileName(volume + QStringLiteral("/corvalda-filler"));
        if (!m_filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray chunk(1 << 20, '\0');
        qint64 free = freeBytes(volume);
        while (free > room) {
            const qint64 n = std::min<qint64>(chunk.size(), free - room);
            if (m_filler.write(chunk.constData(), n) != n)
                return;
            free = freeBytes(volume);
        }
        m_applied = free == room;
        m_allowedSize = used + room;
    }
    ~FullDisk()
    {
        if (m_filler.isOpen())
            m_filler.remove();
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool applied() const { return m_applied; }
    qint64 allowedSize() const { return m_allowedSize; }

private:
    static qint64 freeBytes(const QString& folder)
    {
        ULARGE_INTEGER available {};
        const QString native = QDir::toNativeSeparators(folder) + u'\\';
        if (!GetDiskFreeSpaceExW(
                reinterpret_cast<const wchar_t*>(native.utf16()), &available, nullptr, nullptr))
            return -1;
        return qint64(available.QuadPart);
    }
    static qint64 clusterSize(const QString& folder)
    {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        const QString native = QDir::toNativeSeparators(folder) + u'\\';
        if (!GetDiskFreeSpaceW(reinterpret_cast<const wchar_t*>(native.utf16()), &sectorsPerCluster,
                &bytesPerSector, &freeClusters, &clusters))
            return -1;
        return qint64(sectorsPerCluster) * bytesPerSector;
    }

    QFile m_filler;
    bool m_applied = false;
    qint64 m_allowedSize = 0;
};

#else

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

inline const char* closedFoldersMissing()
{
    return permissionsCount() ? nullptr : "root could not be given up, and permission bits do not stop root";
}

inline const char* fullDiskMissing() { return nullptr; }

// A full disk, as a soft limit on the size of the files this process writes: while it lives,
// `file` (and any other file) can grow to `bytes` and no further. A write that would pass it
// writes what fits and then fails with EFBIG (the signal that would otherwise end the process
// is ignored, as a program that checks its writes does).
class FullDisk {
public:
    FullDisk(const QString& /*file*/, qint64 bytes)
        : m_allowedSize(bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = rlim_t(bytes);
        m_applied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool applied() const { return m_applied; }
    qint64 allowedSize() const { return m_allowedSize; }

private:
    rlimit m_saved {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_applied = false;
    qint64 m_allowedSize = 0;
};

#endif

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
