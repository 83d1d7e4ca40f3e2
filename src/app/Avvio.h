#pragma once

#include <QWidget>

namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look
class QLabel;

// The start window: from here the user reaches event creation and ticket management, the help,
// information and splash windows and the maker's site. Closing it ends the program.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    // programFolder: with its trailing separator.
    explicit TfrmAvvio(const QString& programFolder, QWidget* parent = nullptr);

    Look::Backdrop* shpTop;
    Look::PictureButton* imgInfo;
    Look::PictureButton* imgGuida;
    QLabel* icoTitolo01;
    QLabel* imgSottotitolo;
    Look::Backdrop* shpApp01;
    Look::Backdrop* shpApp02;
    Look::PictureButton* imgApp01;
    Look::PictureButton* btnApp01;
    Look::PictureButton* imgApp02;
    Look::PictureButton* btnApp02;
    Look::Backdrop* shpBottom;
    Look::PictureButton* imgSito;
    Look::PictureButton* imgCopyright;
    Look::PictureButton* imgEsci;

signals:
    // The two commands of the start window; it hides once each has been handled.
    void createEventRequested();
    void openEventRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

    const QString m_programFolder;
};
