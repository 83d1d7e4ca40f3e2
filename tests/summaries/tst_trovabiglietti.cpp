// The search window driven as a user drives it: typing into the filter boxes, Cerca, Trova,
// double-clicks on the list; the archives are built byte by byte.

#include "StatusStrip.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "summaries/SummaryListModel.h"
#include "summaries/TrovaBiglietti.h"
#include "support/EditorHarness.h"
#include "support/Files.h"
#include "support/ListWindows.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"
#include "support/RecordBytes.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace RecordBytes;

namespace {

// The exact text expected when the archive path cannot be opened, compared whole by the tests,
// including the "\n\r\n\r" between its two sentences, so any change to the window's wording must
// be made here too.
const QString kArchiveFailure
    = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
    + QStringLiteral("\n\r\n\r")
    + QStringLiteral(
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// Shown when Trova is pressed while the result list is empty; both the plain search and the
// duplicate search expect it as their only message.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// Buyers sort in the order of the cards, except where a test says otherwise.
QByteArray sampleArchive()
{
    // Four cards at positions 1 to 4 whose buyers already sort A to Z, so listed positions equal
    // row numbers. Prices add to 10 + 110 + 12 + 8 = 140, of which only card 1 is marked paid
    // (10); card 4 has no mark and counts as not paid, giving 130. The two Rossi cards give 110 +
    // 12 = 122.
    QByteArray a;
    a += record({ { Acquirente, "Anna Bianchi" }, { Citta, "Roma" }, { Prezzo, "10,00" }, { Pagato, kSi } });
    a += record({ { Acquirente, "Mario Rossi" }, { Citta, "Roma" }, { Prezzo, "110,00" }, { Pagato, kNo } });
    a += record({ { Acquirente, "Paolo Rossi" }, { Citta, "Milano" }, { Prezzo, "12,00" }, { Pagato, kNo } });
    a += record(
        { { Acquirente, "Rita Verdi" }, { Citta, "Roma" }, { Prezzo, "8,00" }, { Note, "\xC8 socia" } });
    return a;
}

} // namespace

// Each slot drives a real search window through mouse and keyboard events, and m_messages catches
// every message box so tests can demand silence or exactly one text.
class TestTrovaBiglietti : public QObject {
    Q_OBJECT

private slots:
    // Clearing before every slot makes isEmpty and expectOne see only the messages of the current
    // test.
    void init() { m_messages.clear(); }
    void layoutAndFirstFace();
    void enterCycleAndHighlights();
    void busyNoticeOnMouseDown();
    void searchThroughWindow_data();
    void searchThroughWindow();
    void countAndSortedList();
    void emptyArchiveShowsResults();
    void archiveFailureStaysOnFilters();
    void findInList();
    void findOnEmptyList();
    void reloadLoadsClickedCard_data();
    void reloadLoadsClickedCard();
    void reloadNeedsMarker();
    void closingEmptiesList();
    void editorFindCommandOpensWindow();
    void totalsOfTheList_data();
    void totalsOfTheList();
    void statusStripFitsAndCoversNothing();
    void duplicatesThroughWindow();
    void noDuplicatesGiveEmptyResult();

private:
    MessageRecorder m_messages;
};

// Pins the filter face to fixed pixels. The highlight frame effCampo09 wraps txtScritta by 4
// pixels on each side: 144 - 4 = 140, 381 - 4 = 377, 664 + 8 = 672, 22 + 8 = 30. The Città label
// sits 21 pixels above the box top at 195, hence y 174.
void TestTrovaBiglietti::layoutAndFirstFace()
{
    ShownList<EditorSearchWindow> list;
    auto& [f, w] = list;
    QCOMPARE(w.windowTitle(), QStringLiteral(" Trova biglietti in archivio"));
    QCOMPARE(w.size(), QSize(862, 560));
    QCOMPARE(w.panAvvio->size(), QSize(833, 529));
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(!w.panContainer->isVisible());
    QVERIFY(!w.lblAttendere->isVisible());
    QVERIFY(!w.lblConta->isVisible());
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtScritta"))->geometry(), QRect(144, 381, 664, 22));
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("effCampo09"))->geometry(), QRect(140, 377, 672, 30));
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("effCampo04"))->geometry(), QRect(484, 191, 328, 30));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblCampo03"))->text(), QString::fromUtf8("Città:"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblCampo03"))->y(), 195 - 21);
    QCOMPARE(w.btnCerca->text(), QStringLiteral("Cerca"));
    QCOMPARE(w.btnAnnulla->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w.lstRecords->geometry(), QRect(16, 176, 801, 273));
    QCOMPARE(w.lblRigo03->text(),
        QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    QCOMPARE(w.lblAttendere->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
}

// Return walks the ten boxes in order and wraps from the notes back to the buyer. After each step
// exactly one highlight frame may be visible, the one of the box that now has focus.
void TestTrovaBiglietti::enterCycleAndHighlights()
{
    ShownList<EditorSearchWindow> list;
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.txtAcquirente);
    QVERIFY(w.effCampo[0]->isVisible());

    const QList<QLineEdit*> ring = { w.txtAcquirente, w.txtVia, w.txtCitta, w.txtCel, w.txtNum, w.txtPrezzo,
        w.txtSpettatore, w.txtPosto, w.txtScritta, w.txtNote, w.txtAcquirente };
    for (int i = 0; i + 1 < ring.size(); ++i) {
        QTest::keyClick(ring[i], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ring[i + 1]);
        // For i = 9 the Return comes from txtNote and lands on txtAcquirente, so (9 + 1) % 10 = 0
        // picks the buyer's frame.
        const int shown = (i + 1) % 10;
        for (int k = 0; k < 10; ++k)
            QCOMPARE(w.effCampo[k]->isVisible(), k == shown);
    }
    // Enter moves the focus; it never runs the search.
    QVERIFY(w.panAvvio->isVisible());
    // Tab order after the filters: Chiudi, then Cerca.
    w.txtNote->setFocus();
    // Tab from the last filter box goes to Chiudi before Cerca, not the other way round.
    QTest::keyClick(w.txtNote, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.btnAnnulla);
    QTest::keyClick(w.btnAnnulla, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.btnCerca);
}

// The notice must show on the press, before the release fires the click and the search.
// isVisibleTo(panAvvio) is used because the panel itself hides once the results face shows, so
// plain isVisible would be false either way.
void TestTrovaBiglietti::busyNoticeOnMouseDown()
{
    ShownList<EditorSearchWindow> list(sampleArchive());
    auto& [f, w] = list;
    QTest::mousePress(w.btnCerca, Qt::LeftButton);
    QVERIFY(w.lblAttendere->isVisibleTo(w.panAvvio));
    QTest::mouseRelease(w.btnCerca, Qt::LeftButton);
    QVERIFY(w.panContainer->isVisible());
    // A search started from the keyboard shows no notice.
    EditorSearchWindow w2(f.editor());
    w2.show();
    w2.btnCerca->setFocus();
    // Space on a focused button clicks it without any mouse press, so the notice never appears.
    QTest::keyClick(w2.btnCerca, Qt::Key_Space);
    QVERIFY(w2.panContainer->isVisible());
    QVERIFY(!w2.lblAttendere->isVisibleTo(w2.panAvvio));
}

// Each row names filter boxes by object name and the texts typed into them in the same order;
// filterCount is lblConta's text, and listed holds card positions in list order, which for the
// sample archive is also ascending order.
void TestTrovaBiglietti::searchThroughWindow_data()
{
    QTest::addColumn<QStringList>("boxes"); // object names
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("filterCount");
    QTest::addColumn<QList<qint64>>("listed");

    QTest::newRow("ROSSI finds Mario Rossi")
        << QStringList { QStringLiteral("txtAcquirente") } << QStringList { QStringLiteral("ROSSI") }
        << QStringLiteral("1") << QList<qint64> { 2, 3 };
    // Only A to Z fold, so a small accented letter does not match the capital one held in card 4's
    // note.
    QTest::newRow("È does not find è")
        << QStringList { QStringLiteral("txtNote") } << QStringList { QString::fromUtf8("è") }
        << QStringLiteral("1") << QList<qint64> {};
    QTest::newRow("È finds È") << QStringList { QStringLiteral("txtNote") }
                               << QStringList { QString::fromUtf8("È") } << QStringLiteral("1")
                               << QList<qint64> { 4 };
    QTest::newRow("two filters together")
        << QStringList { QStringLiteral("txtAcquirente"), QStringLiteral("txtCitta") }
        << QStringList { QStringLiteral("rossi"), QStringLiteral("roma") } << QStringLiteral("2")
        << QList<qint64> { 2 };
    // The price is matched as a substring of its text: "10" occurs in "10,00" (card 1) and
    // "110,00" (card 2), not in "12,00" or "8,00".
    QTest::newRow("price 10 finds 10,00 and 110,00")
        << QStringList { QStringLiteral("txtPrezzo") } << QStringList { QStringLiteral("10") }
        << QStringLiteral("1") << QList<qint64> { 1, 2 };
    // Three blanks do not raise the filter count, so lblConta reads 0 and every card is listed.
    QTest::newRow("a box of blanks") << QStringList { QStringLiteral("txtCitta") }
                                     << QStringList { QStringLiteral("   ") } << QStringLiteral("0")
                                     << QList<qint64> { 1, 2, 3, 4 };
    // The leading blank is kept: " r" folds to match "Mario Rossi" and "Paolo Rossi", while "Rita
    // Verdi" starts with its R and has no blank before an r.
    QTest::newRow("blank inside the buyer")
        << QStringList { QStringLiteral("txtAcquirente") } << QStringList { QStringLiteral(" r") }
        << QStringLiteral("1") << QList<qint64> { 2, 3 };
}

// Types into each named box, runs Cerca by mouse, then checks the count label, the listed
// positions, the sentence with the number of cards, and that no message box appeared.
void TestTrovaBiglietti::searchThroughWindow()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, typed);
    QFETCH(QString, filterCount);
    QFETCH(QList<qint64>, listed);

    ShownList<EditorSearchWindow> list(sampleArchive());
    auto& [f, w] = list;
    for (int i = 0; i < boxes.size(); ++i)
        typeText(w.findChild<QLineEdit*>(boxes[i]), typed[i]);
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);

    QCOMPARE(w.lblConta->text(), filterCount);
    QCOMPARE(listedPositions(w), listed);
    QCOMPARE(
        w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene %1 schede.").arg(listed.size()));
    QVERIFY(m_messages.shown.isEmpty());
}

// Folded order puts Alfa (card 2), beta (card 3) and zeta (card 1) in that order. The first line
// shows the fixed layout: buyer padded to 26 columns (4 + 22), phone to 15 (10 + 5), number to 12
// (2 + 10), spectator to 28 (4 + 24), seat to 15 (2 + 13), then the price with the euro sign.
void TestTrovaBiglietti::countAndSortedList()
{
    QByteArray archive;
    archive += record({ { Acquirente, "zeta" } });
    archive += record({ { Acquirente, "Alfa" }, { Cel, "3331234567" }, { Num, "12" }, { Spettatore, "Luca" },
        { Posto, "A1" }, { Prezzo, "12,50" } });
    archive += record({ { Acquirente, "beta" } });
    ShownList<EditorSearchWindow> list(archive);
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);

    QVERIFY(w.panContainer->isVisible());
    QVERIFY(!w.panAvvio->isVisible());
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 3 schede."));
    QCOMPARE(listedPositions(w), (QList<qint64> { 2, 3, 1 }));
    const QString first = w.lstRecords->model()->index(0, 0).data().toString();
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    QCOMPARE(first,
        QStringLiteral("Alfa") + blanks(22) + QStringLiteral("  Cel. 3331234567") + blanks(5)
            + QStringLiteral("  Biglietto n. 12") + blanks(10) + QStringLiteral("  Per: Luca") + blanks(24)
            + QStringLiteral("  Posto: A1") + blanks(13) + QStringLiteral("  Prezzo: ") + QChar(0x20AC)
            + QStringLiteral(" 12,50"));
    // After a search the focus goes to the find box, ready for Trova.
    QCOMPARE(QApplication::focusWidget(), w.txtTrova);
}

// No archive exists before Cerca: the search creates an empty one and still switches to the
// results face with a count of 0 and no message.
void TestTrovaBiglietti::emptyArchiveShowsResults()
{
    ShownList<EditorSearchWindow> list;
    auto& [f, w] = list;
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QVERIFY(w.panContainer->isVisible());
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    // A missing archive is created empty, as every opening does.
    QVERIFY(QFile::exists(f.archivePath()));
    QVERIFY(m_messages.shown.isEmpty());
}

// A folder made at the archive path makes the archive unreadable. The failure message is plain
// style; the window stays on the filter face with the typed text kept and the busy notice hidden.
void TestTrovaBiglietti::archiveFailureStaysOnFilters()
{
    EditorHarness f;
    f.chooseEvent();
    QVERIFY(QDir().mkpath(f.archivePath())); // a folder where the archive should be
    EditorSearchWindow w(f.editor());
    w.show();
    QTest::keyClicks(w.txtAcquirente, QStringLiteral("rossi"));
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);

    m_messages.expectOne(MsgStyle::Plain, kArchiveFailure);
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(!w.panContainer->isVisible());
    QVERIFY(!w.lblAttendere->isVisible());
    QCOMPARE(w.txtAcquirente->text(), QStringLiteral("rossi"));
}

// In the sample list "ROSSI" matches rows 1 and 2; each Trova moves to the next match and, past
// the last one, starts again from the top, so the third click returns to row 1.
void TestTrovaBiglietti::findInList()
{
    ShownList<EditorSearchWindow> list(sampleArchive());
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    // Rows: Anna Bianchi, Mario Rossi, Paolo Rossi, Rita Verdi.
    QCOMPARE(selectedRow(w.lstRecords), -1);

    QTest::keyClicks(w.txtTrova, QStringLiteral("ROSSI"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 1);
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 2);
    // Past the last match the search goes on from the top.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 1);

    // A new text searches from the top again.
    w.txtTrova->clear();
    QTest::keyClicks(w.txtTrova, QStringLiteral("verdi"));
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    // Return in the find box only passes focus to Trova; the selection must not move until Trova
    // is clicked.
    QCOMPARE(QApplication::focusWidget(), w.btnTrova);
    QCOMPARE(selectedRow(w.lstRecords), 1); // Enter only moves the focus
    // A new text searches from the top: "verdi" matches only Rita Verdi at row 3.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 3);

    // No match: the selection stays.
    w.txtTrova->setText(QStringLiteral("nessuno"));
    // A text that matches nothing leaves the selection where it was and shows no message.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 3);
    QVERIFY(m_messages.shown.isEmpty());
}

// Trova on a list with no rows gives the "empty list" message exactly once instead of searching.
void TestTrovaBiglietti::findOnEmptyList()
{
    ShownList<EditorSearchWindow> list;
    auto& [f, w] = list;
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QTest::keyClicks(w.txtTrova, QStringLiteral("rossi"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain, kEmptyList);
}

// row is the list row double-clicked, position the card the editor must then show. Rows 0 and 1
// hold the two identical lines, in archive order 3 then 7; row 2 is Nadia Neri, card 5, which
// sorts after Mario Rossi and before Zanetti.
void TestTrovaBiglietti::reloadLoadsClickedCard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");
    QTest::newRow("first of two equal lines") << 0 << qint64(3);
    QTest::newRow("second of two equal lines") << 1 << qint64(7);
    QTest::newRow("a line of its own") << 2 << qint64(5);
}

void TestTrovaBiglietti::reloadLoadsClickedCard()
{
    QFETCH(int, row);
    QFETCH(qint64, position);

    // Cards 3 and 7 give the same line: they differ only in fields the line leaves out.
    EditorHarness f;
    f.chooseEvent();
    // Builds two cards that give the same list line yet differ in street, paid mark and note, so
    // only the position can tell which was loaded.
    const auto twin = [](const QByteArray& via, const QByteArray& paid, const QByteArray& note) {
        return record({ { Acquirente, "Mario Rossi" }, { Via, via }, { Citta, "Roma" }, { Cel, "3331234567" },
            { Num, "12" }, { Prezzo, "15,00" }, { Spettatore, "Luca Rossi" }, { Posto, "Fila A 3" },
            { Evento, "Concerto" }, { Luogo, "Serata di gala" },
            { Scritta, "Teatro Verdi, 10/01/2027 ore 21" }, { Note, note }, { Pagato, paid } });
    };
    QByteArray archive;
    for (int i = 1; i <= 7; ++i) {
        if (i == 3)
            archive += twin("Via Roma 1", kSi, "prima");
        else if (i == 7)
            archive += twin("Via Po 2", kNo, "seconda");
        else if (i == 5)
            archive += record({ { Acquirente, "Nadia Neri" }, { Num, "5" }, { Pagato, "??" } });
        else
            archive += record({ { Acquirente, "Zanetti" } });
    }
    QVERIFY(writeBytes(f.archivePath(), archive));
    // Card 7 has a logo of its own; the others have none.
    QVERIFY(QDir().mkpath(f.folder.path() + QStringLiteral("Logo_Eventi")));
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QVERIFY(logo.save(f.folder.path() + QStringLiteral("Logo_Eventi/Concerto_Foto_7.jpg")));

    // What the editor showed before; the paid box is ticked, so a card whose mark is
    // neither "Sì" nor "No" must leave it ticked.
    f.editor()->txtAcquirente->setText(QStringLiteral("prima"));
    f.editor()->chkPagato->setChecked(true);

    EditorSearchWindow w(f.editor());
    // Called before show; the marker test shows that a window without this call loads nothing on a
    // double-click.
    w.offerCardChoice();
    w.show();
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QCOMPARE(listedPositions(w).mid(0, 3), (QList<qint64> { 3, 7, 5 }));
    // The first two rows have equal text, so a double-click must load by the entry's stored
    // position, not by looking the text up again.
    QCOMPARE(w.lstRecords->model()->index(0, 0).data(), w.lstRecords->model()->index(1, 0).data());

    doubleClickRow(w.lstRecords, row);

    // Loading a card hides the window and empties its list; lblPosizione then shows the loaded
    // card's position.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    QCOMPARE(f.editor()->lblPosizione->text(), QString::number(position));
    TfrmBiglietti& e = *f.editor();
    // Card 5 clears fields it lacks, such as the street, keeps the paid box ticked from before and
    // shows the placeholder logo.
    if (position == 5) {
        QCOMPARE(e.txtAcquirente->text(), QStringLiteral("Nadia Neri"));
        QCOMPARE(e.txtVia->text(), QString());
        QVERIFY(e.chkPagato->isChecked());
        QCOMPARE(e.logoPicture(), TfrmBiglietti::placeholderPicture());
        return;
    }
    QCOMPARE(e.txtAcquirente->text(), QStringLiteral("Mario Rossi"));
    QCOMPARE(e.txtVia->text(), position == 3 ? QStringLiteral("Via Roma 1") : QStringLiteral("Via Po 2"));
    QCOMPARE(e.txtCitta->text(), QStringLiteral("Roma"));
    QCOMPARE(e.txtCel->text(), QStringLiteral("3331234567"));
    QCOMPARE(e.txtNum->text(), QStringLiteral("12"));
    QCOMPARE(e.txtPrezzo->text(), QStringLiteral("15,00"));
    QCOMPARE(e.txtSpettatore->text(), QStringLiteral("Luca Rossi"));
    QCOMPARE(e.txtPosto->text(), QStringLiteral("Fila A 3"));
    QCOMPARE(e.txtEvento->text(), QStringLiteral("Concerto"));
    QCOMPARE(e.txtLuogo->text(), QStringLiteral("Serata di gala"));
    QCOMPARE(e.txtScritta->text(), QStringLiteral("Teatro Verdi, 10/01/2027 ore 21"));
    QCOMPARE(e.txtNote->text(), position == 3 ? QStringLiteral("prima") : QStringLiteral("seconda"));
    // Only card 3 carries the yes mark, so the box must end ticked for it and unticked for card 7.
    QCOMPARE(e.chkPagato->isChecked(), position == 3);
    if (position == 7)
        QCOMPARE(e.logoPicture().size(), QSize(40, 30));
    else
        QCOMPARE(e.logoPicture(), TfrmBiglietti::placeholderPicture());
    QVERIFY(m_messages.shown.isEmpty());
}

// A window built directly, without offerCardChoice, still closes on a double-click, but the editor
// keeps its text and shows no position.
void TestTrovaBiglietti::reloadNeedsMarker()
{
    EditorHarness f;
    f.chooseEvent();
    QVERIFY(writeBytes(f.archivePath(), sampleArchive()));
    f.editor()->txtAcquirente->setText(QStringLiteral("invariato"));
    EditorSearchWindow w(f.editor()); // not opened from the editor: no marker
    w.show();
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    doubleClickRow(w.lstRecords, 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.editor()->txtAcquirente->text(), QStringLiteral("invariato"));
    QCOMPARE(f.editor()->lblPosizione->text(), QString());
}

void TestTrovaBiglietti::closingEmptiesList()
{
    ShownList<EditorSearchWindow> list(sampleArchive());
    auto& [f, w] = list;
    // Pressing and releasing separately gives the busy notice its chance to appear before the
    // search runs.
    QTest::mousePress(w.btnCerca, Qt::LeftButton);
    QTest::mouseRelease(w.btnCerca, Qt::LeftButton);
    QCOMPARE(w.lstRecords->model()->rowCount(), 4);
    // Chiudi on the results face hides the window, empties the list and leaves the busy notice
    // hidden for the next opening.
    QTest::mouseClick(w.btnChiudi, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    QVERIFY(!w.lblAttendere->isVisibleTo(w.panAvvio));

    // Chiudi on the filter face closes too.
    EditorSearchWindow w2(f.editor());
    w2.show();
    QTest::mouseClick(w2.btnAnnulla, Qt::LeftButton);
    QVERIFY(!w2.isVisible());
}

// The lambda runs inside the modal window's event loop: it records whether the window is modal and
// parented to the editor and reads its marker, then filters by "milano", which only Paolo Rossi
// (card 3) matches, and double-clicks that row.
void TestTrovaBiglietti::editorFindCommandOpensWindow()
{
    // The editor's find command: a fresh modal window marked "biglietti", owned by the
    // editor and gone once closed; a double-click in it loads the card into the editor.
    EditorHarness f;
    f.chooseEvent();
    QVERIFY(writeBytes(f.archivePath(), sampleArchive()));
    QString marker;
    bool modal = false;
    onNextModal<TfrmTrovaBiglietti>(this, [&](TfrmTrovaBiglietti* w) {
        modal = w->isModal() && w->parent() == f.editor();
        marker = w->lblMemory->text();
        QTest::keyClicks(w->txtCitta, QStringLiteral("milano"));
        QTest::mouseClick(w->btnCerca, Qt::LeftButton);
        doubleClickRow(w->lstRecords, 0);
    });
    QTest::mouseClick(f.editor()->cmdTrova, Qt::LeftButton);

    QVERIFY(modal);
    QCOMPARE(marker, QStringLiteral("biglietti"));
    // Once closed, the window must be deleted, leaving no search window among the editor's
    // children.
    QVERIFY(f.editor()->findChildren<TfrmTrovaBiglietti*>().isEmpty());
    QCOMPARE(f.editor()->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(f.editor()->txtAcquirente->text(), QStringLiteral("Paolo Rossi"));
}

// The money of the listed cards, exact to the cent, split by the paid mark: only "Sì" is
// paid, so the parts always add up to the total.
void TestTrovaBiglietti::totalsOfTheList_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("buyer"); // typed into the buyer filter
    QTest::addColumn<QString>("text");
    QTest::newRow("marks paid, not paid, none")
        << sampleArchive() << QString()
        << QString::fromUtf8("Totale: € 140,00 – Pagati: € 10,00 – Non pagati: € 130,00");
    // Only the two Rossi cards are listed, 110 + 12 = 122, both not paid.
    QTest::newRow("only the listed cards")
        << sampleArchive() << QStringLiteral("rossi")
        << QString::fromUtf8("Totale: € 122,00 – Pagati: € 0,00 – Non pagati: € 122,00");
    // "1.000,00" counts as 1000 paid, "0,5" as 0,50 not paid, "abc" as the one unreadable price,
    // and the empty price adds nothing without being unreadable. Total 1000 + 0,50 +
    // 999999999999999 = 1.000.000.000.000.999,50, exact to the cent.
    QTest::newRow("typed by hand, unreadable, empty, fifteen digits")
        << record({ { Prezzo, "1.000,00" }, { Pagato, kSi } })
            + record({ { Prezzo, "0,5" }, { Pagato, kNo } }) + record({ { Prezzo, "abc" }, { Pagato, kSi } })
            + record({ { Pagato, kNo } }) + record({ { Prezzo, "999999999999999" }, { Pagato, kNo } })
        << QString()
        << QString::fromUtf8("Totale: € 1.000.000.000.000.999,50 – Pagati: € 1.000,00 – "
                             "Non pagati: € 999.999.999.999.999,50 – Prezzi non leggibili: 1");
    // A hundred prices of 0,10 must add to exactly 10,00; odd i are paid, so 50 of them give 5,00
    // on each side.
    QByteArray tenths;
    for (int i = 0; i < 100; ++i)
        tenths += record({ { Prezzo, "0,10" }, { Pagato, i % 2 ? kSi : kNo } });
    QTest::newRow("a hundred tenths")
        << tenths << QString() << QString::fromUtf8("Totale: € 10,00 – Pagati: € 5,00 – Non pagati: € 5,00");
    // A point used as the decimal sign and a price in words are both unreadable, so nothing is
    // added and the unreadable count is 2.
    QTest::newRow("pasted point and words")
        << record({ { Prezzo, "12.50" } }) + record({ { Prezzo, "dieci" } }) << QString()
        << QString::fromUtf8("Totale: € 0,00 – Pagati: € 0,00 – "
                             "Non pagati: € 0,00 – Prezzi non leggibili: 2");
}

void TestTrovaBiglietti::totalsOfTheList()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, buyer);
    QFETCH(QString, text);
    ShownList<EditorSearchWindow> list(archive);
    auto& [f, w] = list;
    // The money belongs to a result: the filter face has the duplicate search there instead.
    QVERIFY(!w.lblTotale->isVisible());
    QVERIFY(w.btnCercaDoppioni->isVisible());
    // With an empty buyer nothing is typed and every card is listed.
    QTest::keyClicks(w.txtAcquirente, buyer);
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QCOMPARE(w.lblTotale->text(), text);
    QVERIFY(w.lblTotale->isVisible());
    QVERIFY(!w.btnCercaDoppioni->isVisible());
    // The money line must fit its label whole, checked with StatusStrip::fits.
    QVERIFY(StatusStrip::fits(w.lblTotale, text));
    QVERIFY(m_messages.shown.isEmpty());
}

// The strip holds its widget whole on each face, in the window's free row, covering nothing,
// even for the longest money line a big season gives.
void TestTrovaBiglietti::statusStripFitsAndCoversNothing()
{
    ShownList<EditorSearchWindow> list;
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(StatusStrip::placedInStrip(w, w.btnCercaDoppioni));
    const QRect strip = w.btnCercaDoppioni->geometry();
    // With right = left + width - 1, left + right + 1 equals 2 * left + width, so this holds only
    // when the command has equal margins on both sides of the window.
    QCOMPARE(strip.left() + strip.right() + 1, w.width());
    QCOMPARE(w.btnCercaDoppioni->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(w.btnCercaDoppioni->isFlat());
    QVERIFY(!w.btnCercaDoppioni->toolTip().isEmpty());
    const QFontMetrics link(w.btnCercaDoppioni->font());
    // The command's text must be narrower than its button so none of it is cut off.
    QVERIFY(link.horizontalAdvance(w.btnCercaDoppioni->text()) < w.btnCercaDoppioni->width());

    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QVERIFY(StatusStrip::placedInStrip(w, w.lblTotale));
    // Builds the widest money line: two prices of 99.999.999,99, one paid and one not, plus 100000
    // unreadable prices so their count has six digits; even that text must fit the label.
    MoneySplit money;
    TicketRecord paid, unpaid;
    paid.setText(TicketRecord::Prezzo, QStringLiteral("99.999.999,99"));
    paid.setPaid(true);
    unpaid.setText(TicketRecord::Prezzo, QStringLiteral("99.999.999,99"));
    unpaid.setPaid(false);
    money.add(paid);
    money.add(unpaid);
    TicketRecord unreadable;
    unreadable.setText(TicketRecord::Prezzo, QStringLiteral("?"));
    for (int i = 0; i < 100000; ++i)
        money.add(unreadable);
    QVERIFY(StatusStrip::fits(w.lblTotale, ListTotals::searchText(money)));
}

// Cards sharing a number or a seat, compared trimmed, blanks collapsed, A to Z folded; the
// sharing cards stand together and the list works as any result.
void TestTrovaBiglietti::duplicatesThroughWindow()
{
    EditorHarness f;
    f.chooseEvent();
    QByteArray archive;
    archive += record(
        { { Acquirente, "Zeta" }, { Num, "10" }, { Posto, "A1" }, { Prezzo, "10,00" }, { Pagato, kSi } });
    archive += record({ { Acquirente, "Bruno" }, { Num, "11" }, { Posto, "Fila  B 2" }, { Prezzo, "5,00" } });
    archive += record({ { Acquirente, "Anna" }, { Num, "12" }, { Posto, "C3" }, { Prezzo, "7,00" } });
    // Card 4's number " 10 " matches card 1's "10" once trimmed; card 5's "fila b 2" matches card
    // 2's "Fila  B 2" once blanks are collapsed and A to Z folded. Cards 3, 6 and 7 share nothing.
    archive += record({ { Acquirente, "Carla" }, { Num, " 10 " }, { Prezzo, "10,00" }, { Pagato, kNo } });
    archive += record({ { Acquirente, "Dario" }, { Num, "14" }, { Posto, "fila b 2" }, { Prezzo, "x" } });
    archive += record({ { Acquirente, "Elio" } }); // nothing to share
    archive += record({ { Acquirente, "Fede" } });
    QVERIFY(writeBytes(f.archivePath(), archive));
    EditorSearchWindow w(f.editor());
    w.offerCardChoice();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A filter typed on the way does not narrow the duplicates.
    QTest::keyClicks(w.txtAcquirente, QStringLiteral("zeta"));
    QTest::mouseClick(w.btnCercaDoppioni, Qt::LeftButton);

    QVERIFY(w.panContainer->isVisible());
    QVERIFY(!w.panAvvio->isVisible());
    // Sharing cards stand together: 1 with 4, then 2 with 5. Totals count only the listed cards:
    // 10 + 10 + 5 = 25, with card 1 paid (10), cards 4 and 2 not paid (15) and card 5's "x"
    // unreadable.
    QCOMPARE(listedPositions(w), (QList<qint64> { 1, 4, 2, 5 }));
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 4 schede."));
    QCOMPARE(w.lblTotale->text(),
        QString::fromUtf8(
            "Totale: € 25,00 – Pagati: € 10,00 – Non pagati: € 15,00 – Prezzi non leggibili: 1"));
    QCOMPARE(QApplication::focusWidget(), w.txtTrova);

    // Find in the list, then a double-click loads the card found.
    QTest::keyClicks(w.txtTrova, QStringLiteral("dario"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    // "dario" is found on row 3, which holds card 5, the position the editor must show after the
    // double-click.
    QCOMPARE(selectedRow(w.lstRecords), 3);
    doubleClickRow(w.lstRecords, 3);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.editor()->lblPosizione->text(), QStringLiteral("5"));
    QCOMPARE(f.editor()->txtAcquirente->text(), QStringLiteral("Dario"));
    QVERIFY(m_messages.shown.isEmpty());

    // The keyboard reaches the command after Cerca; an archive that cannot be read is said,
    // and the filters stay.
    EditorHarness broken;
    broken.chooseEvent();
    QVERIFY(QDir().mkpath(broken.archivePath()));
    EditorSearchWindow w2(broken.editor());
    w2.show();
    QVERIFY(QTest::qWaitForWindowActive(&w2));
    w2.btnCerca->setFocus();
    QTest::keyClick(w2.btnCerca, Qt::Key_Tab);
    // Tab from Cerca reaches the duplicate command, and Return on it runs the search.
    QCOMPARE(QApplication::focusWidget(), w2.btnCercaDoppioni);
    QTest::keyClick(w2.btnCercaDoppioni, Qt::Key_Return);
    m_messages.expectOne(MsgStyle::Plain, kArchiveFailure);
    QVERIFY(w2.panAvvio->isVisible());
    QVERIFY(w2.btnCercaDoppioni->isVisible());
    QVERIFY(!w2.lblAttendere->isVisible());
}

// No number or seat sold twice: the empty result, as a search that finds nothing.
void TestTrovaBiglietti::noDuplicatesGiveEmptyResult()
{
    // Two cards with distinct numbers and seats, and two with neither; empty numbers and seats are
    // not counted as shared, so the result is empty.
    ShownList<EditorSearchWindow> list(record({ { Num, "1" }, { Posto, "A1" } })
        + record({ { Num, "2" }, { Posto, "A2" } }) + record({ { Acquirente, "senza numero" } })
        + record({ { Acquirente, "senza posto" } }));
    auto& [f, w] = list;
    QTest::mouseClick(w.btnCercaDoppioni, Qt::LeftButton);
    QVERIFY(w.panContainer->isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    QCOMPARE(w.lblTotale->text(), QString::fromUtf8("Totale: € 0,00 – Pagati: € 0,00 – Non pagati: € 0,00"));
    QVERIFY(m_messages.shown.isEmpty());
    // Trova on the empty duplicate list gives the same empty-list message as an empty search.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, kEmptyList);
}

QTEST_MAIN(TestTrovaBiglietti)
#include "tst_trovabiglietti.moc"
