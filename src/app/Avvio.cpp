/*
 * Shows the start window: a fixed-size panel of backdrops, picture buttons and bars painted from
 * text. Each of the two main tiles has a round picture and a text bar, both wired to one slot that
 * emits its request signal and then hides the window, so the caller opens the editor. The
 * information and splash windows are built, run modally and deleted on each click. Help opens
 * through TfrmGuida and the site through TMisc::Open. The exit picture and the close box both quit
 * the application without asking.
 */
#include "app/Avvio.h"

#include "app/Info.h"
#include "app/Maker.h"
#include "app/Splash.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "kit/OpenURL.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

using Look::make;

namespace {

// The program's name in large red letters, with a soft shadow.
QPixmap titlePicture(const QSize& size)
{
    // The painter draws into a new picture of the given size. The shadow is drawn first, shifted 3
    // px right and 3 px down, and the red text is drawn over it, so the shadow shows only at the
    // lower right. Letter spacing 108 widens the gaps by 8 percent.
    return Look::paintPicture(size, [&](QPainter& p) {
        QFont f(QStringLiteral("Arial"), 40);
        f.setBold(true);
        f.setLetterSpacing(QFont::PercentageSpacing, 108);
        p.setFont(f);
        const QRect box(QPoint(0, 0), size);
        p.setPen(Look::kSoftShadow);
        p.drawText(box.translated(3, 3), Qt::AlignCenter, QStringLiteral("Corvalda"));
        p.setPen(Look::kProgramRed);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Corvalda"));
    });
}

// A photograph cut to a circle.
QPixmap roundPicture(const QString& name, const QSize& size)
{
    return Look::paintPicture(size, [&](QPainter& p) {
        QPainterPath circle;
        // The ellipse fills the whole rectangle, so only a square size gives a true circle; both
        // tiles are 368 by 368. The clip must be set before drawPixmap, or the corners of the
        // photograph would show.
        circle.addEllipse(QRectF(QPointF(0, 0), size));
        p.setClipPath(circle);
        p.drawPixmap(0, 0, Look::art(name, size));
    });
}

} // namespace

TfrmAvvio::TfrmAvvio(const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmAvvio"));
    QWidget* pan = Look::setupWorkingWindow(this, QStringLiteral(" Corvalda"), QSize(995, 692));

    shpTop = make<Look::Backdrop>(pan, "shpTop", QRect(4, 4, 986, 120));
    imgInfo = make<Look::PictureButton>(pan, "imgInfo", QRect(14, 14, 30, 30));
    imgGuida = make<Look::PictureButton>(pan, "imgGuida", QRect(952, 16, 29, 28));
    icoTitolo01 = make<QLabel>(pan, "icoTitolo01", QRect(74, 20, 845, 65));
    imgSottotitolo = make<QLabel>(pan, "imgSottotitolo", QRect(17, 88, 961, 22));
    shpApp01 = make<Look::Backdrop>(pan, "shpApp01", QRect(4, 130, 490, 472));
    shpApp02 = make<Look::Backdrop>(pan, "shpApp02", QRect(500, 130, 490, 472));
    imgApp01 = make<Look::PictureButton>(pan, "imgApp01", QRect(64, 154, 368, 368));
    btnApp01 = make<Look::PictureButton>(pan, "btnApp01", QRect(52, 532, 395, 53));
    imgApp02 = make<Look::PictureButton>(pan, "imgApp02", QRect(560, 154, 368, 368));
    btnApp02 = make<Look::PictureButton>(pan, "btnApp02", QRect(548, 532, 395, 53));
    shpBottom = make<Look::Backdrop>(pan, "shpBottom", QRect(4, 608, 986, 80));
    imgSito = make<Look::PictureButton>(pan, "imgSito", QRect(17, 628, 961, 22));
    imgCopyright = make<Look::PictureButton>(pan, "imgCopyright", QRect(16, 660, 23, 22));
    imgEsci = make<Look::PictureButton>(pan, "imgEsci", QRect(960, 662, 17, 18));

    // lower() puts each backdrop beneath every sibling on the panel, whatever order they were made
    // in, so the pictures over them stay visible and receive clicks.
    for (Look::Backdrop* b : { shpTop, shpApp01, shpApp02, shpBottom })
        b->lower();
    imgInfo->setPixmap(Look::art(QStringLiteral("info.svg"), imgInfo->size()));
    imgGuida->setPixmap(Look::art(QStringLiteral("help.svg"), imgGuida->size()));
    icoTitolo01->setPixmap(titlePicture(icoTitolo01->size()));
    imgSottotitolo->setPixmap(
        Look::textBar(QStringLiteral("Software per stampare biglietti di ingresso nominativi e numerati per "
                                     "eventi quali spettacoli teatrali, "
                                     "manifestazioni, concerti ecc."),
            imgSottotitolo->size(), Look::kBarBlue, Look::kBarLightBlue, Qt::white, Look::verdana(9, true)));
    // Both tiles use roundPicture at the label's own size, so each photograph is cut to fill its
    // 368 px tile exactly.
    imgApp01->setPixmap(roundPicture(QStringLiteral("singer.svg"), imgApp01->size()));
    imgApp02->setPixmap(roundPicture(QStringLiteral("tickets.svg"), imgApp02->size()));
    btnApp01->setPixmap(Look::textBar(QStringLiteral("CREAZIONE EVENTI"), btnApp01->size(), Look::kBarYellow,
        Look::kBarRed, Qt::white, Look::verdana(18, true)));
    btnApp02->setPixmap(Look::textBar(QStringLiteral("GESTIONE BIGLIETTI"), btnApp02->size(),
        Look::kBarYellow, Look::kBarRed, Qt::white, Look::verdana(18, true)));
    imgSito->setPixmap(Look::textBar(
        QString::fromUtf8(
            "Corvalda è realizzato e distribuito dal suo autore: aggiornamenti, assistenza e novità su ")
            + Maker::webAddressShown(),
        imgSito->size(), Look::kBarBlue, Look::kBarLightBlue, Qt::white, Look::verdana(9, true)));
    imgCopyright->setPixmap(Look::art(QStringLiteral("copyright.svg"), imgCopyright->size()));
    imgEsci->setPixmap(Look::art(QStringLiteral("exit.svg"), imgEsci->size()));

    // Screen readers name the pictures in words; a bar that carries words is named by them.
    const std::pair<QWidget*, QString> names[] = {
        { imgInfo, QStringLiteral("Informazioni su Corvalda") },
        { imgGuida, QStringLiteral("Guida") },
        { imgApp01, QStringLiteral("Creazione eventi") },
        { btnApp01, QStringLiteral("CREAZIONE EVENTI") },
        { imgApp02, QStringLiteral("Gestione biglietti") },
        { btnApp02, QStringLiteral("GESTIONE BIGLIETTI") },
        { imgSito, QStringLiteral("Sito web di Corvalda") },
        { imgCopyright, QStringLiteral("Copyright e presentazione") },
        { imgEsci, QStringLiteral("Esci") },
    };
    // Each pair is unpacked by structured binding; the bars are named by the same words they
    // paint, and the pictures by a short description.
    for (const auto& [control, name] : names)
        control->setAccessibleName(name);

    // The picture and the bar of each tile share one slot, so a click on either does the same
    // thing.
    connect(imgApp01, &Look::PictureButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &Look::PictureButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &Look::PictureButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &Look::PictureButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgInfo, &Look::PictureButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &Look::PictureButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgCopyright, &Look::PictureButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &Look::PictureButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &Look::PictureButton::clicked, this, &TfrmAvvio::imgEsciClick);

    // FormCreate runs last, after every control exists and is connected.
    FormCreate();
}

void TfrmAvvio::FormCreate() { Look::applyFormatSettings(); }

void TfrmAvvio::imgApp01Click()
{
    emit createEventRequested();
    hide();
}

void TfrmAvvio::imgApp02Click()
{
    emit openEventRequested();
    hide();
}

void TfrmAvvio::imgInfoClick()
{
    // exec runs a local event loop until the window closes; the explicit delete frees it at once
    // rather than when this window is destroyed.
    auto* frm = new TfrmInfo(this);
    frm->exec();
    delete frm;
}

void TfrmAvvio::imgGuidaClick()
{
    // The help gets the program folder together with a title and the text from startHelpText.
    TfrmGuida::showHelp(this, m_programFolder, QStringLiteral("Uno sguardo a Corvalda"), startHelpText());
}

void TfrmAvvio::imgCopyrightClick()
{
    auto* frm = new TfrmSplash(this);
    frm->exec();
    delete frm;
}

void TfrmAvvio::imgSitoClick() { TMisc::Open(Maker::webAddressOpened()); }

void TfrmAvvio::imgEsciClick()
{
    // No question is asked: every card is already on disk.
    QCoreApplication::quit();
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    // The close box ends the program, though the access window (the main window) is only hidden.
    QWidget::closeEvent(event);
    // Going through imgEsciClick keeps the close box and the exit picture on exactly the same
    // path.
    imgEsciClick();
}
