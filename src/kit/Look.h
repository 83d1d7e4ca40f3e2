#pragma once

#include "kit/Palette.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QDialog;
class QPainter;
class QPushButton;

// The program's look in one place: gradient working windows with a centred panel, fixed
// dialogs, picture commands with the hand cursor, focus colours of the text fields, the hint
// line, and the pictures that carry words (drawn at run time from their exact texts).
namespace Look {

// Design size of the working windows (start window, event windows, editor).
inline constexpr QSize kWorkingWindowSize { 1016, 713 };

// Creates a control of kind T on parent with its objectName and its place: each window states
// its controls as one table of these calls.
template <class T> T* make(QWidget* parent, const char* name, const QRect& place)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    return w;
}

// A rectangle backdrop (shp..., bkg...): fill, optional border, optional vertical gradient.
class Backdrop : public QWidget {
    Q_OBJECT
public:
    explicit Backdrop(QWidget* parent = nullptr);
    void setFill(const QColor& fill);
    void setGradient(const QColor& top, const QColor& bottom);
    void setBorder(const QColor& border, int width = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_gradientTop;
    QColor m_border;
    int m_borderWidth = 0;
};

// A picture that works as a command (img..., btn...): hand cursor, clicked on release inside,
// pressed on mouse-down (for busy notices shown before long work), released on every mouse-up
// (links turn back to their colour even when the mouse leaves them before the release).
// Screen readers see it as a button: its accessible name is the plain Italian name given with
// setAccessibleName, and their press action clicks it.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Works the command as a click does, for the keyboard and the accessibility press action.
    void activate();

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Sets up a working window: caption, design size, gradient from `top` to white, and returns
// the centred panel `panContainer` of panelSize that holds every control.
QWidget* setupWorkingWindow(
    QWidget* window, const QString& caption, const QSize& panelSize, const QColor& top = kSteelBlue);

// The gradient from top to bottom behind the whole of a fixed window (`bkgWindow`), under
// every control; the window has its final size already.
Backdrop* windowBackground(QWidget* window, const QColor& top, const QColor& bottom);

// Sets up a dialog: fixed single border, no title-bar buttons, caption; returns the panel
// `panContainer` of panelSize, centred in a client area of clientSize (by default the same).
QWidget* setupDialog(
    QDialog* dialog, const QString& caption, const QSize& panelSize, const QSize& clientSize = QSize());
// The same fixed dialog without a panel, for windows that place their panel themselves.
void setupFixedDialog(QDialog* dialog, const QString& caption, const QSize& clientSize);

// Shows a working window maximised.
void showWorkingWindow(QWidget* window);

// Every time the window is shown it stands in the middle of the screen, not over the window
// that opened it.
void centreOnScreen(QWidget* window);

// Style of a text field whose own background shows the focus: yellow while focused,
// AliceBlue (or white) otherwise, SkyBlue border.
QString focusFieldStyle(const QColor& base = kAliceBlue);

// A transparent picture of the given size, drawn by paint with smooth edges and text.
QPixmap paintPicture(const QSize& size, const std::function<void(QPainter&)>& paint);

// A picture from resources/art, rendered at size (SVG stays sharp at any size).
QPixmap art(const QString& name, const QSize& size);

// A bar that carries words: gradient from `from` to `to` (left to right), text centred and
// made smaller when it would not fit.
QPixmap textBar(const QString& text, const QSize& size, const QColor& from, const QColor& to,
    const QColor& textColour, const QFont& font);

// The font at its own size, or made smaller half a point at a time until the text fits in the
// width; never smaller than 5 points, where a text too long for any size stops.
QFont fitFont(const QFont& font, const QString& text, qreal width);

// A header picture: an icon from resources/art at the left, square at the full height, and the
// title beside it.
QPixmap iconTitle(const QString& iconName, const QString& title, const QSize& size, const QFont& font,
    const QColor& textColour);

// A link text (lnkWeb): Tahoma 14 underlined, hand cursor, dark blue, sized to its text.
void setupLink(QLabel* link, const QString& text);
QColor linkColour(const QLabel* link);

// The colour of a label's (or a panel's labels') text.
void setTextColour(QWidget* widget, const QColor& colour);

// Wires a link and the pictures that work as the same link to the window's handlers of the
// mouse button going down, coming up, and of the click.
template <class W>
void connectLink(std::initializer_list<PictureButton*> commands, W* window, void (W::*mouseDown)(),
    void (W::*mouseUp)(), void (W::*click)())
{
    for (PictureButton* command : commands) {
        QObject::connect(command, &PictureButton::pressed, window, mouseDown);
        QObject::connect(command, &PictureButton::released, window, mouseUp);
        QObject::connect(command, &PictureButton::clicked, window, click);
    }
}

// The process-wide formats: short date "dd/mm/yyyy" and the decimal comma.
void applyFormatSettings();

// The Verdana font of labels and fields.
QFont verdana(int pointSize, bool bold = false);

// A push button: its text in Verdana of the given size, and the hand cursor.
void setupButton(QPushButton* button, const QString& text, int pointSize);

// The hint line `panInfo`: shows a command's explanation while the mouse is over it and is
// emptied over the backdrops. The explanation is also the command's accessible description.
class HintLine : public QObject {
    Q_OBJECT
public:
    explicit HintLine(QLabel* panInfo);
    void addHint(QWidget* control, const QString& text);
    void addBackdrop(QWidget* backdrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool overHintedChild(QObject* watched, QEvent* event) const;

    QLabel* m_panInfo;
    QHash<QObject*, QString> m_hints;
};

} // namespace Look
