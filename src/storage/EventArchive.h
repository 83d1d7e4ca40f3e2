#pragma once

#include "storage/TicketRecord.h"

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

// An event's archive file: a bare sequence of 1055-byte TicketRecords, nothing else. Every
// command opens it, works and closes it again; nothing is kept between commands.
//
// Several copies of the program may share one program folder, so every opening takes a
// whole-file advisory lock: shared for reading, exclusive for writing, both held until
// close. Two copies appending at the same moment therefore never take the same end of file.
// The lock is advisory and the format carries no trace of it, so older installations still
// read and write these files. Where the file system keeps no locks (some network shares), the
// archive is used without one and the lock observer is told.
class EventArchive {
public:
    explicit EventArchive(const QString& path);
    ~EventArchive();
    EventArchive(const EventArchive&) = delete;
    EventArchive& operator=(const EventArchive&) = delete;

    // Creates a missing file. An existing archive that cannot be opened for writing is opened
    // read-only, so it can still be browsed. Takes a shared lock.
    bool openForReading();
    // Creates a missing file; never truncates an existing one. Takes an exclusive lock,
    // waiting a few seconds for other copies of the program to finish.
    bool openForWriting();

    // The number of whole records; a trailing partial record (a crash in the middle of an
    // append) is not counted, and the next append overwrites it.
    qint64 count() const;
    // Places the position before record index (0-based); index == count() is the end,
    // where the next write appends.
    bool seek(qint64 index);
    // The index of the record the next read or write touches.
    qint64 position() const;
    // Fails when fewer than 1055 bytes are there.
    bool read(TicketRecord& r);
    // Overwrites the record at the position or appends at the end; a short write fails.
    bool write(const TicketRecord& r);
    bool atEnd() const;
    // Releases the lock and closes; false if the system reports a failure on closing.
    bool close();
    bool isOpen() const;
    QString errorString() const;

    // The steps every caller uses, each opening, working and closing. Positions are 1-based,
    // as the user counts cards.
    static bool readCard(const QString& path, qint64 position, TicketRecord& out);
    // The new card's position.
    static std::optional<qint64> appendCard(const QString& path, const TicketRecord& r);
    // Only an existing card is rewritten; the file's size never changes.
    static bool rewriteCard(const QString& path, qint64 position, const TicketRecord& r);
    static std::optional<std::vector<TicketRecord>> readAll(const QString& path);
    static std::optional<qint64> countCards(const QString& path);

    // What the windows hear of the locking. Waiting for another workstation takes up to a few
    // seconds, and a share may not keep locks at all; the archive itself shows nothing.
    class LockObserver {
    public:
        virtual ~LockObserver() = default;
        // Around a wait for another copy of the program; waiting() comes at every pause.
        virtual void waitBegins() = 0;
        virtual void waiting() = 0;
        virtual void waitEnds() = 0;
        // The file system of the archive at path keeps no locks: the command goes on without.
        virtual void lockingUnsupported(const QString& path) = 0;
    };
    // One observer for the whole program; nullptr for none.
    static void setLockObserver(LockObserver* observer);
    static LockObserver* lockObserver();

private:
    enum class Mode { Closed, Reading, Writing };
    bool open(Mode mode);
    bool lock(bool exclusive);
    void unlock();
    bool fail(const QString& what);
    bool fillBuffer();
    bool readInto(TicketRecord* out, qint64 n);

    QFile m_file;
    Mode m_mode = Mode::Closed;
    bool m_locked = false;
    qint64 m_size = 0; // bytes, as found on opening and grown by our own appends
    qint64 m_position = 0; // record index
    // Records are read in blocks, so reading a whole archive costs no system call per
    // record. The block grows while reading goes on in order, so reading one card stays
    // one small read.
    std::vector<TicketRecord> m_buffer;
    qint64 m_bufferFirst = 0; // record index of m_buffer[0]
    qint64 m_bufferCount = 0; // valid records in m_buffer
    qint64 m_blockRecords = 1; // size of the next block
    QString m_error;
};
