#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Look {
class Backdrop;
}

// The access window, the program's main window: nothing else can be reached until the right
// password has been typed here.
class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    // programFolder: with its trailing separator.
    explicit TfrmPassword(const QString& programFolder, QWidget* parent = nullptr);

    Look::Backdrop* shpSfondo;
    QLabel* imgLogo;
    Look::Backdrop* shpTitolo;
    QLabel* lblRigo05;
    Look::Backdrop* effPassword;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QLabel* lblMemory;

    // Escape does not close the main window; only "Esci" ends the program.
    void reject() override;

    // Back to the access window emptied, so the password must be typed again.
    void showEmptied();

signals:
    // The right password was typed; the access window hides once this has been handled.
    void accessGranted();
    // The change-password command; the access window hides once this has been handled.
    void changePasswordRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateOK();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    const QString m_programFolder;
};
