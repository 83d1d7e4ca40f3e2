#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace Look {
class Backdrop;
} // namespace Look

// The face the ticket print windows share: a steel-blue gradient behind the whole window, a
// white card on the panel with the window's picture at its top, the crimson notice shown while
// the tickets are prepared, and the commands under the card. Each window places them itself.
namespace PrintFace {

struct Card {
    Look::Backdrop* bkgSfondo = nullptr;
    Look::Backdrop* shpSfondo = nullptr;
    QLabel* picture = nullptr;
};

// bkgSfondo fills the client area behind everything; shpSfondo is the white card at cardPlace
// on the panel; the picture (pictureFile in resources/art) lies on the card at picturePlace.
Card makeCard(QDialog* window, QWidget* panel, const QSize& clientArea, const QRect& cardPlace,
    const char* pictureName, const QRect& picturePlace, const QString& pictureFile);

// lblAttendere, hidden until the work starts.
QLabel* makeNotice(QWidget* panel, const QRect& place);

// Verdana 8 and the hand cursor; Enter never clicks a command by surprise, a focused one
// answers it itself.
void setUpCommands(std::initializer_list<QPushButton*> commands);

} // namespace PrintFace
