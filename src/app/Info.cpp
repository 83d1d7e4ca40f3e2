/*
 * Builds the fixed-size information window. A 442 by 490 panel at (15, 15) holds a white title
 * band and a painted description; the close button, envelope and mail link sit in the window
 * itself, below the panel. The link and the envelope share one set of press, release and click
 * handlers, which recolour the link and open a mailto link built by mailLink.
 */
#include "app/Info.h"

#include "app/Maker.h"
#include "kit/Look.h"
#include "kit/OpenURL.h"

#include <QPainter>
#include <QPushButton>
#include <QUrl>

using Look::make;

namespace {

// The program's icon, name, version and purpose, drawn from their texts.
QPixmap descriptionPicture(const QSize& size)
{
    return Look::paintPicture(size, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 6, 6);
        // Subtracting the icon's 135 px width and halving centres it: for the 425 px picture it is
        // drawn at x = 145.
        p.drawPixmap((size.width() - 135) / 2, 20, Look::art(QStringLiteral("program.svg"), QSize(135, 128)));
        QFont name(QStringLiteral("Arial"), 26);
        name.setBold(true);
        p.setFont(name);
        p.setPen(Look::kProgramRed);
        p.drawText(QRect(0, 160, size.width(), 44), Qt::AlignCenter, QStringLiteral("Corvalda"));
        p.setFont(Look::verdana(10, true));
        p.setPen(Look::kTitleNavy);
        // The version macro must expand to a narrow string literal, because it is joined to
        // "Versione " at compile time.
        p.drawText(
            QRect(0, 206, size.width(), 22), Qt::AlignCenter, QStringLiteral("Versione " CORVALDA_VERSION));
        p.setFont(Look::verdana(9));
        p.setPen(Look::kCharcoal);
        // The text box leaves 24 px on each side and starts at y = 240, leaving 10 px below it;
        // long lines wrap inside it.
        p.drawText(QRect(24, 240, size.width() - 48, size.height() - 250),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
            QString::fromUtf8(
                "Software per stampare biglietti di ingresso nominativi e numerati, con matrice, per "
                "spettacoli teatrali, concerti, tornei sportivi e manifestazioni.\n\n"
                "Per ricevere informazioni sul programma scrivete all'indirizzo qui sotto."));
    });
}

} // namespace

TfrmInfo::TfrmInfo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    Look::setupFixedDialog(this, QStringLiteral(" Informazioni su Corvalda"), QSize(473, 579));
    Look::centreOnScreen(this);
    // This window's panel stands at a fixed place, not centred.
    QWidget* pan = make<QWidget>(this, "panContainer", QRect(15, 15, 442, 490));

    Look::windowBackground(this, Look::kSteelBlue, Qt::white);

    shpSfondo = make<Look::Backdrop>(pan, "shpSfondo", QRect(8, 8, 425, 72));
    imgLogo = make<QLabel>(pan, "imgLogo", QRect(24, 16, 392, 54));
    icoDescrizione = make<QLabel>(pan, "icoDescrizione", QRect(8, 92, 425, 390));
    // The button and the link are placed in the window, below the panel.
    btnChiudi = make<QPushButton>(this, "btnChiudi", QRect(280, 504, 161, 41));
    imgEmail = make<Look::PictureButton>(this, "imgEmail", QRect(15, 531, 23, 16));
    lnkWeb = make<Look::PictureButton>(this, "lnkWeb", QRect(46, 528, 220, 24));

    shpSfondo->setFill(Qt::white);
    shpSfondo->setBorder(Look::kInfoOutline);
    imgLogo->setPixmap(Look::iconTitle(QStringLiteral("info.svg"), QStringLiteral("Informazioni su Corvalda"),
        imgLogo->size(), Look::verdana(18, true), Look::kTitleNavy));
    icoDescrizione->setPixmap(descriptionPicture(icoDescrizione->size()));

    Look::setupButton(btnChiudi, QStringLiteral("Chiudi"), 12);
    imgEmail->setPixmap(Look::art(QStringLiteral("mail.svg"), imgEmail->size()));
    imgEmail->setAccessibleName(QStringLiteral("Scrivi una e-mail"));
    // The link shows the mail address as its text; clicking it opens a new message rather than a
    // web page.
    Look::setupLink(lnkWeb, Maker::mailAddress());

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    // Passing both widgets gives the envelope the same press, release and click behaviour as the
    // link.
    Look::connectLink({ lnkWeb, imgEmail }, this, &TfrmInfo::lnkWebMouseDown, &TfrmInfo::lnkWebMouseUp,
        &TfrmInfo::lnkWebClick);
    // Focus is set in the constructor, so the window opens with Chiudi focused.
    btnChiudi->setFocus();
}

QString TfrmInfo::mailLink()
{
    // Subject and body are percent-encoded so that every mail program receives them whole.
    const auto encoded
        = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // Only the subject and the body are percent-encoded; a space, for instance, becomes %20. The
    // whole link is then wrapped in double quotes before it reaches TMisc::Open.
    return u'"' + QStringLiteral("mailto:") + Maker::mailAddress() + QStringLiteral("?subject=")
        + encoded(QStringLiteral("Software Corvalda")) + QStringLiteral("&body=")
        + encoded(
            QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"))
        + u'"';
}

void TfrmInfo::btnChiudiClick() { close(); }

void TfrmInfo::lnkWebClick()
{
    // The click resets the link to dark blue, undoing the orange from the press, before the mail
    // program is opened.
    Look::setTextColour(lnkWeb, Look::kLinkDarkBlue);
    TMisc::Open(mailLink());
}

// Pressing turns the link orange and releasing turns it dark blue again, so it looks pressed only
// while the button is held down.
void TfrmInfo::lnkWebMouseDown() { Look::setTextColour(lnkWeb, Look::kOrange); }

void TfrmInfo::lnkWebMouseUp() { Look::setTextColour(lnkWeb, Look::kLinkDarkBlue); }
