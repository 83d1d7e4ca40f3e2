/*
 * Builds and runs the help dialog: a fixed-size window whose widgets sit at fixed positions on a
 * panel kept centred inside it, a title label, and a read-only text box that hands back the
 * caller's exact text. showHelp makes the dialog on the stack, fills in title and text, and blocks
 * in exec(), so the window is destroyed as soon as it closes. The link and the PDF picture share
 * three handlers, and a click passes the quoted path of Guida.pdf in the program folder to
 * TMisc::Open.
 */
#include "kit/Guida.h"

#include "kit/Look.h"
#include "kit/OpenURL.h"

#include <QCoreApplication>
#include <QPushButton>

using Look::make;

GuidaText::GuidaText(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Text typed or set by other means is no longer the caller's exact text.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_exact = false; });
}

void GuidaText::setText(const QString& text)
{
    setPlainText(text);
    m_text = text;
    // Set after setPlainText, whose textChanged signal clears the flag; in the other order the
    // flag would end up false.
    m_exact = true;
}

// While the flag holds, returns the stored string rather than what the box reports.
QString GuidaText::text() const { return m_exact ? m_text : toPlainText(); }

TfrmGuida::TfrmGuida(QWidget* parent, const QString& programFolder)
    : QDialog(parent)
    , m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : programFolder)
{
    setObjectName(QStringLiteral("frmGuida"));
    // A 642x540 panel inside a fixed 670x572 client area, so the centring puts it at (14, 16).
    QWidget* pan = Look::setupDialog(
        this, QStringLiteral(" Guida all'utilizzo del software"), QSize(642, 540), QSize(670, 572));
    Look::centreOnScreen(this);

    // Comes after the client size is fixed, because the backdrop copies the dialog's rect only
    // once; it is lowered beneath the panel.
    Look::windowBackground(this, Qt::white, Look::kPaleSkyBlue);

    shpSfondo = make<Look::Backdrop>(pan, "shpSfondo", QRect(8, 8, 625, 89));
    imgLogo = make<QLabel>(pan, "imgLogo", QRect(24, 16, 587, 69));
    lblTitolo = make<QLabel>(pan, "lblTitolo", QRect(8, 104, 625, 22));
    txtGuida = make<GuidaText>(pan, "txtGuida", QRect(8, 128, 625, 350));
    imgPDF = make<Look::PictureButton>(pan, "imgPDF", QRect(8, 496, 27, 27));
    lnkWeb = make<Look::PictureButton>(pan, "lnkWeb", QRect(44, 500, 300, 24));
    btnChiudi = make<QPushButton>(pan, "btnChiudi", QRect(472, 490, 161, 38));

    shpSfondo->setFill(Qt::white);
    shpSfondo->setBorder(Look::kWheat);
    imgLogo->setPixmap(
        Look::iconTitle(QStringLiteral("help.svg"), QStringLiteral("Guida all'utilizzo del software"),
            imgLogo->size(), Look::verdana(20, true), Look::kTitleNavy));

    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    lblTitolo->setFont(titleFont);
    lblTitolo->setStyleSheet(QStringLiteral("color: %1;").arg(Look::kCrimson.name()));
    lblTitolo->setText(QStringLiteral("Argomento della guida."));

    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(Look::verdana(12, true));

    imgPDF->setPixmap(Look::art(QStringLiteral("pdf.svg"), imgPDF->size()));
    imgPDF->setAccessibleName(QStringLiteral("Guida in formato PDF"));
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    Look::setupLink(lnkWeb, QStringLiteral("Visualizza guida in formato PDF"));

    Look::setupButton(btnChiudi, QStringLiteral("Chiudi"), 10);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    Look::connectLink({ lnkWeb, imgPDF }, this, &TfrmGuida::lnkWebMouseDown, &TfrmGuida::lnkWebMouseUp,
        &TfrmGuida::lnkWebClick);
    btnChiudi->setFocus();
}

void TfrmGuida::btnChiudiClick() { close(); }

void TfrmGuida::lnkWebClick()
{
    Look::setTextColour(lnkWeb, Look::kLinkDarkBlue);
    // Quoted, so a program folder with blanks in its path still opens.
    TMisc::Open(u'"' + m_programFolder + QStringLiteral("Guida.pdf") + u'"');
}

void TfrmGuida::lnkWebMouseDown() { Look::setTextColour(lnkWeb, Look::kOrange); }

void TfrmGuida::lnkWebMouseUp() { Look::setTextColour(lnkWeb, Look::kLinkDarkBlue); }

void TfrmGuida::showHelp(
    QWidget* owner, const QString& programFolder, const QString& title, const QString& text)
{
    TfrmGuida help(owner, programFolder);
    help.lblTitolo->setText(title);
    help.txtGuida->setText(text);
    help.exec();
}
