/*
 * Drives the TfrmExpBiglietti window over an archive file of fixed-size records built with
 * RecordBytes. The window fills a 14-column grid from the archive, and its commands write
 * Biglietti.xls, compared byte for byte with WorkbookFixture, or Biglietti.xlsx, read back through
 * XlsxReader. init gives every test a fresh ProgramFolder and an empty MessageRecorder, open
 * writes the archive and shows the window, and cleanup destroys the window before its folder. The
 * recorder captures each message shown and each file opened and takes its answers from its answers
 * list. Tests that queue no answers see both questions accepted, so the file is exported and
 * opened.
 */
#include "WorkbookFixture.h"
#include "XlsxReader.h"
#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "kit/Guida.h"
#include "kit/Look.h"
#include "support/EditorHarness.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/RecordBytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace RecordBytes;
using namespace WorkbookFixture;
using XlsxReader::cellAt;

namespace {

// Unused area bytes hold leftovers, as a reused record buffer leaves them.
constexpr char kLeftovers = 'Z';

// Three cards over leftover bytes. The first sets most fields, the second carries surrounding
// blanks and the characters &, <, > and " that the .xls export must escape, and the third has a
// non-ASCII price and no Pagato. No leftover Z reaches the grid or the exports, so only each
// field's stored text is read.
QByteArray threeCards()
{
    return Record(kLeftovers)
               .set(Acquirente, "Rossi Mario")
               .set(Via, "Via Roma 1")
               .set(Citta, QByteArray::fromHex("466f726cec")) // "Forlì"
               .set(Cel, "0333123456")
               .set(Num, "007")
               .set(Prezzo, "15,00")
               .set(Spettatore, "Anna")
               .set(Posto, "A1")
               .set(Evento, "Concerto")
               .set(Luogo, "Serata d'estate")
               .set(Scritta, "Teatro, 01/02/2027 21:00")
               .set(Pagato, kSi)
               .bytes()
        + Record(kLeftovers)
              .set(Acquirente, "  Bianchi & C. <srl>  ") // blanks stored by a foreign writer
              .set(Num, "8")
              .set(Prezzo, "0,00")
              .set(Evento, "Concerto")
              .set(Note, "\"VIP\"")
              .set(Pagato, kNo)
              .bytes()
        + Record(kLeftovers)
              .set(Acquirente, "Verdi")
              .set(Num, "9")
              .set(Prezzo, QByteArray::fromHex("802035")) // "€ 5"
              .set(Luogo, "")
              .bytes(); // Pagato empty: neither paid nor unpaid
}

// The .xls file those cards must produce. Cells run Num, Acquirente, Via, Citta, Cel, Evento,
// Luogo, Spettatore, Posto, Scritta, Note, Prezzo, Pagato. The buyer's blanks are trimmed, kSi is
// written as S\xEC, kNo as No and an unset Pagato as nothing. Windows-1252 bytes such as \x80 pass
// through unchanged.
QByteArray threeCardsExport()
{
    return kBeginning
        + dataRow({ "007", "Rossi Mario", "Via Roma 1", "Forl\xEC", "0333123456", "Concerto",
            "Serata d'estate", "Anna", "A1", "Teatro, 01/02/2027 21:00", "", "15,00", "S\xEC" })
        + dataRow({ "8", "Bianchi &amp; C. &lt;srl&gt;", "", "", "", "Concerto", "", "", "", "",
            "&quot;VIP&quot;", "0,00", "No" })
        + dataRow({ "9", "Verdi", "", "", "", "", "", "", "", "", "", "\x80 5", "" }) + kEnd;
}

// The message texts are compared exactly, line-break characters included; the two questions are
// shown in Confirmation style and the failure text in Plain style.
const QString kFirstQuestion = QString::fromUtf8("L'esportazione dei dati in Excel può richiedere diversi "
                                                 "minuti a seconda del numero di schede presenti in "
                                                 "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kSecondQuestion = QString::fromUtf8(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailure
    = QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il "
                        "file di Excel non sia già aperto.");

} // namespace

class TestExpBiglietti : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndGrid();
    void threeCardsFillTheGrid();
    void threeCardsExportExactly();
    void emptyArchiveTenEmptyRows();
    void partialTrailingRecordIgnored();
    void unreachableArchiveIsSilent();
    void noToFirstQuestionTouchesNothing();
    void noToSecondQuestionOpensNothing();
    void editedPriceExportedArchiveKept();
    void cellStillBeingTypedCounts();
    void readOnlyColumnsRefuseEdits();
    void failureKeepsEarlierExportAndSays();
    void manyCardsFillAndExport();
    void helpShowsItsTopic();
    void hintLine_data();
    void hintLine();
    void exitCloses();
    void editorOpensItModally();
    void xlsxCommandBesideTheOthers();
    void xlsxExportsTheGridAsShown();
    void xlsxNoToFirstQuestionTouchesNothing();
    void xlsxFailureKeepsEarlierExportAndSays();
    void xlsxEmptyArchiveKeepsWhatWasTyped();

private:
    // A window on the archive archiveBytes, shown as the editor shows it.
    TfrmExpBiglietti* open(const QByteArray& archiveBytes);
    // These paths join folder() and a file name with no separator between them, so they rely on
    // the ProgramFolder path ending in one.
    QString folder() const { return m_dir->path(); }
    QString exportPath() const { return folder() + QStringLiteral("Biglietti.xls"); }
    QString xlsxPath() const { return folder() + QStringLiteral("Biglietti.xlsx"); }
    // Types text into the grid's cell at row, column as a user does, ending with Enter.
    void typeIntoCell(TfrmExpBiglietti* w, int row, int column, const QString& text);
    QString archivePath() const { return folder() + QStringLiteral("Concerto.eve"); }

    MessageRecorder m_messages;
    std::unique_ptr<ProgramFolder> m_dir;
    // Declared after m_dir, so even without cleanup the window is destroyed before the folder it
    // works in.
    std::unique_ptr<TfrmExpBiglietti> m_window;
};

void TestExpBiglietti::init()
{
    // A fresh folder for each test, and the recorder emptied so every count of messages and opened
    // files starts at zero.
    m_dir = std::make_unique<ProgramFolder>();
    QVERIFY(m_dir->isValid());
    m_messages.clear();
}

void TestExpBiglietti::cleanup()
{
    // The window goes first, while its archive and export files still exist.
    m_window.reset();
    m_dir.reset();
}

TfrmExpBiglietti* TestExpBiglietti::open(const QByteArray& archiveBytes)
{
    // A failed write is recorded as a test failure, but the window is still built over whatever
    // the path holds.
    if (!writeBytes(archivePath(), archiveBytes))
        QTest::qFail("the archive could not be written", __FILE__, __LINE__);
    // No parent, so m_window alone owns and destroys the window; showing it makes the geometry and
    // visibility checks meaningful.
    m_window = std::make_unique<TfrmExpBiglietti>(nullptr, folder(), archivePath());
    m_window->show();
    return m_window.get();
}

void TestExpBiglietti::layoutAndGrid()
{
    TfrmExpBiglietti* w = open(threeCards());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Esporta archivio biglietti in Microsoft Excel"));
    QCOMPARE(w->size(), QSize(862, 560));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0xEE, 0xED, 0xED));
    QCOMPARE(w->panContainer->size(), QSize(837, 533));
    // The container sits centred: (862 - 837) / 2 = 12 and (560 - 533) / 2 = 13, with integer
    // division.
    QCOMPARE(w->panContainer->pos(), QPoint((862 - 837) / 2, (560 - 533) / 2));

    const QList<QPair<const char*, QRect>> places = {
        { "shpSfondo", QRect(8, 8, 821, 65) },
        { "imgLogo", QRect(13, 13, 505, 55) },
        { "icoHand", QRect(528, 32, 31, 25) },
        { "cmdEsporta", QRect(566, 15, 49, 50) },
        { "cmdGuida", QRect(670, 13, 50, 55) },
        { "cmdEsci", QRect(766, 15, 40, 50) },
        { "grdRecords", QRect(8, 80, 821, 409) },
        { "shpInfo", QRect(8, 493, 821, 32) },
    };
    // Places are relative to panContainer, and each name must be found among its descendants.
    for (const auto& [name, place] : places) {
        auto* control = w->panContainer->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(control, name);
        QCOMPARE(control->geometry(), place);
    }
    for (const char* command : { "cmdEsporta", "cmdGuida", "cmdEsci" })
        QCOMPARE(
            w->findChild<QWidget*>(QString::fromLatin1(command))->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w->panInfo->pos(), QPoint(14, 499));
    QCOMPARE(w->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QVERIFY(!w->imgLogo->pixmap().isNull());
    QVERIFY(!w->cmdEsporta->pixmap().isNull());

    QTableView* grid = w->findChild<QTableView*>(QStringLiteral("grdRecords"));
    QVERIFY(grid);
    QVERIFY(grid->alternatingRowColors());
    const QStringList headers
        = { QStringLiteral("N."), QStringLiteral("Biglietto n."), QStringLiteral("Acquirente"),
              QStringLiteral("Via e numero civico"), QString::fromUtf8("Città"), QStringLiteral("Cellulare"),
              QStringLiteral("Evento"), QStringLiteral("Didascalia"), QStringLiteral("Nome spettatore"),
              QStringLiteral("Posto assegnato"), QStringLiteral("Luogo, data e ora inizio"),
              QStringLiteral("Note"), QStringLiteral("Prezzo"), QStringLiteral("Pagato") };
    const QList<int> widths = { 60, 150, 210, 250, 200, 180, 280, 280, 220, 220, 300, 300, 180, 150 };
    QCOMPARE(grid->model()->columnCount(), 14);
    for (int c = 0; c < 14; ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        QCOMPARE(grid->columnWidth(c), widths.at(c));
        // Grid column 0 is the row number and columns 1 to 5 hold Num, Acquirente, Via, Citta and
        // Cel; only columns 6 onward, from Evento to Pagato, accept edits.
        QCOMPARE(bool(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), c >= 6);
    }
    for (int r = 0; r < 3; ++r)
        QCOMPARE(grid->rowHeight(r), 21);
}

// Grid columns follow the archive fields after a row number counted from 1. The second buyer shows
// trimmed, kSi shows as Sì, kNo as No, and an unset Pagato as empty text.
void TestExpBiglietti::threeCardsFillTheGrid()
{
    TfrmExpBiglietti* w = open(threeCards());
    QAbstractItemModel* m = w->grdRecords->model();
    QCOMPARE(m->rowCount(), 3);
    const QList<QStringList> expected = {
        { QStringLiteral("1"), QStringLiteral("007"), QStringLiteral("Rossi Mario"),
            QStringLiteral("Via Roma 1"), QString::fromUtf8("Forlì"), QStringLiteral("0333123456"),
            QStringLiteral("Concerto"), QStringLiteral("Serata d'estate"), QStringLiteral("Anna"),
            QStringLiteral("A1"), QStringLiteral("Teatro, 01/02/2027 21:00"), QString(),
            QStringLiteral("15,00"), QString::fromUtf8("Sì") },
        { QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("Bianchi & C. <srl>"), QString(),
            QString(), QString(), QStringLiteral("Concerto"), QString(), QString(), QString(), QString(),
            QStringLiteral("\"VIP\""), QStringLiteral("0,00"), QStringLiteral("No") },
        { QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("Verdi"), QString(), QString(), QString(),
            QString(), QString(), QString(), QString(), QString(), QString(), QString::fromUtf8("€ 5"),
            QString() },
    };
    for (int r = 0; r < 3; ++r) {
        QStringList row;
        for (int c = 0; c < 14; ++c)
            row.append(m->data(m->index(r, c)).toString());
        QCOMPARE(row, expected.at(r));
    }
}

void TestExpBiglietti::threeCardsExportExactly()
{
    TfrmExpBiglietti* w = open(threeCards());
    // With no answers queued, the recorder accepts both questions, so the click writes the file
    // and then asks to open it.
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);

    QCOMPARE(readBytes(exportPath()), threeCardsExport());
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Confirmation);
    QCOMPARE(m_messages.shown.at(0).text, kFirstQuestion);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Confirmation);
    QCOMPARE(m_messages.shown.at(1).text, kSecondQuestion);
    // The file is handed over for opening wrapped in double quotes.
    QCOMPARE(m_messages.opened, QStringList { u'"' + exportPath() + u'"' });
    QVERIFY(w->isVisible());
    // Nothing but the archive and the export in the program folder: no temporary file left.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral("Biglietti.xls"), QStringLiteral("Concerto.eve") }));

    // A second export replaces the first whole.
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
    // One request to open the file for each export.
    QCOMPARE(m_messages.opened.size(), 2);
}

void TestExpBiglietti::emptyArchiveTenEmptyRows()
{
    // Empty bytes make an empty archive file, which the window reads as having no cards.
    TfrmExpBiglietti* w = open(QByteArray());
    QAbstractItemModel* m = w->grdRecords->model();
    // An empty archive still shows ten blank rows, and the .xls export writes all ten as empty
    // data rows.
    QCOMPARE(m->rowCount(), 10);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 14; ++c)
            QCOMPARE(m->data(m->index(r, c)).toString(), QString());
        QCOMPARE(w->grdRecords->rowHeight(r), 21);
    }
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QByteArray expected = kBeginning;
    for (int r = 0; r < 10; ++r)
        expected += dataRow({});
    QCOMPARE(readBytes(exportPath()), expected + kEnd);
}

void TestExpBiglietti::partialTrailingRecordIgnored()
{
    // 2200 bytes: two whole cards and 90 bytes of a third that was never finished.
    QByteArray bytes = threeCards();
    // Records are 1055 bytes each: 2 × 1055 = 2110, plus 90 makes 2200, so only two whole records
    // are read and the 90-byte tail is skipped.
    bytes.truncate(2200);
    TfrmExpBiglietti* w = open(bytes);
    QCOMPARE(w->grdRecords->model()->rowCount(), 2);
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QByteArray expected = threeCardsExport();
    // The third card's row starts with its Num cell holding 9; cutting there and appending kEnd
    // gives the two-card file.
    const qsizetype third = expected.indexOf(
        "<tr><td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">9</td>");
    QVERIFY(third > 0);
    expected = expected.left(third) + kEnd;
    QCOMPARE(readBytes(exportPath()), expected);
}

void TestExpBiglietti::unreachableArchiveIsSilent()
{
    // An archive in a folder that does not exist can be neither opened nor created.
    m_window = std::make_unique<TfrmExpBiglietti>(
        nullptr, folder(), folder() + QStringLiteral("manca/Concerto.eve"));
    // Built directly rather than through open, because no archive can be written into a missing
    // folder.
    m_window->show();
    // No message is shown for the unreachable archive, the grid falls back to ten blank rows, and
    // the missing folder is not created.
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(m_window->grdRecords->model()->rowCount(), 10);
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("manca")));
    QTest::mouseClick(m_window->cmdEsporta, Qt::LeftButton);
    QByteArray expected = kBeginning;
    for (int r = 0; r < 10; ++r)
        expected += dataRow({});
    QCOMPARE(readBytes(exportPath()), expected + kEnd);
}

void TestExpBiglietti::noToFirstQuestionTouchesNothing()
{
    QVERIFY(writeBytes(exportPath(), "earlier export"));
    TfrmExpBiglietti* w = open(threeCards());
    // A single No ends the export at the first question: the earlier file keeps its bytes and
    // nothing is opened.
    m_messages.answers = { MsgAnswer::No };
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).text, kFirstQuestion);
    QCOMPARE(readBytes(exportPath()), QByteArray("earlier export"));
    QVERIFY(m_messages.opened.isEmpty());
    QVERIFY(w->isVisible());
}

void TestExpBiglietti::noToSecondQuestionOpensNothing()
{
    TfrmExpBiglietti* w = open(threeCards());
    // Yes lets the file be written, then No at the second question skips opening it.
    m_messages.answers = { MsgAnswer::Yes, MsgAnswer::No };
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
    QVERIFY(m_messages.opened.isEmpty());
    QVERIFY(w->isVisible());
}

void TestExpBiglietti::editedPriceExportedArchiveKept()
{
    TfrmExpBiglietti* w = open(threeCards());
    // The window must be active for key clicks to reach the grid and open an editor.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView* grid = w->grdRecords;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 12));
    // F2 opens the editor of the price cell, column 12; the editor is a QLineEdit that takes
    // focus.
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("  20,00 "));
    QTest::keyClick(cell, Qt::Key_Return);
    // The grid takes the text once the key is handled, as after any key press.
    QTRY_COMPARE(grid->model()->data(grid->model()->index(0, 12)).toString(), QStringLiteral("  20,00 "));

    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QByteArray expected = threeCardsExport();
    // The grid keeps the typed blanks, but the export writes the price trimmed: 20,00 in place of
    // 15,00.
    expected.replace(">15,00<", ">20,00<");
    QCOMPARE(readBytes(exportPath()), expected);
    // Edits live in the grid only; the archive file keeps its original bytes.
    QCOMPARE(readBytes(archivePath()), threeCards());
}

void TestExpBiglietti::cellStillBeingTypedCounts()
{
    TfrmExpBiglietti* w = open(threeCards());
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView* grid = w->grdRecords;
    grid->setFocus();
    // Grid column 11 is Note, on the third card.
    grid->setCurrentIndex(grid->model()->index(2, 11));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    QTest::keyClicks(cell, QStringLiteral("da pagare & ritirare"));
    // No Enter: the click on the picture command takes no focus.
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QByteArray expected = threeCardsExport();
    expected.replace(
        "<tr><td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">9</td>", "<ROW3>");
    const qsizetype row3 = expected.indexOf("<ROW3>");
    QVERIFY(row3 > 0);
    // Note is export cell index 10, and & comes out escaped as &amp;.
    expected = expected.left(row3)
        + dataRow({ "9", "Verdi", "", "", "", "", "", "", "", "", "da pagare &amp; ritirare", "\x80 5", "" })
        + kEnd;
    QCOMPARE(readBytes(exportPath()), expected);
    QCOMPARE(readBytes(archivePath()), threeCards());
}

void TestExpBiglietti::readOnlyColumnsRefuseEdits()
{
    TfrmExpBiglietti* w = open(threeCards());
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView* grid = w->grdRecords;
    grid->setFocus();
    // On columns 0 to 5, F2 opens no editor, typing leaves focus off any QLineEdit, and setData on
    // the model returns false.
    for (int c = 0; c < 6; ++c) {
        grid->setCurrentIndex(grid->model()->index(1, c));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, QStringLiteral("x"));
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QVERIFY(!grid->model()->setData(grid->model()->index(1, c), QStringLiteral("x")));
    }
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    // The export matches the untouched cards.
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
}

void TestExpBiglietti::failureKeepsEarlierExportAndSays()
{
    // A folder in the file's place cannot be replaced, whoever runs the test: as a file a
    // spreadsheet program holds open.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Biglietti.xls")));
    TfrmExpBiglietti* w = open(threeCards());
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    // After the first question, the failure text comes in Plain style in place of the second
    // question. Nothing is opened, and no partial file is left beside the archive.
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Plain);
    QCOMPARE(m_messages.shown.at(1).text, kFailure);
    QVERIFY(m_messages.opened.isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(QFileInfo(exportPath()).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Concerto.eve") });

    // Once the file can be written again the same window exports.
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("Biglietti.xls")));
    // The same window exports once the directory is gone; nothing from the failure blocks it.
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
}

void TestExpBiglietti::manyCardsFillAndExport()
{
    // Enough cards for the progress bar to take part in both directions.
    QByteArray archive;
    QByteArray expected = kBeginning;
    // 2500 cards; Pagato is kSi unless i is a multiple of 3, so cards 1 and 2 are paid and card 3
    // is not.
    for (int i = 1; i <= 2500; ++i) {
        const QByteArray n = QByteArray::number(i);
        archive += Record(kLeftovers)
                       .set(Acquirente, "Cliente " + n)
                       .set(Num, n)
                       .set(Pagato, i % 3 ? kSi : kNo)
                       .bytes();
        expected
            += dataRow({ n, "Cliente " + n, "", "", "", "", "", "", "", "", "", "", i % 3 ? "S\xEC" : "No" });
    }
    TfrmExpBiglietti* w = open(archive);
    QCOMPARE(w->grdRecords->model()->rowCount(), 2500);
    // The last row's number column reads 2500, so numbering runs from 1 without gaps.
    QCOMPARE(w->grdRecords->model()->data(w->grdRecords->model()->index(2499, 0)).toString(),
        QStringLiteral("2500"));
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(readBytes(exportPath()), expected + kEnd);
    // Still just the two questions, however many cards there are.
    QCOMPARE(m_messages.shown.size(), 2);
}

void TestExpBiglietti::helpShowsItsTopic()
{
    TfrmExpBiglietti* w = open(threeCards());
    QString title;
    QString text;
    bool ownedByExport = false;
    // The click runs the help dialog's modal loop and returns only when the dialog closes. So this
    // zero-delay timer fires inside that loop, reads the active modal dialog and closes it.
    QTimer::singleShot(0, w, [&] {
        auto* help = qobject_cast<TfrmGuida*>(QApplication::activeModalWidget());
        QVERIFY(help);
        title = help->lblTitolo->text();
        text = help->txtGuida->text();
        ownedByExport = help->parent() == w;
        help->close();
    });
    QTest::mouseClick(w->cmdGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Esportazione archivio biglietti in Excel"));
    QCOMPARE(text,
        QString::fromUtf8(
            "Il pulsante Esporta archivio consente di esportare l'archivio annuale dei biglietti in un file "
            "di Microsoft "
            "Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS "
            "(ad esempio, "
            "con Open Office, Libre Office o Microsoft Office).\r\n\r\n"
            "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
            "Excel. Questa "
            "operazione crea in tempo reale un file in formato XLS contenente le schede in archivio, che "
            "potrà essere "
            "aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare.\r\n\r\n"
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
            "qualsiasi."));
    // The help dialog is parented to the export window and is gone once closed.
    QVERIFY(ownedByExport);
    QVERIFY(w->isVisible());
    QVERIFY(w->findChildren<TfrmGuida*>().isEmpty()); // destroyed on closing
}

void TestExpBiglietti::hintLine_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("export") << QStringLiteral("cmdEsporta")
                            << QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    QTest::newRow("help") << QStringLiteral("cmdGuida")
                          << QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    QTest::newRow("xlsx")
        << QStringLiteral("cmdEsportaXlsx")
        << QStringLiteral(
               "Esporta l'archivio in una cartella di lavoro .xlsx, con i prezzi in euro e i totali.");
    QTest::newRow("exit") << QStringLiteral("cmdEsci")
                          << QStringLiteral("Esci da questo ambiente di lavoro.");
}

void TestExpBiglietti::hintLine()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    TfrmExpBiglietti* w = open(threeCards());
    // Sends a mouse move straight to a widget instead of moving the real cursor, so the result
    // does not depend on where the pointer is.
    auto move = [](QWidget* target) {
        QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    QWidget* command = w->findChild<QWidget*>(control);
    QVERIFY(command);
    // Moving over the command sets the hint, and each backdrop must then clear it: the window, the
    // container, the grid viewport and both bands.
    for (QWidget* backdrop : { static_cast<QWidget*>(w), w->panContainer, w->grdRecords->viewport(),
             w->findChild<QWidget*>(QStringLiteral("shpSfondo")),
             w->findChild<QWidget*>(QStringLiteral("shpInfo")) }) {
        move(command);
        QCOMPARE(w->panInfo->text(), hint);
        move(backdrop);
        QCOMPARE(w->panInfo->text(), QString());
    }
}

void TestExpBiglietti::exitCloses()
{
    TfrmExpBiglietti* w = open(threeCards());
    // finished fires once when the exit command closes the dialog; no message is shown and no
    // export is written.
    QSignalSpy finished(w, &QDialog::finished);
    QTest::mouseClick(w->cmdEsci, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!QFile::exists(exportPath()));
}

void TestExpBiglietti::editorOpensItModally()
{
    EditorHarness harness;
    harness.openEvent(threeCards());
    TfrmBiglietti& editor = *harness.editor();
    const QString exported = harness.folder.filePath(QStringLiteral("Biglietti.xls"));

    int rows = -1;
    bool ownedByEditor = false;
    bool modal = false;
    // cmdExcel shows the export window modally and returns only once it closes, so this timer runs
    // inside that loop. It checks the window, exports with the default answers and exits.
    QTimer::singleShot(0, &editor, [&] {
        auto* exportWindow = qobject_cast<TfrmExpBiglietti*>(QApplication::activeModalWidget());
        QVERIFY(exportWindow);
        rows = exportWindow->grdRecords->model()->rowCount();
        ownedByEditor = exportWindow->parent() == &editor;
        modal = exportWindow->isModal();
        QTest::mouseClick(exportWindow->cmdEsporta, Qt::LeftButton);
        QTest::mouseClick(exportWindow->cmdEsci, Qt::LeftButton);
    });
    QTest::mouseClick(editor.cmdExcel, Qt::LeftButton);
    QCOMPARE(rows, 3);
    QVERIFY(ownedByEditor);
    QVERIFY(modal);
    // The editor's export lands in the harness folder, with the same bytes as from a window opened
    // directly.
    QCOMPARE(readBytes(exported), threeCardsExport());
    QCOMPARE(m_messages.opened, QStringList { u'"' + exported + u'"' });
    // Created anew for each request and destroyed on closing.
    QVERIFY(editor.findChildren<TfrmExpBiglietti*>().isEmpty());
    QVERIFY(editor.isVisible());
}

// Same key sequence as editedPriceExportedArchiveKept: activate, F2, replace the selection, Enter,
// then wait until the model holds the text.
void TestExpBiglietti::typeIntoCell(TfrmExpBiglietti* w, int row, int column, const QString& text)
{
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView* grid = w->grdRecords;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    cell->selectAll();
    QTest::keyClicks(cell, text);
    QTest::keyClick(cell, Qt::Key_Return);
    QTRY_COMPARE(grid->model()->data(grid->model()->index(row, column)).toString(), text);
}

void TestExpBiglietti::xlsxCommandBesideTheOthers()
{
    TfrmExpBiglietti* w = open(threeCards());
    auto* command = w->panContainer->findChild<QWidget*>(QStringLiteral("cmdEsportaXlsx"));
    QVERIFY(command);
    // It sits between cmdEsporta, which ends at 566 + 49 = 615, and cmdGuida, which starts at 670:
    // 618 + 49 = 667.
    QCOMPARE(command->geometry(), QRect(618, 15, 49, 50));
    QCOMPARE(command->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(command->accessibleName(), QStringLiteral("Esporta in formato .xlsx"));
    QVERIFY(!w->cmdEsportaXlsx->pixmap().isNull());
    QVERIFY(command->isVisible());
    // It covers no other control: every control keeps its place (layoutAndGrid) and none
    // overlaps the new one but the backdrop band it stands on.
    for (QWidget* other : w->panContainer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == command || other->objectName() == QStringLiteral("shpSfondo"))
            continue;
        QVERIFY2(!other->geometry().intersects(command->geometry()), qPrintable(other->objectName()));
    }
}

void TestExpBiglietti::xlsxExportsTheGridAsShown()
{
    // An earlier export of the older kind stays exactly as it was written.
    TfrmExpBiglietti* w = open(threeCards());
    QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
    // The recorder lists are emptied so the counts below cover the .xlsx export alone.
    m_messages.shown.clear();
    m_messages.opened.clear();

    // Edits: the price of row 0 with blanks, the Note of row 1 set to a text starting with =, and
    // the Pagato of row 1 retyped as No.
    typeIntoCell(w, 0, 12, QStringLiteral("  20,00 "));
    typeIntoCell(w, 1, 11, QStringLiteral("=1+1"));
    typeIntoCell(w, 1, 13, QStringLiteral("No"));
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);

    // The same questions as the older export, and the file opened with its program.
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Confirmation);
    QCOMPARE(m_messages.shown.at(0).text, kFirstQuestion);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Confirmation);
    QCOMPARE(m_messages.shown.at(1).text, kSecondQuestion);
    QCOMPARE(m_messages.opened, QStringList { u'"' + xlsxPath() + u'"' });
    QVERIFY(w->isVisible());
    QCOMPARE(readBytes(exportPath()), threeCardsExport());
    QCOMPARE(readBytes(archivePath()), threeCards());
    // No temporary file left beside them.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral("Biglietti.xls"), QStringLiteral("Biglietti.xlsx"),
            QStringLiteral("Concerto.eve") }));

    const QJsonObject book = XlsxReader::readBack(xlsxPath());
    // One sheet, named after the archive's base name, Concerto.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray { QStringLiteral("Concerto") });
    // One header row, three card rows, one totals row.
    QCOMPARE(book[QStringLiteral("rows")].toArray().size(), 1 + 3 + 1);
    QCOMPARE(cellAt(book, 0, 0)[QStringLiteral("value")].toString(), QStringLiteral("Biglietto n."));
    // The cards in archive order, as the grid shows them, edits included.
    QCOMPARE(cellAt(book, 1, 0)[QStringLiteral("value")].toString(), QStringLiteral("007"));
    QCOMPARE(cellAt(book, 1, 3)[QStringLiteral("value")].toString(), QString::fromUtf8("Forlì"));
    QCOMPARE(cellAt(book, 1, 4)[QStringLiteral("value")].toString(), QStringLiteral("0333123456"));
    // Cellulare stays a string, which keeps its leading zero.
    QCOMPARE(cellAt(book, 1, 4)[QStringLiteral("type")].toString(), QStringLiteral("s"));
    QCOMPARE(cellAt(book, 1, 11)[QStringLiteral("type")].toString(), QStringLiteral("n"));
    // The price typed as "  20,00 " is stored as the number 20: blanks trimmed, comma read as the
    // decimal point.
    QCOMPARE(cellAt(book, 1, 11)[QStringLiteral("value")].toDouble(), 20.0);
    QCOMPARE(cellAt(book, 2, 1)[QStringLiteral("value")].toString(), QStringLiteral("Bianchi & C. <srl>"));
    QCOMPARE(cellAt(book, 2, 10)[QStringLiteral("value")].toString(), QStringLiteral("=1+1"));
    // Text starting with = is stored as a string, not as a formula.
    QCOMPARE(cellAt(book, 2, 10)[QStringLiteral("type")].toString(), QStringLiteral("s"));
    QCOMPARE(cellAt(book, 3, 11)[QStringLiteral("value")].toString(), QString::fromUtf8("€ 5"));
    // A price that does not read as a number is kept as text.
    QCOMPARE(cellAt(book, 3, 11)[QStringLiteral("type")].toString(), QStringLiteral("s"));
    // Totals: three cards; 20,00 paid, 0,00 unpaid, "€ 5" not a number.
    QCOMPARE(cellAt(book, 4, 1)[QStringLiteral("stored")].toDouble(), 3.0);
    QCOMPARE(cellAt(book, 4, 7)[QStringLiteral("stored")].toDouble(), 20.0);
    QCOMPARE(cellAt(book, 4, 9)[QStringLiteral("stored")].toDouble(), 0.0);
    QCOMPARE(cellAt(book, 4, 11)[QStringLiteral("stored")].toDouble(), 20.0);

    // A second export replaces the first.
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    // A second .xlsx export opens the file again and still has five rows, so it replaced the
    // first.
    QCOMPARE(m_messages.opened.size(), 2);
    QCOMPARE(XlsxReader::readBack(xlsxPath())[QStringLiteral("rows")].toArray().size(), 5);
}

void TestExpBiglietti::xlsxNoToFirstQuestionTouchesNothing()
{
    // A placeholder .xlsx must survive a No at the first question, and no .xls appears either.
    QVERIFY(writeBytes(xlsxPath(), "earlier export"));
    TfrmExpBiglietti* w = open(threeCards());
    m_messages.answers = { MsgAnswer::No };
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).text, kFirstQuestion);
    QCOMPARE(readBytes(xlsxPath()), QByteArray("earlier export"));
    QVERIFY(m_messages.opened.isEmpty());
    QVERIFY(!QFile::exists(exportPath()));
}

void TestExpBiglietti::xlsxFailureKeepsEarlierExportAndSays()
{
    // A directory where the .xlsx goes makes this export fail, while the earlier .xls stays as it
    // was.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Biglietti.xlsx")));
    QVERIFY(writeBytes(exportPath(), "earlier export"));
    TfrmExpBiglietti* w = open(threeCards());
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Plain);
    QCOMPARE(m_messages.shown.at(1).text, kFailure);
    QVERIFY(m_messages.opened.isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(QFileInfo(xlsxPath()).isDir());
    QCOMPARE(readBytes(exportPath()), QByteArray("earlier export"));
    // No stray file is left: only the earlier .xls and the archive.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral("Biglietti.xls"), QStringLiteral("Concerto.eve") }));

    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("Biglietti.xlsx")));
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    // With the directory removed, the same window writes the five-row workbook.
    QCOMPARE(XlsxReader::readBack(xlsxPath())[QStringLiteral("rows")].toArray().size(), 5);
}

void TestExpBiglietti::xlsxEmptyArchiveKeepsWhatWasTyped()
{
    TfrmExpBiglietti* w = open(QByteArray());
    QCOMPARE(w->grdRecords->model()->rowCount(), 10);
    // The ten blank rows are not cards, so the workbook holds only the header and totals, with a
    // zero count.
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    // No card: the header and zero totals, not ten empty cards.
    QJsonObject book = XlsxReader::readBack(xlsxPath());
    QCOMPARE(book[QStringLiteral("rows")].toArray().size(), 2);
    QCOMPARE(cellAt(book, 1, 1)[QStringLiteral("value")].toDouble(), 0.0);

    // A row typed into is written, the empty ones around it are not.
    typeIntoCell(w, 3, 11, QStringLiteral("da chiamare"));
    // Row 3 now holds a Note and a price, so it becomes the one card row between header and
    // totals.
    typeIntoCell(w, 3, 12, QStringLiteral("5,00"));
    QTest::mouseClick(w->cmdEsportaXlsx, Qt::LeftButton);
    book = XlsxReader::readBack(xlsxPath());
    QCOMPARE(book[QStringLiteral("rows")].toArray().size(), 3);
    QCOMPARE(cellAt(book, 1, 10)[QStringLiteral("value")].toString(), QStringLiteral("da chiamare"));
    // Workbook column 10 is the Note and column 11 the price read as 5; the totals row follows at
    // row 2.
    QCOMPARE(cellAt(book, 1, 11)[QStringLiteral("value")].toDouble(), 5.0);
    QCOMPARE(cellAt(book, 2, 11)[QStringLiteral("stored")].toDouble(), 5.0);
}

// Widgets are shown and clicked here, so a full application object is created.
QTEST_MAIN(TestExpBiglietti)
#include "tst_expbiglietti.moc"
