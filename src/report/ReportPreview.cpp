/*
 * Shows built pages in a modal print preview. ReportPreviewPages stacks the pages of a PageSource
 * one above the other at one zoom, with grey gaps between them, and paints only the pages that are
 * exposed. ReportPreview puts that widget in a scroll area under a toolbar with print, zoom,
 * full-screen and close commands and a page counter. Every zoom change goes through
 * ReportPreview::setZoom. It resizes the pages widget, which works out the page tops again, then
 * updates the combo box, the zoom buttons and the label. Printing is handed to a PrintCommand,
 * which is ReportUi::Print when the preview is built from a report.
 */
#include "report/ReportPreview.h"

#include "kit/MessageBox.h"
#include "kit/Palette.h"
#include "report/ReportLayout.h"
#include "report/ReportUi.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 16; // grey space around and between pages, in screen pixels
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

// The zoom choices; the last two are fitted to the window when chosen.
const double kZoomSteps[] = { 0.5, 0.75, 1.0, 1.5, 2.0, 3.0 };
// The fitted choices are negative, so zoomChosen can tell them from zoom factors by their sign.
constexpr int kFitWidth = -1;
constexpr int kFitPage = -2;

} // namespace

ReportPreviewPages::ReportPreviewPages(const PageSource& pages, QWidget* parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("pagine"));
    setZoom(1.0);
}

void ReportPreviewPages::setZoom(double zoom)
{
    // Page tops depend on the zoom, so they are worked out again each time. At zoom 1, an A4 page
    // is 794×1123 pixels. Two pages then have tops 16 and 1155, and the widget is 826 wide and
    // 2294 high.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_tops.clear();
    int width = 0, height = kGap;
    for (int page = 0; page < m_pages.pageCount(); ++page) {
        m_tops.push_back(height);
        width = std::max(width, pageSize(page).width());
        height += pageSize(page).height() + kGap;
    }
    resize(width + 2 * kGap, height);
    update();
}

QSize ReportPreviewPages::pageSize(int page) const
{
    // Each page takes its size from its own layout, so pages of mixed sizes are stacked correctly
    // and the widest one sets the widget's width.
    const QSizeF paper = m_pages.pageLayout(page).fullRect(QPageLayout::Millimeter).size();
    return QSize(qRound(paper.width() * kUnitsPerMm * m_zoom), qRound(paper.height() * kUnitsPerMm * m_zoom));
}

int ReportPreviewPages::pageTop(int page) const
{
    // An index outside the list falls back to the first top.
    return page >= 0 && page < int(m_tops.size()) ? m_tops[page] : kGap;
}

int ReportPreviewPages::pageAt(int y) const
{
    // The last page whose top is at or above y, gap included.
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), y + kGap);
    return std::max(0, int(after - m_tops.begin()) - 1);
}

void ReportPreviewPages::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Look::kGrey);
    painter.setRenderHint(QPainter::Antialiasing);
    // The loop starts a gap above the exposed area and stops at the first page that begins below
    // it. The 4-pixel margin takes in the 3-pixel shadow.
    for (int page = pageAt(exposed.top() - kGap); page < m_pages.pageCount(); ++page) {
        const QRect place(QPoint((width() - pageSize(page).width()) / 2, pageTop(page)), pageSize(page));
        if (place.top() > exposed.bottom() + 4)
            break;
        if (!place.adjusted(-4, -4, 4, 4).intersects(exposed))
            continue;
        painter.fillRect(place.translated(3, 3), Look::kPageShadow);
        painter.fillRect(place, Qt::white);
        // The same painting as the printed sheet, scaled from the screen's density to the
        // zoom and cut to what is exposed; the widget's own pixel ratio keeps it sharp.
        painter.save();
        painter.setClipRect(place & exposed);
        painter.translate(place.topLeft());
        // paintPage scales by the device's dpi over 96 on its own, so this scale cancels that and
        // applies the zoom; in effect, one unit becomes m_zoom pixels.
        painter.scale(m_zoom * 96.0 / logicalDpiX(), m_zoom * 96.0 / logicalDpiY());
        try {
            m_pages.paintPage(page, painter);
        } catch (const std::exception&) {
            // A page that cannot be made stays blank here; printing it reports why.
        }
        painter.restore();
    }
}

// The print command keeps a reference to the report, so the report must outlive the preview.
ReportPreview::ReportPreview(TfrxReport& report, QWidget* parent, const QString& pdfFolder)
    : ReportPreview(
        report, report.Name, report.PreviewOptions,
        [&report, pdfFolder](QWidget* preview) { ReportUi::Print(report, preview, pdfFolder); }, parent)
{
}

ReportPreview::ReportPreview(const PageSource& pages, const QString& name, const TfrxPreviewOptions& options,
    PrintCommand print, QWidget* parent)
    : QDialog(parent)
    , m_pages(pages)
    , m_print(std::move(print))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(
        QStringLiteral(" Anteprima di stampa") + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("barComandi"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const int buttons = options.Buttons;

    actPrint = toolbar->addAction(QStringLiteral("Stampa..."));
    actPrint->setObjectName(QStringLiteral("actPrint"));
    actPrint->setShortcut(QKeySequence::Print);
    actPrint->setVisible(buttons & TfrxPreviewOptions::pbPrint);
    connect(actPrint, &QAction::triggered, this, &ReportPreview::printClick);

    actZoomOut = toolbar->addAction(QStringLiteral("Riduci"));
    actZoomOut->setObjectName(QStringLiteral("actZoomOut"));
    actZoomOut->setShortcut(QKeySequence::ZoomOut);
    // Each step multiplies or divides the zoom by 1.25, so 100% goes to 125% and then 156%, which
    // is not a listed choice.
    connect(actZoomOut, &QAction::triggered, this, [this] { zoomBy(1 / 1.25); });
    cboZoom = new QComboBox(toolbar);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setAccessibleName(QStringLiteral("Zoom"));
    for (double step : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1%").arg(qRound(step * 100)), step);
    cboZoom->addItem(QStringLiteral("Larghezza pagina"), kFitWidth);
    cboZoom->addItem(QStringLiteral("Pagina intera"), kFitPage);
    QAction* zoomBox = toolbar->addWidget(cboZoom);
    connect(cboZoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    actZoomIn = toolbar->addAction(QStringLiteral("Ingrandisci"));
    actZoomIn->setObjectName(QStringLiteral("actZoomIn"));
    actZoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(actZoomIn, &QAction::triggered, this, [this] { zoomBy(1.25); });
    const bool zoom = buttons & TfrxPreviewOptions::pbZoom;
    actZoomOut->setVisible(zoom);
    actZoomIn->setVisible(zoom);
    zoomBox->setVisible(zoom);

    actFullScreen = toolbar->addAction(QStringLiteral("Schermo intero"));
    actFullScreen->setObjectName(QStringLiteral("actFullScreen"));
    actFullScreen->setCheckable(true);
    actFullScreen->setShortcut(Qt::Key_F11);
    actFullScreen->setVisible(buttons & TfrxPreviewOptions::pbFullScreen);
    connect(actFullScreen, &QAction::toggled, this, &ReportPreview::fullScreenToggled);

    actClose = toolbar->addAction(QStringLiteral("Chiudi"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setVisible(buttons & TfrxPreviewOptions::pbClose);
    connect(actClose, &QAction::triggered, this, &QDialog::accept);

    lblPagine = new QLabel(this);
    lblPagine->setObjectName(QStringLiteral("lblPagine"));
    lblPagine->setContentsMargins(12, 0, 12, 0);
    toolbar->addSeparator();
    toolbar->addWidget(lblPagine);

    // The member is reached through this because the constructor's parameter named pages hides it.
    this->pages = new ReportPreviewPages(pages, this);
    scrPagine = new QScrollArea(this);
    scrPagine->setObjectName(QStringLiteral("scrPagine"));
    scrPagine->setBackgroundRole(QPalette::Dark);
    scrPagine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPagine->setWidget(this->pages);
    connect(scrPagine->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(scrPagine);

    // The zoom is set last because setZoom uses the combo box, the zoom actions and the page
    // label, and each of these must exist by then.
    setZoom(options.Zoom);
    resize(1000, 700);
}

void ReportPreview::printClick()
{
    // Printing from the preview prints what is shown; its failure is the preview's own
    // message, and the preview stays open.
    try {
        // Any exception from printing is shown as an error message, and the preview stays open.
        m_print(this);
    } catch (const std::exception& error) {
        Msg::show(this, MsgStyle::Error, QString::fromUtf8(error.what()));
    }
}

void ReportPreview::zoomBy(double factor) { setZoom(pages->zoom() * factor); }

void ReportPreview::zoomChosen(int index)
{
    const double choice = cboZoom->itemData(index).toDouble();
    // A listed zoom is used as it is. With no pages, the fitted choices have nothing to measure,
    // and the max turns their negative value into the smallest zoom.
    if (choice > 0 || m_pages.pageCount() == 0) {
        setZoom(std::max(choice, kMinZoom));
        return;
    }
    const QSizeF first = m_pages.pageLayout(0).fullRect(QPageLayout::Millimeter).size();
    // In a 900×600 viewport, the room is 864×564. For A4, that gives about 1.09 by width and 0.50
    // by height, so fitting the whole page takes 0.50.
    const QSize room = scrPagine->viewport()->size() - QSize(2 * kGap + 4, 2 * kGap + 4);
    const double byWidth = room.width() / (first.width() * kUnitsPerMm);
    const double byHeight = room.height() / (first.height() * kUnitsPerMm);
    setZoom(choice == kFitWidth ? byWidth : std::min(byWidth, byHeight));
}

void ReportPreview::setZoom(double zoom)
{
    pages->setZoom(zoom);
    const QString percent = QStringLiteral("%1%").arg(qRound(pages->zoom() * 100));
    // A zoom that matches a listed percentage selects that entry. Any other zoom, including a
    // fitted one, is passed to setEditText.
    const int listed = cboZoom->findText(percent);
    if (listed >= 0)
        cboZoom->setCurrentIndex(listed);
    else
        cboZoom->setEditText(percent);
    cboZoom->setToolTip(percent);
    // Each button is enabled only while the clamped zoom can still move in its direction.
    actZoomIn->setEnabled(pages->zoom() < kMaxZoom);
    actZoomOut->setEnabled(pages->zoom() > kMinZoom);
    updatePageLabel();
}

void ReportPreview::fullScreenToggled(bool on)
{
    // Leaving full screen returns the window to maximized, not to its earlier size.
    if (on)
        showFullScreen();
    else
        showMaximized();
}

void ReportPreview::updatePageLabel()
{
    const int count = m_pages.pageCount();
    // Pages are counted from 1, and an empty report reads 0 of 0.
    const int current = count == 0 ? 0 : pages->pageAt(scrPagine->verticalScrollBar()->value()) + 1;
    lblPagine->setText(QStringLiteral("Pagina %1 di %2").arg(current).arg(count));
}
