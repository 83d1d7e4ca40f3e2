#pragma once

#include <QString>
#include <functional>

class PageSource;
class QPrinter;
class QWidget;
class TfrxReport;

// The report engine's windows: its error box, its preview and its print dialog. The core
// builds and paints; these show what it built and talk to the printers.
namespace ReportUi {

// Builds the report afresh; errors found while building are listed in the engine's own
// error box and the result is false. What could be built is kept either way.
bool PrepareReport(TfrxReport& report, QWidget* parent);

// Builds the report afresh and shows it in the engine's preview, maximised and modal;
// returns when the preview is closed. Printing from the preview is Print with pdfFolder.
void ShowReport(TfrxReport& report, QWidget* parent, const QString& pdfFolder = QString());

// Prints the built report (building it first if it never was): the print dialog comes
// first and cancelling it prints nothing and returns false. With no printer installed the
// engine says so, with OK and Cancel: Cancel abandons, OK opens the dialog on a PDF file
// (pdfProposal). Raises a ReportError, with an Italian message, when printing or writing the
// PDF file fails.
bool Print(TfrxReport& report, QWidget* parent, const QString& pdfFolder = QString());

// Told after each sheet sent to the printer, with the sheets sent and the sheets of the job;
// false stops the job.
using PrintProgress = std::function<bool(int sent, int total)>;

// The same for pages that are not a built report (docName is the print job's title). A PDF
// file is written under a temporary name and takes its own name only once complete, so a
// job that is stopped or fails leaves no file behind and an older file of that name as it
// was. False when the dialog is cancelled or progress stops the job.
bool Print(const PageSource& pages, const QString& docName, QWidget* parent, const QString& pdfFolder,
    const PrintProgress& progress = {});

// The PDF file offered when no printer is installed: the report's name + ".pdf" in the first
// existing, writable folder of pdfFolder (the program folder), the documents folder and the
// home folder.
QString pdfProposal(const QString& reportName, const QString& pdfFolder);

// The text of the engine's error box for a build's errors.
QString errorText(const QStringList& errors);

// The text the engine shows when no printer is installed.
QString noPrinterText();

// The error text when a PDF file cannot be written.
QString writeFailure(const QString& file);

// Tests replace the print dialog: the handler sets up the printer (for instance a PDF file)
// and returns false to cancel. An empty handler restores the real dialog.
using PrintDialogHandler = std::function<bool(QPrinter&)>;
void setPrintDialogHandler(PrintDialogHandler handler);

// Tests say whether printers are installed; an empty function asks the system.
void setPrintersInstalled(std::function<bool()> installed);

// Tests replace the preview: the handler receives the built report instead of the window.
using PreviewHandler = std::function<void(TfrxReport&)>;
void setPreviewHandler(PreviewHandler handler);

} // namespace ReportUi
