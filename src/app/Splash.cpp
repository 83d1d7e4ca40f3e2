/*
 * Builds the splash dialog: a picture drawn over the maker's artwork, a globe button and a text
 * link that open the web address, and a close button. The picture is painted once, in the
 * constructor, at the size of its label. The link changes colour while it is pressed and opens the
 * address when clicked. showEvent moves the dialog onto its opener's window each time it appears.
 */
#include "app/Splash.h"

#include "app/Maker.h"
#include "kit/Look.h"
#include "kit/OpenURL.h"

#include <QPainter>
#include <QPushButton>

using Look::make;

namespace {

// The maker's picture with the program's name drawn over it.
QPixmap makerPicture(const QSize& size)
{
    QPixmap pixmap = Look::art(QStringLiteral("maker.svg"), size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Arial"), 34);
    f.setBold(true);
    p.setFont(f);
    // The name is drawn twice, first in the shadow colour shifted 3 pixels right and down, then in
    // pale gold at the true place, so the shadow shows at the lower right.
    p.setPen(Look::kShadow);
    p.drawText(QRect(3, 53, size.width(), 60), Qt::AlignCenter, QStringLiteral("Corvalda"));
    p.setPen(Look::kPaleGold);
    p.drawText(QRect(0, 50, size.width(), 60), Qt::AlignCenter, QStringLiteral("Corvalda"));
    p.setFont(Look::verdana(11, true));
    p.setPen(Qt::white);
    p.drawText(
        QRect(0, 262, size.width(), 30), Qt::AlignCenter, QStringLiteral("Biglietti per i vostri eventi"));
    return pixmap;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    QWidget* pan = Look::setupDialog(
        this, QStringLiteral(" Corvalda - ") + Maker::webAddressShown(), QSize(642, 448), QSize(661, 467));

    Look::windowBackground(this, Qt::white, Look::kSplashBrown);

    imgLogo = make<QLabel>(pan, "imgLogo", QRect(8, 8, 625, 380));
    imgWeb = make<Look::PictureButton>(pan, "imgWeb", QRect(8, 400, 39, 36));
    lnkWeb = make<Look::PictureButton>(pan, "lnkWeb", QRect(54, 409, 300, 24));
    btnChiudi = make<QPushButton>(pan, "btnChiudi", QRect(473, 402, 160, 34));

    imgLogo->setPixmap(makerPicture(imgLogo->size()));
    imgWeb->setPixmap(Look::art(QStringLiteral("globe.svg"), imgWeb->size()));
    imgWeb->setAccessibleName(QStringLiteral("Sito web"));
    Look::setupLink(lnkWeb, Maker::webAddressShown());
    Look::setupButton(btnChiudi, QStringLiteral("Chiudi"), 10);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    // The text link and the globe button are both passed to the same press, release and click
    // handlers.
    Look::connectLink({ lnkWeb, imgWeb }, this, &TfrmSplash::lnkWebMouseDown, &TfrmSplash::lnkWebMouseUp,
        &TfrmSplash::lnkWebClick);
    // Keyboard input starts on the close button.
    btnChiudi->setFocus();
}

void TfrmSplash::showEvent(QShowEvent* event)
{
    // Centred on the window that opened it.
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // Subtracting the dialog's own centre from the centre of the owner's frame puts the two
        // centres on one point. A dialog without a parent keeps its position.
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TfrmSplash::btnChiudiClick() { close(); }

void TfrmSplash::lnkWebClick()
{
    // The link goes back to its resting colour before the address is handed to the opener.
    Look::setTextColour(lnkWeb, Look::kLinkDarkBlue);
    TMisc::Open(Maker::webAddressOpened());
}

void TfrmSplash::lnkWebMouseDown() { Look::setTextColour(lnkWeb, Look::kOrange); }

void TfrmSplash::lnkWebMouseUp() { Look::setTextColour(lnkWeb, Look::kLinkDarkBlue); }
