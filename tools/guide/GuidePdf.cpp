/*
 * Turns an HTML guide source and a table of named screenshots into an A4 PDF. write strips
 * comments, splits the body into a title page (everything before the first <h1>) and the chapters,
 * numbers the chapter headings and gives every picture its size on paper. It then lays out title
 * page, a contents table and chapters in one QTextDocument that takes images only from the shots
 * table, repeating the layout until the contents' page numbers match where the headings land.
 * Finally it paints the layout one page-high band at a time, adding a footer to every page but the
 * first.
 */
#include "GuidePdf.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <cmath>

namespace {

// The document is laid out and painted in units of 1/96 inch, the resolution given to the
// PDF writer: font sizes, margins and picture widths then mean what they say on paper.
constexpr int kDpi = 96;
// About 3.78 pixels per millimetre, so the 22 mm side margins come to about 83.1 px each.
constexpr double kPxPerMm = kDpi / 25.4;
constexpr double kMarginLeft = 22 * kPxPerMm;
constexpr double kMarginRight = 22 * kPxPerMm;
constexpr double kMarginTop = 20 * kPxPerMm;
constexpr double kMarginBottom = 24 * kPxPerMm;
const QString kFooterTitle = QStringLiteral("Corvalda - Guida all'utilizzo del software");

// Applied as the document's default style sheet; the page-break-before on h1 and p.indice starts
// the contents and each chapter on a page of its own.
const QString kStyle = QStringLiteral(R"(
body { font-family: 'DejaVu Sans'; font-size: 10pt; color: #1A1A1A; }
h1 { font-size: 19pt; color: #1F4E79; page-break-before: always; margin-top: 0px; margin-bottom: 14px; }
h2 { font-size: 13pt; color: #1F4E79; margin-top: 16px; margin-bottom: 6px; }
p { margin-top: 0px; margin-bottom: 7px; }
li { margin-bottom: 3px; }
pre { font-family: 'Liberation Mono'; font-size: 9.5pt; background-color: #EEF3F8; margin-left: 12px; }
p.titolo, p.sottotitolo, p.copertina, p.logo, p.immagine, p.didascalia { text-align: center; }
p.titolo { font-size: 44pt; font-weight: bold; color: #B22222; margin-top: 170px; margin-bottom: 6px; }
p.sottotitolo { font-size: 20pt; color: #1F4E79; margin-bottom: 28px; }
p.copertina { font-size: 12pt; color: #404040; margin-bottom: 40px; }
p.indice { font-size: 19pt; color: #1F4E79; page-break-before: always; margin-bottom: 14px; }
p.immagine { margin-top: 6px; margin-bottom: 3px; }
p.didascalia { font-size: 8.5pt; font-style: italic; color: #555555; margin-bottom: 12px; }
td.toc1 { font-weight: bold; padding-top: 6px; }
td.toc2 { color: #333333; }
)");

// One entry per <h1>/<h2> in source order; entry i pairs with entry i of the page list that
// headingPages returns.
struct Heading {
    int level;
    QString number;
    QString html; // the heading's text as written, tags removed
};

// Drops everything between angle brackets and collapses whitespace, e.g. "<b>Avvio</b>  rapido"
// becomes "Avvio rapido"; entities stay as written.
QString stripTags(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

// Numbers the <h1> and <h2> headings ("3." and "3.1") and lists them for the contents.
QString numberHeadings(const QString& html, QList<Heading>& headings)
{
    // Only bare <h1>/<h2> tags match; the back-reference makes the closing tag the same level, and
    // the lazy match may span lines.
    static const QRegularExpression heading(
        QStringLiteral("<h([12])>(.*?)</h\\1>"), QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    int chapter = 0;
    int section = 0;
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const int level = m.captured(1).toInt();
        QString number;
        // A chapter resets the section count: h1, h2, h2, h1, h2 give "1.", "1.1", "1.2", "2.",
        // "2.1"; an h2 before any h1 gets "0.1".
        if (level == 1) {
            ++chapter;
            section = 0;
            number = QStringLiteral("%1.").arg(chapter);
        } else {
            number = QStringLiteral("%1.%2").arg(chapter).arg(++section);
        }
        headings.append({ level, number, stripTags(m.captured(2)) });
        // Text between headings is copied unchanged; each heading keeps its inner markup, with the
        // number put in front.
        out += html.mid(last, m.capturedStart() - last);
        out += QStringLiteral("<h%1>%2 %3</h%1>").arg(level).arg(number, m.captured(2));
        last = m.capturedEnd();
    }
    out += html.mid(last);
    return out;
}

// Gives every picture its size on paper: its own pixel size, or the width the source asks
// for, never wider than the text.
bool sizePictures(QString& html, const QHash<QString, QImage>& shots, double textWidth, QString* error)
{
    // Only tags of the form src="shot:name", with an optional width, are rewritten; any other
    // <img> passes through untouched.
    static const QRegularExpression img(
        QStringLiteral("<img src=\"shot:([\\w-]+)\"(?:\\s+width=\"(\\d+)\")?\\s*/?>"));
    QStringList missing;
    QString out;
    qsizetype last = 0;
    auto it = img.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        const QImage picture = shots.value(name);
        // A picture with no shot is left out of the output, but that output is kept only when
        // every picture was found.
        out += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (picture.isNull()) {
            missing.append(name);
            continue;
        }
        // Example: a 1200x800 shot with no width on a text width of about 627.4 px becomes
        // 627x418; with width="400" it becomes 400x266.
        double width = m.captured(2).isEmpty() ? picture.width() : m.captured(2).toDouble();
        width = std::min(width, textWidth);
        const double height = width * picture.height() / picture.width();
        out += QStringLiteral("<img src=\"shot:%1\" width=\"%2\" height=\"%3\">")
                   .arg(name)
                   .arg(std::floor(width))
                   .arg(std::floor(height));
    }
    out += html.mid(last);
    // Every missing name is reported at once, and html stays as it was.
    if (!missing.isEmpty()) {
        *error = QStringLiteral("No picture for: ") + missing.join(QStringLiteral(", "));
        return false;
    }
    html = out;
    return true;
}

QString contents(const QList<Heading>& headings, const QList<int>& pages)
{
    QString toc = QStringLiteral(
        "<p class=\"indice\">Indice</p><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const Heading& h = headings[i];
        // Before the first layout pages is empty, so every entry shows 0.
        const QString page = i < pages.size() ? QString::number(pages[i]) : QStringLiteral("0");
        const QString indent
            = h.level == 2 ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") : QString();
        toc += QStringLiteral(
            "<tr><td class=\"toc%1\">%2%3 %4</td><td class=\"toc%1\" align=\"right\">%5</td></tr>")
                   .arg(h.level)
                   .arg(indent, h.number, h.html, page);
    }
    return toc + QStringLiteral("</table>");
}

// Pictures come from the shots, never from files or the network.
class GuideDocument : public QTextDocument {
public:
    explicit GuideDocument(const QHash<QString, QImage>& shots)
        : m_shots(shots)
    {
    }

protected:
    // "shot:main-window" is looked up as "main-window"; an unknown name gives a null image, and
    // any other scheme or resource type gives nothing.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource && name.scheme() == QStringLiteral("shot"))
            return m_shots.value(name.path());
        return {};
    }

private:
    // Refers to the caller's table, which must outlive the document.
    const QHash<QString, QImage>& m_shots;
};

// The 1-based page of every heading block, in document order.
QList<int> headingPages(QTextDocument& doc, double pageHeight)
{
    QList<int> pages;
    // Relies on the heading level the HTML import gives h1/h2 blocks; an h2 on the title page
    // would be counted here but not in headings, and write then fails its count check.
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        // With a page about 1122.5 px high, a heading whose top is at 1200 gives int(1201 /
        // 1122.5) + 1 = page 2.
        if (level == 1 || level == 2)
            pages.append(int((layout->blockBoundingRect(b).top() + 1) / pageHeight) + 1);
    }
    return pages;
}

// The footer strip starts 7 mm into the bottom margin and spans the text width, with a rule on its
// top edge, the title on the left and "Pagina n di m" on the right.
void paintFooter(QPainter& painter, const QRectF& page, int number, int count)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double y = page.height() - kMarginBottom + 14 * kPxPerMm / 2;
    const QRectF line(kMarginLeft, y, page.width() - kMarginLeft - kMarginRight, 20);
    painter.setPen(QPen(QColor(0xB0, 0xC4, 0xDE), 0.75));
    painter.drawLine(line.topLeft(), line.topRight());
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, kFooterTitle);
    painter.drawText(
        line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pagina %1 di %2").arg(number).arg(count));
}

} // namespace

// error is written on every failure path, so it must not be null.
bool GuidePdf::write(
    const QString& sourceText, const QHash<QString, QImage>& shots, const QString& pdfPath, QString* error)
{
    QPdfWriter writer(pdfPath);
    writer.setResolution(kDpi);
    // The sheet has no margins of its own; the margins are those of the document's root frame.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QStringLiteral("Corvalda - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Corvalda"));
    // A4 at 96 dpi is about 793.7 x 1122.5 px.
    const QRectF page = writer.pageLayout().fullRectPixels(kDpi);
    const double textWidth = page.width() - kMarginLeft - kMarginRight;

    // Comments are the writers' notes, never part of the guide.
    static const QRegularExpression comment(
        QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    // Comments go first, so that a <body> or <h1> inside one is not found below.
    const QString source = QString(sourceText).remove(comment);
    const qsizetype bodyStart = source.indexOf(QStringLiteral("<body>"));
    const qsizetype firstChapter = source.indexOf(QStringLiteral("<h1>"));
    const qsizetype bodyEnd = source.lastIndexOf(QStringLiteral("</body>"));
    if (bodyStart < 0 || firstChapter < bodyStart || bodyEnd < firstChapter) {
        *error = QStringLiteral("The guide needs a <body> with a title page before its first <h1>");
        return false;
    }
    // Skips the six characters of "<body>".
    QString titlePage = source.mid(bodyStart + 6, firstChapter - bodyStart - 6);
    QList<Heading> headings;
    QString chapters = numberHeadings(source.mid(firstChapter, bodyEnd - firstChapter), headings);
    if (!sizePictures(titlePage, shots, textWidth, error) || !sizePictures(chapters, shots, textWidth, error))
        return false;

    GuideDocument doc(shots);
    // Text is measured at the writer's resolution, so the layout matches what is painted.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultStyleSheet(kStyle);
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The layout's pages are exactly the sheets, which the page numbering and painting both depend
    // on.
    doc.setPageSize(page.size());

    // The contents' own length never depends on its page numbers (one page break before it,
    // one after), so a second layout with the numbers found by the first is final; a third
    // confirms it.
    QList<int> pages;
    // Stops as soon as a layout finds the same page numbers it was built with.
    for (int pass = 0; pass < 3; ++pass) {
        doc.setHtml(QStringLiteral("<html><body>") + titlePage + contents(headings, pages) + chapters
            + QStringLiteral("</body></html>"));
        // The margins are set on the root frame after every setHtml, before the pages are
        // measured.
        QTextFrameFormat frame = doc.rootFrame()->frameFormat();
        frame.setLeftMargin(kMarginLeft);
        frame.setRightMargin(kMarginRight);
        frame.setTopMargin(kMarginTop);
        frame.setBottomMargin(kMarginBottom);
        doc.rootFrame()->setFrameFormat(frame);
        const QList<int> found = headingPages(doc, page.height());
        // A mismatch means the layout shows a heading block that numberHeadings did not count, or
        // the reverse.
        if (found.size() != headings.size()) {
            *error = QStringLiteral("Headings found in the layout: %1, in the source: %2")
                         .arg(found.size())
                         .arg(headings.size());
            return false;
        }
        if (found == pages)
            break;
        pages = found;
    }

    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("Unable to write ") + pdfPath;
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page count comes from the last layout built.
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        // Page i is the band from i x page height to (i + 1) x page height of one tall layout; the
        // translation moves it to the top of the sheet, and the clip keeps the neighbouring pages
        // out.
        const QRectF clip(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        // Text that has no colour of its own in the style sheet is drawn in this colour.
        context.palette.setColor(QPalette::Text, QColor(0x1A, 0x1A, 0x1A));
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        // The title page carries no number.
        if (i > 0)
            paintFooter(painter, page, i + 1, count);
    }
    // The PDF is complete only once end succeeds.
    if (!painter.end()) {
        *error = QStringLiteral("Unable to finish ") + pdfPath;
        return false;
    }
    return true;
}
