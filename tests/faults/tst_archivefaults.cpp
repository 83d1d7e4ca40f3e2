// Faults around an event's archive, each driven through the ticket editor as a user drives it
// or through other programs working on the same file: a read-only archive, a disk that fills
// up in the middle of an append, a program killed while appending, several programs appending
// at once, records whose length bytes exceed their fields. In every case no stored card is
// lost or changed, and the window answers the next command.

#include "FaultSupport.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "storage/EventArchive.h"
#include "storage/TicketRecord.h"
#include "support/EditorTest.h"
#include "support/MessageRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/RecordBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace Faults;
using namespace RecordBytes;

namespace {

// ---- The other program: this same executable started with CORVALDA_FAULT_CHILD set. ----
//
// "append|<path>|<tag>|<count>": waits for a line on standard input (so that several start
// at the same moment), then appends cards whose buyer is "<tag> <i>" and whose number is i,
// i from 1; a count of 0 means until killed. Each append is the program's own: open, lock,
// append at the end, close.
int runChild(const QString& command)
{
    const QStringList parts = command.split(QLatin1Char('|'));
    if (parts.size() != 4 || parts[0] != QStringLiteral("append"))
        return 2;
    const QString path = parts[1];
    const QString tag = parts[2];
    const int count = parts[3].toInt();
    std::string go;
    std::getline(std::cin, go);
    for (int i = 1; count == 0 || i <= count; ++i) {
        TicketRecord r;
        r.setText(TicketRecord::Acquirente, tag + QLatin1Char(' ') + QString::number(i));
        r.setText(TicketRecord::Num, QString::number(i));
        r.setText(TicketRecord::Evento, QStringLiteral("Concerto"));
        r.setText(TicketRecord::Scritta, QStringLiteral("Teatro, 01/05/2026 ore 21"));
        r.setText(TicketRecord::Note, QString(200, QLatin1Char('n')));
        r.setPaid(i % 2 == 0);
        if (!EventArchive::appendCard(path, r)) {
            std::fprintf(stderr, "%s: append %d failed\n", qPrintable(tag), i);
            return 1;
        }
    }
    return 0;
}

// Starts the other program; it begins appending when go() writes its line.
std::unique_ptr<QProcess> startAppender(const QString& path, const QString& tag, int count)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(
        QStringLiteral("CORVALDA_FAULT_CHILD"), QStringLiteral("append|%1|%2|%3").arg(path, tag).arg(count));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_WIN
    p->start(QCoreApplication::applicationFilePath(), {});
#else
    // The running executable itself, reached even where its folder is closed to this user.
    p->start(QStringLiteral("/proc/self/exe"), {});
#endif
    return p;
}

void go(QProcess& p)
{
    p.write("go\n");
    p.waitForBytesWritten();
}

// A card written by an appender: its tag and number, read from the bytes of the record.
struct Written {
    QString tag;
    int number = 0;
};

std::optional<Written> writtenCard(const QByteArray& record)
{
    const QString buyer = fieldOf(record, 0);
    const qsizetype blank = buyer.lastIndexOf(QLatin1Char(' '));
    bool ok = false;
    const int number = buyer.mid(blank + 1).toInt(&ok);
    if (blank < 0 || !ok || fieldOf(record, 4) != QString::number(number))
        return std::nullopt;
    return Written { buyer.left(blank), number };
}

} // namespace

class TestArchiveFaults : public EditorTest {
    Q_OBJECT
private slots:
    void readOnlyArchiveIsBrowsedAndNeverWritten_data();
    void readOnlyArchiveIsBrowsedAndNeverWritten();
    void diskFullInTheMiddleOfAnAppend_data();
    void diskFullInTheMiddleOfAnAppend();
    void partialRecordOfACrashIsIgnoredAndOverwritten();
    void programKilledWhileAppendingLosesNoCard();
    void programsAppendingAtOnceWriteEveryCardOnce();
    void lengthBytesBeyondCapacityStayInTheirField();
};

void TestArchiveFaults::readOnlyArchiveIsBrowsedAndNeverWritten_data()
{
    QTest::addColumn<bool>("beforeOpening");
    QTest::newRow("read-only when the event is opened") << true;
    QTest::newRow("made read-only while the event is open") << false;
}

void TestArchiveFaults::readOnlyArchiveIsBrowsedAndNeverWritten()
{
    QFETCH(bool, beforeOpening);
    const QByteArray three = archiveOf(3);
    QVERIFY(writeBytes(archivePath(), three));
    std::optional<ReadOnlyFile> readOnly;
    if (beforeOpening)
        readOnly.emplace(archivePath());
    openEditor();
    if (!beforeOpening)
        readOnly.emplace(archivePath());
    if (readOnly->writable())
        QSKIP("this file system lets this process write to any file, so no archive can be made read-only");

    // Browsing works as on any archive.
    click(w->cmdUltimo);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 3"));
    click(w->cmdIndietro);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 2"));
    QVERIFY(m_messages.shown.isEmpty());

    // Rewriting the card shown fails with the archive message; the card stays on screen.
    w->txtNote->setText(QStringLiteral("cambiata"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Error, Msg::archiveFailure());
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(w->txtNote->text(), QStringLiteral("cambiata"));

    // So does appending a new card.
    m_harness->startNewCard(QStringLiteral("Verdi"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Error, Msg::archiveFailure());
    QCOMPARE(w->lblPosizione->text(), QString());
    QCOMPARE(readBytes(archivePath()), three);

    // The window goes on answering.
    click(w->cmdPrimo);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
    QCOMPARE(readBytes(archivePath()), three);
}

void TestArchiveFaults::diskFullInTheMiddleOfAnAppend_data()
{
    QTest::addColumn<int>("room");
    QTest::newRow("no room at all") << 0;
    QTest::newRow("room for part of the record") << 500;
    QTest::newRow("room for all but its last byte") << kRecordSize - 1;
}

void TestArchiveFaults::diskFullInTheMiddleOfAnAppend()
{
    if (const char* why = fullDiskMissing())
        QSKIP(why);
    QFETCH(int, room);
    const QByteArray seven = archiveOf(7);
    openEditor(seven);
    m_harness->startNewCard(QStringLiteral("Bianchi"));
    QCOMPARE(w->txtNum->text(), QStringLiteral("8"));
    {
        const FileSizeLimit full(seven.size() + room);
        QVERIFY(full.applied());
        click(w->cmdSalva);
    }
    m_messages.expectOne(MsgStyle::Error, Msg::archiveFailure());
    QCOMPARE(w->lblPosizione->text(), QString()); // still a new card
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Bianchi"));
    const QByteArray after = readBytes(archivePath());
    QCOMPARE(after.left(seven.size()), seven);
    QVERIFY(after.size() <= seven.size() + room);
    QCOMPARE(EventArchive::countCards(archivePath()), std::optional<qint64>(7));

    // With room again, the same card saves as card 8, over whatever the failed write left.
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kAppended);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("8"));
    const QByteArray saved = readBytes(archivePath());
    QCOMPARE(saved.size(), 8 * kRecordSize);
    QCOMPARE(saved.left(seven.size()), seven);
    QCOMPARE(fieldOf(saved.mid(7 * kRecordSize), 0), QStringLiteral("Bianchi"));
    QCOMPARE(fieldOf(saved.mid(7 * kRecordSize), 4), QStringLiteral("8"));
}

void TestArchiveFaults::partialRecordOfACrashIsIgnoredAndOverwritten()
{
    // What a program killed half-way through writing card 6 leaves behind.
    const QByteArray five = archiveOf(5);
    const QByteArray crashed = five + card(cardTexts(6)).left(600);
    openEditor(crashed);

    click(w->cmdUltimo);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("5"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 5"));
    click(w->cmdAvanti); // the last whole card is the last card
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("5"));
    QVERIFY(m_messages.shown.isEmpty());
    for (int k = 1; k <= 5; ++k) {
        TicketRecord r;
        QVERIFY(EventArchive::readCard(archivePath(), k, r));
        QCOMPARE(r.text(TicketRecord::Acquirente), QStringLiteral("Acquirente %1").arg(k));
    }

    m_harness->startNewCard(QStringLiteral("Neri"));
    QCOMPARE(w->txtNum->text(), QStringLiteral("6"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kAppended);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("6"));
    const QByteArray saved = readBytes(archivePath());
    QCOMPARE(saved.size(), 6 * kRecordSize);
    QCOMPARE(saved.left(five.size()), five);
    QCOMPARE(fieldOf(saved.mid(5 * kRecordSize), 0), QStringLiteral("Neri"));
    // No byte of the broken record survives in the new one.
    QCOMPARE(fieldOf(saved.mid(5 * kRecordSize), 1), QString());
}

void TestArchiveFaults::programKilledWhileAppendingLosesNoCard()
{
    QVERIFY(writeBytes(archivePath(), QByteArray()));
    QRandomGenerator random(20261212);
    std::map<QString, int> lastOf; // the highest number each killed program got written
    for (int round = 1; round <= 4; ++round) {
        const QString tag = QStringLiteral("P%1").arg(round);
        auto appender = startAppender(archivePath(), tag, 0);
        QVERIFY(appender->waitForStarted());
        go(*appender);
        // Kill it at a moment nobody chose, after it has written something.
        const qint64 startSize = QFileInfo(archivePath()).size();
        QDeadlineTimer patience(30000);
        while (QFileInfo(archivePath()).size() < startSize + 20 * kRecordSize && !patience.hasExpired())
            QThread::msleep(1);
        QThread::usleep(random.bounded(20000));
        appender->kill();
        QVERIFY(appender->waitForFinished());
        QCOMPARE(appender->exitStatus(), QProcess::CrashExit);

        // Every card written so far is there once, each program's in its order, and the
        // count is the whole records only.
        const QByteArray bytes = readBytes(archivePath());
        const qint64 whole = bytes.size() / kRecordSize;
        QCOMPARE(EventArchive::countCards(archivePath()), std::optional<qint64>(whole));
        std::map<QString, int> seen;
        for (qint64 i = 0; i < whole; ++i) {
            const auto c = writtenCard(bytes.mid(i * kRecordSize, kRecordSize));
            QVERIFY2(c, qPrintable(QStringLiteral("record %1 is damaged").arg(i + 1)));
            QCOMPARE(c->number, seen[c->tag] + 1);
            seen[c->tag] = c->number;
        }
        for (const auto& [earlier, last] : lastOf)
            QCOMPARE(seen[earlier], last);
        QVERIFY(seen[tag] >= 20);
        lastOf[tag] = seen[tag];
    }

    // The editor opens the file as left by the last kill and appends after its last card.
    const qint64 before = *EventArchive::countCards(archivePath());
    const QByteArray kept = readBytes(archivePath()).left(before * kRecordSize);
    openEditor(readBytes(archivePath()));
    click(w->cmdUltimo);
    QCOMPARE(w->lblPosizione->text(), QString::number(before));
    m_harness->startNewCard(QStringLiteral("Dopo"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kAppended);
    QCOMPARE(w->lblPosizione->text(), QString::number(before + 1));
    const QByteArray saved = readBytes(archivePath());
    QCOMPARE(saved.size(), (before + 1) * kRecordSize);
    QCOMPARE(saved.left(kept.size()), kept);
}

void TestArchiveFaults::programsAppendingAtOnceWriteEveryCardOnce()
{
    // Four programs on one shared archive append 2 500 cards each, all at the same moment,
    // while this one keeps reading the whole archive as the search window does.
    constexpr int kPrograms = 4;
    constexpr int kCards = 2500;
    QVERIFY(writeBytes(archivePath(), QByteArray()));
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int p = 1; p <= kPrograms; ++p) {
        programs.push_back(startAppender(archivePath(), QStringLiteral("W%1").arg(p), kCards));
        QVERIFY(programs.back()->waitForStarted());
    }
    for (auto& p : programs)
        go(*p);

    int reads = 0;
    bool running = true;
    while (running) {
        running = false;
        for (auto& p : programs)
            running = running || p->state() != QProcess::NotRunning;
        const auto all = EventArchive::readAll(archivePath());
        QVERIFY(all.has_value());
        for (const TicketRecord& r : *all)
            QVERIFY(writtenCard(QByteArray(r.data(), TicketRecord::Size)).has_value());
        ++reads;
        for (auto& p : programs)
            p->waitForFinished(10);
    }
    for (auto& p : programs) {
        QCOMPARE(p->state(), QProcess::NotRunning);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    const QByteArray bytes = readBytes(archivePath());
    QCOMPARE(bytes.size(), qsizetype(kPrograms) * kCards * kRecordSize);
    std::map<QString, int> seen;
    for (qsizetype i = 0; i < bytes.size() / kRecordSize; ++i) {
        const auto c = writtenCard(bytes.mid(i * kRecordSize, kRecordSize));
        QVERIFY(c.has_value());
        QCOMPARE(c->number, seen[c->tag] + 1); // once each, in each program's order
        seen[c->tag] = c->number;
    }
    QCOMPARE(int(seen.size()), kPrograms);
    for (const auto& [tag, last] : seen)
        QCOMPARE(last, kCards);
    qInfo("%d programs wrote %d cards; %lld found, each once; %d whole-archive reads meanwhile", kPrograms,
        kPrograms * kCards, qlonglong(bytes.size() / kRecordSize), reads);
}

void TestArchiveFaults::lengthBytesBeyondCapacityStayInTheirField()
{
    // A damaged or foreign record: every length byte is FF, every area full of its own letter,
    // so reading past a field would show the next field's letters.
    const QByteArray archive = archiveOf(1) + damaged() + archiveOf(3).mid(2 * kRecordSize);
    openEditor(archive);

    click(w->cmdPrimo);
    click(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(m_messages.shown.isEmpty());
    const QList<QLineEdit*> fields = { w->txtAcquirente, w->txtVia, w->txtCitta, w->txtCel, w->txtNum,
        w->txtPrezzo, w->txtSpettatore, w->txtPosto, w->txtEvento, w->txtLuogo, w->txtScritta, w->txtNote };
    for (int f = 0; f < 12; ++f)
        QCOMPARE(fields[f]->text(), QString(kCapacity[f], QLatin1Char(char('A' + f))));

    // The neighbours are untouched, and saving the damaged card writes it back sound.
    click(w->cmdAvanti);
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 3"));
    click(w->cmdIndietro);
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information,
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const QByteArray saved = readBytes(archivePath());
    QCOMPARE(saved.size(), archive.size());
    QCOMPARE(saved.left(kRecordSize), archive.left(kRecordSize));
    QCOMPARE(saved.mid(2 * kRecordSize), archive.mid(2 * kRecordSize));
    int at = kRecordSize;
    for (int f = 0; f < 12; ++f) {
        QCOMPARE(int(quint8(saved.at(at))), kCapacity[f]);
        at += 1 + kCapacity[f];
    }
}

int main(int argc, char** argv)
{
    // The other programs of the concurrency cases are this executable.
    if (qEnvironmentVariableIsSet("CORVALDA_FAULT_CHILD"))
        return runChild(qEnvironmentVariable("CORVALDA_FAULT_CHILD"));
    if (!Faults::runAsOrdinaryUser())
        std::fprintf(stderr, "could not give up root: permission cases will be skipped\n");
    QApplication app(argc, argv);
    TestArchiveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archivefaults.moc"
