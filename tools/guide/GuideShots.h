#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Pictures of the program's real windows for the user guide, keyed by the names the guide's
// source text uses in <img src="shot:NAME">. The windows are driven as a user drives them,
// in a temporary program folder holding a sample event, and grabbed offscreen; so the
// guide always shows the windows of the program it ships with.
namespace GuideShots {

// iconPath: the program's SVG icon, drawn on the title page as "icona".
// Fails (empty result, error set) when a window cannot be reached.
QHash<QString, QImage> take(const QString& iconPath, QString* error);

} // namespace GuideShots
