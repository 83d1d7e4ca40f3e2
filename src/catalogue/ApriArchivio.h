#pragma once

#include <QWidget>

struct WindowSet;
class QLabel;
class QListWidget;
namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The event selection window: lists the archive files of the program folder, opens one in the
// ticket editor or deletes it.
class TfrmApriArchivio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmApriArchivio(WindowSet& windows, QWidget* parent = nullptr);

    Look::Backdrop* bkgSfondo02;
    Look::Backdrop* bkgSfondo01;
    Look::Backdrop* bkgSfondo03;
    Look::Backdrop* bkgSfondo06;
    QLabel* icoIcona04;
    QLabel* icoIstruzioni;
    Look::PictureButton* imgGuida;
    Look::PictureButton* btnElimina;
    QLabel* icoMano;
    Look::Backdrop* sfoBonificiEmessi;
    QListWidget* lstFiles;
    QLabel* lblCreati;
    QLabel* lblFile;
    QLabel* lblMemory;
    Look::PictureButton* btnAnnulla;
    Look::PictureButton* btnApri;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void fillList();
    QString selectedEntry() const;
    // The archive path of a list entry: the program folder and the entry as listed.
    QString entryPath(const QString& entry) const;
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

    WindowSet& m_windows;
};
