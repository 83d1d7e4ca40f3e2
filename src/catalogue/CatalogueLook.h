#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// Pictures shared by the two event windows, drawn from their exact texts.
namespace CatalogueLook {

// The instructions banner: a title and its lines under it.
QPixmap instructionBanner(const QString& title, const QStringList& lines, const QSize& size);

// A red-orange command bar with its word(s).
QPixmap commandBar(const QString& text, const QSize& size);

} // namespace CatalogueLook
