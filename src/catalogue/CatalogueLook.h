#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QLabel;
class QWidget;
namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The look the two event windows share, and their pictures drawn from their exact texts.
namespace CatalogueLook {

// Sets up an event window: caption, the darker steel-blue gradient, and the panel
// `panContainer` that holds every control.
QWidget* setupWindow(QWidget* window, const QString& caption);

// The steel-blue frame with its white border, and the white backdrops laid on it.
void colourBackdrops(Look::Backdrop* frame, std::initializer_list<Look::Backdrop*> whiteBackdrops);

// The header: the program's icon, the instructions banner and the help command.
void setupHeader(QLabel* icon, QLabel* instructions, Look::PictureButton* help, const QString& title,
    const QStringList& lines);

// The help both event windows give.
void showHelp(QWidget* owner, const QString& programFolder);

// The instructions banner: a title and its lines under it.
QPixmap instructionBanner(const QString& title, const QStringList& lines, const QSize& size);

// A red-orange command bar with its word(s).
QPixmap commandBar(const QString& text, const QSize& size);

} // namespace CatalogueLook
