#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The information window: what the program is, and a link that starts an e-mail to the maker's
// information address. Created fresh on every request and shown with exec().
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent);

    // The mail link as handed to the opener: quoted, subject and body percent-encoded.
    static QString mailLink();

    Look::Backdrop* shpSfondo;
    QLabel* imgLogo;
    QLabel* icoDescrizione;
    QPushButton* btnChiudi;
    Look::PictureButton* imgEmail;
    Look::PictureButton* lnkWeb;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
};
