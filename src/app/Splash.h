#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace Look {
class PictureButton;
}

// The splash window: the maker's picture and a link to the maker's web site. Created fresh on
// every request, centred on the window that asked for it, shown with exec().
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent);

    QLabel* imgLogo;
    Look::PictureButton* imgWeb;
    Look::PictureButton* lnkWeb;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
};
