#include "kit/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace Msg {

namespace {

Handler& handler()
{
    static Handler h;
    return h;
}

} // namespace

void setHandler(Handler h) { handler() = std::move(h); }

QString twoPieces(const QString& first, const QString& second)
{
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
    for (const auto& [which, text] : buttonTexts) {
        if (QAbstractButton* button = box.button(which))
            button->setText(QString::fromLatin1(text));
    }
    box.setWindowModality(Qt::ApplicationModal);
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
    return show(parent, MsgStyle::Confirmation, text) != MsgAnswer::No;
}

} // namespace Msg
