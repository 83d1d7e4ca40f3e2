// The printout of both summary windows: Stampa lays the list out through the summary
// template and prints it after the print dialog, which the tests answer with a PDF file.

#include "editor/Biglietti.h"
#include "report/ReportModel.h"
#include "report/ReportUi.h"
#include "report/SummaryReport.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryListModel.h"
#include "summaries/TrovaBiglietti.h"
#include "support/EditorHarness.h"
#include "support/Files.h"
#include "support/ListWindows.h"
#include "support/MessageRecorder.h"
#include "support/PdfTools.h"
#include "support/RecordBytes.h"

#include <QDate>
#include <QLabel>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace RecordBytes;

namespace {

// A poppler tool's output for a PDF file.
QString poppler(const QString& tool, const QStringList& arguments) { return PdfTools::text(tool, arguments); }

// The words of one page (from 1), blanks folded.
QString lastPageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return poppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-") })
        .simplified();
}

int pageCount(const QString& pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdf });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The print dialog answered by writing to a PDF file; counts how often it was asked.
struct PdfPrinter {
    QString file;
    int asked = 0;
    bool accept = true;
    explicit PdfPrinter(const QString& path)
        : file(path)
    {
        ReportUi::setPrintDialogHandler([this](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return accept;
        });
    }
    ~PdfPrinter() { ReportUi::setPrintDialogHandler({}); }
};

bool hasError(const MessageRecorder& messages)
{
    for (const Message& m : messages.shown)
        if (m.style == MsgStyle::Error || m.style == MsgStyle::Warning)
            return true;
    return false;
}

} // namespace

class TestSummaryPrint : public QObject {
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void initTestCase()
    {
        // The printed pages are read back with the poppler tools (package poppler-utils).
        QVERIFY2(PdfTools::available(),
            "pdfinfo and pdftotext (poppler-utils) are needed to read the printed pages");
    }
    void searchListPrintsInOrderOverTwoPages();
    void unpaidListPrintsInArchiveOrder();
    void duplicateListPrintsItsTitleAndTotals();
    void emptyListPrintsTitleAndFooter();
    void cancellingTheDialogPrintsNothing();
    void withoutPrinterCancelOrPdfInProgramFolder();

private:
    MessageRecorder m_messages;
};

void TestSummaryPrint::searchListPrintsInOrderOverTwoPages()
{
    // Sixty cards in reverse order of their buyers; one buyer typed with brackets.
    QByteArray archive;
    for (int i = 60; i >= 1; --i) {
        const QByteArray buyer = i == 30 ? QByteArray("[Rossi]") : "Cliente " + QByteArray::number(100 + i);
        archive += record({ { Acquirente, buyer }, { Num, QByteArray::number(i) }, { Prezzo, "10,00" } });
    }
    ShownList<EditorSearchWindow> list(archive);
    auto& [f, w] = list;
    const QString pdf = f.folder.filePath(QStringLiteral("stampa.pdf"));
    PdfPrinter printer(pdf);
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
    QCOMPARE(w.lstRecords->model()->rowCount(), 60);
    const QStringList shown = w.listModel()->lines();
    // By the time the print dialog comes up the layout is done: its notice and the wait
    // cursor are gone.
    bool calmAtDialog = false;
    ReportUi::setPrintDialogHandler([&](QPrinter& p) {
        ++printer.asked;
        calmAtDialog = !w.lblAttendereStampa->isVisible() && w.lblRigo03->isVisible()
            && !QApplication::overrideCursor();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QVERIFY(calmAtDialog);

    QCOMPARE(printer.asked, 1);
    QVERIFY(!hasError(m_messages));
    // The band of 60 lines (769.32 units) does not fit under the title: it goes on over a
    // second page, and the footer follows the last line.
    QCOMPARE(w.frxReport->FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo")).Memo, shown);
    QCOMPARE(pageCount(pdf), 2);
    const QString text
        = poppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QVERIFY(text.contains(QStringLiteral("Biglietti emessi per Concerto")));
    QVERIFY(text.contains(QStringLiteral("[Rossi]")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data ")
        + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // Every line, in the list's order.
    qsizetype at = 0;
    for (const QString& line : shown) {
        const QString buyer = line.left(26).trimmed();
        const qsizetype found = text.indexOf(buyer, at);
        QVERIFY2(found >= 0, qPrintable(buyer));
        at = found + buyer.size();
    }
    QVERIFY(text.indexOf(QStringLiteral("Stampa eseguita")) > at);
    // The money line closes the list: after its last line, before the footer, on the last page.
    const QString lastPage = lastPageText(pdf, 2);
    const QString totals = QString::fromUtf8("Totale: € 600,00 – Pagati: € 0,00 – Non pagati: € 600,00");
    const qsizetype totalsAt = lastPage.indexOf(totals);
    QVERIFY2(totalsAt >= 0, qPrintable(lastPage));
    QVERIFY(totalsAt > lastPage.indexOf(shown.last().left(26).trimmed()));
    QVERIFY(totalsAt < lastPage.indexOf(QStringLiteral("Stampa eseguita")));
    QVERIFY(!lastPageText(pdf, 1).contains(QStringLiteral("Totale:")));

    // A second print is the same report, not the lines twice.
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.asked, 2);
    QCOMPARE(pageCount(pdf), 2);
    QCOMPARE(w.frxReport->FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo")).Memo.size(), 60);
    // The list is untouched.
    QCOMPARE(w.listModel()->lines(), shown);
}

void TestSummaryPrint::unpaidListPrintsInArchiveOrder()
{
    QByteArray archive;
    archive += record({ { Num, "7" }, { Acquirente, "Zeta" }, { Prezzo, "25,5" }, { Pagato, kNo } });
    archive += record({ { Num, "8" }, { Acquirente, "Pagante" }, { Prezzo, "30,00" }, { Pagato, kSi } });
    archive += record({ { Num, "9" }, { Acquirente, "Alfa" }, { Prezzo, "trenta" }, { Pagato, kNo } });
    ShownList<EditorUnpaidWindow> list(archive);
    auto& [f, w] = list;
    const QString pdf = f.folder.filePath(QStringLiteral("nonpagati.pdf"));
    PdfPrinter printer(pdf);
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QVERIFY(!hasError(m_messages));
    QCOMPARE(pageCount(pdf), 1);
    const QString text
        = poppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QVERIFY(text.contains(QStringLiteral("Riepilogo biglietti non pagati")));
    QVERIFY(!text.contains(QStringLiteral("Pagante")));
    const qsizetype zeta = text.indexOf(QStringLiteral("Zeta"));
    const qsizetype alfa = text.indexOf(QStringLiteral("Alfa"));
    QVERIFY(zeta >= 0 && alfa > zeta);
    const QString flat = text.simplified();
    const qsizetype totals = flat.indexOf(QString::fromUtf8(
        "Biglietti non pagati: 2 – Totale da incassare: € 25,50 – Prezzi non leggibili: 1"));
    QVERIFY2(totals > flat.indexOf(QStringLiteral("Alfa")), qPrintable(flat));
    QVERIFY(totals < flat.indexOf(QStringLiteral("Stampa eseguita")));
}

void TestSummaryPrint::duplicateListPrintsItsTitleAndTotals()
{
    ShownList<EditorSearchWindow> list(
        record({ { Acquirente, "Primo" }, { Posto, "A1" }, { Prezzo, "10,00" }, { Pagato, kSi } })
        + record({ { Acquirente, "Solo" }, { Posto, "A2" } })
        + record({ { Acquirente, "Secondo" }, { Posto, "a1" }, { Prezzo, "10,00" }, { Pagato, kNo } }));
    auto& [f, w] = list;
    const QString pdf = f.folder.filePath(QStringLiteral("doppioni.pdf"));
    PdfPrinter printer(pdf);
    QTest::mouseClick(w.btnCercaDoppioni, Qt::LeftButton);
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QVERIFY(!hasError(m_messages));
    const QString text = poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") }).simplified();
    QVERIFY2(text.contains(QStringLiteral("Biglietti con numero o posto in comune per Concerto")),
        qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Solo")));
    const qsizetype totals
        = text.indexOf(QString::fromUtf8("Totale: € 20,00 – Pagati: € 10,00 – Non pagati: € 10,00"));
    QVERIFY(totals > text.indexOf(QStringLiteral("Secondo")));
    QVERIFY(totals < text.indexOf(QStringLiteral("Stampa eseguita")));
}

void TestSummaryPrint::emptyListPrintsTitleAndFooter()
{
    ShownList<EditorUnpaidWindow> list;
    auto& [f, w] = list;
    const QString pdf = f.folder.filePath(QStringLiteral("vuoto.pdf"));
    PdfPrinter printer(pdf);
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(pageCount(pdf), 1);
    // No lines, then the money line that says nothing is due.
    const auto& band = w.frxReport->FindObjectAs<TfrxMasterData>(QStringLiteral("MasterData"));
    QCOMPARE(band.Height, SummaryReport::kTotalsGap + SummaryReport::kTotalsHeight + 10);
    const QString text = poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY(text.contains(QStringLiteral("Riepilogo biglietti non pagati")));
    QVERIFY(text.contains(QString::fromUtf8("Biglietti non pagati: 0 – Totale da incassare: € 0,00")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data")));
}

void TestSummaryPrint::cancellingTheDialogPrintsNothing()
{
    ShownList<EditorUnpaidWindow> list(record({ { Num, "1" }, { Pagato, kNo } }));
    auto& [f, w] = list;
    const QString pdf = f.folder.filePath(QStringLiteral("annullata.pdf"));
    PdfPrinter printer(pdf);
    printer.accept = false;
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 1);
}

void TestSummaryPrint::withoutPrinterCancelOrPdfInProgramFolder()
{
    EditorHarness f;
    f.chooseEvent();
    QVERIFY(writeBytes(f.archivePath(), record({ { Num, "1" }, { Acquirente, "Zeta" }, { Pagato, kNo } })));
    ReportUi::setPrintersInstalled([] { return false; });
    auto restore = qScopeGuard([] {
        ReportUi::setPrintersInstalled({});
        ReportUi::setPrintDialogHandler({});
    });
    QString offered;
    int asked = 0;
    ReportUi::setPrintDialogHandler([&](QPrinter& printer) {
        ++asked;
        offered = printer.outputFileName();
        return true;
    });
    m_messages.answers = { MsgAnswer::Cancel };
    EditorUnpaidWindow w(f.editor());
    w.show();

    // Cancel on the notice abandons the print: no dialog, no file, no further message.
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(asked, 0);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].style, MsgStyle::Information);
    QVERIFY(QDir(f.folder.path()).entryList({ QStringLiteral("*.pdf") }).isEmpty());

    // OK goes on to the dialog, which offers a PDF file in the program folder.
    m_messages.answers = { MsgAnswer::Ok };
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(offered, f.folder.path() + QStringLiteral("Riepilogo dati.pdf"));
    QCOMPARE(pageCount(offered), 1);
    QVERIFY(!hasError(m_messages));
}

QTEST_MAIN(TestSummaryPrint)
#include "tst_summaryprint.moc"
