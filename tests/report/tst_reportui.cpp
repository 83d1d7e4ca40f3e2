// The engine's windows: the error box, the print dialog (replaced by one that prints to a
// PDF file, or cancels) and the preview.

#include "ReportTestUtil.h"
#include "report/ReportPreview.h"
#include "report/ReportUi.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTest;

namespace {

// A report of `pages` pages on 100 × 50 mm sheets: one memo line and a splitting band.
std::unique_ptr<TfrxReport> pagesReport(int pages, const QString& text = QStringLiteral("Pagina di prova"))
{
    const QByteArray json
        = QStringLiteral(R"({"Name": "Prova", "PreviewOptions": {"Buttons": %1},
        "Pages": [{"Name": "Data", "Kind": "TfrxDataPage"},
        {"Name": "Page1", "Kind": "TfrxReportPage", "PaperWidth": 100, "PaperHeight": 50, "PaperSize": 256,
         "Objects": [
            {"Name": "txtA", "Kind": "TfrxMemoView", "Left": 10, "Top": 10, "Width": 300, "Height": 20,
             "WordWrap": false, "Memo": ["%2"]},
            {"Name": "Dati", "Kind": "TfrxMasterData", "Height": %3, "AllowSplit": true}]}]})")
              .arg(QStringLiteral(R"(["pbPrint", "pbZoom", "pbFullScreen", "pbClose"])"), text)
              .arg(188.97 * pages - 10)
              .toUtf8();
    // A template that does not parse gives a null pointer and a warning with the parser's message;
    // every caller checks the result with QVERIFY before using it.
    QString error;
    auto report = TfrxReport::fromJson(json, &error);
    if (!report)
        qWarning("%s", qPrintable(error));
    return report;
}

} // namespace

// Tests ReportUi's print, preview and message paths. Each test replaces the real dialogs with
// handlers that set up the QPrinter, and MessageRecorder captures the message boxes, so no test
// waits for a user.
class TestReportUi : public QObject {
    Q_OBJECT

private slots:
    // Clears the recorded messages, so each test's counts start from zero.
    void init();
    // Clears the handlers set through ReportUi's static setters after each test.
    void cleanup();
    void printToPdfThroughTheDialog();
    void cancellingPrintsNothing();
    void pageRangePrintsOnlyThosePages();
    void printFailureRaises();
    void noPrinterCancelAbandons();
    void noPrinterOffersPdfInWritableFolder_data();
    void noPrinterOffersPdfInWritableFolder();
    void noPrinterAsksForThePdfFileOnWindows_data();
    void noPrinterAsksForThePdfFileOnWindows();
    void pdfThatCannotBeWrittenIsReported();
    void buildErrorsShowTheEngineBox();
    void showReportUsesTheHandler();
    void previewWindow();
    void previewAtHighZoomDrawsOnlyWhatIsOnScreen();
    void showReportIsModalAndMaximised();

private:
    // Records each message box the engine shows, with its style and text, in `shown`. It answers
    // with the values queued in `answers`, as noPrinterCancelAbandons does with Cancel.
    MessageRecorder m_messages;
    // One temporary folder serves every test; each test writes under its own file name, so results
    // do not mix.
    QTemporaryDir m_dir;
};

void TestReportUi::init() { m_messages.clear(); }

void TestReportUi::cleanup()
{
    // The handlers outlive the test that set them, and their lambdas capture that test's locals by
    // reference. Without this reset the next test would call into a finished stack frame.
    ReportUi::setPrintDialogHandler({});
    ReportUi::setPreviewHandler({});
    ReportUi::setPrintersInstalled({});
}

// Prepares the report first, then prints it through a dialog handler that accepts and sends the
// job to a PDF file. pdfinfo and pdftotext then check the file's page count, paper size and text.
void TestReportUi::printToPdfThroughTheDialog()
{
    auto report = pagesReport(2);
    QVERIFY(report);
    QVERIFY(ReportUi::PrepareReport(*report, nullptr));
    const QString file = m_dir.filePath(QStringLiteral("stampa.pdf"));
    QString docName;
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    // Print returns true because the handler accepted the dialog.
    QVERIFY(ReportUi::Print(*report, nullptr));
    QCOMPARE(docName, QStringLiteral("Prova")); // the job is named after the report
    const QString info = poppler(QStringLiteral("pdfinfo"), { file });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\n"))), qPrintable(info));
    // 100 × 50 mm is about 283.5 × 141.7 points, so the pattern allows 141 or 142 for the height
    // and any decimals on both sides.
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Page size: +283(\\.\\d+)? x 14[12](\\.\\d+)? pts"))),
        qPrintable(info));
    // The memo sits on the page, not in the band, so each of the two pages prints it once.
    QCOMPARE(poppler(QStringLiteral("pdftotext"), { file, QStringLiteral("-") })
                 .count(QStringLiteral("Pagina di prova")),
        2);
    // Without a printer the engine says so, in its own words, before offering the PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // This test does not override setPrintersInstalled, so which branch runs depends on the
        // machine's real printers.
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].style, MsgStyle::Information);
        QCOMPARE(m_messages.shown[0].text, ReportUi::noPrinterText());
    } else {
        QVERIFY(m_messages.shown.isEmpty());
    }
}

// A dialog that returns false must leave no file, even though the handler already set the output
// file name.
void TestReportUi::cancellingPrintsNothing()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    const QString file = m_dir.filePath(QStringLiteral("annullata.pdf"));
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return false;
    });
    // Print reports the cancel by returning false, not by throwing.
    QVERIFY(!ReportUi::Print(*report, nullptr));
    QVERIFY(!QFile::exists(file));
    // The only message allowed is the no-printer note, which appears on machines without printers.
    for (const Message& message : m_messages.shown)
        QCOMPARE(message.text, ReportUi::noPrinterText());
}

// Three pages with a 2–3 range must give a two-page PDF, so the printer's range is honoured.
void TestReportUi::pageRangePrintsOnlyThosePages()
{
    auto report = pagesReport(3);
    QVERIFY(report);
    QVERIFY(ReportUi::PrepareReport(*report, nullptr));
    QCOMPARE(report->preparedPageCount(), 3);
    const QString file = m_dir.filePath(QStringLiteral("pagine.pdf"));
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    QVERIFY(ReportUi::Print(*report, nullptr));
    const QString info = poppler(QStringLiteral("pdfinfo"), { file });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\n"))), qPrintable(info));
}

// The output folder does not exist, so the PDF cannot be opened. Print must raise ReportError
// rather than return false.
void TestReportUi::printFailureRaises()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("manca/cartella/x.pdf")));
        return true;
    });
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportUi::Print(*report, nullptr));
}

// With no printers installed and Cancel as the answer to the information box, Print stops before
// the print dialog. The handler's counter stays at 0 and nothing is written in the offered folder.
void TestReportUi::noPrinterCancelAbandons()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    ReportUi::setPrintersInstalled([] { return false; });
    m_messages.answers = { MsgAnswer::Cancel };
    int asked = 0;
    ReportUi::setPrintDialogHandler([&](QPrinter&) {
        ++asked;
        return true;
    });
    QTemporaryDir folder;
    // The third argument is the program folder where the PDF would be offered.
    QVERIFY(!ReportUi::Print(*report, nullptr, folder.path()));
    QCOMPARE(asked, 0);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].style, MsgStyle::Information);
    QCOMPARE(m_messages.shown[0].text, ReportUi::noPrinterText());
    QVERIFY(QDir(folder.path()).isEmpty());
}

// Each row gives the program folder (a name under the test's home), whether a Documents folder
// exists, and the path relative to home that should be offered. Only "programma" is ever created,
// so "manca" stands for a missing program folder. The offer then falls back to Documents, and to
// home itself when Documents is also absent.
void TestReportUi::noPrinterOffersPdfInWritableFolder_data()
{
    // Folders under a home folder of the test's own: "programma" is the program folder,
    // "Documents" the documents folder.
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<QString>("offered");
    QTest::newRow("program folder") << QStringLiteral("programma") << true
                                    << QStringLiteral("programma/Prova.pdf");
    QTest::newRow("program folder missing")
        << QStringLiteral("manca") << true << QStringLiteral("Documents/Prova.pdf");
    QTest::newRow("no documents folder either")
        << QStringLiteral("manca") << false << QStringLiteral("Prova.pdf");
    QTest::newRow("no program folder given") << QString() << true << QStringLiteral("Documents/Prova.pdf");
}

// Points HOME and XDG_CONFIG_HOME at a temporary home, so QStandardPaths resolves the home and
// documents folders there. The print handler records the file name it is offered.
void TestReportUi::noPrinterOffersPdfInWritableFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, documentsExist);
    QFETCH(QString, offered);
#ifdef Q_OS_WIN
    // Windows takes the documents and home folders from the user's profile, whatever HOME
    // says, so a test cannot give the program a home folder of its own. There the offer
    // outside the program folder is the user's own documents folder: it is read and the dialog
    // cancelled, so nothing is written among the user's documents, and a profile without its
    // documents folder cannot be arranged at all.
    if (!documentsExist)
        QSKIP("A Windows profile always has its documents folder; a test cannot take it away.");
    // On Windows the real documents folder is only read, never written. Rows that offer it need it
    // to exist and be writable.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool inDocuments = offered.startsWith(QStringLiteral("Documents/"));
    if (inDocuments) {
        const QFileInfo info(documents);
        QVERIFY2(info.isDir() && info.isWritable(), qPrintable(documents));
    }
#endif
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("programma")));
    if (documentsExist)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    // The old values are saved before the change. A null oldConfig means the variable was unset,
    // so it is unset again rather than set empty.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // The guard restores the environment even when a QVERIFY below returns early.
    auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });

    auto report = pagesReport(1);
    QVERIFY(report);
    ReportUi::setPrintersInstalled([] { return false; });
    QString proposed;
    bool write = true;
#ifdef Q_OS_WIN
    // On Windows the handler declines when the offer is the user's documents folder, so nothing is
    // written there.
    write = !inDocuments;
#endif
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        proposed = printer.outputFileName();
        // Accepting only when the format is PDF also checks that the engine switched the printer
        // to PDF output.
        return write && printer.outputFormat() == QPrinter::PdfFormat; // accepted as offered
    });
    // A null QString stands for "no program folder given", as in the last data row.
    const QString folder = programFolder.isEmpty() ? QString() : home.filePath(programFolder);
    QCOMPARE(ReportUi::Print(*report, nullptr, folder), write);
#ifdef Q_OS_WIN
    if (inDocuments) {
        // Drops the leading "Documents/" from the expected path. For "Documents/Prova.pdf", mid
        // after the first '/' gives "Prova.pdf", which is joined to the real documents folder.
        QCOMPARE(proposed, QDir(documents).filePath(offered.mid(offered.indexOf(u'/') + 1)));
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].text, ReportUi::noPrinterText());
        return;
    }
#endif
    // For example, the first row expects home/programma/Prova.pdf, named after the report "Prova".
    QCOMPARE(proposed, home.filePath(offered));
    // The file must exist and hold data, not just have been proposed.
    QVERIFY(QFileInfo(proposed).size() > 0);
    QVERIFY(poppler(QStringLiteral("pdftotext"), { proposed, QStringLiteral("-") })
                .contains(QStringLiteral("Pagina di prova")));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, ReportUi::noPrinterText());
}

void TestReportUi::noPrinterAsksForThePdfFileOnWindows_data()
{
    // Whether the save dialog is accepted with a chosen file or cancelled.
    QTest::addColumn<bool>("accepted");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The program's own dialogs, without a replacement: Windows's print dialog does not open for
// a PDF file, so there the file offered comes in a save dialog.
void TestReportUi::noPrinterAsksForThePdfFileOnWindows()
{
#ifndef Q_OS_WIN
    // Elsewhere Qt's own print dialog offers the PDF file itself.
    QSKIP("Elsewhere Qt's own print dialog offers the PDF file itself.");
#else
    QFETCH(bool, accepted);
    auto report = pagesReport(1);
    QVERIFY(report);
    ReportUi::setPrintersInstalled([] { return false; });
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("altra")));
    const QString chosen = folder.filePath(QStringLiteral("altra/Biglietti di prova.pdf"));
    QString title;
    QString offered;
    Script script;
    // The callback runs when a QFileDialog opens modally inside script.run. It records what the
    // dialog shows and then accepts or rejects it.
    script.on("QFileDialog", [&](QWidget* modal, int) {
        auto* files = static_cast<QFileDialog*>(modal);
        title = files->windowTitle();
        // value(0) gives an empty string when nothing is preselected, so the later comparison
        // fails instead of crashing.
        offered = files->selectedFiles().value(0);
        if (accepted) {
            // Typed into the name field, as a user does; the field has the focus, so the
            // dialog's own selectFile() would leave its text alone.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // Native separators match what a user would type on Windows.
            name->setText(QDir::toNativeSeparators(chosen));
            // accept() is reached through QDialog's public interface. Because it is virtual,
            // QFileDialog's own accept still runs and reads the typed name.
            static_cast<QDialog*>(files)->accept(); // as the dialog's save button does
        } else {
            files->reject();
        }
    });
    bool printed = false;
    script.run([&] { printed = ReportUi::Print(*report, nullptr, folder.path()); });
    QCOMPARE(printed, accepted);
    QCOMPARE(title, QStringLiteral("Salva la stampa in un file PDF"));
    // cleanPath evens out separators, so the offered file is compared as "Prova.pdf" in the given
    // folder.
    QCOMPARE(QDir::cleanPath(offered), QDir::cleanPath(folder.filePath(QStringLiteral("Prova.pdf"))));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, ReportUi::noPrinterText());
    if (accepted) {
        QVERIFY(poppler(QStringLiteral("pdftotext"), { chosen, QStringLiteral("-") })
                    .contains(QStringLiteral("Pagina di prova")));
        QCOMPARE(QDir(folder.filePath(QStringLiteral("altra"))).entryList(QDir::Files),
            QStringList { QStringLiteral("Biglietti di prova.pdf") });
    } else {
        QCOMPARE(QDir(folder.filePath(QStringLiteral("altra"))).entryList(QDir::Files), QStringList());
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
#endif
}

// The handler sets only a file name ending in .pdf, and QPrinter switches to PDF output from that
// suffix. The folder "manca" does not exist, so writing fails.
void TestReportUi::pdfThatCannotBeWrittenIsReported()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    ReportUi::setPrintersInstalled([] { return false; });
    const QString file = m_dir.filePath(QStringLiteral("manca/Prova.pdf"));
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        printer.setOutputFileName(file);
        return true;
    });
    // error stays empty if Print does not throw, and then the comparison fails.
    QString error;
    try {
        ReportUi::Print(*report, nullptr, m_dir.path());
    } catch (const ReportError& e) {
        error = e.message();
    }
    QCOMPARE(error, ReportUi::writeFailure(file));
    // The path as the system writes paths: with backslashes on Windows.
    QVERIFY(error.startsWith(QStringLiteral("Impossibile scrivere il file PDF \"")
        + QDir::toNativeSeparators(file) + QStringLiteral("\".")));
}

// [SOMMA] is an unknown expression and [DATE] a known one. Preparing must fail with one error box
// that names only the unknown expression.
void TestReportUi::buildErrorsShowTheEngineBox()
{
    auto report = pagesReport(1, QStringLiteral("Totale [SOMMA] del [DATE]"));
    QVERIFY(report);
    QVERIFY(!ReportUi::PrepareReport(*report, nullptr));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].style, MsgStyle::Error);
    QVERIFY(m_messages.shown[0].text.startsWith(QStringLiteral("Errori durante l'elaborazione del report:")));
    QVERIFY(m_messages.shown[0].text.contains(QStringLiteral("[SOMMA]")));
    QVERIFY(!m_messages.shown[0].text.contains(QStringLiteral("[DATE]")));
    // The report is built all the same, with the unknown expression as written.
    QCOMPARE(report->preparedPageCount(), 1);
    // [DATE] is replaced, so only the prefix up to it is checked.
    QVERIFY(report->preparedPages()[0].items[0].lines[0].startsWith(QStringLiteral("Totale [SOMMA] del ")));
}

// ShowReport prepares the report itself and hands the built report to the preview handler, so no
// PrepareReport call is made here.
void TestReportUi::showReportUsesTheHandler()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    int shown = 0;
    int pagesShown = 0;
    ReportUi::setPreviewHandler([&](TfrxReport& built) {
        ++shown;
        pagesShown = built.preparedPageCount();
    });
    // The band is raised from 178.97 to 400 after loading. At 188.97 per page that spills onto a
    // third page, so a count of 3 proves the band was rebuilt from the edited template.
    report->FindObjectAs<TfrxMasterData>(QStringLiteral("Dati")).Height = 400;
    ReportUi::ShowReport(*report, nullptr); // builds afresh from the template as it stands
    QCOMPARE(shown, 1);
    QCOMPARE(pagesShown, 3);
}

// Checks the preview's buttons, page label, zoom, painting, print and close actions. It then
// builds a second preview with only the Close button allowed.
void TestReportUi::previewWindow()
{
    auto report = pagesReport(2);
    QVERIFY(report);
    QVERIFY(report->PrepareReport(true));
    ReportPreview preview(*report, nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    for (QAction* action :
        { preview.actPrint, preview.actZoomIn, preview.actZoomOut, preview.actFullScreen, preview.actClose })
        QVERIFY(action->isVisible());
    QCOMPARE(preview.lblPagine->text(), QStringLiteral("Pagina 1 di 2"));

    // Zoom: the pages grow with it and are drawn as printed.
    const int height100 = preview.pages->height();
    preview.actZoomIn->trigger();
    QVERIFY(preview.pages->height() > height100 * 1.2);
    // setCurrentIndex does not emit activated, which QComboBox emits only on user choice, so the
    // signal is emitted by hand to apply the zoom.
    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("100%")));
    emit preview.cboZoom->activated(preview.cboZoom->currentIndex());
    QCOMPARE(preview.pages->height(), height100);
    const QImage shot = preview.pages->grab().toImage();
    // The page must show both white paper and dark ink once it is back at 100%.
    QVERIFY(!boundsOf(shot, shot.rect(), [](const QColor& c) { return c == QColor(Qt::white); }).isNull());
    QVERIFY(!boundsOf(shot, shot.rect(), isDark).isNull()); // the text

    // Printing from the preview goes through the print dialog.
    int asked = 0;
    ReportUi::setPrintDialogHandler([&](QPrinter&) {
        ++asked;
        return false;
    });
    // Printing from the preview reaches the same dialog handler; returning false cancels it.
    preview.actPrint->trigger();
    QCOMPARE(asked, 1);

    preview.actClose->trigger();
    QVERIFY(!preview.isVisible());

    // Buttons the report's options leave out are not offered.
    report->PreviewOptions.Buttons = TfrxPreviewOptions::pbClose;
    ReportPreview bare(*report, nullptr);
    // QAction::isVisible reflects setVisible, so the checks hold without showing the window.
    QVERIFY(!bare.actPrint->isVisible());
    QVERIFY(!bare.actZoomIn->isVisible());
    QVERIFY(!bare.actFullScreen->isVisible());
    QVERIFY(bare.actClose->isVisible());
}

namespace {

// The memory the process holds in RAM, in bytes.
qint64 residentBytes()
{
    // The second field of /proc/self/statm is the resident size in pages, taken as 4096 bytes
    // each. The function gives -1 where the file cannot be read or parsed, which the caller's
    // check before > 0 rejects.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

} // namespace

void TestReportUi::previewAtHighZoomDrawsOnlyWhatIsOnScreen()
{
    // Eight pages of 100 × 50 mm: a whole page drawn at 800 % would take 18 MB.
    auto report = pagesReport(8);
    QVERIFY(report);
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 8);
    ReportPreview preview(*report, nullptr);
    preview.resize(900, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Zooms in until the action is disabled, which must happen at 8×.
    while (preview.actZoomIn->isEnabled())
        preview.actZoomIn->trigger();
    QCOMPARE(preview.pages->zoom(), 8.0);
    QCOMPARE(preview.cboZoom->toolTip(), QStringLiteral("800%"));
    // The page pitch at 8× is a page of 50 mm at 8 times its size plus 16 between pages, with ±1
    // for rounding.
    const int pageHeight = preview.pages->pageTop(1) - preview.pages->pageTop(0);
    QVERIFY(std::abs(pageHeight - qRound(50 * kPxPerMm * 8) - 16) <= 1);

    // What is on screen at the top of the first page is the printed page at 800 %.
    QScrollBar* down = preview.scrPagine->verticalScrollBar();
    down->setValue(0);
    const QImage screen = preview.scrPagine->viewport()->grab().toImage();
    // Renders page 0 at 8 × 96 dpi, the preview's scale at 800%.
    const QImage printed = render(*report, 0, 96 * 8);
    // The page is centred across the widget. Its top-left corner is mapped into viewport
    // coordinates to line the render up with the screen grab.
    const QPoint corner = preview.pages->mapTo(preview.scrPagine->viewport(),
        QPoint((preview.pages->width() - printed.width()) / 2, preview.pages->pageTop(0)));
    // Only the part of the page visible in the viewport is compared; it must be at least 400 × 400
    // for the check to mean anything.
    const QRect shown = QRect(QPoint(0, 0), screen.size()).intersected(QRect(corner, printed.size()));
    QVERIFY(shown.width() > 400 && shown.height() > 400);
    const QRect inkOnScreen = boundsOf(screen, shown, isDark);
    const QRect inkPrinted = boundsOf(printed, shown.translated(-corner), isDark).translated(corner);
    QVERIFY(!inkPrinted.isNull());
    // The ink's left, top and bottom edges must match within 3 pixels.
    QVERIFY2(std::abs(inkOnScreen.left() - inkPrinted.left()) <= 3
            && std::abs(inkOnScreen.top() - inkPrinted.top()) <= 3
            && std::abs(inkOnScreen.bottom() - inkPrinted.bottom()) <= 3,
        qPrintable(QStringLiteral("screen %1,%2-%3 printed %4,%5-%6")
                       .arg(inkOnScreen.left())
                       .arg(inkOnScreen.top())
                       .arg(inkOnScreen.bottom())
                       .arg(inkPrinted.left())
                       .arg(inkPrinted.top())
                       .arg(inkPrinted.bottom())));

    // Scrolling through every page keeps no page's picture: the memory stays near what the
    // screen itself needs.
    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    // Scrolls in half-page steps over the whole range. repaint() paints at once, so each position
    // is drawn before moving on.
    for (int y = 0; y <= down->maximum(); y += pageHeight / 2) {
        down->setValue(y);
        preview.scrPagine->viewport()->repaint();
    }
    const qint64 grown = residentBytes() - before;
    // If every page's picture were kept, eight pages would take far more than this 60 MB limit.
    QVERIFY2(grown < 60 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB more").arg(grown / 1024 / 1024)));
}

// ShowReport must open the preview as a modal window, maximised or full screen. The callback
// closes it so that script.run returns.
void TestReportUi::showReportIsModalAndMaximised()
{
    auto report = pagesReport(1);
    QVERIFY(report);
    bool modal = false, maximised = false, seen = false;
    Script script;
    script.on("ReportPreview", [&](QWidget* window, int) {
        auto* preview = static_cast<ReportPreview*>(window);
        seen = true;
        modal = preview->isModal();
        // Either state counts as maximised.
        maximised = preview->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        preview->actClose->trigger();
    });
    script.run([&] { ReportUi::ShowReport(*report, nullptr); });
    QVERIFY(seen);
    QVERIFY(modal);
    QVERIFY(maximised);
}

QTEST_MAIN(TestReportUi)
#include "tst_reportui.moc"
