#pragma once

#include <QWidget>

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
    // programFolder: with its trailing separator.
    explicit TfrmApriArchivio(const QString& programFolder, QWidget* parent = nullptr);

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

signals:
    // The window closed on the open command: the event's archive file and its name exactly
    // as the file carries it.
    void eventChosen(const QString& archivePath, const QString& eventName);
    // The window closed any other way; the start window comes next.
    void closedWithoutEvent();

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

    const QString m_programFolder;
};
