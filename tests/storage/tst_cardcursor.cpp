/*
 * Drives CardCursor against real archive files: each case writes the archive bytes, builds a
 * cursor at a starting position and takes one step. It then compares the step's outcome, position,
 * record and reason, the cursor's position afterwards and the file's bytes. Positions are 1-based
 * card numbers, 0 stands for a new card not yet saved, and each card is kRecordSize bytes, so a
 * file of 2200 bytes holds two whole cards and 90 bytes of a third that no step reads. Browsing
 * leaves the file as it was, saving changes only its own card, and a failed step keeps the
 * position and sets a reason.
 */
#include "storage/CardCursor.h"
#include "storage/EventArchive.h"
#include "support/Files.h"
#include "support/ReadOnlyFile.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace RecordBytes;
using Outcome = CardCursor::Outcome;

// Registers Outcome with Qt's meta-type system so it can be a data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(CardCursor::Outcome)

class TestCardCursor : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row writes its archive into a
    // folder of its own and finds no file from the row before.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Every move from every kind of place, on archives as they lie on disk.
    void moves_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("before"); // the card on screen; 0 for a new card
        QTest::addColumn<QString>("move");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint64>("after"); // where the cursor stands afterwards
        QTest::addColumn<QString>("buyer"); // of the card read, when one is

        const QByteArray none;
        // As the buyer column shows, card k of a numbered archive has the buyer "Card k".
        const QByteArray one = numberedArchive(1);
        const QByteArray five = numberedArchive(5);
        // Two whole cards and the start of a third that never finished being written.
        const QByteArray cutShort = numberedArchive(3).left(2200);

        // On empty or too-short archives first and last behave alike: Empty, with the position
        // left as it was (3 stays 3), while one whole card makes both land on 1.
        for (const char* move : { "first", "last" }) {
            QTest::addRow("%s, empty archive, new card", move)
                << none << qint64(0) << QString::fromLatin1(move) << Outcome::Empty << qint64(0) << QString();
            QTest::addRow("%s, empty archive, card 3 on screen", move)
                << none << qint64(3) << QString::fromLatin1(move) << Outcome::Empty << qint64(3) << QString();
            QTest::addRow("%s, one card", move)
                << one << qint64(0) << QString::fromLatin1(move) << Outcome::Card << qint64(1) << "Card 1";
            // 1000 bytes are fewer than one record, so the file counts zero cards and reads as
            // empty.
            QTest::addRow("%s, shorter than one card", move)
                << numbered(1).left(1000) << qint64(0) << QString::fromLatin1(move) << Outcome::Empty
                << qint64(0) << QString();
        }
        QTest::newRow("first of five, beyond the end")
            << five << qint64(9) << "first" << Outcome::Card << qint64(1) << "Card 1";
        QTest::newRow("last of five")
            << five << qint64(2) << "last" << Outcome::Card << qint64(5) << "Card 5";
        QTest::newRow("last of a file cut short")
            << cutShort << qint64(0) << "last" << Outcome::Card << qint64(2) << "Card 2";
        QTest::newRow("first from a position that is none")
            << five << qint64(-1) << "first" << Outcome::Card << qint64(1) << "Card 1";

        // Unlike first and last, next on an empty archive sets the position to 0, even from card
        // 4.
        QTest::newRow("next, empty archive, card 4 on screen")
            << none << qint64(4) << "next" << Outcome::Empty << qint64(0) << QString();
        QTest::newRow("next, empty archive, new card")
            << none << qint64(0) << "next" << Outcome::Empty << qint64(0) << QString();
        QTest::newRow("next from a new card")
            << five << qint64(0) << "next" << Outcome::Card << qint64(1) << "Card 1";
        QTest::newRow("next from 2") << five << qint64(2) << "next" << Outcome::Card << qint64(3) << "Card 3";
        // From the last card, or from beyond the end, next reports Unchanged and keeps the
        // position, so the screen stays on its card.
        QTest::newRow("next from the last")
            << five << qint64(5) << "next" << Outcome::Unchanged << qint64(5) << QString();
        QTest::newRow("next from the only card")
            << one << qint64(1) << "next" << Outcome::Unchanged << qint64(1) << QString();
        QTest::newRow("next, beyond the end")
            << five << qint64(9) << "next" << Outcome::Unchanged << qint64(9) << QString();
        QTest::newRow("next to the last whole card of a file cut short")
            << cutShort << qint64(1) << "next" << Outcome::Card << qint64(2) << "Card 2";
        // 2200 bytes count 2200 / 1055 = 2 cards, so from card 2 there is no card 3 to reach.
        QTest::newRow("next never reads a card cut short")
            << cutShort << qint64(2) << "next" << Outcome::Unchanged << qint64(2) << QString();
        // A negative position is neither a card nor a new card: next fails and keeps -1, while
        // first from -1 still lands on card 1.
        QTest::newRow("next from a position that is none")
            << five << qint64(-1) << "next" << Outcome::Failure << qint64(-1) << QString();

        QTest::newRow("previous, empty archive, new card")
            << none << qint64(0) << "previous" << Outcome::Empty << qint64(0) << QString();
        QTest::newRow("previous, empty archive, card 2 on screen")
            << none << qint64(2) << "previous" << Outcome::Empty << qint64(2) << QString();
        // From card 1 previous reports Unchanged even on an empty archive, while from card 2 it
        // reports Empty.
        QTest::newRow("previous, empty archive, card 1 on screen")
            << none << qint64(1) << "previous" << Outcome::Unchanged << qint64(1) << QString();
        // From a new card previous goes to card 1, just as next does.
        QTest::newRow("previous from a new card")
            << five << qint64(0) << "previous" << Outcome::Card << qint64(1) << "Card 1";
        QTest::newRow("previous from 4")
            << five << qint64(4) << "previous" << Outcome::Card << qint64(3) << "Card 3";
        QTest::newRow("previous from the first")
            << five << qint64(1) << "previous" << Outcome::Unchanged << qint64(1) << QString();
        // Beyond the end previous fails rather than jumping to the last card, whereas next there
        // reports Unchanged.
        QTest::newRow("previous, beyond the end")
            << five << qint64(9) << "previous" << Outcome::Failure << qint64(9) << QString();
        QTest::newRow("previous from a position that is none")
            << five << qint64(-1) << "previous" << Outcome::Failure << qint64(-1) << QString();
    }
    void moves()
    {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, before);
        QFETCH(QString, move);
        QFETCH(Outcome, outcome);
        QFETCH(qint64, after);
        QFETCH(QString, buyer);

        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        QVERIFY(writeBytes(path, archive));
        CardCursor cursor(path, before);
        // Any move name other than first, last or next takes previous.
        const CardCursor::Step step = move == QLatin1String("first") ? cursor.first()
            : move == QLatin1String("last")                          ? cursor.last()
            : move == QLatin1String("next")                          ? cursor.next()
                                                                     : cursor.previous();
        QCOMPARE(step.outcome, outcome);
        QCOMPARE(cursor.position(), after);
        // Only a Card outcome carries a record and position to check; for the others the position
        // check above is the whole result.
        if (outcome == Outcome::Card) {
            QCOMPARE(step.position, after);
            QCOMPARE(fieldOf(bytesOf(step.record), Acquirente), buyer);
        }
        // A reason is set on a failure and on no other outcome.
        QCOMPARE(step.reason.isEmpty(), outcome != Outcome::Failure);
        QCOMPARE(readBytes(path), archive); // moving never writes
        // The archive is closed again: a writer takes it at once.
        EventArchive writer(path);
        // A writer is shut out while another opening holds the archive, so this success shows the
        // step let go of the file.
        QVERIFY(writer.openForWriting());
    }

    // A new card proposes the position it will take and leaves the archive as it is.
    void newCard_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("proposed");
        // The proposed position is the count of whole cards plus one: 0 + 1, 7 + 1, and 2 + 1 for
        // the 2200-byte file.
        QTest::newRow("empty archive") << QByteArray() << qint64(1);
        QTest::newRow("seven cards") << numberedArchive(7) << qint64(8);
        QTest::newRow("two cards and a half") << numberedArchive(3).left(2200) << qint64(3);
    }
    void newCard()
    {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, proposed);
        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        QVERIFY(writeBytes(path, archive));
        // Starting on card 4 shows that newCard drops the cursor back to 0 whatever the start.
        CardCursor cursor(path, 4);
        const CardCursor::Step step = cursor.newCard();
        QCOMPARE(step.outcome, Outcome::Card);
        QCOMPARE(step.position, proposed);
        QCOMPARE(cursor.position(), qint64(0));
        // The card proposed is blank, equal to a default TicketRecord.
        QVERIFY(step.record == TicketRecord());
        QCOMPARE(readBytes(path), archive);
    }

    // A missing archive is created empty by the first step that opens it.
    void missingArchiveIsCreatedEmpty()
    {
        const QString path = m_dir->filePath(QStringLiteral("Nuovo.eve"));
        CardCursor cursor(path);
        // This single step creates the missing file with no bytes in it and reports Empty.
        QCOMPARE(cursor.first().outcome, Outcome::Empty);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    // Appending and rewriting touch the bytes of their own card only.
    void save_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QByteArray>("expected"); // the file afterwards

        const QByteArray saved = numbered(42);
        const QByteArray seven = numberedArchive(7);
        QByteArray third = seven;
        // Card 3 begins after two cards, at byte 2110 = 2 × 1055, so replacing those kRecordSize
        // bytes gives the file a rewrite of card 3 should leave.
        third.replace(2110, kRecordSize, saved);
        // From position 0 the save appends: the seven cards stay and card 42 becomes card 8.
        QTest::newRow("append to seven") << seven << qint64(0) << Outcome::Card << qint64(8) << seven + saved;
        QTest::newRow("rewrite card 3") << seven << qint64(3) << Outcome::Card << qint64(3) << third;
        QTest::newRow("rewrite the last")
            << seven << qint64(7) << Outcome::Card << qint64(7) << seven.left(6 * kRecordSize) + saved;
        QTest::newRow("first card of an empty archive")
            << QByteArray() << qint64(0) << Outcome::Card << qint64(1) << saved;
        // The half-written card of a crashed append is no card: the next append takes its place.
        QTest::newRow("append over a card cut short")
            << numberedArchive(3).left(2200) << qint64(0) << Outcome::Card << qint64(3)
            << numberedArchive(2) + saved;
        // Position 8 of seven cards is not turned into an append: the save fails and the file
        // stays seven cards long.
        QTest::newRow("rewrite beyond the end never grows the file")
            << seven << qint64(8) << Outcome::Failure << qint64(8) << seven;
        QTest::newRow("rewrite at a position that is none")
            << seven << qint64(-1) << Outcome::Failure << qint64(-1) << seven;
    }
    void save()
    {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, before);
        QFETCH(Outcome, outcome);
        QFETCH(qint64, after);
        QFETCH(QByteArray, expected);

        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        QVERIFY(writeBytes(path, archive));
        CardCursor cursor(path, before);
        // Every row saves the same record, card 42, so only the starting position and the archive
        // decide the result.
        const CardCursor::Step step = cursor.save(recordFrom(numbered(42)));
        QCOMPARE(step.outcome, outcome);
        QCOMPARE(cursor.position(), after);
        QCOMPARE(step.reason.isEmpty(), outcome != Outcome::Failure);
        if (outcome == Outcome::Card) {
            QCOMPARE(step.position, after);
            QCOMPARE(fieldOf(bytesOf(step.record), Acquirente), QStringLiteral("Card 42"));
        }
        QCOMPARE(readBytes(path), expected);
    }

    // Saving the same new card twice rewrites it: one copy, not two.
    void secondSaveRewrites()
    {
        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        QVERIFY(writeBytes(path, numberedArchive(2)));
        CardCursor cursor(path);
        // The first save appends at 2 + 1 = 3 and moves the cursor there, so the second save, now
        // from 3, rewrites that card instead of adding a fourth.
        QCOMPARE(cursor.save(recordFrom(numbered(42))).position, qint64(3));
        QCOMPARE(cursor.save(recordFrom(numbered(43))).position, qint64(3));
        QCOMPARE(readBytes(path), numberedArchive(2) + numbered(43));
    }

    // An archive that can be neither opened nor created: every step fails and says why.
    void unreachableArchiveFails()
    {
        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        // A folder at the archive's path: it can be neither opened as a file nor created.
        QVERIFY(QDir().mkpath(path));
        CardCursor cursor(path, 2);
        const TicketRecord record = recordFrom(numbered(1));
        // The braced list runs all six steps, in order, before the loop checks any of them.
        for (const CardCursor::Step& step : { cursor.first(), cursor.last(), cursor.next(), cursor.previous(),
                 cursor.newCard(), cursor.save(record) }) {
            QCOMPARE(step.outcome, Outcome::Failure);
            QVERIFY2(step.reason.contains(path), qPrintable(step.reason));
        }
        // Even newCard, which on success sets the position to 0, leaves it at 2 when it fails.
        QCOMPARE(cursor.position(), qint64(2));
    }

    // A read-only archive can still be browsed, but not written.
    void readOnlyArchiveIsBrowsedNotWritten()
    {
        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        const QByteArray three = numberedArchive(3);
        QVERIFY(writeBytes(path, three));
        ReadOnlyFile readOnly(path);
        // When ReadOnlyFile reports the archive still writable for this process, the failing save
        // below cannot be shown, so the case is skipped.
        if (readOnly.writable())
            QSKIP(
                "this file system lets this process write to any file, so no archive can be made read-only");
        CardCursor cursor(path);
        // Browsing still works: last reaches card 3, previous card 2, and newCard proposes 3 + 1 =
        // 4 while moving the cursor to 0.
        QCOMPARE(cursor.last().position, qint64(3));
        QCOMPARE(cursor.previous().position, qint64(2));
        QCOMPARE(cursor.newCard().position, qint64(4));
        // Back on card 2 the save is a rewrite, which needs write access the archive does not
        // give.
        cursor.setPosition(2);
        const CardCursor::Step step = cursor.save(recordFrom(numbered(42)));
        QCOMPARE(step.outcome, Outcome::Failure);
        QVERIFY(!step.reason.isEmpty());
        QCOMPARE(cursor.position(), qint64(2));
        QCOMPARE(readBytes(path), three);
    }

    // Another copy of the program that keeps the archive: the save gives up after its wait
    // and writes nothing.
    void lockedArchiveIsNotWritten()
    {
        const QString path = m_dir->filePath(QStringLiteral("Concerto.eve"));
        const QByteArray two = numberedArchive(2);
        QVERIFY(writeBytes(path, two));
        EventArchive other(path);
        // A reading opening of the same archive holds it, which keeps out any writer.
        QVERIFY(other.openForReading());
        CardCursor cursor(path);
        const CardCursor::Step step = cursor.save(recordFrom(numbered(42)));
        // Closed before the checks, because a failing QCOMPARE returns at once and would otherwise
        // leave the archive held.
        other.close();
        QCOMPARE(step.outcome, Outcome::Failure);
        QVERIFY2(step.reason.contains(QStringLiteral("locked")), qPrintable(step.reason));
        // The cursor was on a new card and stays there: a failed append moves it nowhere.
        QCOMPARE(cursor.position(), qint64(0));
        QCOMPARE(readBytes(path), two);
    }

private:
    // Replaced in init, so each test function and data row gets its own empty folder;
    // QTemporaryDir removes the previous one when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestCardCursor)
#include "tst_cardcursor.moc"
