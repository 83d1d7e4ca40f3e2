#pragma once

// Shared by the fault tests: the step that makes permission bits count, and a full disk.
//
// The tests run as root in CI, and root ignores permission bits: chmod 0444 on an archive or
// 0555 on the program folder would stop nothing. So each fault test program gives up root as
// its very first step, before Qt starts, and runs as the unprivileged user 65534 (nobody).
// From then on a read-only file or folder fails exactly as it fails for a user whose folder
// is read-only: the kernel answers EACCES. (A read-only bind mount, unshare -r and chattr +i
// need privileges or file systems that CI does not promise; giving up root needs none.)

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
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

// A folder its user may read and enter but not write in.
inline constexpr auto kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// A soft limit on the size of the files this process writes, as a full disk or quota gives:
// a write that would pass it writes what fits and then fails with EFBIG (the signal that would
// otherwise end the process is ignored, as a program that checks its writes does).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_applied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool applied() const { return m_applied; }

private:
    rlimit m_saved {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_applied = false;
};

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
