#pragma once

#include <QPageLayout>

class QPainter;

// Pages for a preview or a printer, handed out one at a time: a built report holds all of
// its pages, a long job lays each one out only when it is asked for, so that it never holds
// more than the page at hand.
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    // The page as printers and PDF writers take it: its paper and orientation, no margins.
    virtual QPageLayout pageLayout(int index) const = 0;
    // Paints a page (0-based) from the sheet's top-left corner. Raises a ReportError when the
    // page cannot be made.
    virtual void paintPage(int index, QPainter& painter) const = 0;
};
