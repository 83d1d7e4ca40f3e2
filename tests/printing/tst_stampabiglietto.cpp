// The ticket print and preview windows, used as a person uses them: type a card into the
// editor, open the window, press its command; then read the PDF that came out of the print
// dialog (replaced by one that prints to a file) and the messages shown.

#include "app/EditorWiring.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "printing/AnteprimaBiglietto.h"
#include "printing/StampaBiglietto.h"
#include "report/ReportLayout.h"
#include "report/ReportUi.h"
#include "support/EditorTest.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"
#include "support/PdfTools.h"
#include "support/RecordBytes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Runs a poppler command-line tool through PdfTools::text and returns its text output. The tests
// read the printed PDF back with it: pdfinfo for page count and size, pdftotext for the words, and
// pdfimages for the embedded pictures.
QString poppler(const QString& tool, const QStringList& arguments) { return PdfTools::text(tool, arguments); }

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    // How many Show events the watched widget has received. It can count above one if the notice
    // is shown more than once.
    int shows = 0;
    // Returns false so the Show event still reaches the label. This lets a notice that is shown
    // and hidden again within one key press be seen afterwards, which isVisible alone could not
    // prove.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// The exact warning text expected after a failed print; expectOne compares against it whole, so
// any change to the window's wording must be made here too.
const QString kPrintFailure = QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
const QString kPreviewFailure
    = QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");

} // namespace

// The members w, folder(), m_messages, m_harness, startEditor and stopEditor used below come from
// EditorTest. Every test begins from a freshly started editor.
class TestStampaBiglietto : public EditorTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsAsDesigned_data();
    void windowsAsDesigned();
    void printsTheCardAsTyped();
    void emptyFieldsPrintTheirPrefixes();
    void noticeShowsOnMouseDownAndFromKeyboard();
    void cancellingThePrintDialogClosesSilently();
    void annullaPrintsNothing();
    void templateWithoutTxtScritta();
    void wrongKindOfLogoObject();
    void printFailureShowsTheWarning();
    void previewShowsTheBuiltTicket();
    void previewFailureShowsItsWarning();
    void editorCommandsOpenTheWindows();

private:
    void typeCard();
    // What the editor's print commands give their windows: the card on screen.
    TicketTexts shownTexts() const { return EditorWiring::ticketTexts(w->currentCard()); }
    QString pdfPath() const { return m_harness->folder.filePath(QStringLiteral("biglietto.pdf")); }
    // The print dialog, counted and answered with the PDF file; not accepted: cancelled.
    void answerPrintDialog(const QString& file, bool accept);

    // Print-dialog calls since init. Tests compare it to 0, 1 or 2 to tell whether printing got as
    // far as the dialog. It is never reset between two windows in one test.
    int m_printDialogs = 0;
};

// Sets up each test so that pressing Stampa always ends in a PDF at pdfPath() without a real
// dialog. It also sets up the recorder so that "no messages shown" checks pass on a machine with
// no printer.
void TestStampaBiglietto::init()
{
    startEditor(Event::Chosen);
    // The engine's own note that no printer is installed is not the window's business.
    m_messages.unrecorded = { ReportUi::noPrinterText() };
    m_printDialogs = 0;
    answerPrintDialog(pdfPath(), true);
}

// Replaces any earlier handler. The file and the accept flag are captured by value, so the handler
// outlives this call. Returning false stands for the user cancelling the dialog.
void TestStampaBiglietto::answerPrintDialog(const QString& file, bool accept)
{
    ReportUi::setPrintDialogHandler([this, file, accept](QPrinter& printer) {
        ++m_printDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return accept;
    });
}

// Clears both handlers. Some tests install ones that capture locals by reference, and these must
// not survive the test whose locals they point to.
void TestStampaBiglietto::cleanup()
{
    stopEditor();
    ReportUi::setPrintDialogHandler({});
    ReportUi::setPreviewHandler({});
}

// After this the editor shows card 1 with a 300 x 150 logo and every field typed. The archive
// holds a single record with no fields set, so everything on screen comes from the keys pressed.
void TestStampaBiglietto::typeCard()
{
    // Card 1 of the event, every field empty, with a wide picture stored as its logo.
    QDir(folder()).mkpath(QStringLiteral("Logo_Eventi"));
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x60, 0xA0));
    QVERIFY(logo.save(logoPath(1), "JPG"));
    QVERIFY(writeBytes(archivePath(), RecordBytes::record({})));
    QVERIFY(w->loadCardAt(1));
    QCOMPARE(w->logoPicture().size(), QSize(300, 150));

    // The spaces around the number are typed on purpose. The printed and filled texts expect
    // exactly "Biglietto n. 12", so they must be trimmed on the way to the ticket.
    QTest::keyClicks(w->txtNum, QStringLiteral("  12 "));
    w->txtPrezzo->setText(QStringLiteral("12,50"));
    QTest::keyClicks(w->txtEvento, QStringLiteral("Concerto di Natale"));
    QTest::keyClicks(w->txtLuogo, QStringLiteral("Coro [polifonico]"));
    QTest::keyClicks(w->txtSpettatore, QStringLiteral("Mario Rossi "));
    QTest::keyClicks(w->txtPosto, QStringLiteral("Fila C, posto 7"));
    QTest::keyClicks(w->txtScritta, QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00"));
}

// One row per window kind. The layout shared by both windows is checked once in the test body for
// either row.
void TestStampaBiglietto::windowsAsDesigned_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    QTest::newRow("preview") << true;
}

// Both windows derive from TicketPrintWindow and share its frame, buttons, notice and report. They
// differ only in title, button text and picture label. The unique_ptr deletes the window at the
// end even though w is its parent.
void TestStampaBiglietto::windowsAsDesigned()
{
    QFETCH(bool, preview);
    std::unique_ptr<TicketPrintWindow> window;
    QLabel* picture = nullptr;
    if (preview) {
        auto* made = new TfrmAnteprimaBiglietto(w, shownTexts(), folder());
        picture = made->imgStampante;
        window.reset(made);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(window->btnStampa->text(), QStringLiteral("Mostra anteprima"));
        QCOMPARE(picture->geometry(), QRect(25, 30, 311, 182));
        QCOMPARE(picture->objectName(), QStringLiteral("imgStampante"));
    } else {
        auto* made = new TfrmStampaBiglietto(w, shownTexts(), folder());
        picture = made->imgLogo01;
        window.reset(made);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Stampa biglietto"));
        QCOMPARE(window->btnStampa->text(), QStringLiteral("Stampa"));
        QCOMPARE(picture->geometry(), QRect(22, 26, 317, 198));
        QCOMPARE(picture->objectName(), QStringLiteral("imgLogo01"));
    }
    // The picture label carries a pixmap even here, where no card was loaded.
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(window->parentWidget(), w);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Sizes are compared only after the window is exposed on screen.
    QCOMPARE(window->size(), QSize(364, 287));
    QCOMPARE(window->shpSfondo->geometry(), QRect(18, 18, 326, 214));
    QCOMPARE(window->btnAnnulla->geometry(), QRect(18, 243, 145, 28));
    QCOMPARE(window->btnStampa->geometry(), QRect(200, 243, 145, 28));
    QCOMPARE(window->btnAnnulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(window->btnStampa->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(window->lblAttendere->pos(), QPoint(112, 210));
    QCOMPARE(window->lblAttendere->text(), QStringLiteral("Elaborazione in corso. Attendere..."));
    QVERIFY(window->lblAttendere->font().italic());
    // The notice stays hidden until Stampa is pressed.
    QVERIFY(!window->lblAttendere->isVisible());
    // Tab moves from Annulla to Stampa.
    QCOMPARE(window->btnAnnulla->nextInFocusChain(), window->btnStampa);
    QVERIFY(window->repBiglietto);
    QCOMPARE(window->repBiglietto->Name, QStringLiteral("Biglietto"));
    // Each window holds a copy of its own.
    TfrmStampaBiglietto other(w, shownTexts(), folder());
    // The second window, built from the same texts, has a report object of its own. Filling one
    // window's report therefore cannot alter another's.
    QVERIFY(other.repBiglietto.get() != window->repBiglietto.get());
    // The process locale uses a decimal comma, matching the "12,50" price typed above.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

// cmdStampaClick opens the window modally and does not return until it closes. The test's own
// clicks therefore run from a zero-delay timer, which fires inside the modal event loop.
void TestStampaBiglietto::printsTheCardAsTyped()
{
    // As the user prints: the editor's command opens the window, which is given the card on
    // screen, and its own command prints it.
    typeCard();
    TfrmStampaBiglietto* window = nullptr;
    bool noticeAtDialog = true;
    bool closedAfterPrinting = false;
    // Captures locals by reference. It records whether the notice is still visible at the moment
    // the dialog is reached.
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        ++m_printDialogs;
        noticeAtDialog = window->lblAttendere->isVisible();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        return true;
    });
    QTimer::singleShot(0, this, [&] {
        window = qobject_cast<TfrmStampaBiglietto*>(QApplication::activeModalWidget());
        if (!window)
            return;
        QTest::mouseClick(window->btnStampa, Qt::LeftButton);
        // Read inside the timer, while the window still exists; once the command returns the
        // window is gone.
        closedAfterPrinting = !window->isVisible();
    });
    w->cmdStampaClick();

    QVERIFY(window);
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(!noticeAtDialog); // hidden once the ticket is built
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(closedAfterPrinting);

    // A4 is 210 x 297 mm. At 72 points per inch that is 595.28 x 841.89 pts, so the width reads
    // 595 and the height 841 or 842 depending on rounding.
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdfPath() });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))), qPrintable(info));
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))),
        qPrintable(info));
    const QString text = poppler(QStringLiteral("pdftotext"), { pdfPath(), QStringLiteral("-") });
    // Each ticket field is printed twice, once on the ticket and once on its stub. The scritta,
    // which has no _A memo, appears once.
    QCOMPARE(text.count(QStringLiteral("Biglietto n. 12")), 2);
    QCOMPARE(text.count(QStringLiteral("Prezzo: € 12,50")), 2);
    QCOMPARE(text.count(QStringLiteral("Concerto di Natale")), 2);
    QCOMPARE(text.count(QStringLiteral("Coro [polifonico]")), 2); // brackets print as typed
    QCOMPARE(text.count(QStringLiteral("Mario Rossi")), 2);
    QCOMPARE(text.count(QStringLiteral("Fila C, posto 7")), 2);
    QCOMPARE(text.count(QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00")), 1);
    // The card's logo went into the logo box at its own resolution.
    const QStringList images = poppler(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdfPath() })
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3);
    const QStringList columns = images[2].simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.value(3), QStringLiteral("300"));
    QCOMPARE(columns.value(4), QStringLiteral("150"));
}

// No card is typed or loaded, so the window receives the editor's initial, empty state.
void TestStampaBiglietto::emptyFieldsPrintTheirPrefixes()
{
    // A card never saved, with nothing typed: the ticket shows the bare prefixes.
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(m_messages.shown.isEmpty());
    const TfrxReport& report = *window.repBiglietto;
    for (const char* name : { "txtNum", "txtNum_A" })
        QCOMPARE(report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).text(),
            QStringLiteral("Biglietto n. "));
    for (const char* name : { "txtPrezzo", "txtPrezzo_A" })
        QCOMPARE(report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).text(),
            QStringLiteral("Prezzo: € "));
    // Memos ending in _A hold the stub's copy of a field; txtScritta has no such copy.
    for (const char* name : { "txtEvento", "txtEvento_A", "txtLuogo", "txtLuogo_A", "txtSpettatore",
             "txtSpettatore_A", "txtPosto", "txtPosto_A", "txtScritta" })
        QCOMPARE(report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).text(), QString());
    // The placeholder logo of a card without one is what the ticket carries.
    QCOMPARE(report.FindObjectAs<TfrxPictureView>(QStringLiteral("imgFoto")).Picture, w->logoPicture());
    // Counted after printing, when the report has been prepared.
    QCOMPARE(report.preparedPageCount(), 1);
}

// The notice must appear on the press itself, before the release that starts printing. The same
// holds for a space key, which produces a click with no separate press.
void TestStampaBiglietto::noticeShowsOnMouseDownAndFromKeyboard()
{
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(window.btnStampa, Qt::LeftButton);
    QVERIFY(window.lblAttendere->isVisible()); // before the click's work begins
    QCOMPARE(m_printDialogs, 0);
    QTest::mouseRelease(window.btnStampa, Qt::LeftButton);
    QCOMPARE(m_printDialogs, 1);

    TfrmStampaBiglietto byKeyboard(w, shownTexts(), folder());
    byKeyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&byKeyboard));
    ShowCounter counter;
    byKeyboard.lblAttendere->installEventFilter(&counter);
    byKeyboard.btnStampa->setFocus();
    // The space key shows and hides the notice within this one call, so only the ShowCounter can
    // confirm it appeared.
    QTest::keyClick(byKeyboard.btnStampa, Qt::Key_Space);
    QVERIFY(counter.shows >= 1);
    // Two, because the counter includes the first window's print.
    QCOMPARE(m_printDialogs, 2);
    QVERIFY(!byKeyboard.isVisible());
}

// Cancelling writes no file and shows no message, yet the window closes just as after a successful
// print.
void TestStampaBiglietto::cancellingThePrintDialogClosesSilently()
{
    typeCard();
    answerPrintDialog(pdfPath(), false);
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(!QFile::exists(pdfPath()));
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!window.isVisible());
}

void TestStampaBiglietto::annullaPrintsNothing()
{
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.show();
    QTest::mouseClick(window.btnAnnulla, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(m_printDialogs, 0);
    QVERIFY(m_messages.shown.isEmpty());
}

// The memo is renamed so that looking it up by name fails. The fill stops there, and neither the
// dialog nor the prepared report is reached. The filling therefore runs before the dialog.
void TestStampaBiglietto::templateWithoutTxtScritta()
{
    typeCard();
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.repBiglietto->FindObject(QStringLiteral("txtScritta"))->Name = QStringLiteral("txtAltro");
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);

    QCOMPARE(m_printDialogs, 0);
    QVERIFY(!QFile::exists(pdfPath()));
    m_messages.expectOne(MsgStyle::Warning, kPrintFailure);
    QVERIFY(!window.isVisible());
    // Every memo before the missing one was filled, in order.
    const TfrxReport& report = *window.repBiglietto;
    auto text = [&](const char* name) {
        return report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).text();
    };
    QCOMPARE(text("txtNum"), QStringLiteral("Biglietto n. 12"));
    QCOMPARE(text("txtPrezzo_A"), QStringLiteral("Prezzo: € 12,50"));
    QCOMPARE(text("txtLuogo_A"), QStringLiteral("Coro [polifonico]"));
    QCOMPARE(text("txtSpettatore_A"), QStringLiteral("Mario Rossi"));
    QCOMPARE(text("txtPosto"), QStringLiteral("Fila C, posto 7"));
    QCOMPARE(text("txtPosto_A"), QStringLiteral("Fila C, posto 7"));
    // The template's own text, which nothing overwrote.
    QCOMPARE(text("txtAltro"), QStringLiteral("SCRITTA IN CALCE")); // untouched
    QCOMPARE(report.preparedPageCount(), 0); // never built
}

// Gives a memo the logo picture's name, so the name lookup finds an object of the wrong kind.
void TestStampaBiglietto::wrongKindOfLogoObject()
{
    TfrmAnteprimaBiglietto window(w, shownTexts(), folder());
    int previews = 0;
    ReportUi::setPreviewHandler([&](TfrxReport&) { ++previews; });
    // A memo where the logo picture should be: the first step fails, nothing is filled.
    window.repBiglietto->FindObject(QStringLiteral("imgFoto"))->Name = QStringLiteral("imgVecchia");
    window.repBiglietto->FindObject(QStringLiteral("txtNum"))->Name = QStringLiteral("imgFoto");
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(previews, 0);
    m_messages.expectOne(MsgStyle::Warning, kPreviewFailure);
    // Still the template's text, so no memo was filled before the failure.
    QCOMPARE(window.repBiglietto->FindObjectAs<TfrxMemoView>(QStringLiteral("txtNum_A")).text(),
        QStringLiteral("Biglietto n. 000"));
    QVERIFY(!window.isVisible());
}

// The folder "manca" is never created, so writing the accepted PDF fails after the dialog has been
// answered.
void TestStampaBiglietto::printFailureShowsTheWarning()
{
    typeCard();
    answerPrintDialog(m_harness->folder.filePath(QStringLiteral("manca/biglietto.pdf")), true);
    TfrmStampaBiglietto window(w, shownTexts(), folder());
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(m_printDialogs, 1);
    m_messages.expectOne(MsgStyle::Warning, kPrintFailure);
    QVERIFY(!window.isVisible());
}

// The preview handler receives the report already prepared with one page, and it never goes
// through the print dialog.
void TestStampaBiglietto::previewShowsTheBuiltTicket()
{
    typeCard();
    TfrmAnteprimaBiglietto window(w, shownTexts(), folder());
    int previews = 0;
    // This local hides the member shownTexts() for the rest of the function. The window must be
    // built before this line.
    QStringList shownTexts;
    ReportUi::setPreviewHandler([&](TfrxReport& report) {
        ++previews;
        QCOMPARE(report.preparedPageCount(), 1);
        for (const PreparedItem& item : report.preparedPages()[0].items)
            shownTexts += item.lines;
    });
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(previews, 1);
    QCOMPARE(m_printDialogs, 0);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(shownTexts.count(QStringLiteral("Biglietto n. 12")), 2);
    QCOMPARE(shownTexts.count(QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00")), 1);
    QVERIFY(!window.isVisible());
}

// The window turns the ReportError thrown by the preview into its own warning and still closes.
void TestStampaBiglietto::previewFailureShowsItsWarning()
{
    TfrmAnteprimaBiglietto window(w, shownTexts(), folder());
    ReportUi::setPreviewHandler([](TfrxReport&) { throw ReportError(QStringLiteral("anteprima rotta")); });
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Warning, kPreviewFailure);
    QVERIFY(!window.isVisible());
}

// Each modal window is answered with Annulla, so the first command returns and the second can run.
// The recorded class names prove which window each command opened, and in what order.
void TestStampaBiglietto::editorCommandsOpenTheWindows()
{
    // Each command opens a new modal window owned by the editor; it is gone once closed.
    QStringList opened;
    Script script;
    script.on("TicketPrintWindow", [&](QWidget* modal, int) {
        auto* window = static_cast<TicketPrintWindow*>(modal);
        opened << QString::fromLatin1(window->metaObject()->className());
        QCOMPARE(window->parentWidget(), w);
        QTest::mouseClick(window->btnAnnulla, Qt::LeftButton);
    });
    script.run([this] {
        w->cmdStampaClick();
        w->cmdAnteprimaClick();
    });
    QCOMPARE(opened,
        QStringList({ QStringLiteral("TfrmStampaBiglietto"), QStringLiteral("TfrmAnteprimaBiglietto") }));
    // No TicketPrintWindow is left among the editor's children, so each closed window has been
    // deleted.
    QVERIFY(w->findChildren<TicketPrintWindow*>().isEmpty());
    QCOMPARE(m_printDialogs, 0);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStampaBiglietto)
#include "tst_stampabiglietto.moc"
