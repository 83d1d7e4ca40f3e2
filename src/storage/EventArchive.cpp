#include "storage/EventArchive.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#endif

namespace {

// Another copy of the program holds an archive only for one short command; one that keeps
// it longer than this has hung, and waiting on would hang this window too.
constexpr int kLockWaitMs = 5000;
constexpr int kLockRetryMs = 10;

// 256 records, about 270 KB: large enough that reading a whole archive costs a few hundred
// system calls, small enough to stay in the processor's caches.
constexpr qint64 kMaxBlockRecords = 256;

enum class LockAttempt { Taken, Busy, Unsupported, Failed };

EventArchive::LockObserver* g_observer = nullptr;

#ifndef Q_OS_WIN
// A network share whose server keeps no locks (NFS without its lock service, some SMB
// servers and appliances) answers with one of these.
bool isUnsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP; }
#endif

// A whole-file advisory lock, shared or exclusive, without waiting.
LockAttempt tryLock(int fd, bool exclusive)
{
#ifdef Q_OS_WIN
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED overlapped {};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &overlapped))
        return LockAttempt::Taken;
    switch (GetLastError()) {
    case ERROR_LOCK_VIOLATION:
        return LockAttempt::Busy;
    // Shares whose server keeps no locks answer with one of these.
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return LockAttempt::Unsupported;
    default:
        return LockAttempt::Failed;
    }
#else
    struct flock region { };
    region.l_type = exclusive ? F_WRLCK : F_RDLCK;
    region.l_whence = SEEK_SET; // l_start = l_len = 0: the whole file, however it grows
    // Locks owned by the open file, not by the process, so two archives open in one process
    // exclude each other too, and closing one never drops the other's lock. Network file
    // systems carry them like classic record locks.
    int result = ::fcntl(fd, F_OFD_SETLK, &region);
    if (result == -1 && (errno == EINVAL || isUnsupported(errno))) {
        // A kernel or file system without them: classic record locks still exclude other
        // processes, which is what shared folders need.
        region = {};
        region.l_type = exclusive ? F_WRLCK : F_RDLCK;
        region.l_whence = SEEK_SET;
        result = ::fcntl(fd, F_SETLK, &region);
    }
    if (result == 0)
        return LockAttempt::Taken;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR)
        return LockAttempt::Busy;
    return isUnsupported(errno) ? LockAttempt::Unsupported : LockAttempt::Failed;
#endif
}

void releaseLock(int fd)
{
#ifdef Q_OS_WIN
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED overlapped {};
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &overlapped);
#else
    // Closing the file releases the lock; nothing to do before it.
    Q_UNUSED(fd);
#endif
}

// A big season's archive is a hundred megabytes in memory; touched page by page it costs
// tens of thousands of page faults, in large pages a few dozen.
void preferLargePages(void* data, qint64 bytes)
{
#ifdef Q_OS_LINUX
    constexpr quintptr large = 2 * 1024 * 1024;
    const quintptr begin = (quintptr(data) + large - 1) & ~(large - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(large - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace

EventArchive::EventArchive(const QString& path)
    : m_file(path)
{
}

EventArchive::~EventArchive() { close(); }

bool EventArchive::openForReading() { return open(Mode::Reading); }

bool EventArchive::openForWriting() { return open(Mode::Writing); }

bool EventArchive::open(Mode mode)
{
    close();
    m_error.clear();
    // Read-write creates a missing file and leaves an existing one as it is: an archive
    // that will not open is never replaced by an empty one.
    bool opened = m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!opened && mode == Mode::Reading)
        opened = m_file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered);
    if (!opened)
        return fail(QStringLiteral("cannot open: ") + m_file.errorString());
    m_mode = mode;
    if (!lock(mode == Mode::Writing)) {
        const QString error = m_error;
        close();
        m_error = error;
        return false;
    }
    // Taken under the lock: no other copy of the program moves the end of the file while
    // we hold it.
    m_size = m_file.size();
    m_position = 0;
    m_bufferFirst = 0;
    m_bufferCount = 0;
    m_blockRecords = 1;
    return true;
}

bool EventArchive::lock(bool exclusive)
{
    const QDeadlineTimer deadline(kLockWaitMs);
    bool waited = false;
    // The observer hears the end of every wait it heard begin, whichever way the wait ends.
    const auto endWait = [&] {
        if (waited && g_observer)
            g_observer->waitEnds();
    };
    for (;;) {
        switch (tryLock(m_file.handle(), exclusive)) {
        case LockAttempt::Taken:
            endWait();
            m_locked = true;
            return true;
        case LockAttempt::Unsupported:
            // Refusing would make the archive unusable on such a share. The command goes on
            // unlocked, as older installations always worked; the user is told what that means.
            endWait();
            if (g_observer)
                g_observer->lockingUnsupported(m_file.fileName());
            return true;
        case LockAttempt::Failed: {
            // Read before the observer runs, which may change the system's last error.
            const QString reason = qt_error_string();
            endWait();
            return fail(QStringLiteral("cannot lock: ") + reason);
        }
        case LockAttempt::Busy:
            break;
        }
        if (deadline.hasExpired()) {
            endWait();
            return fail(QStringLiteral("another program keeps the archive locked"));
        }
        if (g_observer) {
            if (!waited)
                g_observer->waitBegins();
            g_observer->waiting();
        }
        waited = true;
        QThread::msleep(kLockRetryMs);
    }
}

void EventArchive::setLockObserver(LockObserver* observer) { g_observer = observer; }

EventArchive::LockObserver* EventArchive::lockObserver() { return g_observer; }

void EventArchive::unlock()
{
    if (m_locked)
        releaseLock(m_file.handle());
    m_locked = false;
}

qint64 EventArchive::count() const { return m_size / TicketRecord::Size; }

bool EventArchive::seek(qint64 index)
{
    if (m_mode == Mode::Closed)
        return fail(QStringLiteral("not open"));
    if (index < 0 || index > count())
        return fail(QStringLiteral("no record %1 in %2").arg(index).arg(count()));
    m_position = index;
    return true;
}

qint64 EventArchive::position() const { return m_position; }

bool EventArchive::read(TicketRecord& r)
{
    if (m_mode == Mode::Closed)
        return fail(QStringLiteral("not open"));
    const bool buffered = m_position >= m_bufferFirst && m_position < m_bufferFirst + m_bufferCount;
    if (!buffered && !fillBuffer())
        return false;
    r = m_buffer[m_position - m_bufferFirst];
    ++m_position;
    return true;
}

bool EventArchive::fillBuffer()
{
    const bool inOrder = m_bufferCount > 0 && m_position == m_bufferFirst + m_bufferCount;
    m_blockRecords = inOrder ? std::min(2 * m_blockRecords, kMaxBlockRecords) : 1;
    const qint64 wanted = std::min(m_blockRecords, count() - m_position);
    m_bufferFirst = m_position;
    m_bufferCount = 0;
    if (wanted <= 0)
        return fail(
            QStringLiteral("fewer than %1 bytes at record %2").arg(TicketRecord::Size).arg(m_position));
    if (qint64(m_buffer.size()) < wanted)
        m_buffer.resize(wanted);
    if (!m_file.seek(m_position * TicketRecord::Size))
        return fail(QStringLiteral("cannot seek: ") + m_file.errorString());
    const qint64 got = m_file.read(m_buffer.front().data(), wanted * TicketRecord::Size);
    if (got < 0)
        return fail(QStringLiteral("cannot read: ") + m_file.errorString());
    // The file may have shrunk under a program that takes no lock; whole records only.
    m_bufferCount = got / TicketRecord::Size;
    if (m_bufferCount == 0)
        return fail(
            QStringLiteral("fewer than %1 bytes at record %2").arg(TicketRecord::Size).arg(m_position));
    return true;
}

bool EventArchive::readInto(TicketRecord* out, qint64 n)
{
    // The whole run in one read, straight into place: no block buffer, no copy.
    if (m_mode == Mode::Closed)
        return fail(QStringLiteral("not open"));
    if (n > count() - m_position)
        return fail(QStringLiteral("fewer than %1 records after record %2").arg(n).arg(m_position));
    if (n == 0)
        return true;
    if (!m_file.seek(m_position * TicketRecord::Size))
        return fail(QStringLiteral("cannot seek: ") + m_file.errorString());
    const qint64 got = m_file.read(out->data(), n * TicketRecord::Size);
    if (got != n * TicketRecord::Size)
        return fail(QStringLiteral("cannot read: ") + m_file.errorString());
    m_position += n;
    return true;
}

bool EventArchive::write(const TicketRecord& r)
{
    if (m_mode != Mode::Writing)
        return fail(QStringLiteral("not open for writing"));
    if (!m_file.seek(m_position * TicketRecord::Size))
        return fail(QStringLiteral("cannot seek: ") + m_file.errorString());
    const qint64 written = m_file.write(r.data(), TicketRecord::Size);
    if (written != TicketRecord::Size) {
        // Whatever part did reach the file is a trailing partial record at worst: it is not
        // counted, and the next append overwrites it.
        m_bufferCount = 0;
        m_size = std::max(m_size, m_file.size());
        return fail(QStringLiteral("cannot write: ") + m_file.errorString());
    }
    if (m_position >= m_bufferFirst && m_position < m_bufferFirst + m_bufferCount)
        m_buffer[m_position - m_bufferFirst] = r;
    ++m_position;
    m_size = std::max(m_size, m_position * TicketRecord::Size);
    return true;
}

bool EventArchive::atEnd() const { return m_position >= count(); }

bool EventArchive::close()
{
    if (m_mode == Mode::Closed && !m_file.isOpen())
        return true;
    unlock();
    m_file.close();
    m_mode = Mode::Closed;
    m_bufferCount = 0;
    if (m_file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot close: ") + m_file.errorString());
    return true;
}

bool EventArchive::isOpen() const { return m_mode != Mode::Closed; }

QString EventArchive::errorString() const { return m_error; }

bool EventArchive::fail(const QString& what)
{
    m_error = m_file.fileName() + QStringLiteral(": ") + what;
    return false;
}

bool EventArchive::readCard(const QString& path, qint64 position, TicketRecord& out)
{
    EventArchive archive(path);
    return archive.openForReading() && archive.seek(position - 1) && archive.read(out) && archive.close();
}

std::optional<qint64> EventArchive::appendCard(const QString& path, const TicketRecord& r)
{
    EventArchive archive(path);
    // Count is taken under the exclusive lock, so the end we append at is still the end.
    if (!archive.openForWriting() || !archive.seek(archive.count()) || !archive.write(r))
        return std::nullopt;
    const qint64 position = archive.position();
    if (!archive.close())
        return std::nullopt;
    return position;
}

bool EventArchive::rewriteCard(const QString& path, qint64 position, const TicketRecord& r)
{
    EventArchive archive(path);
    if (!archive.openForWriting())
        return false;
    // Rewriting a card that is not there would append it under a position it does not have.
    if (position < 1 || position > archive.count())
        return archive.fail(QStringLiteral("no card %1 to rewrite").arg(position));
    return archive.seek(position - 1) && archive.write(r) && archive.close();
}

std::optional<std::vector<TicketRecord>> EventArchive::readAll(const QString& path)
{
    EventArchive archive(path);
    if (!archive.openForReading() || !archive.seek(0))
        return std::nullopt;
    std::vector<TicketRecord> records;
    records.reserve(archive.count());
    preferLargePages(records.data(), archive.count() * TicketRecord::Size);
    records.resize(archive.count());
    if (!archive.readInto(records.data(), qint64(records.size())) || !archive.close())
        return std::nullopt;
    return records;
}

std::optional<qint64> EventArchive::countCards(const QString& path)
{
    EventArchive archive(path);
    if (!archive.openForReading())
        return std::nullopt;
    const qint64 n = archive.count();
    if (!archive.close())
        return std::nullopt;
    return n;
}
