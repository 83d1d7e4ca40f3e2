#pragma once

#include "report/ReportLayout.h"
#include "support/PdfTools.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <cmath>

// Helpers the report tests share: rendering a built page as a person would see it on a
// 96-dpi screen, and reading a PDF back with the poppler tools.
namespace ReportTest {

inline constexpr double kPxPerMm = 96.0 / 25.4;

inline QImage render(const TfrxReport& report, int page, double dpi = 96)
{
    const auto& prepared = report.preparedPages().at(page);
    QImage image(qCeil(prepared.paperWidthMm / 25.4 * dpi), qCeil(prepared.paperHeightMm / 25.4 * dpi),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(page, painter);
    return image;
}

inline QColor at(const QImage& image, double x, double y)
{
    return image.pixelColor(int(std::floor(x)), int(std::floor(y)));
}

inline bool isDark(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

// Runs a poppler tool on a file and returns its standard output; fails the test when the
// tool is missing or fails.
inline QString poppler(const QString& tool, const QStringList& arguments)
{
    return PdfTools::text(tool, arguments);
}

// The bounding box of the pixels that match, inside area.
template <class Match> QRect boundsOf(const QImage& image, const QRect& area, Match match)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (match(image.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (left == INT_MAX)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace ReportTest
