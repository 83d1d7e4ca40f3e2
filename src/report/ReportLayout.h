#pragma once

#include "report/ReportModel.h"

#include <QPageLayout>
#include <QRectF>

class QFont;

// A built page: what is drawn where, in units from the sheet's top-left corner, with every
// text evaluated and every split made. It keeps copies, so the template may change after a
// build without touching what was built.
struct PreparedItem {
    enum class Kind { Memo, Picture, Shape };
    Kind kind = Kind::Shape;
    QRectF box;
    QRectF clip; // the part of the box on this page; usually the box itself
    QColor fill; // invalid means none
    QColor frame; // shapes only

    // Memos: the lines this page shows, their font, alignment and the line pitch.
    QStringList lines;
    TfrxFont font;
    TfrxHAlign hAlign = TfrxHAlign::haLeft;
    TfrxVAlign vAlign = TfrxVAlign::vaTop;
    double lineHeight = 0;
    // While a long memo is broken over pages, the lines already placed on earlier pages are
    // skipped rather than copied away, so breaking n lines costs O(n), not O(n^2). Placed items
    // always have it at 0.
    qsizetype skippedLines = 0;

    // Pictures.
    QImage picture;
    bool center = false;
    bool smooth = false;
};

struct PreparedPage {
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    std::vector<PreparedItem> items;

    // The page as printers and PDF writers take it: the paper size, the orientation that its
    // sides give, no margins (positions count from the sheet's corner).
    QPageLayout pageLayout() const;
};

namespace ReportLayout {

// Memo texts are inset this much from the box's edges.
inline constexpr double kInsetX = 2;
inline constexpr double kInsetY = 1;

// A report larger than this is a template fault, not a print job.
inline constexpr int kMaxPages = 10000;
inline constexpr qsizetype kMaxItems = 1000000;

// Lays the report out. Errors (expressions that cannot be evaluated, a report that grows
// past kMaxPages) are appended to errors; what can be built is built.
std::vector<PreparedPage> build(const TfrxReport& report, QStringList& errors);

// The text with its "[...]" expressions replaced; each one that cannot be evaluated stays as
// written and is reported in errors under the memo's name.
QString evaluate(const QString& text, const QString& memoName, QStringList& errors);

// The font at the size it has on a device of dpi dots per inch.
QFont deviceFont(const TfrxFont& font, double dpi);

// The distance between two lines of the font, in units.
double lineHeight(const TfrxFont& font);

} // namespace ReportLayout
