// The report engine without any template of the program: the object model, the template
// reader facing damaged input, expressions, memo drawing and page breaking.

#include "ReportTestUtil.h"
#include "report/ReportLayout.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTest;

namespace {

// A one-page report on a small custom sheet (100 × 50 mm, no margins) holding the objects
// given as JSON text.
QByteArray smallReport(const char* objects, const char* pageExtra = "")
{
    // Builds the template text by pasting: the data page comes first, then Page1, which is 100 ×
    // 50 mm. At 96 dpi that is 377.95 × 188.98 units, the numbers the tests below reason with.
    // pageExtra is spliced straight after the PaperSize field, so it must start with a comma.
    // objects goes between the brackets of the page's Objects list, so it is a comma-separated
    // list with no brackets of its own; an empty string gives an empty list.
    return QByteArray(R"({"Name": "Prova", "Pages": [{"Name": "Data", "Kind": "TfrxDataPage"},
        {"Name": "Page1", "Kind": "TfrxReportPage", "PaperWidth": 100, "PaperHeight": 50,
         "PaperSize": 256)")
        + pageExtra + R"(, "Objects": [)" + objects + "]}]}";
}

// Returns null when the template is refused and logs the reader's reason, so a failing
// QVERIFY(report) in a test shows why in its output.
std::unique_ptr<TfrxReport> load(const QByteArray& json)
{
    QString error;
    auto report = TfrxReport::fromJson(json, &error);
    if (!report)
        qWarning("template refused: %s", qPrintable(error));
    return report;
}

// Writes the report to a PDF in a temporary directory and reads it back with pdftotext, "-"
// sending the text to standard output. The directory and the file are removed when dir leaves
// scope, after poppler has returned. A failed write gives an empty string, which then fails the
// caller's comparison.
QString pdfText(const TfrxReport& report)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    if (!report.writePdf(file, &error)) {
        qWarning("%s", qPrintable(error));
        return QString();
    }
    return poppler(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
}

} // namespace

// Each private slot is one test, run in declaration order; a slot ending in _data fills the rows
// that the slot of the same name without the suffix fetches with QFETCH.
class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void findObjectIgnoresCaseAndTakesTheFirstMatch();
    void findObjectAsRefusesWrongKindAndMissing();
    void orientation();
    void readerRefusesDamagedTemplates_data();
    void readerRefusesDamagedTemplates();
    void readerSurvivesMutatedTemplates();
    void expressions_data();
    void expressions();
    void memoTooWideIsCutOnOneLine();
    void memoAlignment_data();
    void memoAlignment();
    void pageObjectsRepeatOnEveryPage();
    void splitBandContinuesLineByLine();
    void unsplittableBandMovesToNextPage();
    void lineTallerThanPageStillEnds();
    void runawayReportStops();
    void runawayObjectCountStops();
    void rebuildDiscardsEarlierResult();
};

// "Alfa" lies on the page and "ALFA" inside the band, so finding "alfa" with the page-level
// object's kind and spelling shows that the search ignores case, stops at the first match and
// looks at page objects before band contents. Objects nested in a band are also found, and an
// empty name finds nothing.
void TestReportEngine::findObjectIgnoresCaseAndTakesTheFirstMatch()
{
    auto report = load(smallReport(R"(
        {"Name": "Alfa", "Kind": "TfrxShapeView", "Left": 1, "Top": 1, "Width": 5, "Height": 5},
        {"Name": "Banda", "Kind": "TfrxMasterData", "Height": 20, "Objects": [
            {"Name": "txtInBanda", "Kind": "TfrxMemoView", "Memo": ["x"]},
            {"Name": "ALFA", "Kind": "TfrxMemoView"}]})"));
    QVERIFY(report);
    TfrxComponent* alfa = report->FindObject(QStringLiteral("alfa"));
    QVERIFY(alfa);
    QCOMPARE(alfa->Name, QStringLiteral("Alfa"));
    QCOMPARE(alfa->kind(), TfrxKind::Shape);
    TfrxComponent* inBand = report->FindObject(QStringLiteral("TXTINBANDA"));
    QVERIFY(inBand);
    QCOMPARE(inBand->Name, QStringLiteral("txtInBanda"));
    QCOMPARE(report->FindObject(QStringLiteral("banda"))->kind(), TfrxKind::MasterData);
    QVERIFY(!report->FindObject(QStringLiteral("Beta")));
    QVERIFY(!report->FindObject(QString()));
}

// FindObjectAs throws ReportError both when the name is unknown and when it names an object of
// another kind, rather than returning null. reportPage counts every entry of Pages, so index 1 is
// Page1, while index 0, the data page, and the out-of-range index 2 both throw.
void TestReportEngine::findObjectAsRefusesWrongKindAndMissing()
{
    auto report = load(smallReport(R"({"Name": "txtNum", "Kind": "TfrxMemoView", "Memo": ["1"]})"));
    QVERIFY(report);
    QCOMPARE(report->FindObjectAs<TfrxMemoView>(QStringLiteral("TXTNUM")).text(), QStringLiteral("1"));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->FindObjectAs<TfrxPictureView>(QStringLiteral("txtNum")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->FindObjectAs<TfrxMasterData>(QStringLiteral("txtNum")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtNumero")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->reportPage(0)); // the data page
    QVERIFY_THROWS_EXCEPTION(ReportError, report->reportPage(2));
    QCOMPARE(report->reportPage(1).Name, QStringLiteral("Page1"));
}

// The margins differ on every side, so each move of a margin is visible. The 100 × 50 mm sheet
// counts as portrait, since asking for portrait first changes nothing.
void TestReportEngine::orientation()
{
    auto report
        = load(smallReport("", R"(, "LeftMargin": 1, "TopMargin": 2, "RightMargin": 3, "BottomMargin": 4)"));
    QVERIFY(report);
    TfrxReportPage& page = report->reportPage(1);
    page.SetOrientation(TfrxOrientation::poPortrait);
    QCOMPARE(page.PaperWidth, 100.0);
    QCOMPARE(page.PaperHeight, 50.0);
    QCOMPARE(page.PaperSize, 256);
    QCOMPARE(QList<double>({ page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin }),
        QList<double>({ 1, 2, 3, 4 }));

    // Landscape swaps width and height and turns the margins one step: left takes bottom, top
    // takes left, right takes top, bottom takes right, so (1, 2, 3, 4) becomes (4, 1, 2, 3).
    page.SetOrientation(TfrxOrientation::poLandscape);
    QCOMPARE(page.Orientation(), TfrxOrientation::poLandscape);
    QCOMPARE(page.PaperWidth, 50.0);
    QCOMPARE(page.PaperHeight, 100.0);
    // The margins turn with the paper: the same four values, each on another side.
    QCOMPARE(QList<double>({ page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin }),
        QList<double>({ 4, 1, 2, 3 }));
    // Asking again for the orientation already set must not turn the page a second time.
    page.SetOrientation(TfrxOrientation::poLandscape);
    QCOMPARE(page.PaperWidth, 50.0);
    QCOMPARE(page.LeftMargin, 4.0);

    // Going back to portrait undoes both the swap and the turn of the margins exactly.
    page.SetOrientation(TfrxOrientation::poPortrait);
    QCOMPARE(page.PaperWidth, 100.0);
    QCOMPARE(page.PaperHeight, 50.0);
    QCOMPARE(QList<double>({ page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin }),
        QList<double>({ 1, 2, 3, 4 }));
}

// One row per kind of damage: bytes that are not JSON, a wrong root, a missing or malformed page
// list, a wrong type in a field, values out of range, unknown enumeration names, and a picture
// named by a file path. Each one must be refused at read time, not found later while building.
void TestReportEngine::readerRefusesDamagedTemplates_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty") << QByteArray();
    // The explicit length keeps the embedded NUL byte and the bytes that follow it in the array.
    QTest::newRow("not json") << QByteArray("\xff\xfe\x00garbage", 10);
    QTest::newRow("array root") << QByteArray("[1,2]");
    QTest::newRow("null root") << QByteArray("null");
    QTest::newRow("no pages") << QByteArray(R"({"Name": "x"})");
    QTest::newRow("pages not a list") << QByteArray(R"({"Pages": 3})");
    QTest::newRow("page not an object") << QByteArray(R"({"Pages": ["Data"]})");
    QTest::newRow("no data page first") << QByteArray(R"({"Pages": [{"Kind": "TfrxReportPage"}]})");
    QTest::newRow("unknown page kind")
        << QByteArray(R"({"Pages": [{"Kind": "TfrxDataPage"}, {"Kind": "X"}]})");
    QTest::newRow("name not a string") << QByteArray(R"({"Name": 5, "Pages": [{"Kind": "TfrxDataPage"}]})");
    QTest::newRow("unknown object kind") << smallReport(R"({"Name": "a", "Kind": "TfrxChartView"})");
    QTest::newRow("object not an object") << smallReport(R"(7)");
    QTest::newRow("width as text") << smallReport(R"({"Kind": "TfrxShapeView", "Width": "5"})");
    QTest::newRow("negative height") << smallReport(R"({"Kind": "TfrxShapeView", "Height": -1})");
    QTest::newRow("huge left") << smallReport(R"({"Kind": "TfrxShapeView", "Left": 1e300})");
    QTest::newRow("memo lines not a list") << smallReport(R"({"Kind": "TfrxMemoView", "Memo": "x"})");
    QTest::newRow("memo line not text") << smallReport(R"({"Kind": "TfrxMemoView", "Memo": [1]})");
    QTest::newRow("font not an object") << smallReport(R"({"Kind": "TfrxMemoView", "Font": 3})");
    QTest::newRow("font height zero") << smallReport(R"({"Kind": "TfrxMemoView", "Font": {"Height": 0}})");
    QTest::newRow("unknown colour") << smallReport(R"({"Kind": "TfrxShapeView", "Color": "claPink"})");
    QTest::newRow("bad hex colour") << smallReport(R"({"Kind": "TfrxShapeView", "Color": "#GGFFFFFF"})");
    QTest::newRow("unknown alignment") << smallReport(R"({"Kind": "TfrxMemoView", "HAlign": "haJustify"})");
    QTest::newRow("bool as number") << smallReport(R"({"Kind": "TfrxMemoView", "WordWrap": 1})");
    QTest::newRow("picture from disk")
        << smallReport(R"({"Kind": "TfrxPictureView", "Picture": "/etc/passwd"})");
    QTest::newRow("band objects not a list") << smallReport(R"({"Kind": "TfrxFooter", "Objects": {}})");
    QTest::newRow("row count huge") << smallReport(R"({"Kind": "TfrxMasterData", "RowCount": 1e9})");
    QTest::newRow("margins eat the page") << smallReport("", R"(, "LeftMargin": 60, "RightMargin": 40)");
    QTest::newRow("paper zero") << smallReport("", R"(, "PaperHeight": 0)");
    QTest::newRow("unknown orientation") << smallReport("", R"(, "Orientation": "poSideways")");
}

// A refusal must always come with a reason; a null report with an empty error fails the row.
void TestReportEngine::readerRefusesDamagedTemplates()
{
    QFETCH(QByteArray, json);
    QString error;
    auto report = TfrxReport::fromJson(json, &error);
    QVERIFY(!report);
    QVERIFY(!error.isEmpty());
}

// The fixed seed makes every run apply the same damage, so a crash found here can be repeated.
// Each resource template gets 400 rounds of one to four random edits.
void TestReportEngine::readerSurvivesMutatedTemplates()
{
    // Damaged copies of the real templates: each is either refused with a reason or read,
    // built and painted without a crash.
    QRandomGenerator random(20251208);
    for (const char* name : { ":/reports/Biglietto.json", ":/reports/Riepilogo.json" }) {
        QFile file(QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        int read = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray damaged = original;
            // bounded(4) returns 0 to 3, so each round makes 1 to 4 changes.
            const int changes = 1 + random.bounded(4);
            for (int c = 0; c < changes; ++c) {
                const int at = random.bounded(damaged.size());
                // Three kinds of edit: overwrite one byte, delete 1 to 8 bytes, or insert "9e9".
                // Inside a number the insertion makes a huge value, which tests the range checks
                // rather than the parser.
                switch (random.bounded(3)) {
                case 0:
                    damaged[at] = char(random.bounded(256));
                    break;
                case 1:
                    damaged.remove(at, 1 + random.bounded(8));
                    break;
                default:
                    damaged.insert(at, "9e9");
                    break;
                }
            }
            QString error;
            auto report = TfrxReport::fromJson(damaged, &error);
            // A refused copy only needs a reason; a copy that is read goes on to be built and
            // painted.
            if (!report) {
                QVERIFY(!error.isEmpty());
                continue;
            }
            ++read;
            // The build's result is not checked: it may fail with errors, and the test asks only
            // that building and painting finish without a crash.
            report->PrepareReport(true);
            // A tiny 20 × 20 target and at most three pages keep 800 rounds quick; the painter
            // clips whatever falls outside the image.
            QImage image(20, 20, QImage::Format_RGB32);
            QPainter painter(&image);
            for (int page = 0; page < std::min(report->preparedPageCount(), 3); ++page)
                report->paintPage(page, painter);
        }
        QVERIFY(read > 0); // some damage (a digit inside a text) leaves a usable template
    }
}

// allow sets AllowExpressions, printed is the text pdftotext must find, and buildOk is the
// expected result of PrepareReport, which must match an empty error list.
void TestReportEngine::expressions_data()
{
    QTest::addColumn<bool>("allow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("buildOk");
    // Same day, month, year order as the text printed for [DATE].
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QTest::newRow("date") << true << QStringLiteral("Stampa eseguita in data [DATE]")
                          << QStringLiteral("Stampa eseguita in data ") + today << true;
    QTest::newRow("date twice, blanks inside")
        << true << QStringLiteral("[DATE]-[ DATE ]") << today + QLatin1Char('-') + today << true;
    QTest::newRow("date, expressions off")
        << false << QStringLiteral("[DATE]") << QStringLiteral("[DATE]") << true;
    QTest::newRow("unknown, expressions off")
        << false << QStringLiteral("[Rossi]") << QStringLiteral("[Rossi]") << true;
    // An unknown name in brackets fails the build but is still printed as written, next to the
    // date that did resolve.
    QTest::newRow("unknown, expressions on")
        << true << QStringLiteral("Sig. [Rossi] [DATE]") << QStringLiteral("Sig. [Rossi] ") + today << false;
    // A bracket that is never closed is plain text and is not an error.
    QTest::newRow("unclosed bracket") << true << QStringLiteral("a [b") << QStringLiteral("a [b") << true;
    // Empty brackets are an error, unlike an unclosed bracket.
    QTest::newRow("empty brackets") << true << QStringLiteral("[]") << QStringLiteral("[]") << false;
}

// The memo is 340 units wide and does not wrap, so every expected text fits on a single line and
// pdftotext returns it as one line.
void TestReportEngine::expressions()
{
    QFETCH(bool, allow);
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QFETCH(bool, buildOk);
    auto report = load(smallReport(R"({"Name": "txtA", "Kind": "TfrxMemoView", "Left": 10, "Top": 10,
        "Width": 340, "Height": 20, "WordWrap": false, "Font": {"Name": "Arial", "Height": 12}})"));
    QVERIFY(report);
    auto& memo = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtA"));
    memo.AllowExpressions = allow;
    memo.setText(text);
    // Even a failed build still yields exactly one prepared page, so the PDF text can be checked
    // in every row.
    QCOMPARE(report->PrepareReport(true), buildOk);
    QCOMPARE(report->errors().isEmpty(), buildOk);
    // The first error message names the memo whose text could not be evaluated.
    if (!buildOk)
        QVERIFY(report->errors().first().contains(QStringLiteral("txtA")));
    QCOMPARE(report->preparedPageCount(), 1);
    // What a reader of the PDF finds, not what the memo holds.
    QCOMPARE(pdfText(*report).trimmed(), printed);
    QCOMPARE(memo.text(), text); // the template keeps the text as written
}

// The grey shape fills the whole page, 377.95 × 188.98 units. The memo box is 37.8 units (10 mm)
// in from the left and top, 113.39 (30 mm) wide and 18.9 (5 mm) high. isDark accepts only channels
// below 110, so the grey, at 0xC0 (192), never counts as ink.
void TestReportEngine::memoTooWideIsCutOnOneLine()
{
    // A memo 30 mm wide on a grey shape, with far more text than fits.
    auto report = load(smallReport(R"(
        {"Name": "fondo", "Kind": "TfrxShapeView", "Left": 0, "Top": 0, "Width": 377.95, "Height": 188.98,
         "Color": "#FFC0C0C0", "Frame": {"Color": "#FFC0C0C0"}},
        {"Name": "txtA", "Kind": "TfrxMemoView", "Left": 37.8, "Top": 37.8, "Width": 113.39, "Height": 18.9,
         "WordWrap": false, "AllowExpressions": false, "HAlign": "haCenter", "VAlign": "vaCenter",
         "Font": {"Name": "Arial", "Height": 16, "Style": ["fsBold"], "Color": "claBlack"}})"));
    QVERIFY(report);
    report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtA"))
        .setText(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    QVERIFY(report->PrepareReport(true));
    const QImage image = render(*report, 0);
    // QRect's right edge is left + width − 1, so the box spans pixels 38 to 150 across and 38 to
    // 56 down.
    const QRect box(38, 38, 113, 19); // 37.8 .. 151.2 across, 37.8 .. 56.7 down
    // Searching the whole image, not just the box, is what shows that no ink lands outside the
    // box.
    const QRect ink = boundsOf(image, QRect(0, 0, image.width(), image.height()), isDark);
    QVERIFY(!ink.isNull());
    // Centred text wider than the box reaches both edges and stops there: cut, not wrapped.
    QVERIFY2(ink.left() >= box.left() - 1 && ink.left() <= box.left() + 1,
        qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.right() <= box.right() + 1 && ink.right() >= box.right() - 1,
        qPrintable(QString::number(ink.right())));
    QVERIFY(ink.top() >= box.top() && ink.bottom() <= box.bottom());
    // One line only: the text is no taller than a single line of 16 pixels.
    QVERIFY(ink.height() <= 16);
    // Outside the box the grey backdrop is untouched.
    QCOMPARE(at(image, 20, 47), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(at(image, 200, 47), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(at(image, 90, 70), QColor(0xC0, 0xC0, 0xC0));
}

// Rows use -1 for "centred" and -2 for "against the far edge".
void TestReportEngine::memoAlignment_data()
{
    QTest::addColumn<QString>("hAlign");
    QTest::addColumn<QString>("vAlign");
    QTest::addColumn<QPoint>("expectedCorner"); // ink's top-left, ±2 px, -1 for "centred"
    // Box 37.8..226.8 across, 37.8..113.4 down; text inset 2 across and 1 down.
    QTest::newRow("left top") << "haLeft"
                              << "vaTop" << QPoint(40, 39);
    QTest::newRow("right bottom") << "haRight"
                                  << "vaBottom" << QPoint(-2, -2);
    QTest::newRow("centre middle") << "haCenter"
                                   << "vaCenter" << QPoint(-1, -1);
}

// The box spans 37.8 to 226.78 across (50 mm) and 37.8 to 113.4 down (20 mm). For left top, the
// inset puts ink at 39.8 and 38.8, rounded to 40 and 39. The y tolerance is +5 only, since a
// glyph's ink starts below the top of its line.
void TestReportEngine::memoAlignment()
{
    QFETCH(QString, hAlign);
    QFETCH(QString, vAlign);
    QFETCH(QPoint, expectedCorner);
    // arg fills %1 and %2 with the row's alignment names; the literal JSON braces contain no %, so
    // they pass through unchanged.
    const QByteArray object
        = QStringLiteral(R"({"Name": "txtA", "Kind": "TfrxMemoView", "Left": 37.8, "Top": 37.8,
        "Width": 188.98, "Height": 75.6, "WordWrap": false, "HAlign": "%1", "VAlign": "%2",
        "Font": {"Name": "Arial", "Height": 16}, "Memo": ["IIII"]})")
              .arg(hAlign, vAlign)
              .toUtf8();
    auto report = load(smallReport(object.constData()));
    QVERIFY(report);
    QVERIFY(report->PrepareReport(true));
    const QImage image = render(*report, 0);
    const QRect ink = boundsOf(image, QRect(0, 0, image.width(), image.height()), isDark);
    QVERIFY(!ink.isNull());
    const double boxLeft = 37.8, boxRight = 226.78, boxTop = 37.8, boxBottom = 113.4;
    // Centred: the ink's middle must be within 2 px of 132.29. Far edge: the ink's right must be
    // within 3 px of the inset edge at 224.78.
    if (expectedCorner.x() == -1)
        QVERIFY(std::abs((ink.left() + ink.right()) / 2.0 - (boxLeft + boxRight) / 2) <= 2);
    else if (expectedCorner.x() == -2)
        QVERIFY2(std::abs(ink.right() - (boxRight - 2)) <= 3, qPrintable(QString::number(ink.right())));
    else
        QVERIFY(std::abs(ink.left() - expectedCorner.x()) <= 2);
    // Centred: the ink's middle must be within 3 px of 75.6. Bottom: the ink must end between
    // 105.4 and 112.4, inside the box but close to its edge.
    if (expectedCorner.y() == -1)
        QVERIFY(std::abs((ink.top() + ink.bottom()) / 2.0 - (boxTop + boxBottom) / 2) <= 3);
    else if (expectedCorner.y() == -2)
        QVERIFY(ink.bottom() <= boxBottom - 1 && ink.bottom() >= boxBottom - 8);
    else
        QVERIFY(ink.top() >= expectedCorner.y() && ink.top() <= expectedCorner.y() + 5);
}

// With 5 mm (18.9 unit) margins the printable height is 188.98 − 37.8 = 151.18, so a 400-unit band
// needs ⌈400 / 151.18⌉ = 3 pages. The band holds no objects, so the only item on each page is the
// shape placed on the page itself, shifted by the margins.
void TestReportEngine::pageObjectsRepeatOnEveryPage()
{
    // A page 50 mm high (189 units) with 5 mm margins; a band of 400 units must split.
    auto report = load(smallReport(R"(
        {"Name": "segno", "Kind": "TfrxShapeView", "Left": 0, "Top": 0, "Width": 10, "Height": 10},
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 400, "AllowSplit": true})",
        R"(, "LeftMargin": 5, "TopMargin": 5, "RightMargin": 5, "BottomMargin": 5)"));
    QVERIFY(report);
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 3); // 400 units on pages of 151.18
    for (const PreparedPage& page : report->preparedPages()) {
        QCOMPARE(page.items.size(), size_t(1));
        QCOMPARE(page.items[0].box.topLeft(), QPointF(5 * kPxPerMm, 5 * kPxPerMm));
    }
}

// The template's body memo has no lines; the loop below adds 30. Courier at 10.6667 gives a line
// pitch of about 12, which the test checks lies between 10 and 14.
void TestReportEngine::splitBandContinuesLineByLine()
{
    // Title 40 units, a 30-line memo in a splitting band, footer 20 units, on a page of
    // 188.98 units: the body continues line by line and the footer follows the last line.
    auto report = load(smallReport(R"(
        {"Name": "Titolo", "Kind": "TfrxReportTitle", "Height": 40},
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 400, "AllowSplit": true, "Objects": [
            {"Name": "txtCorpo", "Kind": "TfrxMemoView", "Left": 5, "Top": 0, "Width": 300, "Height": 390,
             "WordWrap": false, "Font": {"Name": "Courier New", "Height": 10.6667}}]},
        {"Name": "Piede", "Kind": "TfrxFooter", "Height": 20, "Objects": [
            {"Name": "txtPiede", "Kind": "TfrxMemoView", "Left": 5, "Top": 0, "Width": 300, "Height": 20,
             "Memo": ["fine"]}]})"));
    QVERIFY(report);
    auto& body = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtCorpo"));
    for (int i = 1; i <= 30; ++i)
        body.Memo << QStringLiteral("riga %1").arg(i);
    QVERIFY(report->PrepareReport(true));
    const auto& pages = report->preparedPages();
    QVERIFY(pages.size() >= 2);
    QStringList printed;
    double pitch = 0;
    for (const PreparedPage& page : pages) {
        for (const PreparedItem& item : page.items) {
            // Skips everything but the body's parts: non-memo items and the footer, recognised by
            // its single line "fine".
            if (item.kind != PreparedItem::Kind::Memo || item.lines == QStringList { QStringLiteral("fine") })
                continue;
            printed += item.lines;
            pitch = item.lineHeight;
            // Every line of a part lies inside the page and inside its part's box.
            QVERIFY(item.box.top() >= 0);
            // The top inset plus the part's lines must end within both its box and the page
            // bottom, 50 mm = 188.98 units; the 0.001 absorbs floating-point rounding.
            QVERIFY(item.box.top() + ReportLayout::kInsetY + item.lines.size() * item.lineHeight
                <= std::min(item.box.bottom(), 50 * kPxPerMm) + 0.001);
        }
    }
    // Joining the parts of every page must give back the memo exactly, so no line is lost,
    // repeated or reordered at a page break.
    QCOMPARE(printed, body.Memo); // each line once, in order
    QVERIFY(pitch > 10 && pitch < 14);
    // The footer is on the last page, below the body's last line.
    const PreparedPage& last = pages.back();
    const auto footer = std::find_if(last.items.begin(), last.items.end(),
        [](const PreparedItem& i) { return i.lines == QStringList { QStringLiteral("fine") }; });
    QVERIFY(footer != last.items.end());
    const auto bodyPart = std::find_if(last.items.begin(), last.items.end(),
        [](const PreparedItem& i) { return i.lines.contains(QStringLiteral("riga 30")); });
    QVERIFY(bodyPart != last.items.end());
    // The footer starts no higher than the end of the last part's lines, so it never overlaps the
    // body.
    QVERIFY(footer->box.top() >= bodyPart->box.top() + bodyPart->lines.size() * pitch);
    QVERIFY(footer->box.bottom() <= 50 * kPxPerMm + 0.001);
}

// The title has no objects, so it prints nothing. Each row carries one shape, and a row that does
// not fit is never cut.
void TestReportEngine::unsplittableBandMovesToNextPage()
{
    auto report = load(smallReport(R"(
        {"Name": "Titolo", "Kind": "TfrxReportTitle", "Height": 150},
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 60, "RowCount": 2, "Objects": [
            {"Name": "s", "Kind": "TfrxShapeView", "Width": 10, "Height": 60}]})"));
    QVERIFY(report);
    // 150 + 60 = 210 > 188.98, so the first row moves to the top of page 2 at 0, and the second
    // follows at 60 because 120 ≤ 188.98.
    QVERIFY(report->PrepareReport(true));
    // 150 + 60 > 188.98: the first row starts page 2, the second row follows it there.
    QCOMPARE(report->preparedPageCount(), 2);
    QCOMPARE(report->preparedPages()[0].items.size(), size_t(0));
    const auto& second = report->preparedPages()[1].items;
    QCOMPARE(second.size(), size_t(2));
    QCOMPARE(second[0].box.top(), 0.0);
    QCOMPARE(second[1].box.top(), 60.0);
}

// Each line, about 350 units high, is taller than the 188.98-unit page, so no page can ever hold a
// whole line. The build must still place one per page and end. At least 3 pages for 3 lines and
// fewer than 20 show that it ends rather than looping; the build result is not checked.
void TestReportEngine::lineTallerThanPageStillEnds()
{
    // Lines 400 units high on a page of 188.98: one line per page, then done.
    auto report = load(smallReport(R"(
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 1310, "AllowSplit": true, "Objects": [
            {"Name": "txtA", "Kind": "TfrxMemoView", "Width": 300, "Height": 1300,
             "Font": {"Height": 350}, "WordWrap": false, "Memo": ["a", "b", "c"]}]})"));
    QVERIFY(report);
    report->PrepareReport(true);
    QVERIFY(report->preparedPageCount() >= 3);
    QVERIFY(report->preparedPageCount() < 20);
}

// 10 000 rows of 100 000 units would need millions of pages. The build must stop at kMaxPages,
// return false and report a single error.
void TestReportEngine::runawayReportStops()
{
    auto report = load(smallReport(R"(
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 100000, "RowCount": 10000, "AllowSplit": true})"));
    QVERIFY(report);
    QVERIFY(!report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), ReportLayout::kMaxPages);
    QCOMPARE(report->errors().size(), 1);
}

// Rows one unit high fit about 188 to a page, so the item limit, not the page limit, is what must
// stop this build.
void TestReportEngine::runawayObjectCountStops()
{
    // 200 objects in a band printed 10 000 times: two million objects would be built.
    QByteArray objects;
    for (int i = 0; i < 200; ++i)
        objects += QByteArray(i ? "," : "") + R"({"Kind": "TfrxShapeView", "Width": 1, "Height": 1})";
    auto report = load(smallReport(
        (R"({"Name": "Dati", "Kind": "TfrxMasterData", "Height": 1, "RowCount": 10000, "Objects": [)"
            + objects + "]}")
            .constData()));
    QVERIFY(report);
    QVERIFY(!report->PrepareReport(true));
    qsizetype items = 0;
    for (const PreparedPage& page : report->preparedPages())
        items += qsizetype(page.items.size());
    // The total may differ from kMaxItems by at most one row's 200 objects, so the limit is
    // checked at least once per row.
    QVERIFY(items <= ReportLayout::kMaxItems + 200);
    QVERIFY(items >= ReportLayout::kMaxItems - 200);
    QCOMPARE(report->errors().size(), 1);
}

// 500 units at 188.98 per page gives ⌈2.65⌉ = 3 pages. After the band shrinks to 100, a rebuild
// must give 1 page, not 4, so the earlier pages are dropped and not appended to.
void TestReportEngine::rebuildDiscardsEarlierResult()
{
    auto report = load(smallReport(R"(
        {"Name": "Dati", "Kind": "TfrxMasterData", "Height": 100, "AllowSplit": true})"));
    QVERIFY(report);
    // The lowercase name relies on the case-insensitive lookup. Band edits made through this
    // reference take effect at the next PrepareReport.
    auto& band = report->FindObjectAs<TfrxMasterData>(QStringLiteral("dati"));
    band.Height = 500;
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 3);
    band.Height = 100;
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 1);
}

// Creates the application object the painting and PDF code use, then runs every slot. The moc
// include that follows is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
