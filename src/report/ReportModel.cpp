/*
 * Gives the object model its behaviour: kind tests, splitting memo text into lines, turning a
 * page's paper and margins, looking objects up by name, and the lifecycle of the built report.
 * PrepareReport replaces m_prepared with the result of ReportLayout::build and keeps the errors
 * that the build reports. pageLayout, paintPage and writePdf read only those built pages, so they
 * see nothing until PrepareReport has run. writePdf drives one QPainter over every built page and
 * gives each page its own layout before drawing on it.
 */
#include "report/ReportModel.h"

#include "report/ReportLayout.h"
#include "report/ReportPainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <utility>

bool TfrxComponent::isBand() const
{
    return m_kind == TfrxKind::ReportTitle || m_kind == TfrxKind::MasterData || m_kind == TfrxKind::Footer;
}

bool TfrxComponent::isView() const
{
    return m_kind == TfrxKind::Memo || m_kind == TfrxKind::Picture || m_kind == TfrxKind::Shape;
}

void TfrxMemoView::setText(const QString& text)
{
    // Splitting always yields at least one entry, so an empty text becomes one empty line rather
    // than an empty list.
    Memo = text.split(QLatin1Char('\n'));
    // Windows line ends leave a carriage return behind each line.
    for (QString& line : Memo) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
}

void TfrxReportPage::SetOrientation(TfrxOrientation orientation)
{
    // Returning early keeps a repeated call from turning the paper and margins a second time.
    if (orientation == m_orientation)
        return;
    // The paper turns a quarter clockwise to landscape and back: the left margin becomes the
    // top one, and so on round the sheet.
    std::swap(PaperWidth, PaperHeight);
    const double left = LeftMargin, top = TopMargin, right = RightMargin, bottom = BottomMargin;
    // With portrait margins left 10, top 20, right 30 and bottom 40, landscape gives left 40, top
    // 10, right 20, bottom 30, and turning back gives 10, 20, 30, 40 again.
    if (orientation == TfrxOrientation::poLandscape) {
        LeftMargin = bottom;
        TopMargin = left;
        RightMargin = top;
        BottomMargin = right;
    } else {
        LeftMargin = top;
        TopMargin = right;
        RightMargin = bottom;
        BottomMargin = left;
    }
    m_orientation = orientation;
}

TfrxReport::TfrxReport() = default;
TfrxReport::~TfrxReport() = default;

TfrxComponent* TfrxReport::FindObject(const QString& name) const
{
    auto matches = [&name](const TfrxComponent& c) { return c.Name.compare(name, Qt::CaseInsensitive) == 0; };
    // The walk goes page, then that page's objects in template order, with each band's views
    // checked before the next object. The first match in this order wins when names repeat. Only
    // report pages are searched inside; any other page can match only by its own name.
    for (const auto& page : Pages) {
        if (matches(*page))
            return page.get();
        if (page->kind() != TfrxKind::ReportPage)
            continue;
        for (const auto& object : static_cast<const TfrxReportPage&>(*page).Objects) {
            if (matches(*object))
                return object.get();
            if (!object->isBand())
                continue;
            for (const auto& view : static_cast<const TfrxBand&>(*object).Objects) {
                if (matches(*view))
                    return view.get();
            }
        }
    }
    return nullptr;
}

TfrxReportPage& TfrxReport::reportPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(Pages.size()) || Pages[index]->kind() != TfrxKind::ReportPage)
        throw ReportError(QStringLiteral("Pagina %1 non presente nel report.").arg(index));
    return static_cast<TfrxReportPage&>(*Pages[index]);
}

bool TfrxReport::PrepareReport(bool clearLastReport)
{
    // Without a dataset there is nothing to append to: every build starts afresh.
    Q_UNUSED(clearLastReport);
    // build appends to the list it is given, so the old errors must be cleared first; the result
    // is true only when this build reported nothing.
    m_prepared.clear();
    m_errors.clear();
    m_prepared = ReportLayout::build(*this, m_errors);
    return m_errors.isEmpty();
}

const std::vector<PreparedPage>& TfrxReport::preparedPages() const { return m_prepared; }

int TfrxReport::preparedPageCount() const { return static_cast<int>(m_prepared.size()); }

QPageLayout TfrxReport::pageLayout(int index) const
{
    // Unlike paintPage, a bad index raises here, and the message counts pages from 1.
    if (index < 0 || index >= preparedPageCount())
        throw ReportError(QStringLiteral("Pagina %1 non presente nel report.").arg(index + 1));
    return m_prepared[index].pageLayout();
}

void TfrxReport::paintPage(int index, QPainter& painter) const
{
    if (index < 0 || index >= preparedPageCount())
        return;
    ReportPainter::paint(m_prepared[index], painter);
}

bool TfrxReport::writePdf(const QString& fileName, QString* error) const
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_prepared.empty())
        return fail(QStringLiteral("Il report non contiene pagine."));
    QPdfWriter writer(fileName);
    writer.setTitle(Name);
    writer.setCreator(QStringLiteral("Corvalda"));
    // ReportPainter scales by the device's dpi over 96, so at 1200 dpi one unit is 12.5 device
    // dots.
    writer.setResolution(1200);
    // The first layout is set before begin because begin opens the first page; each later page
    // sets its layout before newPage, so mixed paper sizes and orientations come out right.
    writer.setPageLayout(m_prepared.front().pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("Impossibile scrivere il file \"%1\".").arg(fileName));
    for (int i = 0; i < preparedPageCount(); ++i) {
        if (i > 0) {
            writer.setPageLayout(m_prepared[i].pageLayout());
            writer.newPage();
        }
        paintPage(i, painter);
    }
    // Writing problems can surface only when the painter ends, so its result decides the return
    // value as well.
    if (!painter.end())
        return fail(QStringLiteral("Impossibile scrivere il file \"%1\".").arg(fileName));
    return true;
}
