/*
 * Shows every message box of the program through show. When a handler is installed (kept in a
 * function-local static that setHandler replaces), it gets the style and text and no box appears.
 * Otherwise a modal QMessageBox takes its icon, title and buttons from the style, and its result
 * comes back as a MsgAnswer. confirm builds on show; twoPieces and archiveFailure only join texts.
 */
#include "kit/MessageBox.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>

#ifdef CORVALDA_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace Msg {

namespace {

// An empty title is filled with the program's name by Qt's X11 layer; a plain box must show
// an empty title bar, so the box's X11 window gets its empty name after Qt has named it.
void clearNativeTitle(QWidget& window)
{
#ifdef CORVALDA_HAVE_XCB
    // nativeInterface gives null away from X11 (on Wayland, for one), and the box then keeps
    // whatever title Qt gave it.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto box = static_cast<xcb_window_t>(window.winId()); // makes the X11 window now
    const QByteArray names[] = { QByteArrayLiteral("_NET_WM_NAME"), QByteArrayLiteral("UTF8_STRING") };
    xcb_atom_t atoms[2] = { XCB_ATOM_NONE, XCB_ATOM_NONE };
    // Each name is interned with only_if_exists 0, so the server creates a missing atom; a failed
    // reply leaves XCB_ATOM_NONE in its slot.
    for (int i = 0; i < 2; ++i) {
        const auto cookie = xcb_intern_atom(connection, 0, uint16_t(names[i].size()), names[i].constData());
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            atoms[i] = reply->atom;
            free(reply);
        }
    }
    // The UTF-8 name is cleared only when both atoms were found. The older WM_NAME below is
    // cleared in every case, so a window manager reading either one sees an empty title.
    if (atoms[0] != XCB_ATOM_NONE && atoms[1] != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, box, atoms[0], atoms[1], 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, box, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    // No reply is awaited for the property changes, so the flush sends them now instead of with
    // some later request.
    xcb_flush(connection);
#else
    Q_UNUSED(window)
#endif
}

Handler& handler()
{
    static Handler h;
    return h;
}

} // namespace

void setHandler(Handler h) { handler() = std::move(h); }

QString twoPieces(const QString& first, const QString& second)
{
    // twoPieces("A", "B") gives "A\r\n\r\nB"; the second CR LF makes the blank line.
    return first + QStringLiteral("\r\n\r\n") + second;
}

QString archiveFailure()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
        + QStringLiteral("\n\r\n\r")
        + QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                         "del programma.");
}

MsgAnswer show(QWidget* parent, MsgStyle style, const QString& text)
{
    if (handler())
        return handler()(style, text);

    QMessageBox box(parent);
    box.setText(text);
    // Warning, Error and Information keep this Ok and Cancel pair; Plain narrows it to Ok, and
    // Confirmation swaps it for Yes and No.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel;
    switch (style) {
    case MsgStyle::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QString());
        buttons = QMessageBox::Ok;
        break;
    case MsgStyle::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warning"));
        break;
    case MsgStyle::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Error"));
        break;
    case MsgStyle::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case MsgStyle::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirm"));
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    }
    box.setStandardButtons(buttons);
    // Qt's own dialogs speak Italian through the translation loaded at start-up; these boxes
    // keep the button texts they have always had.
    const std::pair<QMessageBox::StandardButton, const char*> buttonTexts[] = { { QMessageBox::Ok, "OK" },
        { QMessageBox::Cancel, "Cancel" }, { QMessageBox::Yes, "&Yes" }, { QMessageBox::No, "&No" } };
    // button() is null for a standard button the box does not hold, so only the buttons of this
    // style are renamed.
    for (const auto& [which, text] : buttonTexts) {
        if (QAbstractButton* button = box.button(which))
            button->setText(QString::fromLatin1(text));
    }
    box.setWindowModality(Qt::ApplicationModal);
    if (style == MsgStyle::Plain)
        clearNativeTitle(box);
    // exec returns the StandardButton pressed; Ok, like any code not listed, falls to the default
    // branch.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        // Closing a box with its close box or Escape is no "No".
        return style == MsgStyle::Confirmation ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
}

bool confirm(QWidget* parent, const QString& text)
{
    // Yes counts as going on, and so does a box closed without an answer, since show returns Yes
    // then.
    return show(parent, MsgStyle::Confirmation, text) != MsgAnswer::No;
}

} // namespace Msg
