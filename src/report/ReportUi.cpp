/*
 * Prepares, previews and prints built reports, and prints any PageSource to a printer or to a PDF
 * file. Three process-wide hooks replace the print dialog, the preview window and the
 * installed-printer check when set. Print checks the page count, builds a QPrinter from the first
 * page's layout, offers a PDF file when no printer exists and asks the user. It then paints the
 * chosen range with copies and collation. A PDF is written to a temporary file and renamed over
 * its target only after painting succeeds. Failures are thrown as ReportError, and a user's cancel
 * returns false.
 */
#include "report/ReportUi.h"

#include "kit/MessageBox.h"
#include "report/ReportLayout.h"
#include "report/ReportPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ReportUi {

namespace {

// Function-local statics exist from first use, before any set call. An empty std::function leaves
// the default behaviour in place.
PrintDialogHandler& printDialogHandler()
{
    static PrintDialogHandler handler;
    return handler;
}

PreviewHandler& previewHandler()
{
    static PreviewHandler handler;
    return handler;
}

std::function<bool()>& printersInstalledCheck()
{
    static std::function<bool()> check;
    return check;
}

// When a check is set, it alone decides. Otherwise Qt's list of available printers does.
bool printersInstalled()
{
    if (printersInstalledCheck())
        return printersInstalledCheck()();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool askPrinter(QPrinter& printer, QWidget* parent)
{
    // When a handler is set, it replaces every dialog, the Windows PDF save dialog included. Its
    // result counts as the user's accept or cancel.
    if (printDialogHandler())
        return printDialogHandler()(printer);
#ifdef Q_OS_WIN
    // Windows's own print dialog knows only the system's printers and does not open at all for
    // a PDF file: without a printer, the file offered is confirmed in a save dialog instead.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QFileDialog files(parent, QStringLiteral("Salva la stampa in un file PDF"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setNameFilter(QStringLiteral("File PDF (*.pdf)"));
        files.setDefaultSuffix(QStringLiteral("pdf"));
        // Preselects the file that Print proposed through pdfProposal.
        files.selectFile(printer.outputFileName());
        // On cancel, or when no file is chosen, the printer's output name stays as proposed and
        // printing is given up.
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
            return false;
        printer.setOutputFileName(files.selectedFiles().constFirst());
        return true;
    }
#endif
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    // The page range chosen here is read back by Print to limit the sheets.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QString errorText(const QStringList& errors)
{
    return QStringLiteral("Errori durante l'elaborazione del report:\n\n") + errors.join(QLatin1Char('\n'));
}

QString writeFailure(const QString& file)
{
    return QStringLiteral("Impossibile scrivere il file PDF \"%1\".\n\nControllare che la cartella esista e "
                          "che sia possibile scrivervi, oppure scegliere un'altra cartella.")
        .arg(QDir::toNativeSeparators(file));
}

QString noPrinterText()
{
    return QStringLiteral("Nessuna stampante installata: è possibile salvare la stampa in un file PDF.");
}

// On failure, every error the report collected is shown in one message, and false tells the caller
// the report was not built.
bool PrepareReport(TfrxReport& report, QWidget* parent)
{
    if (report.PrepareReport(true))
        return true;
    Msg::show(parent, MsgStyle::Error, errorText(report.errors()));
    return false;
}

// An empty reportName gives "Stampa.pdf". The folder is the first of pdfFolder, Documents and home
// that exists and is writable.
QString pdfProposal(const QString& reportName, const QString& pdfFolder)
{
    const QString name
        = (reportName.isEmpty() ? QStringLiteral("Stampa") : reportName) + QStringLiteral(".pdf");
    // A folder that is missing or closed to the user would only earn an error once the
    // dialog is accepted.
    for (const QString& folder : { pdfFolder,
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath() }) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.isWritable())
            return QDir(folder).filePath(name);
    }
    // When no candidate qualifies, home is used anyway, and writing there later surfaces as
    // writeFailure.
    return QDir(QDir::homePath()).filePath(name);
}

void ShowReport(TfrxReport& report, QWidget* parent, const QString& pdfFolder)
{
    // The result is not checked: after an error message the preview still opens with whatever was
    // prepared.
    PrepareReport(report, parent);
    if (previewHandler()) {
        previewHandler()(report);
        return;
    }
    ReportPreview preview(report, parent, pdfFolder);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

bool Print(TfrxReport& report, QWidget* parent, const QString& pdfFolder)
{
    // Preparation runs only when nothing has been prepared yet. A report that is already built
    // prints as it stands.
    if (report.preparedPageCount() == 0)
        PrepareReport(report, parent);
    if (report.pageCount() == 0)
        throw ReportError(QStringLiteral("Il report non contiene pagine da stampare."));
    return Print(report, report.Name, parent, pdfFolder);
}

bool Print(const PageSource& pages, const QString& docName, QWidget* parent, const QString& pdfFolder,
    const PrintProgress& progress)
{
    const int pageCount = pages.pageCount();
    if (pageCount == 0)
        throw ReportError(QStringLiteral("Non ci sono pagine da stampare."));

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setCreator(QStringLiteral("Corvalda"));
    printer.setFullPage(true); // positions count from the sheet's corner
    // The first page's layout sets the sheet in force, and setFromTo offers the whole report in
    // the dialog.
    printer.setPageLayout(pages.pageLayout(0));
    printer.setFromTo(1, pageCount);
    if (!printersInstalled()) {
        // Nothing to print on, but the sheet can still be kept as a PDF file.
        if (Msg::show(parent, MsgStyle::Information, noPrinterText()) == MsgAnswer::Cancel)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfProposal(docName, pdfFolder));
    }
    if (!askPrinter(printer, parent))
        return false;

    int first = 1, last = pageCount;
    // With 5 pages and a chosen range of 2 to 9, first becomes 2 and last becomes 5. A toPage of 0
    // keeps last at 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // For example, pages 7 to 9 of a 5-page report give first 7 and last 5.
    if (first > last)
        return true; // a range outside the report: nothing to print
    // Printers that cannot make copies themselves get the pages again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // With pages 1–2 and 3 copies, collated output runs 1,2,1,2,1,2 and uncollated output runs
    // 1,1,1,2,2,2, giving 6 sheets either way.
    const bool collate = printer.collateCopies();

    // A PDF file is written beside its place under a name of its own and renamed when whole.
    const bool toPdf = printer.outputFormat() == QPrinter::PdfFormat;
    const QString target = printer.outputFileName();
    QString partial;
    if (toPdf) {
        const QFileInfo info(target);
        if (info.exists() && !info.isWritable())
            throw ReportError(writeFailure(target));
        // The temporary file sits in the target's folder, so the final rename stays on the same
        // file system. Auto-remove is off so the printer can write into the file after this object
        // is gone.
        QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            throw ReportError(writeFailure(target));
        partial = file.fileName();
        file.close();
        printer.setOutputFileName(partial);
    }
    const auto dropPartial = [&partial] {
        if (!partial.isEmpty())
            QFile::remove(partial);
    };

    // A failed job leaves no half-written file; a PDF's failure is told as the file's.
    const auto failure = [&](const QString& printerText) {
        dropPartial();
        // The error is returned rather than thrown, so the caller's throw reports it after the
        // partial file has been removed.
        return ReportError(toPdf ? writeFailure(target) : printerText);
    };

    QPainter painter;
    if (!painter.begin(&printer))
        throw failure(QStringLiteral("Impossibile avviare la stampa."));
    // A job given up sends nothing more to the printer and leaves no half-written file.
    const auto abandon = [&] {
        printer.abort();
        painter.end();
        dropPartial();
    };
    const int total = (last - first + 1) * copies;
    int sent = 0;
    bool stopped = false;
    try {
        bool firstSheet = true;
        // current tracks the layout in force, so setPageLayout runs only when a page differs. The
        // first sheet goes on the page that begin() opened, with no newPage.
        QPageLayout current = pages.pageLayout(first - 1);
        auto sheet = [&](int page) {
            if (!firstSheet) {
                const QPageLayout next = pages.pageLayout(page);
                if (!next.isEquivalentTo(current)) {
                    printer.setPageLayout(next);
                    current = next;
                }
                if (!printer.newPage())
                    throw ReportError(QStringLiteral("Stampa interrotta."));
            }
            firstSheet = false;
            pages.paintPage(page, painter);
            ++sent;
            // progress receives sheets sent and the total. A false answer stops the job after the
            // current sheet, for example at 3 of 6.
            if (progress && !progress(sent, total))
                stopped = true;
        };
        for (int round = 0; round < (collate ? copies : 1) && !stopped; ++round) {
            for (int page = first - 1; page < last && !stopped; ++page) {
                for (int copy = 0; copy < (collate ? 1 : copies) && !stopped; ++copy)
                    sheet(page);
            }
        }
    } catch (...) {
        // Any exception, including one from paintPage, aborts the job and removes the partial file
        // before it is passed on.
        abandon();
        throw;
    }
    // Stopping through progress is not an error: the call returns false and leaves no file behind.
    if (stopped) {
        abandon();
        return false;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw failure(QStringLiteral("La stampa non è riuscita."));
    // QFile::rename does not overwrite an existing file, so an older target is removed first. If
    // either step fails, the partial file is dropped.
    if (toPdf && ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target))) {
        dropPartial();
        throw ReportError(writeFailure(target));
    }
    return true;
}

// Setting an empty handler restores the built-in dialog. The same holds for the two setters below.
void setPrintDialogHandler(PrintDialogHandler handler) { printDialogHandler() = std::move(handler); }

void setPrintersInstalled(std::function<bool()> installed)
{
    printersInstalledCheck() = std::move(installed);
}

void setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

} // namespace ReportUi
