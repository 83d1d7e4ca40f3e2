// Faults met by the windows that read a whole archive, the search and the unpaid list: a
// damaged record whose length bytes exceed their fields, the partial record a crash leaves at
// the end, an archive marked read-only, an archive that cannot be read at all. The lists show
// what can be read, a card recalled from them is the card stored, and nothing is written.

#include "FaultSupport.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/TrovaBiglietti.h"
#include "support/ListWindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Faults;

namespace {

struct Shown {
    MsgStyle style;
    QString text;
};

// Every length byte FF and every area full of its own letter (A for the buyer, B for the
// street, ...), so reading past a field would show the next field's letter; the payment area
// holds "No", so the card is unpaid.
QByteArray damagedUnpaidCard()
{
    QByteArray bytes;
    for (int f = 0; f < 12; ++f) {
        bytes.append('\xFF');
        bytes.append(QByteArray(kCapacity[f], char('A' + f)));
    }
    bytes.append("\xFFNo", 3);
    return bytes;
}

void doubleClickRow(QListView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at(30, list->visualRect(index).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestListFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unpaidListOfADamagedArchive();
    void searchOfAReadOnlyArchive();
    void archiveThatCannotBeRead();

private:
    QString archivePath() const { return m_dir->path() + QStringLiteral("/Concerto.eve"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmBiglietti> m_editor;
    QList<Shown> m_shown;
};

void TestListFaults::initTestCase()
{
    Msg::setHandler([this](MsgStyle style, const QString& text) {
        m_shown.append({ style, text });
        return MsgAnswer::Ok;
    });
    TMisc::setHandler([](const QString&) {});
}

void TestListFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_editor = std::make_unique<TfrmBiglietti>(m_dir->path() + QStringLiteral("/"));
    m_editor->openEvent(archivePath(), QStringLiteral("Concerto"));
    m_shown.clear();
}

void TestListFaults::cleanup()
{
    m_editor.reset();
    m_dir.reset();
}

void TestListFaults::unpaidListOfADamagedArchive()
{
    const QByteArray archive = card(cardTexts(1), kPaidNo) + damagedUnpaidCard()
        + card(cardTexts(3), kPaidYes) + card(cardTexts(4), kPaidNo).left(600); // what a crash left of card 4
    QVERIFY(writeBytes(archivePath(), archive));
    EditorUnpaidWindow list(m_editor.get());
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
    QVERIFY(m_shown.isEmpty());

    doubleClickRow(list.lstRecords, 1);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtAcquirente->text(), QString(50, QLatin1Char('A')));
    QCOMPARE(m_editor->txtNote->text(), QString(250, QLatin1Char('L')));
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(readBytes(archivePath()), archive);
}

void TestListFaults::searchOfAReadOnlyArchive()
{
    if (!permissionsCount())
        QSKIP("root could not be given up, and permission bits do not stop root");
    const QByteArray five = archiveOf(5);
    QVERIFY(writeBytes(archivePath(), five));
    QVERIFY(QFile::setPermissions(archivePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EditorSearchWindow search(m_editor.get());
    search.offerCardChoice();
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QTest::keyClicks(search.txtNum, QStringLiteral("4"));
    QTest::mouseClick(search.btnCerca, Qt::LeftButton);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(search.lstRecords->model()->rowCount(), 1);

    doubleClickRow(search.lstRecords, 0);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(m_editor->txtAcquirente->text(), QStringLiteral("Acquirente 4"));
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(readBytes(archivePath()), five);
}

void TestListFaults::archiveThatCannotBeRead()
{
    // A folder where the archive should be: it can be neither read nor created.
    QVERIFY(QDir().mkpath(archivePath()));

    EditorUnpaidWindow list(m_editor.get());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.lstRecords->model()->rowCount(), 0); // silent: an empty list
    QVERIFY(m_shown.isEmpty());
    QTest::mouseClick(list.btnChiudi, Qt::LeftButton);
    QVERIFY(!list.isVisible());

    EditorSearchWindow search(m_editor.get());
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QTest::mouseClick(search.btnCerca, Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].style, MsgStyle::Plain);
    QCOMPARE(m_shown[0].text, Msg::archiveFailure());
    QTest::mouseClick(search.btnCerca, Qt::LeftButton); // it answers again
    QCOMPARE(m_shown.size(), 2);
    QVERIFY(search.isVisible());
}

CORVALDA_FAULT_TEST_MAIN(TestListFaults)

#include "tst_listfaults.moc"
