// Printing the tickets of a whole list, as a person does it: open the unpaid list or a search
// from the editor, press "Stampa biglietti", choose the tickets per sheet and press Stampa or
// Anteprima; then read the PDF that the print dialog (answered with a file) wrote, the
// event's defaults file and the messages shown.

#include "editor/Biglietti.h"
#include "printing/StampaBiglietti.h"
#include "report/ReportPreview.h"
#include "report/ReportUi.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryListModel.h"
#include "summaries/TrovaBiglietti.h"
#include "support/EditorTest.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"
#include "support/PdfTools.h"
#include "support/RecordBytes.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace RecordBytes;

namespace {

// Passes the tool name and arguments on to PdfTools::text and returns its text.
QString poppler(const QString& tool, const QStringList& arguments) { return PdfTools::text(tool, arguments); }

// The ticket numbers of a PDF, page by page, as ticket and stub print them side by side; -1
// where the stub's number is not the ticket's.
QList<QList<int>> numbersByPage(const QString& pdf)
{
    QList<QList<int>> pages;
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdf });
    // The page count comes from pdfinfo's "Pages:" line. Without that line the loop does not run
    // and an empty list is returned, which every expected list rejects.
    const auto count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    for (int page = 1; count.hasMatch() && page <= count.captured(1).toInt(); ++page) {
        // -layout keeps the ticket and its stub on one line, so the pattern can pair their two
        // numbers. -f and -l pick a single page, and "-" writes the text to standard output.
        const QString text = poppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-") });
        static const QRegularExpression pair(
            QStringLiteral("Biglietto n\\. (\\d+) [^\\n]*Biglietto n\\. (\\d+)"));
        QList<int> numbers;
        for (auto it = pair.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            // A line such as "Biglietto n. 204 ... Biglietto n. 204" gives 204; a pair with two
            // different numbers gives -1.
            numbers << (match.captured(1) == match.captured(2) ? match.captured(1).toInt() : -1);
        }
        pages << numbers;
    }
    return pages;
}

void choosePerSheet(QSpinBox* box, int value)
{
    // Selecting the text first makes the typed digits replace the old value, as a user would do.
    // QCOMPARE returns from this helper if the box did not take the value.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QCOMPARE(box->value(), value);
}

} // namespace

class TestStampaBiglietti : public EditorTest {
    Q_OBJECT

private slots:
    void init();
    void commandInBothListsAtItsPlace();
    void unpaidListPrintsItsCardsInListOrder();
    void searchPrintsItsSortedList();
    void emptyListWarnsAndPrintsNothing();
    void rememberedChoice_data();
    void rememberedChoice();
    void previewShowsTheSheets();
    void annullaStopsALongJobAndLeavesNoFile();
    void damagedArchiveShowsTheErrorAndTheWindowStays();

private:
    // Cards numbered 201, 202, ...: buyers in reverse alphabetical order, every third paid.
    static QByteArray archive(int cards);
    static QString pdf(const EditorHarness& f) { return f.folder.filePath(QStringLiteral("Biglietti.pdf")); }
    static void printToPdf(const EditorHarness& f);
};

// Every case starts from an event open in the editor, its messages recorded from then on.
void TestStampaBiglietti::init()
{
    startEditor(Event::Chosen);
    // Without a printer the engine says so before offering the PDF file; that is not news here.
    m_messages.unrecorded = { ReportUi::noPrinterText() };
}

QByteArray TestStampaBiglietti::archive(int cards)
{
    // Card i gets the number 200 + i and the buyer letter 'Z' - i, so card 1 is Buyer Y and card 7
    // is Buyer S. i % 3 == 0 marks cards 3, 6, 9 and 12 as paid.
    QByteArray bytes;
    for (int i = 1; i <= cards; ++i)
        bytes += record(
            { { Acquirente, "Buyer " + QByteArray(1, char('Z' - i)) }, { Num, QByteArray::number(200 + i) },
                { Prezzo, "10,00" }, { Evento, "Concerto" }, { Pagato, i % 3 == 0 ? kSi : kNo } });
    return bytes;
}

void TestStampaBiglietti::printToPdf(const EditorHarness& f)
{
    const QString file = pdf(f);
    // The handler makes the printer write a PDF to Biglietti.pdf in the event folder and returns
    // true, so the print goes on without a real dialog.
    ReportUi::setPrintDialogHandler([file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
}

void TestStampaBiglietti::commandInBothListsAtItsPlace()
{
    EditorHarness& f = *m_harness;
    TfrmTrovaBiglietti trova(f.editor(), f.archivePath(), QStringLiteral("Concerto"), f.folder.path());
    TfrmRiepDaPagare riepilogo(f.editor(), f.archivePath(), QStringLiteral("Concerto"), f.folder.path());
    // Both summary windows share the SummaryWindow base, so one set of checks covers each: the
    // command's parent panel, its fixed rectangle, its text, its tooltip and its cursor.
    for (SummaryWindow* window : std::initializer_list<SummaryWindow*> { &trova, &riepilogo }) {
        QPushButton* command = window->btnStampaBiglietti;
        QCOMPARE(command->parentWidget(), window->panContainer);
        QCOMPARE(command->geometry(), QRect(675, 67, 150, 30));
        QCOMPARE(command->text(), QStringLiteral("Stampa biglietti"));
        QVERIFY(command->toolTip().contains(QStringLiteral("biglietti")));
        QCOMPARE(command->cursor().shape(), Qt::PointingHandCursor);
        // Nothing that was on the panel lies under it.
        for (QWidget* other : window->panContainer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != command)
                QVERIFY2(!other->geometry().intersects(command->geometry()), qPrintable(other->objectName()));
        }
    }
}

void TestStampaBiglietti::unpaidListPrintsItsCardsInListOrder()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    QVERIFY(writeBytes(f.archivePath(), archive(8)));
    // The event's defaults as the editor wrote them, with a section of someone else's.
    const QByteArray ini
        = "[Dati Biglietto]\r\nPrezzo=10,00\r\nEvento=Concerto\r\nLuogo=\r\nScritta=Teatro\r\n"
          "[Altro]\r\nChiave=valore\r\n";
    QVERIFY(writeBytes(f.folder.filePath(QStringLiteral("Concerto.ini")), ini));
    printToPdf(f);

    Script script;
    // times counts each appearance of the window. The first time, the command opens the print
    // dialog; the second time, once printing is done and the list is back, Chiudi ends the script.
    script.on("TfrmRiepDaPagare", [](QWidget* w, int times) {
        auto* window = static_cast<SummaryWindow*>(w);
        if (times == 1)
            QTest::mouseClick(window->btnStampaBiglietti, Qt::LeftButton);
        else
            QTest::mouseClick(window->btnChiudi, Qt::LeftButton); // back after printing
    });
    int perSheetShown = 0;
    QString summary;
    script.on("TfrmStampaBiglietti", [&](QWidget* w, int) {
        auto* dialog = static_cast<TfrmStampaBiglietti*>(w);
        perSheetShown = dialog->txtPerFoglio->value();
        choosePerSheet(dialog->txtPerFoglio, 4);
        summary = dialog->lblRiepilogo->text();
        QTest::mouseClick(dialog->btnStampa, Qt::LeftButton);
    });
    script.run([&f] { f.editor()->cmdNonPagatiClick(); });
    QCOMPARE(script.seen,
        QStringList({ QStringLiteral("TfrmRiepDaPagare"), QStringLiteral("TfrmStampaBiglietti"),
            QStringLiteral("TfrmRiepDaPagare") }));
    QCOMPARE(perSheetShown, 5); // nothing remembered yet
    // Eight cards minus the paid cards 3 and 6 leave six tickets; at four per sheet that makes two
    // sheets.
    QCOMPARE(summary, QStringLiteral("6 biglietti su 2 fogli A4"));
    QVERIFY(messages.shown.isEmpty());
    // The unpaid list keeps archive order: 201, 202, 204, 205 on the first page and 207, 208 on
    // the second. The buyers run backwards through the alphabet, so a list sorted by buyer would
    // come out reversed.
    QCOMPARE(numbersByPage(pdf(f)), (QList<QList<int>> { { 201, 202, 204, 205 }, { 207, 208 } }));
    // The choice went into its own key; every other line stayed as it was.
    QFile file(f.folder.filePath(QStringLiteral("Concerto.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // BigliettiPerFoglio=4 is added at the end of [Dati Biglietto], before [Altro]. The CR LF line
    // ends and the other section stay byte for byte.
    QCOMPARE(file.readAll(),
        QByteArray("[Dati Biglietto]\r\nPrezzo=10,00\r\nEvento=Concerto\r\nLuogo=\r\nScritta=Teatro\r\n"
                   "BigliettiPerFoglio=4\r\n[Altro]\r\nChiave=valore\r\n"));
}

void TestStampaBiglietti::searchPrintsItsSortedList()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    QVERIFY(writeBytes(f.archivePath(), archive(7)));
    printToPdf(f);
    Script script;
    script.on("TfrmTrovaBiglietti", [](QWidget* w, int times) {
        auto* window = static_cast<TfrmTrovaBiglietti*>(w);
        if (times == 1) {
            // The price 10 matches all seven cards, including the paid ones.
            typeText(window->txtPrezzo, QStringLiteral("10"));
            QTest::mouseClick(window->btnCerca, Qt::LeftButton);
            QTest::mouseClick(window->btnStampaBiglietti, Qt::LeftButton);
        } else {
            QTest::mouseClick(window->btnChiudi, Qt::LeftButton);
        }
    });
    script.on("TfrmStampaBiglietti", [](QWidget* w, int) {
        auto* dialog = static_cast<TfrmStampaBiglietti*>(w);
        // Three per sheet turns the seven matches into pages of 3, 3 and 1.
        choosePerSheet(dialog->txtPerFoglio, 3);
        QTest::mouseClick(dialog->btnStampa, Qt::LeftButton);
    });
    script.run([&f] { f.editor()->cmdTrovaClick(); });
    // The script must see three windows: the search, the print dialog, and the search again.
    QCOMPARE(script.seen.size(), 3);
    QVERIFY(messages.shown.isEmpty());
    // Sorted by buyer: card 7 (Buyer S) first, card 1 (Buyer Y) last; paid cards too.
    QCOMPARE(numbersByPage(pdf(f)), (QList<QList<int>> { { 207, 206, 205 }, { 204, 203, 202 }, { 201 } }));
}

void TestStampaBiglietti::emptyListWarnsAndPrintsNothing()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    // Every card paid: the unpaid list is empty.
    QVERIFY(writeBytes(f.archivePath(),
        record({ { Num, "1" }, { Pagato, kSi } }) + record({ { Num, "2" }, { Pagato, kSi } })));
    printToPdf(f);
    TfrmRiepDaPagare window(f.editor(), f.archivePath(), QStringLiteral("Concerto"), f.folder.path());
    int requests = 0;
    // The request signal is counted; zero means the window showed a warning instead of asking for
    // the print dialog.
    connect(&window, &SummaryWindow::stampaBigliettiRequested, this, [&requests] { ++requests; });
    window.show();
    QCOMPARE(window.listModel()->rowCount(), 0);
    QTest::mouseClick(window.btnStampaBiglietti, Qt::LeftButton);
    QCOMPARE(requests, 0);
    messages.expectOne(MsgStyle::Warning,
        QStringLiteral(
            "Attenzione: l'elenco non contiene nessuna scheda, quindi non ci sono biglietti da stampare."));
    QVERIFY(!QFile::exists(pdf(f)));
    QVERIFY(window.isVisible());
}

void TestStampaBiglietti::rememberedChoice_data()
{
    // Every case except the remembered 2 falls back to 5: no file, a value outside 1 to 5, a value
    // that is not a number, and the key in another section.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("shown");
    QTest::newRow("no file") << QByteArray() << 5;
    QTest::newRow("remembered two") << QByteArray("[Dati Biglietto]\r\nBigliettiPerFoglio=2\r\n") << 2;
    QTest::newRow("out of range") << QByteArray("[Dati Biglietto]\r\nBigliettiPerFoglio=9\r\n") << 5;
    QTest::newRow("not a number") << QByteArray("[Dati Biglietto]\r\nBigliettiPerFoglio=tre\r\n") << 5;
    QTest::newRow("another section's key") << QByteArray("[Altro]\r\nBigliettiPerFoglio=1\r\n") << 5;
}

void TestStampaBiglietti::rememberedChoice()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, shown);
    EditorHarness& f = *m_harness;
    if (!ini.isEmpty())
        QVERIFY(writeBytes(f.folder.filePath(QStringLiteral("Concerto.ini")), ini));
    // The dialog is built from the archive path, the folder, the event name and the list's card
    // positions; it reads its starting value from Concerto.ini in that folder.
    TfrmStampaBiglietti dialog(
        f.editor(), { f.archivePath(), f.folder.path(), QStringLiteral("Concerto"), { 1, 2, 3 } });
    QCOMPARE(dialog.txtPerFoglio->value(), shown);
    QCOMPARE(dialog.txtPerFoglio->minimum(), 1);
    QCOMPARE(dialog.txtPerFoglio->maximum(), 5);
}

void TestStampaBiglietti::previewShowsTheSheets()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    QVERIFY(writeBytes(f.archivePath(), archive(7)));
    printToPdf(f);
    TfrmStampaBiglietti dialog(f.editor(),
        { f.archivePath(), f.folder.path(), QStringLiteral("Concerto"), { 7, 1, 2, 3, 4, 5, 6 } });
    dialog.show();
    QString pages;
    Script script;
    script.on("ReportPreview", [&pages](QWidget* w, int) {
        auto* preview = static_cast<ReportPreview*>(w);
        pages = preview->lblPagine->text();
        // Printing from the preview prints the same sheets.
        preview->actPrint->trigger();
        preview->actClose->trigger();
    });
    script.run([&dialog] {
        choosePerSheet(dialog.txtPerFoglio, 2);
        QTest::mouseClick(dialog.btnAnteprima, Qt::LeftButton);
    });
    QCOMPARE(pages, QStringLiteral("Pagina 1 di 4"));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!dialog.isVisible()); // done once the preview is closed
    QCOMPARE(
        numbersByPage(pdf(f)), (QList<QList<int>> { { 207, 201 }, { 202, 203 }, { 204, 205 }, { 206 } }));
}

void TestStampaBiglietti::annullaStopsALongJobAndLeavesNoFile()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    QVERIFY(writeBytes(f.archivePath(), archive(12)));
    printToPdf(f);
    std::vector<qint64> positions;
    for (qint64 p = 1; p <= 12; ++p)
        positions.push_back(p);
    TfrmStampaBiglietti dialog(
        f.editor(), { f.archivePath(), f.folder.path(), QStringLiteral("Concerto"), positions });
    dialog.show();
    // Twelve cards at one per sheet make twelve sheets, which is enough for the progress window
    // with its Annulla button to appear.
    choosePerSheet(dialog.txtPerFoglio, 1); // twelve sheets: a long job
    // The list of files is taken before Stampa is pressed, so that any file left by the cancelled
    // job would show up in the comparison.
    const QStringList before = QDir(f.folder.path()).entryList(QDir::Files);
    Script script;
    script.on("QProgressDialog", [](QWidget* w, int) {
        const auto buttons = w->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Annulla"));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    });
    script.run([&dialog] { QTest::mouseClick(dialog.btnStampa, Qt::LeftButton); });
    QCOMPARE(script.seen, QStringList { QStringLiteral("QProgressDialog") });
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!QFile::exists(pdf(f)));
    QStringList after = QDir(f.folder.path()).entryList(QDir::Files);
    // Concerto.ini is removed from the list whether or not it existed before, since the per-sheet
    // choice is written even when printing is cancelled.
    after.removeAll(QStringLiteral("Concerto.ini")); // the choice is remembered all the same
    QCOMPARE(after, before);
    QVERIFY(dialog.isVisible()); // ready for another try
}

void TestStampaBiglietti::damagedArchiveShowsTheErrorAndTheWindowStays()
{
    EditorHarness& f = *m_harness;
    MessageRecorder& messages = m_messages;
    QVERIFY(writeBytes(f.archivePath(), archive(4)));
    printToPdf(f);
    // The list still names card 6, which the archive no longer holds.
    TfrmStampaBiglietti dialog(
        f.editor(), { f.archivePath(), f.folder.path(), QStringLiteral("Concerto"), { 1, 6, 2 } });
    dialog.show();
    for (QPushButton* command : { dialog.btnStampa, dialog.btnAnteprima }) {
        // The messages are cleared for each command, so each one must show exactly one error on
        // its own.
        messages.clear();
        QTest::mouseClick(command, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().style, MsgStyle::Error);
        QVERIFY2(messages.shown.first().text.contains(QStringLiteral("scheda n. 6")),
            qPrintable(messages.shown.first().text));
        QVERIFY(!QFile::exists(pdf(f)));
        QVERIFY(dialog.isVisible());
        // After the error the waiting label is hidden and Stampa is enabled again, so the user can
        // try again.
        QVERIFY(!dialog.lblAttendere->isVisible());
        QVERIFY(dialog.btnStampa->isEnabled());
    }
}

// QTEST_MAIN creates the application object that the windows need and runs every test function in
// TestStampaBiglietti.
QTEST_MAIN(TestStampaBiglietti)
#include "tst_stampabiglietti.moc"
