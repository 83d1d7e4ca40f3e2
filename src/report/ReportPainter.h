#pragma once

struct PreparedPage;
class QPainter;

namespace ReportPainter {

// Paints a built page from the sheet's top-left corner. The one place where units become
// device dots: the painter's device says its resolution (a 96-dpi image, a 1200-dpi PDF, a
// printer), and text, shapes and pictures are drawn as such, so PDF and print stay vector.
void paint(const PreparedPage& page, QPainter& painter);

} // namespace ReportPainter
