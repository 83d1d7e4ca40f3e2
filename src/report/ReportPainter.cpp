/*
 * Paints one built page's items in order, from memos, pictures and shapes that already carry their
 * final positions. paint scales the painter so that one unit covers the device's dpi over 96 dots.
 * It then clips each item to its clip rectangle and sends it to the painter for its kind. Every
 * item is drawn between save and restore, so the clip, pen, brush and render hints set for one
 * item never reach the next.
 */
#include "report/ReportPainter.h"

#include "report/ReportLayout.h"

#include <QPaintDevice>
#include <QPainter>

namespace ReportPainter {

namespace {

void paintMemo(const PreparedItem& item, QPainter& painter, double dpi)
{
    // The fill is drawn even when the memo has no lines.
    if (item.fill.isValid())
        painter.fillRect(item.box, item.fill);
    if (item.lines.isEmpty())
        return;
    painter.setFont(ReportLayout::deviceFont(item.font, dpi));
    painter.setPen(item.font.Color);
    const QRectF inner = item.box.adjusted(
        ReportLayout::kInsetX, ReportLayout::kInsetY, -ReportLayout::kInsetX, -ReportLayout::kInsetY);
    // Three lines of pitch 15 make a block of 45. In an inner height of 60, centring starts it 7.5
    // below the inner top, and bottom alignment starts it 45 above the inner bottom. A block
    // taller than the box starts above its top.
    const double block = item.lines.size() * item.lineHeight;
    double y = inner.top();
    if (item.vAlign == TfrxVAlign::vaCenter)
        y += (inner.height() - block) / 2;
    else if (item.vAlign == TfrxVAlign::vaBottom)
        y = inner.bottom() - block;
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    flags |= item.hAlign == TfrxHAlign::haCenter ? Qt::AlignHCenter
        : item.hAlign == TfrxHAlign::haRight     ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    // Lines are cut by the box, not wrapped: the clip set by the caller does the cutting.
    const QRectF visible = item.clip;
    for (const QString& line : item.lines) {
        const QRectF lineBox(inner.left(), y, inner.width(), item.lineHeight);
        // A line is drawn if any part of it lies in the clip. With the clip's top at 100, a line
        // from 90 to 105 is still drawn, and the clip cuts off its upper part.
        if (lineBox.bottom() >= visible.top() && lineBox.top() <= visible.bottom())
            painter.drawText(lineBox, flags, line);
        y += item.lineHeight;
    }
}

void paintPicture(const PreparedItem& item, QPainter& painter)
{
    // The box is painted white before the picture, so any part the scaled picture leaves uncovered
    // shows white.
    painter.fillRect(item.box, Qt::white);
    if (item.picture.isNull() || item.picture.width() <= 0 || item.picture.height() <= 0)
        return;
    // The picture keeps its proportions and fits the box. A 200×100 picture in a 100×100 box gets
    // scale 0.5 and becomes 100×50, either at the box's top-left or moved 25 down when centred.
    const double scale
        = std::min(item.box.width() / item.picture.width(), item.box.height() / item.picture.height());
    QRectF target(item.box.topLeft(), QSizeF(item.picture.width() * scale, item.picture.height() * scale));
    if (item.center)
        target.moveCenter(item.box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, item.smooth);
    painter.drawImage(target, item.picture);
}

void paintShape(const PreparedItem& item, QPainter& painter)
{
    // The one-unit outline lies inside the box, so the shape covers exactly its box.
    const QRectF outline = item.box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (item.frame.isValid()) {
        QPen pen(item.frame, 1.0);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(outline);
}

} // namespace

void paint(const PreparedPage& page, QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // Without a device the scale is 1, so units are drawn as pixels.
    const double dpiX = device ? device->logicalDpiX() : 96;
    const double dpiY = device ? device->logicalDpiY() : 96;
    painter.save();
    painter.scale(dpiX / 96.0, dpiY / 96.0);
    for (const PreparedItem& item : page.items) {
        // An item whose clip is empty has nothing on this page.
        if (item.clip.isEmpty())
            continue;
        painter.save();
        // Intersecting keeps any clip the caller already set, such as the area the preview
        // exposes.
        painter.setClipRect(item.clip, Qt::IntersectClip);
        switch (item.kind) {
        case PreparedItem::Kind::Memo:
            paintMemo(item, painter, dpiY);
            break;
        case PreparedItem::Kind::Picture:
            paintPicture(item, painter);
            break;
        case PreparedItem::Kind::Shape:
            paintShape(item, painter);
            break;
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace ReportPainter
