#pragma once

// Checks of the summary windows' status strip, the row under the panels' bottom row where the
// window's own widgets (money line, text commands) live.

#include "summaries/SummaryWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

namespace StatusStrip {

// The named widgets that can be seen together with strip: every control of the panels (shown
// or hidden, as their faces come and go) and the window's own widgets now shown; the panels
// and the backdrop are frames, not controls.
inline QList<QWidget*> neighbours(const SummaryWindow& window, const QWidget* strip)
{
    QList<QWidget*> result;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (w == strip || strip->isAncestorOf(w) || name.isEmpty() || name.startsWith(QLatin1String("pan"))
            || name.startsWith(QLatin1String("bkg")) || name.startsWith(QLatin1String("qt_")))
            continue;
        if (w->parentWidget() == &window && !w->isVisible())
            continue;
        result.append(w);
    }
    return result;
}

// The widget lies in the strip, inside the window, and covers no control.
inline bool placedInStrip(const SummaryWindow& window, const QWidget* strip)
{
    const QRect place(strip->mapTo(&window, QPoint(0, 0)), strip->size());
    if (place.top() < 535 || place.bottom() > 557 || place.left() < 22 || place.right() > 840) {
        qWarning("%s lies outside the strip", qPrintable(strip->objectName()));
        return false;
    }
    for (const QWidget* other : neighbours(window, strip)) {
        const QRect otherPlace(other->mapTo(&window, QPoint(0, 0)), other->size());
        if (place.intersects(otherPlace)) {
            qWarning("%s covers %s", qPrintable(strip->objectName()), qPrintable(other->objectName()));
            return false;
        }
    }
    return true;
}

// The label shows text on one line, whole, in its own font.
inline bool fits(const QLabel* label, const QString& text)
{
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const bool ok = !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= room.width()
        && metrics.height() <= room.height();
    if (!ok)
        qWarning("\"%s\" needs %d x %d, the label has %d x %d", qPrintable(text),
            metrics.horizontalAdvance(text), metrics.height(), room.width(), room.height());
    return ok;
}

} // namespace StatusStrip
