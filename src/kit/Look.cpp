/*
 * Shared look-and-feel helpers for the program's windows. It provides painted backdrops, a
 * clickable picture label with its own accessibility interface, window and dialog setup that keeps
 * a fixed-size panel centred, screen centring, artwork loading, text-fitting pictures and a hint
 * line fed by hover events. Several helpers work by creating a QObject child of the window that
 * installs an event filter on it, so their behaviour lasts as long as the window and needs no
 * further calls. Pictures are painted into transparent pixmaps, and art() loads resources under
 * ":/art/", or in PNG builds the prerendered file for the requested size.
 */
#include "kit/Look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#ifndef CORVALDA_ART_PNG
#include <QSvgRenderer>
#endif

namespace Look {

Backdrop::Backdrop(QWidget* parent)
    : QWidget(parent)
{
}

// Clears the gradient's top colour to an invalid QColor, so the next paint is a flat fill.
void Backdrop::setFill(const QColor& fill)
{
    m_fill = fill;
    m_gradientTop = QColor();
    update();
}

// The bottom colour is kept in m_fill; a valid top colour is what selects the gradient when
// painting.
void Backdrop::setGradient(const QColor& top, const QColor& bottom)
{
    m_gradientTop = top;
    m_fill = bottom;
    update();
}

void Backdrop::setBorder(const QColor& border, int width)
{
    m_border = border;
    m_borderWidth = width;
    update();
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_gradientTop.isValid()) {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, m_gradientTop);
        g.setColorAt(1, m_fill);
        p.fillRect(rect(), g);
    } else {
        p.fillRect(rect(), m_fill);
    }
    if (m_border.isValid() && m_borderWidth > 0) {
        QPen pen(m_border, m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // A pen is centred on its path, so the rectangle is inset by half the width to keep the
        // whole stroke inside the widget. For example, width 3 gives an inset of 1.5, and the
        // stroke covers pixels 0 to 3 from each edge.
        const qreal half = m_borderWidth / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

namespace {

// A label would be static text to a screen reader; a picture command is a button it can press.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // A command that shows words (a link) is named by them unless it was given a name.
    QString text(QAccessible::Text t) const override
    {
        // For the Name text only, an empty accessible name falls back to the label's own text.
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<const PictureButton*>(object())->text();
        return own;
    }

    // Adds the press action to those of a plain widget, so assistive tools can trigger the
    // command.
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString& actionName) override
    {
        // Press runs activate(), which emits the same three signals as a mouse click.
        if (actionName == pressAction())
            static_cast<PictureButton*>(widget())->activate();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Returns null for every other class, so Qt goes on to its other factories.
QAccessibleInterface* pictureButtonAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("Look::PictureButton"))
        return new PictureButtonAccessible(static_cast<PictureButton*>(object));
    return nullptr;
}

} // namespace

PictureButton::PictureButton(QWidget* parent)
    : QLabel(parent)
{
    // A function-local static runs the lambda once per process, on the first construction, so the
    // factory is installed a single time however many buttons exist.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureButtonAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

// Emits pressed, released and clicked in that order, the same sequence a complete left click
// produces.
void PictureButton::activate()
{
    emit pressed();
    emit released();
    emit clicked();
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit released();
        // Clicked only if the release lands inside the widget; pressing, dragging out and
        // releasing gives pressed and released without clicked.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // A picture command that has the keyboard focus answers Space and Enter like a button.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returns without passing the key on, so the label's default handling does not also see
        // Space or Enter.
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

namespace {

// The gradient behind a working window, with its centred panel.
class WorkingBackground : public QWidget {
public:
    WorkingBackground(QWidget* window, const QColor& top)
        : QWidget(window)
        , m_top(top)
    {
        setObjectName(QStringLiteral("bkgWindow"));
        // Pushed below its siblings so that the panel and the controls paint over the gradient.
        lower();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, m_top);
        g.setColorAt(1, Qt::white);
        p.fillRect(rect(), g);
    }

private:
    QColor m_top;
};

// Keeps a panel centred in its window and the background filling it.
class CentreKeeper : public QObject {
public:
    // Parented to the window, so the keeper is deleted with it and never outlives the widgets it
    // moves.
    CentreKeeper(QWidget* window, QWidget* panel, QWidget* background)
        : QObject(window)
        , m_window(window)
        , m_panel(panel)
        , m_background(background)
    {
        window->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false so the resize or show still reaches the window after repositioning.
        if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        const QSize s = m_window->size();
        if (m_background)
            m_background->setGeometry(0, 0, s.width(), s.height());
        // Example: a 1280x800 window with a 1000x700 panel places the panel at (140, 50). A window
        // smaller than the panel clamps to 0, so the panel's top-left corner stays visible.
        m_panel->move(std::max(0, (s.width() - m_panel->width()) / 2),
            std::max(0, (s.height() - m_panel->height()) / 2));
    }

    QWidget* m_window;
    QWidget* m_panel;
    QWidget* m_background;
};

} // namespace

QWidget* setupWorkingWindow(
    QWidget* window, const QString& caption, const QSize& panelSize, const QColor& top)
{
    window->setWindowTitle(caption);
    window->resize(kWorkingWindowSize);
    auto* panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    auto* background = new WorkingBackground(window, top);
    // The background is created after the panel and would otherwise cover it, so it is lowered
    // beneath it.
    background->lower();
    new CentreKeeper(window, panel, background);
    return panel;
}

Backdrop* windowBackground(QWidget* window, const QColor& top, const QColor& bottom)
{
    // Takes the window's rect once, at this call; the backdrop does not follow later resizes.
    auto* background = make<Backdrop>(window, "bkgWindow", window->rect());
    background->setGradient(top, bottom);
    background->lower();
    return background;
}

void setupFixedDialog(QDialog* dialog, const QString& caption, const QSize& clientSize)
{
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default
    // system buttons.
    dialog->setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(clientSize);
}

QWidget* setupDialog(QDialog* dialog, const QString& caption, const QSize& panelSize, const QSize& clientSize)
{
    // A default QSize() is invalid, so leaving out the client size makes the window exactly the
    // panel's size.
    setupFixedDialog(dialog, caption, clientSize.isValid() ? clientSize : panelSize);
    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    new CentreKeeper(dialog, panel, nullptr);
    return panel;
}

void showWorkingWindow(QWidget* window) { window->showMaximized(); }

namespace {

// A dialog with an owner is placed over it as it is shown; this comes after and moves it.
class ScreenCentre : public QObject {
public:
    explicit ScreenCentre(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the Show that comes from the program's own show() or exec() call counts;
        // spontaneous ones sent by the window system are ignored.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            const QWidget* owner = m_window->parentWidget() ? m_window->parentWidget()->window() : m_window;
            const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
            if (screen)
                m_window->move(screen->availableGeometry().center() - m_window->rect().center());
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void centreOnScreen(QWidget* window) { new ScreenCentre(window); }

QString focusFieldStyle(const QColor& base)
{
    // Fields get the given background and a sky-blue border, and turn yellow while they have the
    // focus.
    return QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit { background: %1; border: 1px solid %2; }"
                          "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { background: %3; }")
        .arg(base.name(), kSkyBlue.name(), kYellow.name());
}

QPixmap paintPicture(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(size);
    // Starts transparent, so whatever the painter leaves untouched shows what is behind the
    // picture.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return pixmap;
}

// Every picture asked for and its size, told when the category is switched on
// ("corvalda.art.debug=true"): the renderings a build without SVG carries must cover them all.
Q_LOGGING_CATEGORY(artRequests, "corvalda.art", QtInfoMsg)

QPixmap art(const QString& name, const QSize& size)
{
    qCDebug(artRequests, "%s %dx%d", qPrintable(name), size.width(), size.height());
    const QString path = QStringLiteral(":/art/") + name;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (path.endsWith(QStringLiteral(".svg"))) {
#ifdef CORVALDA_ART_PNG
        // No SVG renderer here: the picture was rendered in advance at this size, and at
        // twice it for dense screens (resources/art-sizes.txt).
        const bool dense = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
        const QString rendered = QStringLiteral(":/art/%1_%2x%3%4.png")
                                     .arg(QStringView(name).chopped(4))
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(dense ? QStringLiteral("@2x") : QString());
        if (pixmap.load(rendered)) {
            // Marking the @2x file with ratio 2 makes it display at the requested logical size
            // instead of twice as large.
            pixmap.setDevicePixelRatio(dense ? 2.0 : 1.0);
            return pixmap;
        }
        // With no matching rendering, the transparent pixmap is returned, so the picture appears
        // empty rather than failing.
        qWarning("Artwork %s is not rendered at %dx%d", qPrintable(name), size.width(), size.height());
#else
        QSvgRenderer renderer(path);
        QPainter p(&pixmap);
        // Renders into the whole pixmap, stretching the drawing to the requested size.
        renderer.render(&p);
#endif
    } else {
        // Other formats are scaled to exactly the requested size, without keeping their aspect
        // ratio.
        pixmap = QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
}

QPixmap textBar(const QString& text, const QSize& size, const QColor& from, const QColor& to,
    const QColor& textColour, const QFont& font)
{
    return paintPicture(size, [&](QPainter& p) {
        QLinearGradient g(0, 0, size.width(), 0);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 4, 4);
        p.setPen(textColour);
        // Fitting to 8 pixels less than the width leaves a 4-pixel margin at each side of the
        // rounded bar.
        p.setFont(fitFont(font, text, size.width() - 8));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    });
}

QFont fitFont(const QFont& font, const QString& text, qreal width)
{
    QFont fitted = font;
    // Shrinks in half-point steps until the text fits or the size reaches 5 points, so very long
    // text can still overflow. A font set in pixels reports a point size of -1, so the loop never
    // runs for it.
    while (fitted.pointSizeF() > 5 && QFontMetricsF(fitted).horizontalAdvance(text) > width)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

void applyFormatSettings()
{
    // Italian formats give the decimal comma and day/month/year dates everywhere Qt formats
    // numbers or dates for display; the program's own texts use fixed formats on top.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

QPixmap iconTitle(const QString& iconName, const QString& title, const QSize& size, const QFont& font,
    const QColor& textColour)
{
    return paintPicture(size, [&](QPainter& p) {
        const int side = size.height();
        p.drawPixmap(0, 0, art(iconName, QSize(side, side)));
        p.setPen(textColour);
        // Example: a 587x69 picture gets a 69x69 icon and a 23-pixel gap, leaving a text box at x
        // = 92 that is 495 wide.
        const QRect textBox(side + side / 3, 0, size.width() - side - side / 3, side);
        p.setFont(fitFont(font, title, textBox.width()));
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    });
}

void setupLink(QLabel* link, const QString& text)
{
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    link->setFont(f);
    link->setText(text);
    link->setCursor(Qt::PointingHandCursor);
    setTextColour(link, kLinkDarkBlue);
    // Resizes the label to fit its text, replacing whatever size it was given at creation.
    link->adjustSize();
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Setting WindowText is what linkColour reads back, so both must use the same role.
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QColor linkColour(const QLabel* link) { return link->palette().color(QPalette::WindowText); }

QFont verdana(int pointSize, bool bold)
{
    QFont f(QStringLiteral("Verdana"), pointSize);
    f.setBold(bold);
    return f;
}

void setupButton(QPushButton* button, const QString& text, int pointSize)
{
    button->setText(text);
    button->setFont(verdana(pointSize));
    button->setCursor(Qt::PointingHandCursor);
}

HintLine::HintLine(QLabel* panInfo)
    : QObject(panInfo)
    , m_panInfo(panInfo)
{
}

void HintLine::addHint(QWidget* control, const QString& text)
{
    // Mouse tracking makes moves without a pressed button reach the filter as well.
    control->setMouseTracking(true);
    control->installEventFilter(this);
    m_hints.insert(control, text);
    // An empty text, as used for backdrops, still clears the hint line when the pointer enters,
    // but sets no accessible description.
    if (!text.isEmpty())
        control->setAccessibleDescription(text);
}

void HintLine::addBackdrop(QWidget* backdrop) { addHint(backdrop, QString()); }

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const auto it = m_hints.constFind(watched);
        // Compares with the current text first, so setText runs only when the hint actually
        // changes.
        if (it != m_hints.constEnd() && m_panInfo->text() != *it && !overHintedChild(watched, event))
            m_panInfo->setText(*it);
    }
    return false;
}

bool HintLine::overHintedChild(QObject* watched, QEvent* event) const
{
    // A move over a picture command, which ignores it, reaches the panel behind the command
    // too: the panel must not empty the hint the command has just shown.
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType())
        return false;
    auto* backdrop = static_cast<QWidget*>(watched);
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Walks up from the widget under the pointer to the watched one; any hinted widget on that
    // path keeps its own hint showing.
    for (QWidget* w = backdrop->childAt(pos); w && w != backdrop; w = w->parentWidget()) {
        if (!m_hints.value(w).isEmpty())
            return true;
    }
    return false;
}

} // namespace Look
