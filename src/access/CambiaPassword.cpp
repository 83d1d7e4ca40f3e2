/*
 * The change-password dialog: three masked fields, each with a yellow highlight, and an OK button
 * that is enabled only while all three hold non-blank text. OK checks the old password against the
 * PasswordStore for the program folder, then checks the confirmation, then the new password's
 * length and characters, and only then stores it. A show requested by the program empties every
 * field and puts the focus on the old password. Chiudi, reject and OK's success all end in
 * close(), so closeEvent and its closed() signal follow every one of them.
 */
#include "access/CambiaPassword.h"

#include "access/AccessLook.h"
#include "access/PasswordStore.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using Look::make;

namespace {

// The stored form holds two digits per character and the cipher counts characters in 8 bits.
constexpr qsizetype kLongestPassword = 255;

// The one message for both an unreadable stored password and a failed store, so neither case tells
// the user more than the other.
QString changeFailure()
{
    return QString::fromUtf8(
        "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
        "Si consiglia di reinstallare il software.");
}

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    // Every control below is placed on pan, the widget setupDialog returns, at a fixed rectangle.
    QWidget* pan
        = Look::setupDialog(this, QStringLiteral(" Cambia password"), QSize(385, 390), QSize(411, 418));

    Look::windowBackground(this, Look::kSteelBlue, Qt::white);

    shpSfondo = make<Look::Backdrop>(pan, "shpSfondo", QRect(8, 8, 369, 334));
    imgLogo = make<QLabel>(pan, "imgLogo", QRect(16, 16, 353, 148));
    lblRigo05 = make<QLabel>(pan, "lblRigo05", QRect(16, 172, 353, 16));
    // Each Backdrop is made before its field and is 4 pixels larger on every side: 12,189,361,30
    // around 16,193,353,22.
    effPasswordOld = make<Look::Backdrop>(pan, "effPasswordOld", QRect(12, 189, 361, 30));
    txtPasswordOld = make<QLineEdit>(pan, "txtPasswordOld", QRect(16, 193, 353, 22));
    lblRigo06 = make<QLabel>(pan, "lblRigo06", QRect(16, 228, 353, 16));
    effPasswordNew = make<Look::Backdrop>(pan, "effPasswordNew", QRect(12, 245, 361, 30));
    txtPasswordNew = make<QLineEdit>(pan, "txtPasswordNew", QRect(16, 249, 353, 22));
    lblRigo07 = make<QLabel>(pan, "lblRigo07", QRect(16, 284, 353, 16));
    effConferma = make<Look::Backdrop>(pan, "effConferma", QRect(12, 301, 361, 30));
    txtConferma = make<QLineEdit>(pan, "txtConferma", QRect(16, 305, 353, 22));
    cmdEsci = make<QPushButton>(pan, "cmdEsci", QRect(8, 350, 146, 32));
    cmdOK = make<QPushButton>(pan, "cmdOK", QRect(232, 350, 146, 32));
    // lblMemory is never shown; the dialog only empties it on show and on close.
    lblMemory = make<QLabel>(pan, "lblMemory", QRect(0, 0, 10, 10));

    shpSfondo->setGradient(Look::kSteelBlue, Qt::white);
    shpSfondo->setBorder(Qt::white);
    imgLogo->setPixmap(AccessLook::padlockHeader(QStringLiteral("Cambia password"),
        { QStringLiteral("Compila i campi sottostanti e premi OK per sostituire la password di accesso.") },
        imgLogo->size()));
    lblRigo05->setText(QStringLiteral("Vecchia password:"));
    lblRigo06->setText(QStringLiteral("Nuova password:"));
    lblRigo07->setText(QStringLiteral("Conferma nuova password:"));
    for (QLabel* l : { lblRigo05, lblRigo06, lblRigo07 })
        l->setFont(Look::verdana(9, true));
    lblRigo05->setBuddy(txtPasswordOld);
    lblRigo06->setBuddy(txtPasswordNew);
    lblRigo07->setBuddy(txtConferma);
    AccessLook::setupPasswordField(txtPasswordOld);
    AccessLook::setupPasswordField(txtPasswordNew);
    AccessLook::setupPasswordField(txtConferma);
    AccessLook::attachHighlight(txtPasswordOld, effPasswordOld);
    AccessLook::attachHighlight(txtPasswordNew, effPasswordNew);
    AccessLook::attachHighlight(txtConferma, effConferma);
    Look::setupButton(cmdEsci, QStringLiteral("Chiudi"), 10);
    Look::setupButton(cmdOK, QStringLiteral("OK"), 10);
    // No button is auto-default, so Enter in a field is left to eventFilter alone.
    for (QPushButton* b : { cmdEsci, cmdOK })
        b->setAutoDefault(false);
    // The fields start empty, so OK starts disabled; updateOK turns it on once all three are
    // filled.
    cmdOK->setEnabled(false);
    lblMemory->hide();
    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    for (QLineEdit* field : { txtPasswordOld, txtPasswordNew, txtConferma }) {
        field->installEventFilter(this);
        // textChanged also catches pasting and the clears made in code, which KeyRelease alone
        // would miss.
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance on restoring the window, and
    // keeps whatever the user has typed; only a show the program asks for empties the dialog.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
    QDialog::showEvent(event);
}

void TfrmCambiaPassword::updateOK()
{
    // Text made only of spaces counts as empty, so "   " in any one field keeps OK disabled.
    cmdOK->setEnabled(!Text::trimmed(txtPasswordOld->text()).isEmpty()
        && !Text::trimmed(txtPasswordNew->text()).isEmpty() && !Text::trimmed(txtConferma->text()).isEmpty());
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        updateOK();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter goes round the three fields and never changes the password.
            if (watched == txtPasswordOld)
                txtPasswordNew->setFocus();
            else if (watched == txtPasswordNew)
                txtConferma->setFocus();
            else if (watched == txtConferma)
                txtPasswordOld->setFocus();
            // Returning true swallows Enter, so neither the field nor the dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCambiaPassword::cmdOKClick()
{
    const PasswordStore store(m_programFolder);
    // A wrong old password empties only the old field; an unreadable store shows the failure
    // message and leaves all three fields as typed.
    switch (store.check(txtPasswordOld->text())) {
    case PasswordStore::Check::Right:
        break;
    case PasswordStore::Check::Wrong:
        Msg::show(this, MsgStyle::Plain, QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case PasswordStore::Check::Unreadable:
        Msg::show(this, MsgStyle::Plain, changeFailure());
        return;
    }

    // Compared before upper-casing, so a confirmation that differs only in case is refused.
    if (Text::trimmed(txtPasswordNew->text()) != Text::trimmed(txtConferma->text())) {
        Msg::show(this, MsgStyle::Plain,
            QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                           "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }

    // A password the stored form cannot hold whole could never be typed again.
    const QString newPassword = PasswordStore::normalForm(txtPasswordNew->text());
    // For example, 256 characters left after normalForm are refused, while 255 are accepted.
    if (newPassword.size() > kLongestPassword) {
        Msg::show(this, MsgStyle::Plain,
            QString::fromUtf8("Attenzione: la nuova password non può superare i 255 caratteri."));
        return;
    }
    // Checked after the length, so a password that is both too long and badly formed gets the
    // length message.
    if (!PasswordStore::storable(newPassword)) {
        Msg::show(this, MsgStyle::Plain,
            QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi."));
        return;
    }

    if (!store.store(newPassword)) {
        Msg::show(this, MsgStyle::Plain, changeFailure());
        return;
    }
    Msg::show(this, MsgStyle::Plain, QStringLiteral("Modifica della password completata con successo."));
    // The success message is shown before the dialog closes, and close() then emits closed()
    // through closeEvent.
    close();
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }

// Escape arrives here; sending it through close() makes it emit closed(), as Chiudi does, instead
// of only hiding the dialog.
void TfrmCambiaPassword::reject() { close(); }

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    // FormClose: back to an emptied access window, so the password now stored must be typed.
    lblMemory->clear();
    emit closed();
    // QWidget's handler is called rather than QDialog's, which would call reject() and so close()
    // once more.
    QWidget::closeEvent(event);
}
