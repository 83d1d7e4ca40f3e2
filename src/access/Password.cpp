/*
 * Gates the program behind the stored password. The constructor lays out the panel, wires the
 * field and the three buttons, and runs every key of the field through the event filter. Each OK
 * builds a fresh PasswordStore on the program folder and acts on its three possible answers. A
 * right password emits accessGranted and "Cambia password" emits changePasswordRequested; both
 * then hide the window, and the caller brings it back through showEmptied. "Esci" and the system
 * close box both end the application.
 */
#include "access/Password.h"

#include "access/AccessLook.h"
#include "access/PasswordStore.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using Look::make;

TfrmPassword::TfrmPassword(const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmPassword"));
    QWidget* pan
        = Look::setupDialog(this, QStringLiteral(" Corvalda - Accesso"), QSize(360, 378), QSize(388, 405));

    Look::windowBackground(this, Look::kSteelBlue, Qt::white);

    shpSfondo = make<Look::Backdrop>(pan, "shpSfondo", QRect(8, 8, 344, 265));
    imgLogo = make<QLabel>(pan, "imgLogo", QRect(16, 16, 328, 160));
    shpTitolo = make<Look::Backdrop>(pan, "shpTitolo", QRect(16, 184, 328, 81));
    lblRigo05 = make<QLabel>(pan, "lblRigo05", QRect(36, 200, 300, 16));
    effPassword = make<Look::Backdrop>(pan, "effPassword", QRect(32, 218, 238, 30));
    txtPassword = make<QLineEdit>(pan, "txtPassword", QRect(36, 222, 230, 22));
    cmdOK = make<QPushButton>(pan, "cmdOK", QRect(280, 216, 49, 33));
    cmdEsci = make<QPushButton>(pan, "cmdEsci", QRect(8, 338, 146, 32));
    btnCambiaPassword = make<QPushButton>(pan, "btnCambiaPassword", QRect(205, 338, 146, 32));
    lblMemory = make<QLabel>(pan, "lblMemory", QRect(0, 0, 10, 10));

    shpSfondo->setGradient(Look::kSteelBlue, Qt::white);
    shpSfondo->setBorder(Qt::white);
    shpTitolo->setGradient(Look::kTitleBandBlue, Qt::white);
    shpTitolo->setBorder(Qt::white);
    imgLogo->setPixmap(AccessLook::padlockHeader(QStringLiteral("Password"),
        { QString::fromUtf8("Proteggi l'accesso a Corvalda con una password personale: "
                            "puoi cambiarla quando vuoi con il pulsante Cambia password."),
            QStringLiteral("Al primo accesso la password è \"mulinovelaport\" (senza le virgolette).") },
        imgLogo->size()));
    lblRigo05->setFont(Look::verdana(9, true));
    lblRigo05->setText(QStringLiteral("Immetti la password e premi OK."));
    AccessLook::setupPasswordField(txtPassword);
    AccessLook::attachHighlight(txtPassword, effPassword);
    Look::setupButton(cmdOK, QStringLiteral("OK"), 10);
    Look::setupButton(cmdEsci, QStringLiteral("Esci"), 10);
    Look::setupButton(btnCambiaPassword, QStringLiteral("Cambia password"), 10);
    // With autoDefault off, no button turns into the dialog's default when it takes focus, so
    // Enter never clicks whichever button last held focus.
    for (QPushButton* b : { cmdOK, cmdEsci, btnCambiaPassword })
        b->setAutoDefault(false);
    // OK starts disabled, since the field starts empty; updateOK enables it once the trimmed text
    // holds something.
    cmdOK->setEnabled(false);
    lblMemory->hide();
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    txtPassword->setAccessibleName(QStringLiteral("Password"));
    // The filter sees the field's key events before the line edit does, which lets Enter be taken
    // over here.
    txtPassword->installEventFilter(this);
    // textChanged also catches pastes and the clear() calls below, which key events alone would
    // miss.
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    txtPassword->setFocus();
    QDialog::showEvent(event);
}

// Text of spaces only, such as "   ", keeps OK disabled. This only guards the button;
// PasswordStore::check refuses an empty normal form on its own.
void TfrmPassword::updateOK() { cmdOK->setEnabled(!Text::trimmed(txtPassword->text()).isEmpty()); }

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) {
            updateOK();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is OK, once there is something to check; it never moves the focus.
                if (!Text::trimmed(txtPassword->text()).isEmpty())
                    cmdOKClick();
                // Return and Enter are swallowed even when the field is empty, so neither reaches
                // the line edit or QDialog's own Enter handling.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPassword::cmdOKClick()
{
    // The store is built per click, so a password just replaced by the change-password window is
    // the one compared.
    const PasswordStore store(m_programFolder);
    switch (store.check(txtPassword->text())) {
    case PasswordStore::Check::Right:
        lblMemory->clear();
        emit accessGranted();
        hide();
        return;
    case PasswordStore::Check::Wrong:
        Msg::show(this, MsgStyle::Plain, QStringLiteral("Attenzione: password errata."));
        // Clearing fires textChanged, which disables OK again until something new is typed.
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    case PasswordStore::Check::Unreadable:
        Msg::show(this, MsgStyle::Plain,
            QString::fromUtf8(
                "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                "Si consiglia di reinstallare il software."));
        // Unlike a wrong password, an unreadable file leaves the typed text in the field.
        return;
    }
}

void TfrmPassword::cmdEsciClick()
{
    hide();
    QCoreApplication::quit();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit changePasswordRequested();
    hide();
}

// QDialog routes Escape to reject(), which would hide the dialog; the empty body makes Escape do
// nothing.
void TfrmPassword::reject() { }

void TfrmPassword::showEmptied()
{
    // Clearing before show() also disables OK through textChanged, so the window never reappears
    // with an enabled OK and an empty field.
    txtPassword->clear();
    lblMemory->clear();
    show();
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // Closing the main window by the system's means ends the program, like "Esci".
    QWidget::closeEvent(event);
    // QWidget::closeEvent accepts the event, so the window closes first and quit() then ends the
    // event loop.
    QCoreApplication::quit();
}
