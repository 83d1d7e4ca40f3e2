// Faults met by the windows that read a whole archive, the search and the unpaid list: a
// damaged record whose length bytes exceed their fields, the partial record a crash leaves at
// the end, an archive marked read-only, an archive that cannot be read at all. The lists show
// what can be read, a card recalled from them is the card stored, and nothing is written.

#include "FaultSupport.h"
#include "kit/Look.h"
#include "support/EditorTest.h"
#include "support/ListWindows.h"
#include "support/MessageRecorder.h"
#include "support/RecordBytes.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Faults;
using namespace RecordBytes;

class TestListFaults : public EditorTest {
    Q_OBJECT
private slots:
    void init() { startEditor(Event::Chosen); }

    void unpaidListOfADamagedArchive();
    void searchOfAReadOnlyArchive();
    void archiveThatCannotBeRead();
};

void TestListFaults::unpaidListOfADamagedArchive()
{
    const QByteArray archive = card(cardTexts(1), kNo) + damaged(kNo) + card(cardTexts(3), kSi)
        + card(cardTexts(4), kNo).left(600); // what a crash left of card 4
    QVERIFY(writeBytes(archivePath(), archive));
    EditorUnpaidWindow list(w);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // Card 1 and the damaged card 2; never the broken tail.
    QCOMPARE(list.lstRecords->model()->rowCount(), 2);
    const QString damagedLine = list.lstRecords->model()->index(1, 0).data().toString();
    // Each column holds its own field's letter only: reading past a field would bring in the
    // next field's length byte (shown as ÿ) and letter. The price comes last, whole.
    QVERIFY2(damagedLine.contains(QString(12, QLatin1Char('E'))), qPrintable(damagedLine));
    QVERIFY2(damagedLine.contains(QString(26, QLatin1Char('A'))), qPrintable(damagedLine));
    QVERIFY2(!damagedLine.contains(QChar(0xFF)) && !damagedLine.contains(QStringLiteral("BB")),
        qPrintable(damagedLine));
    QVERIFY2(damagedLine.endsWith(QLatin1Char(' ') + QString(15, QLatin1Char('F'))), qPrintable(damagedLine));
    QVERIFY(m_messages.shown.isEmpty());

    doubleClickRow(list.lstRecords, 1);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(w->txtAcquirente->text(), QString(50, QLatin1Char('A')));
    QCOMPARE(w->txtNote->text(), QString(250, QLatin1Char('L')));
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readBytes(archivePath()), archive);
}

void TestListFaults::searchOfAReadOnlyArchive()
{
    if (!permissionsCount())
        QSKIP("root could not be given up, and permission bits do not stop root");
    const QByteArray five = archiveOf(5);
    QVERIFY(writeBytes(archivePath(), five));
    QVERIFY(QFile::setPermissions(archivePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EditorSearchWindow search(w);
    search.offerCardChoice();
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QTest::keyClicks(search.txtNum, QStringLiteral("4"));
    QTest::mouseClick(search.btnCerca, Qt::LeftButton);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(search.lstRecords->model()->rowCount(), 1);

    doubleClickRow(search.lstRecords, 0);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 4"));
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readBytes(archivePath()), five);
}

void TestListFaults::archiveThatCannotBeRead()
{
    // A folder where the archive should be: it can be neither read nor created.
    QVERIFY(QDir().mkpath(archivePath()));

    EditorUnpaidWindow list(w);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.lstRecords->model()->rowCount(), 0); // silent: an empty list
    QVERIFY(m_messages.shown.isEmpty());
    QTest::mouseClick(list.btnChiudi, Qt::LeftButton);
    QVERIFY(!list.isVisible());

    EditorSearchWindow search(w);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QTest::mouseClick(search.btnCerca, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain, Msg::archiveFailure());
    QTest::mouseClick(search.btnCerca, Qt::LeftButton); // it answers again
    m_messages.expectOne(MsgStyle::Plain, Msg::archiveFailure());
    QVERIFY(search.isVisible());
}

CORVALDA_FAULT_TEST_MAIN(TestListFaults)

#include "tst_listfaults.moc"
