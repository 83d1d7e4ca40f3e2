#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Look {
class Backdrop;
}

// The change-password window: replaces the stored password after checking the old one. Every
// way of leaving it returns to an emptied access window.
class TfrmCambiaPassword : public QDialog {
    Q_OBJECT
public:
    // programFolder: with its trailing separator.
    explicit TfrmCambiaPassword(const QString& programFolder, QWidget* parent = nullptr);

    Look::Backdrop* shpSfondo;
    QLabel* imgLogo;
    QLabel* lblRigo05;
    Look::Backdrop* effPasswordOld;
    QLineEdit* txtPasswordOld;
    QLabel* lblRigo06;
    Look::Backdrop* effPasswordNew;
    QLineEdit* txtPasswordNew;
    QLabel* lblRigo07;
    Look::Backdrop* effConferma;
    QLineEdit* txtConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;
    QLabel* lblMemory;

    // Escape leaves like "Chiudi".
    void reject() override;

signals:
    // Every way of leaving the window; the access window comes back.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateOK();
    void cmdOKClick();
    void cmdEsciClick();

    const QString m_programFolder;
};
