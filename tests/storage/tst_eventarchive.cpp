/*
 * Checks EventArchive, the file of fixed 1055-byte ticket cards, in two ways: through static
 * helpers that open, act and close in one call with 1-based card positions, and through an open
 * EventArchive whose seek takes a 0-based index and whose position after a read is the next index.
 * A trailing partial record is never a card: it is not counted or read, and the next append writes
 * over it. Other cases run a helper program in separate processes to fill the disk, drop
 * permissions or append alongside another copy, and hold the archive from a thread to show how
 * writers and readers shut each other out.
 */
#include "faults/FaultSupport.h"
#include "storage/EventArchive.h"
#include "support/Files.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <thread>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace RecordBytes;

namespace {

// A card unlike any numbered one, used wherever a written card must be told apart from the cards
// already there.
QByteArray newCard()
{
    return record({ { 0, "Verdi Luca" }, { 4, "99" }, { 8, "Concerto" }, { 12, "\x53\xEC" } });
}

} // namespace

class TestEventArchive : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every file lives in one temporary folder kept for the whole object.
    QString path(const QString& name = QStringLiteral("Concerto.eve")) const { return m_dir.filePath(name); }

private slots:
    // Removing the default archive before each case means every case starts with no archive.
    void init() { QFile::remove(path()); }

    void countsWholeRecords_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0 << 0;
        // Counting divides the size by 1055 and drops the rest: 1054 gives 0, 2200 gives 2, and 7
        // × 1055 + 1054 gives 7.
        QTest::newRow("one byte short of a record") << 1054 << 0;
        QTest::newRow("one") << 1055 << 1;
        QTest::newRow("two") << 2110 << 2;
        QTest::newRow("two and 90 bytes") << 2200 << 2;
        QTest::newRow("seven and a partial") << 7 * 1055 + 1054 << 7;
    }
    void countsWholeRecords()
    {
        QFETCH(int, size);
        QFETCH(int, count);
        QVERIFY(writeBytes(path(), QByteArray(size, 'x')));
        QCOMPARE(EventArchive::countCards(path()), std::optional<qint64>(count));
        const auto all = EventArchive::readAll(path());
        QVERIFY(all);
        QCOMPARE(qint64(all->size()), qint64(count));
        // Counting and reading all leave the partial bytes in place: the file keeps its size.
        QCOMPARE(QFileInfo(path()).size(), qint64(size));
    }

    void missingArchiveIsCreatedEmpty()
    {
        QVERIFY(!QFile::exists(path()));
        // Counting a missing archive creates it with no bytes and reports 0 cards.
        QCOMPARE(EventArchive::countCards(path()), std::optional<qint64>(0));
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFileInfo(path()).size(), qint64(0));

        QFile::remove(path());
        // Appending to a missing archive creates it too, and the first card gets position 1.
        QCOMPARE(EventArchive::appendCard(path(), recordFrom(newCard())), std::optional<qint64>(1));
        QCOMPARE(readBytes(path()), newCard());
    }

    void readsCardAtPosition()
    {
        QVERIFY(writeBytes(path(), numberedArchive(3)));
        TicketRecord card;
        // readCard takes a 1-based position: 2 reads the second card.
        QVERIFY(EventArchive::readCard(path(), 2, card));
        QCOMPARE(bytesOf(card), numbered(2));
        QCOMPARE(card.text(TicketRecord::Acquirente), QStringLiteral("Card 2"));
        QCOMPARE(card.paid(), TicketRecord::Paid::No);

        EventArchive archive(path());
        QVERIFY(archive.openForReading());
        // seek takes a 0-based index, so index 2 is card 3, the last of three.
        QVERIFY(archive.seek(2));
        QVERIFY(archive.read(card));
        QCOMPARE(archive.position(), qint64(3)); // also the card's 1-based position
        QVERIFY(archive.atEnd());
        // Card 3 reads as paid where card 2 did not, so the flag comes from each card's own bytes.
        QCOMPARE(card.paid(), TicketRecord::Paid::Yes);
    }

    void readingMissingCardFails_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("after the last") << 4;
        QTest::newRow("far after") << 1000;
    }
    void readingMissingCardFails()
    {
        QFETCH(int, position);
        // The 1000 extra bytes are fewer than a card, so position 4 is as missing as 1000.
        QVERIFY(writeBytes(path(), numberedArchive(3) + QByteArray(1000, 'p')));
        TicketRecord card;
        QVERIFY(!EventArchive::readCard(path(), position, card));
        // After a failed read the card holds TicketRecord::Size zero bytes.
        QCOMPARE(bytesOf(card), QByteArray(TicketRecord::Size, '\0'));
    }

    void appendsEighthCard()
    {
        const QByteArray seven = numberedArchive(7);
        QVERIFY(writeBytes(path(), seven));
        QCOMPARE(EventArchive::appendCard(path(), recordFrom(newCard())), std::optional<qint64>(8));
        const QByteArray after = readBytes(path());
        // Eight cards of 1055 bytes are 8440; the new one starts at 7 × 1055 = 7385.
        QCOMPARE(after.size(), 8440);
        QCOMPARE(after.left(7385), seven);
        QCOMPARE(after.mid(7385, 1055), newCard()); // bytes 7385 to 8439
    }

    void rewritesThirdCardInPlace()
    {
        const QByteArray seven = numberedArchive(7);
        QVERIFY(writeBytes(path(), seven));
        // Card 3 starts after two cards, at byte 2110, and ends at 3164.
        QVERIFY(EventArchive::rewriteCard(path(), 3, recordFrom(newCard())));
        const QByteArray after = readBytes(path());
        QCOMPARE(after.size(), seven.size());
        QCOMPARE(after.left(2110), seven.left(2110));
        QCOMPARE(after.mid(2110, 1055), newCard()); // bytes 2110 to 3164
        QCOMPARE(after.mid(3165), seven.mid(3165));
    }

    void rewritingMissingCardFails_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("zero") << 0;
        // Position 8 of seven cards would be an append; rewriteCard refuses it and leaves the 300
        // stray bytes alone.
        QTest::newRow("one after the last") << 8;
        QTest::newRow("far after") << 20;
    }
    void rewritingMissingCardFails()
    {
        QFETCH(int, position);
        const QByteArray seven = numberedArchive(7) + QByteArray(300, 'p');
        QVERIFY(writeBytes(path(), seven));
        QVERIFY(!EventArchive::rewriteCard(path(), position, recordFrom(newCard())));
        QCOMPARE(readBytes(path()), seven);
    }

    void readsAllCardsInOrder()
    {
        // More records than one block, and a partial record at the end.
        const int n = 1000;
        // 1000 cards are 1,055,000 bytes; the 90 bytes after them are left out of the result.
        QVERIFY(writeBytes(path(), numberedArchive(n) + QByteArray(90, 'p')));
        const auto all = EventArchive::readAll(path());
        QVERIFY(all);
        QCOMPARE(int(all->size()), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(bytesOf((*all)[i]), numbered(i + 1));
    }

    void seeksAmongBufferedRecords()
    {
        QVERIFY(writeBytes(path(), numberedArchive(600)));
        EventArchive archive(path());
        // Opened for writing, the archive can be read as well.
        QVERIFY(archive.openForWriting());
        TicketRecord card;
        for (int i = 0; i < 300; ++i)
            QVERIFY(archive.read(card));
        QCOMPARE(card.text(TicketRecord::Num), QStringLiteral("300"));
        // Indexes are 0-based and the card number is index + 1; the steps jump forward from 300,
        // to the last index 599, and back to 250, 0 and 1.
        const struct {
            qint64 index;
            int number;
        } steps[] = { { 3, 4 }, { 4, 5 }, { 599, 600 }, { 250, 251 }, { 0, 1 }, { 1, 2 } };
        for (const auto& step : steps) {
            QVERIFY(archive.seek(step.index));
            QVERIFY(archive.read(card));
            QCOMPARE(bytesOf(card), numbered(step.number));
            QCOMPARE(archive.position(), step.index + 1);
        }

        // A record written is what a later read in the same opening finds.
        QVERIFY(archive.seek(1));
        QVERIFY(archive.write(recordFrom(newCard())));
        // A write advances like a read: after writing at index 1 the next index is 2, and reading
        // it gives card 3, untouched.
        QCOMPARE(archive.position(), qint64(2));
        QVERIFY(archive.read(card));
        QCOMPARE(bytesOf(card), numbered(3));
        QVERIFY(archive.seek(1));
        QVERIFY(archive.read(card));
        QCOMPARE(bytesOf(card), newCard());

        // Appending at the end moves the end.
        QVERIFY(archive.seek(600));
        QVERIFY(archive.atEnd());
        QVERIFY(archive.write(recordFrom(newCard())));
        QCOMPARE(archive.count(), qint64(601));
        QVERIFY(archive.atEnd());
        QVERIFY(archive.seek(600));
        QVERIFY(archive.read(card));
        QCOMPARE(bytesOf(card), newCard());
        QVERIFY(archive.close());
        // Once closed, the file holds every record: 601 × 1055 = 634,055 bytes.
        QCOMPARE(QFileInfo(path()).size(), qint64(601 * 1055));
    }

    void partialTrailingRecordIsIgnoredAndOverwritten()
    {
        // A crash in the middle of an append left 500 bytes of a third record.
        const QByteArray two = numberedArchive(2);
        // 500 bytes are fewer than a card, so the count stays 2 and position 3 cannot be read.
        QVERIFY(writeBytes(path(), two + numbered(3).left(500)));
        QCOMPARE(EventArchive::countCards(path()), std::optional<qint64>(2));
        TicketRecord card;
        QVERIFY(!EventArchive::readCard(path(), 3, card));
        // The append writes its 1055 bytes from byte 2110, covering the 500 stray bytes, so none
        // of them remain.
        QCOMPARE(EventArchive::appendCard(path(), recordFrom(newCard())), std::optional<qint64>(3));
        QCOMPARE(readBytes(path()), two + newCard());
    }

    void shortWriteFailsAndIsOverwrittenByNextAppend()
    {
        // The other program may write no more than 500 bytes past the cards already there: a
        // disk that fills up in the middle of an append.
        if (const char* why = Faults::fullDiskMissing())
            QSKIP(why);
#ifdef Q_OS_WIN
        // A volume fills up in whole clusters, and the last one of the archive is room the
        // append may use: three cards leave less than a card of their last 4 KB cluster.
        const int cards = 3;
#else
        const int cards = 2;
#endif
        const QByteArray before = numberedArchive(cards);
        // The file may grow only 500 bytes past its whole cards (2 × 1055 + 500 = 2610 here),
        // which is no room for one more card.
        const qint64 limit = before.size() + 500;
        QVERIFY(writeBytes(path(), before));
        QProcess helper;
#ifdef Q_OS_WIN
        std::optional<Faults::FullDisk> full;
        full.emplace(path(), limit);
        QVERIFY(full->applied());
        const qint64 allowedSize = full->allowedSize();
        QVERIFY(allowedSize < before.size() + 1055);
#else
        // Runs in the child before the helper starts: caps the size of files it may write at
        // limit, and ignores SIGXFSZ so that crossing the cap makes the write fail rather than end
        // the program.
        helper.setChildProcessModifier([limit] {
            const rlimit fileSize { rlim_t(limit), rlim_t(limit) };
            ::signal(SIGXFSZ, SIG_IGN); // a failing write, not a killed program
            if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                ::_exit(3);
        });
#endif
        // The helper appends one card tagged Z once it is sent "go", then reports through its exit
        // code and standard error.
        helper.start(QStringLiteral(ARCHIVE_HELPER),
            { QStringLiteral("append"), path(), QStringLiteral("1"), QStringLiteral("Z") });
        QVERIFY(helper.waitForStarted());
        helper.write("go\n");
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 1); // the append reported its failure
        // (Windows writes its text-mode line ends as CR LF.)
        QCOMPARE(QString::fromUtf8(helper.readAllStandardError())
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QStringLiteral("append 1 failed\n"));
        const QByteArray partial = readBytes(path());
#ifdef Q_OS_WIN
        // The limit is lifted before the file is read back.
        full.reset();
        // Here the file may end anywhere from the old cards up to the size the volume allowed.
        QVERIFY(partial.size() >= before.size() && partial.size() <= allowedSize);
#else
        // The write stopped exactly at the cap, so the file holds the two cards and 500 bytes of a
        // third.
        QCOMPARE(partial.size(), limit);
#endif
        QCOMPARE(partial.left(before.size()), before);

        // The partial card is no card: the count is unchanged, and the next append overwrites it,
        // leaving a file of whole cards.
        QCOMPARE(EventArchive::countCards(path()), std::optional<qint64>(cards));
        QCOMPARE(EventArchive::appendCard(path(), recordFrom(newCard())), std::optional<qint64>(cards + 1));
        QCOMPARE(readBytes(path()), before + newCard());
    }

    void readMeetingFewerBytesFails()
    {
        QVERIFY(writeBytes(path(), numberedArchive(3)));
        EventArchive archive(path());
        QVERIFY(archive.openForReading());
        TicketRecord card;
        QVERIFY(archive.read(card));
        // Another program that takes no lock cut the file meanwhile.
        QVERIFY(QFile::resize(path(), 1055 + 100));
        // The file now holds one card and 100 bytes, so reading card 2 meets fewer bytes than a
        // record and fails with an error message.
        QVERIFY(!archive.read(card));
        QVERIFY(!archive.errorString().isEmpty());
        // The failed read leaves the card as the last good read left it.
        QCOMPARE(bytesOf(card), numbered(1));

        // Seeking to the count is allowed, but there is nothing there to read.
        QVERIFY(archive.seek(archive.count()));
        QVERIFY(!archive.read(card));
    }

    void everyStepIsChecked()
    {
        QVERIFY(writeBytes(path(), numberedArchive(2)));
        TicketRecord card;
        EventArchive archive(path());
        // Before any opening, seek, read and write all fail.
        QVERIFY(!archive.seek(0));
        QVERIFY(!archive.read(card));
        QVERIFY(!archive.write(card));

        QVERIFY(archive.openForReading());
        QVERIFY(!archive.seek(-1));
        // With two cards the accepted indexes are 0 to 2, 2 being the end.
        QVERIFY(!archive.seek(3));
        QVERIFY(archive.seek(2));
        QVERIFY(archive.atEnd());
        QVERIFY(!archive.write(card)); // opened for reading only
        // Closing reports success, and the reading opening left the file as it was.
        QVERIFY(archive.close());
        QVERIFY(!archive.isOpen());
        QCOMPARE(readBytes(path()), numberedArchive(2));
    }

    void unopenableArchiveIsReportedNotReplaced()
    {
        // A folder where the archive should be: it cannot be opened as a file, and nothing
        // is created in its place.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Cartella.eve")));
        const QString folder = path(QStringLiteral("Cartella.eve"));
        EventArchive archive(folder);
        QVERIFY(!archive.openForReading());
        QVERIFY(!archive.errorString().isEmpty());
        QVERIFY(!archive.openForWriting());
        QVERIFY(!EventArchive::appendCard(folder, recordFrom(newCard())));
        // Still a folder: the failed openings never put a file in its place.
        QVERIFY(QFileInfo(folder).isDir());
    }

    void readOnlyArchiveIsBrowsedNeverTruncated_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("expected");
        // The helper prints one line per static helper: the count, a read of card 2, read all, an
        // append and a rewrite.
        QTest::newRow("read-only archive")
            << true
            << QStringLiteral("count 2\nread 2 Card 2\nread all 2\nappend failed\n"
                              "rewrite failed\n");
        // With no archive and a folder that cannot be written, counting cannot create the file, so
        // every helper fails and no file appears.
        QTest::newRow("missing archive, folder not writable")
            << false
            << QStringLiteral(
                   "count failed\nread 2 failed\nread all failed\nappend failed\nrewrite failed\n");
    }
    void readOnlyArchiveIsBrowsedNeverTruncated()
    {
        QFETCH(bool, exists);
        QFETCH(QString, expected);
#ifdef Q_OS_WIN
        // Here the other program gives up root by itself; on Windows nothing closes the folder.
        if (!exists)
            QSKIP(Faults::closedFoldersMissing());
#endif
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Concerto.eve"));
        const QByteArray bytes = numberedArchive(2);
        if (exists) {
            QVERIFY(writeBytes(archive, bytes));
            QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // Only read and enter rights are left on the folder, so nothing can be created inside it.
        const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), readAndEnter));

        // Permission bits do not stop root, so as root the other program runs as nobody. (On
        // Windows the read-only attribute stops every user.)
        QProcess helper;
        constexpr int kCannotDropPrivileges = 77;
#ifndef Q_OS_WIN
        if (::geteuid() == 0) {
            helper.setChildProcessModifier([] {
                // The group is dropped before the user, since after setuid the child could no
                // longer change its group; failing either ends it with kCannotDropPrivileges.
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(kCannotDropPrivileges);
            });
        }
#endif
        // Read as text: a Windows program ends its lines with CR LF.
        helper.start(QStringLiteral(ARCHIVE_HELPER), { QStringLiteral("browse"), archive },
            QIODevice::ReadWrite | QIODevice::Text);
        QVERIFY(helper.waitForFinished(60000));
        // Write rights are restored before any check can return, so the temporary folder can still
        // be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (helper.exitCode() == kCannotDropPrivileges)
            QSKIP(
                "running as root without the right to become another user: permission bits cannot be tested");
        QCOMPARE(helper.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()), expected);
        if (exists)
            QCOMPARE(readBytes(archive), bytes);
        else
            QVERIFY(!QFile::exists(archive));
    }

    void lockedArchiveFailsInsteadOfWaitingForever()
    {
        const QByteArray three = numberedArchive(3);
        QVERIFY(writeBytes(path(), three));
        EventArchive holder(path());

        // A writer excludes other writers and readers.
        QVERIFY(holder.openForWriting());
        // Both start holding a value, so nullopt afterwards shows each call returned and reported
        // failure.
        std::optional<qint64> appended = 0;
        std::optional<qint64> counted = 0;
        // The holder's write lock keeps out both the appender and the counter in their own
        // threads.
        std::thread writer([&] { appended = EventArchive::appendCard(path(), recordFrom(newCard())); });
        std::thread reader([&] { counted = EventArchive::countCards(path()); });
        // Both threads have ended before the checks, so neither call waited forever.
        writer.join();
        reader.join();
        QVERIFY(!appended);
        QVERIFY(!counted);
        QVERIFY(holder.close());
        QCOMPARE(readBytes(path()), three);

        // Readers share; a reader excludes writers.
        QVERIFY(holder.openForReading());
        // A reading holder lets another reader count, but a rewrite, which must write, fails.
        QCOMPARE(EventArchive::countCards(path()), std::optional<qint64>(3));
        QVERIFY(!EventArchive::rewriteCard(path(), 1, recordFrom(newCard())));
        QVERIFY(holder.close());
        QCOMPARE(readBytes(path()), three);
    }

    void waitingWriterProceedsWhenReleased()
    {
        QVERIFY(writeBytes(path(), numberedArchive(3)));
        EventArchive holder(path());
        QVERIFY(holder.openForWriting());
        // The holder appends its own card, then lets go while the other writer waits.
        QVERIFY(holder.seek(holder.count()));
        QVERIFY(holder.write(recordFrom(numbered(4))));
        // Closes the holder after 300 ms from another thread, while appendCard below is waiting
        // for the lock.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.close();
        });
        const auto appended = EventArchive::appendCard(path(), recordFrom(newCard()));
        release.join();
        // The waiting append lands at 5, after the card the holder wrote while it held the lock,
        // so the end was found only once the lock was granted.
        QCOMPARE(appended, std::optional<qint64>(5));
        QCOMPARE(readBytes(path()), numberedArchive(4) + newCard());
    }

    void concurrentAppendsNeverOverwrite_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("append") << QStringLiteral("append");
        // Appending takes microseconds, so two programs rarely meet inside one; a pause
        // between finding the end and writing there makes every unguarded append collide.
        QTest::newRow("pause under the lock") << QStringLiteral("append-slowly");
    }
    void concurrentAppendsNeverOverwrite()
    {
        QFETCH(QString, command);
        const int perProgram = 500;
        QProcess first;
        QProcess second;
        // Each helper appends 500 cards tagged A or B to the same archive.
        for (auto [process, tag] : { std::pair { &first, "A" }, std::pair { &second, "B" } }) {
            process->start(QStringLiteral(ARCHIVE_HELPER),
                { command, path(), QString::number(perProgram), QString::fromLatin1(tag) });
            QVERIFY(process->waitForStarted());
        }
        // Both start appending at the same moment.
        first.write("go\n");
        second.write("go\n");
        // Both go lines are sent before waiting for the programs to end.
        QVERIFY(first.waitForBytesWritten());
        QVERIFY(second.waitForBytesWritten());
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const QByteArray bytes = readBytes(path());
        // 1000 cards of 1055 bytes and nothing more: no card was lost or cut.
        QCOMPARE(bytes.size(), 2 * perProgram * 1055);
        QSet<QByteArray> seen;
        int lastOf[2] = { 0, 0 };
        for (int i = 0; i < 2 * perProgram; ++i) {
            const QByteArray card = bytes.mid(i * 1055, 1055);
            // The first byte of a card gives the length of the buyer text that follows it, such as
            // "A 17".
            const int length = uchar(card[0]);
            const QByteArray buyer = card.mid(1, length);
            const QList<QByteArray> parts = buyer.split(' ');
            QCOMPARE(parts.size(), 2);
            const int program = parts[0] == "A" ? 0 : 1;
            QVERIFY2(parts[0] == "A" || parts[0] == "B", buyer.constData());
            const int n = parts[1].toInt();
            // Each program's cards follow one another in its own order.
            QCOMPARE(n, lastOf[program] + 1);
            lastOf[program] = n;
            // The field at byte 239 holds the same number, stored as a length byte followed by its
            // digits, so no card mixes bytes of two appends.
            QCOMPARE(card.mid(239, 1 + parts[1].size()), char(parts[1].size()) + parts[1]);
            seen.insert(buyer);
        }
        // 1000 different buyers: no card was written twice or over another.
        QCOMPARE(seen.size(), 2 * perProgram);
    }
};

QTEST_GUILESS_MAIN(TestEventArchive)
#include "tst_eventarchive.moc"
