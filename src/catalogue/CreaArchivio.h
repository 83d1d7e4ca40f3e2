#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The event creation window: a new event is an empty archive file named after it in the
// program folder. Every closing returns to the start window.
class TfrmCreaArchivio : public QWidget {
    Q_OBJECT
public:
    // programFolder: with its trailing separator.
    explicit TfrmCreaArchivio(const QString& programFolder, QWidget* parent = nullptr);

    Look::Backdrop* bkgSfondo02;
    Look::Backdrop* bkgSfondo01;
    Look::Backdrop* bkgSfondo03;
    Look::Backdrop* bkgSfondo04;
    Look::Backdrop* bkgSfondo05;
    QLabel* icoIcona04;
    QLabel* icoIstruzioni;
    QLabel* icoIcona02;
    QLabel* icoMano;
    Look::PictureButton* imgGuida;
    Look::Backdrop* bkgFile;
    QLineEdit* txtFile;
    QLabel* lblFile;
    Look::PictureButton* btnAnnulla;
    Look::PictureButton* btnApplica;

signals:
    // Every closing; the start window comes next.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

    const QString m_programFolder;
};
