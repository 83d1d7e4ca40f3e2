#include "report/ReportLayout.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QPageLayout PreparedPage::pageLayout() const
{
    // Printers know paper by its portrait size; a wider than tall page is that paper turned.
    const QSizeF portrait(std::min(paperWidthMm, paperHeightMm), std::max(paperWidthMm, paperHeightMm));
    const auto orientation = paperWidthMm > paperHeightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), orientation, QMarginsF(0, 0, 0, 0),
        QPageLayout::Millimeter);
}

namespace ReportLayout {

namespace {

// Text is measured on a 96-dpi image, so a layout is the same whatever screen or printer
// the program runs with, and the page breaks can be tested without either.
const QImage& referenceDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(96 / 0.0254));
        i.setDotsPerMeterY(qRound(96 / 0.0254));
        return i;
    }();
    return image;
}

// A run of the layout: the line pitches it has measured and the pages it has made.
class Builder {
public:
    Builder(QStringList& errors)
        : m_errors(errors)
    {
    }

    std::vector<PreparedPage> run(const TfrxReport& report);

private:
    // A band, or what is left of one after a page break, with its objects placed relative
    // to its own top.
    struct Fragment {
        double height = 0;
        std::vector<PreparedItem> items;
    };

    void layOutPage(const TfrxReportPage& page);
    Fragment fragmentOf(const TfrxBand& band);
    PreparedItem itemOf(const TfrxView& view);
    std::pair<Fragment, Fragment> split(const Fragment& fragment, double at, bool freshPage) const;
    static qsizetype linesAbove(const PreparedItem& item, double at, bool freshPage);
    static bool hasLines(const Fragment& fragment);
    static bool continuesLines(const Fragment& rest);
    static double lastLineStart(const Fragment& fragment);
    void place(const Fragment& fragment);
    bool newPage();
    bool tooLarge();
    double pitch(const TfrxFont& font);
    QStringList wrapped(const QStringList& lines, const TfrxFont& font, double width);

    QStringList& m_errors;
    std::vector<PreparedPage> m_pages;
    QHash<QString, double> m_pitches;
    bool m_tooLong = false;
    qsizetype m_itemCount = 0;

    // The report page being laid out.
    const TfrxReportPage* m_page = nullptr;
    std::vector<PreparedItem> m_pageObjects; // objects on the page outside any band
    QPointF m_origin; // the corner inside the margins
    double m_room = 0; // printable height
    double m_y = 0; // where the next band goes, from m_origin
};

std::vector<PreparedPage> Builder::run(const TfrxReport& report)
{
    for (const auto& page : report.Pages) {
        if (page->kind() == TfrxKind::ReportPage && !m_tooLong)
            layOutPage(static_cast<const TfrxReportPage&>(*page));
    }
    return std::move(m_pages);
}

void Builder::layOutPage(const TfrxReportPage& page)
{
    m_page = &page;
    m_origin = QPointF(page.LeftMargin * kUnitsPerMm, page.TopMargin * kUnitsPerMm);
    m_room = page.printableHeight();
    m_pageObjects.clear();

    std::vector<const TfrxBand*> titles, data, footers;
    for (const auto& object : page.Objects) {
        switch (object->kind()) {
        case TfrxKind::ReportTitle:
            titles.push_back(static_cast<const TfrxBand*>(object.get()));
            break;
        case TfrxKind::MasterData:
            data.push_back(static_cast<const TfrxBand*>(object.get()));
            break;
        case TfrxKind::Footer:
            footers.push_back(static_cast<const TfrxBand*>(object.get()));
            break;
        default:
            if (object->isView()) {
                PreparedItem item = itemOf(static_cast<const TfrxView&>(*object));
                item.box.translate(m_origin);
                item.clip.translate(m_origin);
                m_pageObjects.push_back(std::move(item));
            }
            break;
        }
    }

    if (!newPage())
        return;
    double footerHeight = 0;
    for (const TfrxBand* band : footers)
        footerHeight += band->Height;
    // keep: the height of what must follow the band on the same page as its last line.
    auto placeBand = [this](const TfrxBand& band, double keep) {
        const bool canSplit
            = band.kind() == TfrxKind::MasterData && static_cast<const TfrxMasterData&>(band).AllowSplit;
        Fragment fragment = fragmentOf(band);
        while (!m_tooLong) {
            const double room = m_room - m_y;
            const bool fits = fragment.height <= room;
            if (fits && (!canSplit || keep <= 0 || fragment.height + keep <= room))
                break;
            const bool freshPage = m_y <= 0;
            if (fits) {
                // The band fits but what follows it does not: rather than leave that alone on
                // the next page, the band's last line goes with it.
                const double at = lastLineStart(fragment);
                if (at <= 0)
                    break;
                auto [here, rest] = split(fragment, at, freshPage);
                place(here);
                fragment = std::move(rest);
            } else if (canSplit && room > 0) {
                auto [here, rest] = split(fragment, room, freshPage);
                if (keep > 0 && hasLines(fragment) && !continuesLines(rest)) {
                    // Every line of the list fits here, only the band's end does not (its
                    // blank end, or a closing line such as a total): that would start the
                    // next page without the list it closes, so the list's last line goes
                    // with it.
                    const double at = lastLineStart(fragment);
                    if (at > 0)
                        std::tie(here, rest) = split(fragment, at, freshPage);
                }
                place(here);
                fragment = std::move(rest);
            } else if (freshPage) {
                break; // taller than a whole page and not splittable: printed cut at the page's end
            }
            if (!newPage())
                return;
        }
        if (!m_tooLong)
            place(fragment);
    };
    for (const TfrxBand* band : titles)
        placeBand(*band, 0);
    for (const TfrxBand* band : data) {
        const int rows = static_cast<const TfrxMasterData*>(band)->RowCount;
        const bool lastBand = band == data.back();
        for (int row = 0; row < rows && !m_tooLong; ++row)
            placeBand(*band, lastBand && row == rows - 1 ? footerHeight : 0);
    }
    for (const TfrxBand* band : footers)
        placeBand(*band, 0);
}

bool Builder::tooLarge()
{
    if (static_cast<int>(m_pages.size()) < kMaxPages && m_itemCount < kMaxItems)
        return false;
    if (!m_tooLong)
        m_errors << QStringLiteral(
            "Il report è troppo grande (oltre %1 pagine o %2 oggetti): elaborazione interrotta.")
                        .arg(kMaxPages)
                        .arg(kMaxItems);
    m_tooLong = true;
    return true;
}

bool Builder::newPage()
{
    if (tooLarge())
        return false;
    m_itemCount += static_cast<qsizetype>(m_pageObjects.size());
    PreparedPage page;
    page.paperWidthMm = m_page->PaperWidth;
    page.paperHeightMm = m_page->PaperHeight;
    page.items = m_pageObjects;
    m_pages.push_back(std::move(page));
    m_y = 0;
    return true;
}

void Builder::place(const Fragment& fragment)
{
    if (tooLarge())
        return;
    m_itemCount += static_cast<qsizetype>(fragment.items.size());
    const QPointF offset = m_origin + QPointF(0, m_y);
    auto& items = m_pages.back().items;
    for (PreparedItem item : fragment.items) {
        if (item.skippedLines > 0) {
            item.lines = item.lines.mid(item.skippedLines);
            item.skippedLines = 0;
        }
        item.box.translate(offset);
        item.clip.translate(offset);
        items.push_back(std::move(item));
    }
    m_y += fragment.height;
}

Builder::Fragment Builder::fragmentOf(const TfrxBand& band)
{
    Fragment fragment;
    fragment.height = band.Height;
    fragment.items.reserve(band.Objects.size());
    for (const auto& view : band.Objects)
        fragment.items.push_back(itemOf(*view));
    return fragment;
}

PreparedItem Builder::itemOf(const TfrxView& view)
{
    PreparedItem item;
    item.box = QRectF(view.Left, view.Top, view.Width, view.Height);
    item.clip = item.box;
    switch (view.kind()) {
    case TfrxKind::Memo: {
        const auto& memo = static_cast<const TfrxMemoView&>(view);
        item.kind = PreparedItem::Kind::Memo;
        item.fill = memo.Color;
        item.font = memo.Font;
        item.hAlign = memo.HAlign;
        item.vAlign = memo.VAlign;
        item.lineHeight = memo.LineHeight > 0 ? memo.LineHeight : pitch(memo.Font);
        if (memo.AllowExpressions) {
            item.lines.reserve(memo.Memo.size());
            for (const QString& line : memo.Memo)
                item.lines << evaluate(line, memo.Name, m_errors);
        } else {
            item.lines = memo.Memo;
        }
        if (memo.WordWrap)
            item.lines = wrapped(item.lines, memo.Font, memo.Width - 2 * kInsetX);
        break;
    }
    case TfrxKind::Picture: {
        const auto& picture = static_cast<const TfrxPictureView&>(view);
        item.kind = PreparedItem::Kind::Picture;
        item.picture = picture.Picture;
        item.center = picture.Center;
        item.smooth = picture.HightQuality;
        item.fill = Qt::white;
        break;
    }
    default: {
        const auto& shape = static_cast<const TfrxShapeView&>(view);
        item.kind = PreparedItem::Kind::Shape;
        item.fill = shape.Color;
        item.frame = shape.FrameColor;
        break;
    }
    }
    return item;
}

// How many of a memo's lines, from its first not yet placed, end above a height of its band.
qsizetype Builder::linesAbove(const PreparedItem& item, double at, bool freshPage)
{
    const qsizetype total = item.lines.size() - item.skippedLines;
    // The small allowance keeps a line that ends exactly at the height from being lost to
    // rounding.
    qsizetype fit = static_cast<qsizetype>(
        std::clamp(std::floor((at - item.box.top() - kInsetY) / item.lineHeight + 1e-9), 0.0, double(total)));
    // A line taller than a whole page still has to go somewhere.
    if (fit == 0 && freshPage && item.box.top() <= 0)
        fit = std::min<qsizetype>(1, total);
    return fit;
}

bool Builder::hasLines(const Fragment& fragment)
{
    return std::any_of(fragment.items.begin(), fragment.items.end(), [](const PreparedItem& item) {
        return item.kind == PreparedItem::Kind::Memo && item.lines.size() > item.skippedLines;
    });
}

// Whether what a split leaves for the next page goes on with a memo begun on this one.
bool Builder::continuesLines(const Fragment& rest)
{
    return std::any_of(rest.items.begin(), rest.items.end(), [](const PreparedItem& item) {
        return item.kind == PreparedItem::Kind::Memo && item.skippedLines > 0
            && item.lines.size() > item.skippedLines;
    });
}

double Builder::lastLineStart(const Fragment& fragment)
{
    // The memo whose text ends lowest gives up its last line; one of a single line cannot.
    double at = 0;
    double lowest = 0;
    for (const PreparedItem& item : fragment.items) {
        const qsizetype total = item.lines.size() - item.skippedLines;
        if (item.kind != PreparedItem::Kind::Memo || item.lineHeight <= 0 || total < 2)
            continue;
        const double start = item.box.top() + kInsetY + double(total - 1) * item.lineHeight;
        if (start + item.lineHeight > lowest) {
            lowest = start + item.lineHeight;
            at = start;
        }
    }
    return at;
}

// Cuts a fragment at a height: what lies above stays on this page; what lies below, and
// the lines of a memo that do not fit, continue at the top of the next. When a memo's lines
// stop short of the height, the remainder starts at its first line not printed, so no blank
// space of this page is carried over: a long list fills every page and ends with its band.
std::pair<Builder::Fragment, Builder::Fragment> Builder::split(
    const Fragment& fragment, double at, bool freshPage) const
{
    double cut = at;
    for (const PreparedItem& item : fragment.items) {
        if (item.kind != PreparedItem::Kind::Memo || item.lineHeight <= 0 || item.box.top() >= at
            || item.box.bottom() <= at)
            continue;
        const qsizetype fit = linesAbove(item, at, freshPage);
        const double end = item.box.top() + double(fit) * item.lineHeight;
        if (fit < item.lines.size() - item.skippedLines && end < cut)
            cut = std::max(0.0, end);
    }

    Fragment here, rest;
    here.height = at;
    rest.height = fragment.height - cut;
    for (const PreparedItem& item : fragment.items) {
        if (item.box.bottom() <= at) {
            here.items.push_back(item);
            continue;
        }
        if (item.box.top() >= at) {
            PreparedItem moved = item;
            moved.box.translate(0, -cut);
            moved.clip.translate(0, -cut);
            rest.height = std::max(rest.height, moved.box.bottom());
            rest.items.push_back(std::move(moved));
            continue;
        }
        if (item.kind == PreparedItem::Kind::Memo && item.lineHeight > 0) {
            const qsizetype total = item.lines.size() - item.skippedLines;
            // The lines that start above the cut, of those that fit.
            qsizetype fit = linesAbove(item, at, freshPage);
            if (cut < at)
                fit = std::min<qsizetype>(fit,
                    std::max<qsizetype>(
                        0, qsizetype(std::ceil((cut - item.box.top()) / item.lineHeight - 1e-9))));
            if (fit > 0) {
                PreparedItem top = item;
                top.lines = item.lines.mid(item.skippedLines, fit);
                top.skippedLines = 0;
                top.vAlign = TfrxVAlign::vaTop;
                top.box.setBottom(at);
                top.clip = top.box;
                here.items.push_back(std::move(top));
            }
            if (fit < total) {
                PreparedItem bottom = item;
                bottom.skippedLines = item.skippedLines + fit; // shares the list
                bottom.vAlign = TfrxVAlign::vaTop;
                // The first line left keeps its place below the cut; a line forced onto a page
                // it does not fit starts the next one at the top.
                double top = item.box.top() + double(fit) * item.lineHeight - cut;
                if (top < 0 || item.box.top() + kInsetY + double(fit) * item.lineHeight > at)
                    top = 0;
                const double needed = double(total - fit) * item.lineHeight + 2 * kInsetY;
                bottom.box = QRectF(
                    item.box.left(), top, item.box.width(), std::max(item.box.bottom() - cut - top, needed));
                bottom.clip = bottom.box;
                rest.height = std::max(rest.height, bottom.box.bottom());
                rest.items.push_back(std::move(bottom));
            }
            continue;
        }
        // Shapes and pictures are cut: the upper part here, the lower part continues.
        PreparedItem top = item;
        top.clip = item.clip.intersected(
            QRectF(item.box.left(), item.box.top(), item.box.width(), at - item.box.top()));
        here.items.push_back(std::move(top));
        PreparedItem bottom = item;
        bottom.box.translate(0, -cut);
        bottom.clip.translate(0, -cut);
        bottom.clip = bottom.clip.intersected(
            QRectF(bottom.box.left(), at - cut, bottom.box.width(), bottom.box.bottom() - (at - cut)));
        rest.height = std::max(rest.height, bottom.box.bottom());
        rest.items.push_back(std::move(bottom));
    }
    return { std::move(here), std::move(rest) };
}

double Builder::pitch(const TfrxFont& font)
{
    const QString key = font.Name + QLatin1Char('/') + QString::number(font.Height, 'g', 8)
        + (font.Bold ? QStringLiteral("/b") : QString());
    auto found = m_pitches.constFind(key);
    if (found != m_pitches.constEnd())
        return *found;
    const double height = lineHeight(font);
    m_pitches.insert(key, height);
    return height;
}

QStringList Builder::wrapped(const QStringList& lines, const TfrxFont& font, double width)
{
    if (width <= 0)
        return lines;
    const QFont qfont = deviceFont(font, 96);
    QStringList result;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            result << line;
            continue;
        }
        QTextLayout layout(line, qfont, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
            textLine.setLineWidth(width);
            result << line.mid(textLine.textStart(), textLine.textLength());
        }
        layout.endLayout();
    }
    return result;
}

} // namespace

std::vector<PreparedPage> build(const TfrxReport& report, QStringList& errors)
{
    return Builder(errors).run(report);
}

QString evaluate(const QString& text, const QString& memoName, QStringList& errors)
{
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            result += QStringView(text).mid(from);
            return result;
        }
        result += QStringView(text).mid(from, open - from);
        const QStringView expression = QStringView(text).mid(open + 1, close - open - 1).trimmed();
        if (expression.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0) {
            result += QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        } else {
            const QStringView written = QStringView(text).mid(open, close - open + 1);
            errors << QStringLiteral("%1: espressione non valida %2").arg(memoName, written.toString());
            result += written;
        }
        from = close + 1;
    }
}

QFont deviceFont(const TfrxFont& font, double dpi)
{
    QFont qfont(font.Name);
    // The height is in pixels at 96 per inch; a point size keeps fractional heights exact on
    // every device.
    qfont.setPointSizeF(std::max(0.01, font.Height * 72.0 / dpi));
    qfont.setBold(font.Bold);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

double lineHeight(const TfrxFont& font)
{
    return QFontMetricsF(deviceFont(font, 96), &referenceDevice()).lineSpacing();
}

} // namespace ReportLayout
