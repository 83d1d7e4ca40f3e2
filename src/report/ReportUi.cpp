#include "report/ReportUi.h"

#include "kit/MessageBox.h"
#include "report/ReportLayout.h"
#include "report/ReportPreview.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace ReportUi {

namespace {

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

bool askPrinter(QPrinter& printer, QWidget* parent)
{
    if (printDialogHandler())
        return printDialogHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QString errorText(const QStringList& errors)
{
    return QStringLiteral("Errori durante l'elaborazione del report:\n\n") + errors.join(QLatin1Char('\n'));
}

QString noPrinterText()
{
    return QStringLiteral("Nessuna stampante installata: è possibile salvare la stampa in un file PDF.");
}

bool PrepareReport(TfrxReport& report, QWidget* parent)
{
    if (report.PrepareReport(true))
        return true;
    Msg::show(parent, MsgStyle::Error, errorText(report.errors()));
    return false;
}

void ShowReport(TfrxReport& report, QWidget* parent)
{
    PrepareReport(report, parent);
    if (previewHandler()) {
        previewHandler()(report);
        return;
    }
    ReportPreview preview(report, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

bool Print(TfrxReport& report, QWidget* parent)
{
    if (report.preparedPageCount() == 0)
        PrepareReport(report, parent);
    const auto& pages = report.preparedPages();
    if (pages.empty())
        throw ReportError(QStringLiteral("Il report non contiene pagine da stampare."));

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.Name);
    printer.setCreator(QStringLiteral("Corvalda"));
    printer.setFullPage(true); // positions count from the sheet's corner
    printer.setPageLayout(pages.front().pageLayout());
    printer.setFromTo(1, static_cast<int>(pages.size()));
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Nothing to print on, but the sheet can still be kept as a PDF file.
        Msg::show(parent, MsgStyle::Information, noPrinterText());
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = report.Name.isEmpty() ? QStringLiteral("Stampa") : report.Name;
        printer.setOutputFileName(
            QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + QStringLiteral(".pdf")));
    }
    if (!askPrinter(printer, parent))
        return false;

    int first = 1, last = static_cast<int>(pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return true; // a range outside the report: nothing to print
    // Printers that cannot make copies themselves get the pages again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Impossibile avviare la stampa."));
    bool firstSheet = true;
    QPageLayout current = pages.front().pageLayout();
    auto sheet = [&](int page) {
        if (!firstSheet) {
            const QPageLayout next = pages[page].pageLayout();
            if (!next.isEquivalentTo(current)) {
                printer.setPageLayout(next);
                current = next;
            }
            if (!printer.newPage())
                throw ReportError(QStringLiteral("Stampa interrotta."));
        }
        firstSheet = false;
        report.paintPage(page, painter);
    };
    for (int round = 0; round < (collate ? copies : 1); ++round) {
        for (int page = first - 1; page < last; ++page) {
            for (int copy = 0; copy < (collate ? 1 : copies); ++copy)
                sheet(page);
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("La stampa non è riuscita."));
    return true;
}

void setPrintDialogHandler(PrintDialogHandler handler) { printDialogHandler() = std::move(handler); }

void setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

} // namespace ReportUi
