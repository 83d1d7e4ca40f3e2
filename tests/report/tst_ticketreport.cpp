// The ticket template as a person sees it: loaded from the program's resources, filled as
// the print windows fill it, rendered at 96 dpi and written as PDF.

#include "ReportTestUtil.h"
#include "report/ReportLayout.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTest;

namespace {

// One row of the expected layout: position and size in millimetres, plus the font, colour and
// alignment fields. objectsAsDesigned reads the font and alignment fields only for memos, so
// shapes and the picture leave them zero or left/centre.
struct Spec {
    const char* name;
    char kind; // S shape, P picture, M memo
    double left, top, width, height; // mm
    double points; // memos: font size
    bool bold;
    QRgb colour;
    TfrxHAlign hAlign;
    TfrxVAlign vAlign;
    const char* text;
};

// Short aliases keep each kObjects row on one line. L and Mid are also the filler values for the
// non-memo rows.
constexpr auto L = TfrxHAlign::haLeft;
constexpr auto C = TfrxHAlign::haCenter;
constexpr auto Mid = TfrxVAlign::vaCenter;
constexpr auto Bot = TfrxVAlign::vaBottom;
// Colours are compared with QColor::rgba(), so the alpha byte is part of each value and must be
// fully opaque.
constexpr QRgb kBlack = 0xFF000000, kNavy = 0xFF000080, kCrimson = 0xFFDC143C;

// The 31 objects in drawing order, in millimetres as the sheet is designed.
const Spec kObjects[] = {
    { "frxShapeView1", 'S', 10, 10, 136, 54, 0, false, 0, L, Mid, "" },
    { "imgFoto", 'P', 11, 15, 44, 44, 0, false, 0, L, Mid, "" },
    { "shpHeader", 'S', 11, 11, 133.8, 3, 0, false, 0, L, Mid, "" },
    { "shpFooter", 'S', 11, 60, 133.8, 3, 0, false, 0, L, Mid, "" },
    { "shpDataScade", 'S', 56, 15, 89, 44, 0, false, 0, L, Mid, "" },
    { "Shape1", 'S', 146, 10, 54, 54, 0, false, 0, L, Mid, "" },
    { "txtNum", 'M', 58, 16, 37, 5, 9, true, kBlack, L, Mid, "Biglietto n. 000" },
    { "Shape2", 'S', 147, 15, 52, 44, 0, false, 0, L, Mid, "" },
    { "shpDataRil", 'S', 58, 28, 85, 16, 0, false, 0, L, Mid, "" },
    { "Shape3", 'S', 147, 11, 52, 3, 0, false, 0, L, Mid, "" },
    { "Shape4", 'S', 147, 60, 52, 3, 0, false, 0, L, Mid, "" },
    { "txtEvento", 'M', 59, 30, 83, 5, 12, true, kCrimson, C, Mid, "NOME EVENTO" },
    { "txtLuogo", 'M', 59, 38, 83, 4, 9, true, kBlack, C, Mid, "Luogo, data e ora" },
    { "Shape5", 'S', 58, 49, 85, 5, 0, false, 0, L, Mid, "" },
    { "Shape6", 'S', 97, 20, 46, 6, 0, false, 0, L, Mid, "" },
    { "txtSpettatore", 'M', 59, 49.4, 83, 4, 8, true, kBlack, C, Mid, "Nome spettatore" },
    { "txtPosto", 'M', 98, 20.4, 44, 5, 7, true, kBlack, C, Mid, "Posto assegnato" },
    { "Memo1", 'M', 58, 45, 85, 3.4, 6, true, kNavy, C, Bot, "NOME SPETTATORE" },
    { "Memo2", 'M', 97, 16, 46, 3.4, 6, true, kNavy, C, Bot, "POSTO ASSEGNATO" },
    { "txtScritta", 'M', 57, 55, 87, 4, 7, false, kNavy, C, Mid, "SCRITTA IN CALCE" },
    { "txtPrezzo", 'M', 58, 21.8, 37, 4, 8, true, kNavy, L, Mid, "Prezzo: € 00,00" },
    { "txtNum_A", 'M', 148, 16, 50, 5, 9, true, kBlack, C, Mid, "Biglietto n. 000" },
    { "txtPrezzo_A", 'M', 148, 22, 50, 4, 8, true, kNavy, C, Mid, "Prezzo: € 00,00" },
    { "Shape7", 'S', 148, 32, 50, 6, 0, false, 0, L, Mid, "" },
    { "Memo5", 'M', 148, 28, 50, 3.4, 6, true, kNavy, C, Bot, "POSTO ASSEGNATO" },
    { "txtPosto_A", 'M', 149, 32.6, 48, 5, 7, true, kBlack, C, Mid, "Posto assegnato" },
    { "txtEvento_A", 'M', 148, 40, 50, 4, 8, true, kCrimson, C, Mid, "NOME EVENTO" },
    { "txtLuogo_A", 'M', 148, 44, 50, 4, 6, true, kBlack, C, Mid, "Luogo, data e ora" },
    { "Shape8", 'S', 148, 53, 50, 5, 0, false, 0, L, Mid, "" },
    { "Memo9", 'M', 148, 49, 50, 3.4, 6, true, kNavy, C, Bot, "NOME SPETTATORE" },
    { "txtSpettatore_A", 'M', 149, 53.6, 48, 4, 7, true, kBlack, C, Mid, "Nome spettatore" },
};

// Returns null when the resource cannot be read or parsed, after printing the reason. Every test
// checks the result with QVERIFY before using it.
std::unique_ptr<TfrxReport> loadTicket()
{
    QString error;
    auto report = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"), &error);
    if (!report)
        qWarning("%s", qPrintable(error));
    return report;
}

// Goes through FindObjectAs, which throws ReportError when the object is not a memo (as
// templateHoldsTheTicket checks). A misspelt name therefore fails the test loudly instead of being
// skipped.
void setText(TfrxReport& report, const char* name, const QString& text)
{
    report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).setText(text);
}

// Fills the ticket as the print windows do for a typical card.
void fillCard(TfrxReport& report, const QImage& logo)
{
    // Both the main ticket and the stub ("_A") copies get the same values. The single exception is
    // txtScritta, which exists only on the main ticket.
    report.FindObjectAs<TfrxPictureView>(QStringLiteral("imgFoto")).Picture = logo;
    for (const char* name : { "txtNum", "txtNum_A" })
        setText(report, name, QStringLiteral("Biglietto n. 12"));
    for (const char* name : { "txtPrezzo", "txtPrezzo_A" })
        setText(report, name, QStringLiteral("Prezzo: € 12,50"));
    for (const char* name : { "txtEvento", "txtEvento_A" })
        setText(report, name, QStringLiteral("Concerto di Natale"));
    for (const char* name : { "txtLuogo", "txtLuogo_A" })
        setText(report, name, QStringLiteral("Coro polifonico"));
    for (const char* name : { "txtSpettatore", "txtSpettatore_A" })
        setText(report, name, QStringLiteral("Mario Rossi"));
    for (const char* name : { "txtPosto", "txtPosto_A" })
        setText(report, name, QStringLiteral("Fila C, posto 7"));
    setText(report, "txtScritta", QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00"));
}

// Uses Format_RGB32, so the image carries no alpha and every pixel is exactly the given colour.
QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Accepts a range rather than exactly Qt::red, so a red pixel that is not exactly pure red after
// rendering still counts. White and black are rejected.
bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

} // namespace

// The private slots run in declaration order. Each test loads its own copy of the template, so no
// state passes from one test to the next.
class TestTicketReport : public QObject {
    Q_OBJECT

private slots:
    void templateHoldsTheTicket();
    void objectsAsDesigned();
    void outlinesAndBars();
    // Supplies one row per logo shape for logoFitsAndIsCentred. expectedMm is the
    // aspect-preserving fit inside the 44 × 44 mm imgFoto box at 11, 15 mm.
    void logoFitsAndIsCentred_data();
    void logoFitsAndIsCentred();
    void logoScaledWithoutSmoothing();
    void longTextCutOnOneLine();
    void pdfIsOneVectorA4Page();
};

void TestTicketReport::templateHoldsTheTicket()
{
    auto report = loadTicket();
    QVERIFY(report);
    QCOMPARE(report->Name, QStringLiteral("Biglietto"));
    QCOMPARE(report->Pages.size(), size_t(2));
    QCOMPARE(report->Pages[0]->kind(), TfrxKind::DataPage);
    QCOMPARE(report->Pages[0]->Name, QStringLiteral("Data"));
    const TfrxReportPage& page = report->reportPage(1);
    QCOMPARE(page.Name, QStringLiteral("Page1"));
    QCOMPARE(page.PaperWidth, 210.0);
    QCOMPARE(page.PaperHeight, 297.0);
    QCOMPARE(page.PaperSize, TfrxReportPage::kPaperCustom);
    QCOMPARE(page.Orientation(), TfrxOrientation::poPortrait);
    // With all margins zero, the millimetre positions in kObjects map straight onto the sheet.
    // outlinesAndBars relies on this when it probes pixels at those positions.
    QCOMPARE(page.LeftMargin + page.RightMargin + page.TopMargin + page.BottomMargin, 0.0);
    QCOMPARE(report->PreviewOptions.AllowEdit, false);
    QCOMPARE(report->PreviewOptions.Buttons,
        TfrxPreviewOptions::pbPrint | TfrxPreviewOptions::pbZoom | TfrxPreviewOptions::pbFullScreen
            | TfrxPreviewOptions::pbClose);
    QCOMPARE(report->PreviewOptions.Zoom, 1.0);
    QCOMPARE(report->PrintOptions.Printer, QStringLiteral("Default"));
    QCOMPARE(report->PrintOptions.PrintOnSheet, 0);
    QCOMPARE(report->PrintOptions.ShowDialog, true);
    QCOMPARE(report->ShowProgress, false);
    // FindObject from the interface's own example.
    QCOMPARE(report->FindObject(QStringLiteral("TXTNUM"))->Name, QStringLiteral("txtNum"));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->FindObjectAs<TfrxPictureView>(QStringLiteral("txtNum")));
}

void TestTicketReport::objectsAsDesigned()
{
    auto report = loadTicket();
    QVERIFY(report);
    const auto& objects = report->reportPage(1).Objects;
    // Both sides are size_t, so QCOMPARE needs no cast. The positional loop below requires the
    // page's object order to match the table exactly.
    QCOMPARE(objects.size(), std::size(kObjects));
    for (size_t i = 0; i < objects.size(); ++i) {
        const Spec& spec = kObjects[i];
        const QString where = QStringLiteral("#%1 %2").arg(i + 1).arg(QLatin1String(spec.name));
        QVERIFY2(objects[i]->Name == QLatin1String(spec.name), qPrintable(where));
        QVERIFY2(objects[i]->isView(), qPrintable(where));
        const auto& view = static_cast<const TfrxView&>(*objects[i]);
        // At 96 dpi one millimetre is 96/25.4 ≈ 3.7795 px. For example, left 10 mm must be 37.795
        // px within 0.006 px.
        const double u = 96 / 25.4;
        QVERIFY2(std::abs(view.Left - spec.left * u) < 0.006, qPrintable(where));
        QVERIFY2(std::abs(view.Top - spec.top * u) < 0.006, qPrintable(where));
        QVERIFY2(std::abs(view.Width - spec.width * u) < 0.006, qPrintable(where));
        QVERIFY2(std::abs(view.Height - spec.height * u) < 0.006, qPrintable(where));
        switch (spec.kind) {
        case 'S':
            QVERIFY2(view.kind() == TfrxKind::Shape, qPrintable(where));
            break;
        case 'P': {
            QVERIFY2(view.kind() == TfrxKind::Picture, qPrintable(where));
            const auto& picture = static_cast<const TfrxPictureView&>(view);
            QVERIFY(picture.Center);
            QVERIFY(!picture.HightQuality);
            break;
        }
        default: {
            QVERIFY2(view.kind() == TfrxKind::Memo, qPrintable(where));
            const auto& memo = static_cast<const TfrxMemoView&>(view);
            QCOMPARE(memo.text(), QString::fromUtf8(spec.text));
            QCOMPARE(memo.Font.Name, QStringLiteral("Arial"));
            // Font.Height is in pixels at 96 dpi. Multiplying by 72/96 gives points, so a height
            // of 12 px equals the 9 pt of txtNum.
            QVERIFY2(std::abs(memo.Font.Height * 72 / 96 - spec.points) < 0.001, qPrintable(where));
            QVERIFY2(memo.Font.Bold == spec.bold, qPrintable(where));
            QVERIFY2(memo.Font.Color.rgba() == spec.colour, qPrintable(where));
            QVERIFY2(memo.HAlign == spec.hAlign && memo.VAlign == spec.vAlign, qPrintable(where));
            // WordWrap off is what keeps long text on one line in longTextCutOnOneLine.
            // AllowExpressions off is what lets "Festa [x]" print literally in
            // pdfIsOneVectorA4Page.
            QVERIFY2(!memo.ParentFont && !memo.WordWrap && !memo.AllowExpressions, qPrintable(where));
            // An invalid QColor means the memo has no colour of its own.
            QVERIFY2(!memo.Color.isValid(), qPrintable(where));
            break;
        }
        }
    }
    // The shapes' fills and outlines, as drawn.
    auto shape = [&](const char* name) -> const TfrxShapeView& {
        return report->FindObjectAs<TfrxShapeView>(QString::fromLatin1(name));
    };
    QCOMPARE(shape("frxShapeView1").Color, QColor(Qt::white));
    QCOMPARE(shape("frxShapeView1").FrameColor, QColor(Qt::black));
    QCOMPARE(shape("shpHeader").Color, QColor(0xFF, 0xA5, 0x00));
    QCOMPARE(shape("Shape4").FrameColor, QColor(0xFF, 0xA5, 0x00));
    QCOMPARE(shape("Shape2").Color, QColor(0xF5, 0xF5, 0xDC));
    QCOMPARE(shape("shpDataRil").FrameColor, QColor(Qt::white));
    QCOMPARE(shape("Shape8").FrameColor, QColor(0xDC, 0x14, 0x3C));
}

void TestTicketReport::outlinesAndBars()
{
    auto report = loadTicket();
    QVERIFY(report);
    fillCard(*report, solid(100, 100, Qt::red));
    report->reportPage(1).SetOrientation(TfrxOrientation::poPortrait);
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 1);
    const QImage image = render(*report, 0);
    // A 210 × 297 mm page at 96 dpi is 793.7 × 1122.5 px, which rounds to 794 × 1123.
    QCOMPARE(image.size(), QSize(794, 1123));
    const double mm = kPxPerMm;

    // Left edge of the ticket at 10 mm, the shared edge at 146 mm, the stub's right edge at
    // 200 mm; top at 10 mm and bottom at 64 mm; white just outside and just inside.
    for (double y : { 20 * mm, 40 * mm, 62 * mm }) {
        // Each probe is offset half a pixel or more from the nominal edge so it lands on the
        // outline itself. The probe 1.5 px outside the edge must be pure white.
        QVERIFY(isDark(at(image, 10 * mm + 0.5, y)));
        QCOMPARE(at(image, 10 * mm - 1.5, y), QColor(Qt::white));
        // 146 mm is where Shape1 (146..200 mm) starts, right at frxShapeView1's right edge (10 +
        // 136 mm). Only the inner side is probed here.
        QVERIFY(isDark(at(image, 146 * mm - 0.2, y)));
        QVERIFY(isDark(at(image, 200 * mm - 0.5, y)));
        QCOMPARE(at(image, 200 * mm + 1.5, y), QColor(Qt::white));
    }
    for (double x : { 30 * mm, 100 * mm, 170 * mm }) {
        QVERIFY(isDark(at(image, x, 10 * mm + 0.5)));
        QCOMPARE(at(image, x, 10 * mm - 1.5), QColor(Qt::white));
        QVERIFY(isDark(at(image, x, 64 * mm - 0.5)));
        QCOMPARE(at(image, x, 64 * mm + 1.5), QColor(Qt::white));
    }
    // Everything below 64 mm stays blank.
    const QRect below(0, qCeil(64 * mm + 1), image.width(), image.height() - qCeil(64 * mm + 1));
    QVERIFY(boundsOf(image, below, [](const QColor& c) { return c != QColor(Qt::white); }).isNull());

    const QColor orange(0xFF, 0xA5, 0x00), beige(0xF5, 0xF5, 0xDC);
    for (double x : { 30 * mm, 140 * mm, 150 * mm, 195 * mm }) {
        // 12.5 mm and 61.5 mm lie inside the 3 mm orange bars of shpHeader/Shape3 (11..14 mm) and
        // shpFooter/Shape4 (60..63 mm). The chosen x values cover both the ticket and the stub.
        QCOMPARE(at(image, x, 12.5 * mm), orange);
        QCOMPARE(at(image, x, 61.5 * mm), orange);
    }
    QCOMPARE(at(image, 144.5 * mm, 17 * mm), beige); // text panel
    QCOMPARE(at(image, 198.5 * mm, 30 * mm), beige); // stub panel
    QCOMPARE(at(image, 142 * mm, 30 * mm), QColor(Qt::white)); // panel behind event and caption
    QCOMPARE(at(image, 120 * mm, 20.2 * mm), QColor(0xDC, 0x14, 0x3C)); // seat box outline
}

void TestTicketReport::logoFitsAndIsCentred_data()
{
    QTest::addColumn<QSize>("logoSize");
    QTest::addColumn<QRectF>("expectedMm"); // where the logo lies, in mm
    // Wide 400 × 200 scales to 44 × 22 mm, centred vertically at 15 + (44 − 22)/2 = 26 mm. Tall 50
    // × 200 becomes 11 × 44 mm at 11 + (44 − 11)/2 = 27.5 mm across.
    QTest::newRow("square") << QSize(244, 244) << QRectF(11, 15, 44, 44);
    QTest::newRow("wide") << QSize(400, 200) << QRectF(11, 26, 44, 22);
    QTest::newRow("tall") << QSize(50, 200) << QRectF(27.5, 15, 11, 44);
    QTest::newRow("tiny square, enlarged") << QSize(3, 3) << QRectF(11, 15, 44, 44);
}

void TestTicketReport::logoFitsAndIsCentred()
{
    QFETCH(QSize, logoSize);
    QFETCH(QRectF, expectedMm);
    auto report = loadTicket();
    QVERIFY(report);
    fillCard(*report, solid(logoSize.width(), logoSize.height(), Qt::red));
    QVERIFY(report->PrepareReport(true));
    const QImage image = render(*report, 0);
    // The search rectangle runs 30..229 px by 45..244 px. That encloses the logo box (about
    // 41.6..207.9 px by 56.7..223 px) with room for rounding.
    const QRect logo = boundsOf(image, QRect(30, 45, 200, 200), isRed);
    const double mm = kPxPerMm;
    QVERIFY2(std::abs(logo.left() - expectedMm.left() * mm) <= 1.5, qPrintable(QString::number(logo.left())));
    // QRect::right() and bottom() are inclusive, hence the +1 before comparing with the far edge.
    QVERIFY2(std::abs(logo.right() + 1 - expectedMm.right() * mm) <= 1.5,
        qPrintable(QString::number(logo.right())));
    QVERIFY2(std::abs(logo.top() - expectedMm.top() * mm) <= 1.5, qPrintable(QString::number(logo.top())));
    QVERIFY2(std::abs(logo.bottom() + 1 - expectedMm.bottom() * mm) <= 1.5,
        qPrintable(QString::number(logo.bottom())));
    // The rest of the logo box is white.
    if (logoSize.width() != logoSize.height())
        QCOMPARE(at(image, 12 * mm, 16 * mm), QColor(Qt::white));
}

void TestTicketReport::logoScaledWithoutSmoothing()
{
    // A 4 × 4 checkerboard enlarged about 40 times: fast scaling gives hard squares, no greys.
    QImage checker(4, 4, QImage::Format_RGB32);
    // Neighbouring cells alternate because (x + y) % 2 flips with each step in either direction.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? Qt::black : Qt::white);
    auto report = loadTicket();
    QVERIFY(report);
    fillCard(*report, checker);
    QVERIFY(report->PrepareReport(true));
    const QImage image = render(*report, 0);
    // 44..203 px across and 59..218 px down lies a few pixels inside the 44 mm logo box on every
    // side, so the outline and edge pixels stay out of the check.
    const QRect inside(44, 59, 160, 160);
    const QRect greys = boundsOf(
        image, inside, [](const QColor& c) { return c != QColor(Qt::black) && c != QColor(Qt::white); });
    QVERIFY(greys.isNull());
    // Requiring some black shows the checkerboard was actually drawn, so an empty box cannot pass
    // the grey check.
    QVERIFY(!boundsOf(image, inside, [](const QColor& c) { return c == QColor(Qt::black); }).isNull());
}

void TestTicketReport::longTextCutOnOneLine()
{
    auto report = loadTicket();
    QVERIFY(report);
    fillCard(*report, solid(10, 10, Qt::red));
    const QString longName = QStringLiteral("Bartolomeo Ermenegildo Massimiliano Pierfrancesco della Rovere");
    report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtSpettatore")).setText(longName);
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 1);
    const QImage image = render(*report, 0);
    // The spectator box: memo 59 .. 142 mm across, 49.4 .. 53.4 mm down, in a white box with
    // a crimson outline from 58 to 143 mm and 49 to 54 mm.
    const double mm = kPxPerMm;
    // The rectangle starts at pixel 219 + 2 = 221 and row 185 + 2 = 187, and is 321 − 4 = 317 by
    // 18 − 3 = 15 px. Trimming the 85 × 5 mm box keeps its outline out of the ink search.
    const QRect area(qFloor(58 * mm) + 2, qFloor(49 * mm) + 2, qFloor(85 * mm) - 4, qFloor(5 * mm) - 3);
    const QRect ink = boundsOf(image, area, isDark);
    QVERIFY(!ink.isNull());
    QVERIFY2(std::abs(ink.left() - 59 * mm) <= 1.5, qPrintable(QString::number(ink.left())));
    // Text reaching both memo edges (59 and 142 mm) shows the long name is clipped to the memo
    // width.
    QVERIFY2(std::abs(ink.right() + 1 - 142 * mm) <= 1.5, qPrintable(QString::number(ink.right())));
    // 8 pt at 96 dpi is about 10.7 px, so a second line would push the ink height past 12.
    QVERIFY(ink.height() <= 12); // one line of 8 pt
    // The stub's copy, which was left as designed, is untouched by the long text.
    QVERIFY(boundsOf(image, QRect(qCeil(146 * mm) + 2, qFloor(49 * mm), 10, 20), isDark).isNull());
}

void TestTicketReport::pdfIsOneVectorA4Page()
{
    auto report = loadTicket();
    QVERIFY(report);
    QImage logo = solid(300, 150, QColor(0x20, 0x60, 0xA0));
    fillCard(*report, logo);
    report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtEvento")).setText(QStringLiteral("Festa [x]"));
    // PrepareReport would treat the brackets as an expression if AllowExpressions were on.
    QVERIFY(report->PrepareReport(true)); // brackets are no expression on the ticket
    QCOMPARE(report->preparedPageCount(), 1);

    // The temporary directory and the PDF are deleted when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("biglietto.pdf"));
    QString error;
    QVERIFY2(report->writePdf(file, &error), qPrintable(error));

    const QString info = poppler(QStringLiteral("pdfinfo"), { file });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    // 210 × 297 mm is 595.3 × 841.9 pt, so the height may be printed as 841 or 842 depending on
    // rounding.
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))),
        qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Biglietto\n"))), qPrintable(info));

    const QString text = poppler(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    // Counts of 2 come from the ticket and stub copies. "Festa [x]" appears once because only the
    // main txtEvento was changed, and the stub still reads "Concerto di Natale".
    QCOMPARE(text.count(QStringLiteral("Biglietto n. 12")), 2);
    QCOMPARE(text.count(QStringLiteral("Prezzo: € 12,50")), 2);
    QCOMPARE(text.count(QStringLiteral("Festa [x]")), 1);
    QVERIFY(text.contains(QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00")));
    QVERIFY(text.contains(QStringLiteral("POSTO ASSEGNATO")));

    // Every font is embedded.
    const QStringList fonts
        = poppler(QStringLiteral("pdffonts"), { file }).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdffonts prints two header lines first, so more than two lines means at least one font row
    // follows.
    QVERIFY(fonts.size() > 2);
    for (const QString& line : fonts.mid(2))
        QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));

    // The logo is stored once, at its own resolution.
    const QStringList images = poppler(QStringLiteral("pdfimages"), { QStringLiteral("-list"), file })
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3); // two header lines and the logo
    const QStringList columns = images[2].simplified().split(QLatin1Char(' '));
    // In pdfimages -list output, columns 3 and 4 are the image's pixel width and height. value()
    // yields an empty string if a column is missing, so a short line fails the comparison instead
    // of crashing.
    QCOMPARE(columns.value(3), QStringLiteral("300"));
    QCOMPARE(columns.value(4), QStringLiteral("150"));
}

// Creates the application object that the rendering and PDF code need, then runs every private
// slot, using each _data function's rows for its paired test.
QTEST_MAIN(TestTicketReport)
#include "tst_ticketreport.moc"
