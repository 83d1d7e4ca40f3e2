/*
 * Builds the confirmation window shared by single-ticket print and preview, and runs their common
 * sequence. The constructor lays out the card picture, the busy notice and two buttons from the
 * subclass's Design, then loads a fresh template. A click on the command fills it from the stored
 * card, prepares it and hands over to the subclass's finalStep. The window closes after one
 * attempt, whether or not it worked.
 */
#include "printing/TicketPrintWindow.h"

#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "printing/PrintFace.h"
#include "report/ReportUi.h"

#include <QLabel>
#include <QPushButton>

using Look::make;

namespace {

// Client size both windows share; every rectangle below is placed inside it.
constexpr QSize kClientArea(364, 287);

} // namespace

TicketPrintWindow::TicketPrintWindow(
    QWidget* parent, const TicketTexts& texts, const QString& programFolder, const Design& design)
    : QDialog(parent)
    , m_texts(texts)
    , m_programFolder(programFolder)
{
    setObjectName(QString::fromLatin1(design.objectName));
    QWidget* pan = Look::setupDialog(this, design.caption, kClientArea);

    const PrintFace::Card card = PrintFace::makeCard(this, pan, kClientArea, QRect(18, 18, 326, 214),
        design.pictureName, design.picturePlace, design.pictureFile);
    bkgSfondo = card.bkgSfondo;
    shpSfondo = card.shpSfondo;
    lblAttendere = PrintFace::makeNotice(pan, QRect(112, 210, 232, 18));
    btnAnnulla = make<QPushButton>(pan, "btnAnnulla", QRect(18, 243, 145, 28));
    btnStampa = make<QPushButton>(pan, "btnStampa", QRect(200, 243, 145, 28));

    btnAnnulla->setText(QStringLiteral("Annulla"));
    btnStampa->setText(design.commandText);
    PrintFace::setUpCommands({ btnAnnulla, btnStampa });
    setTabOrder(btnAnnulla, btnStampa);
    // The window opens with the focus on Annulla, not on the command.
    btnAnnulla->setFocus();

    connect(btnAnnulla, &QPushButton::clicked, this, &TicketPrintWindow::btnAnnullaClick);
    // pressed fires on mouse down, before clicked, so the notice shows while the button is still
    // held.
    connect(btnStampa, &QPushButton::pressed, this, &TicketPrintWindow::btnStampaMouseDown);
    connect(btnStampa, &QPushButton::clicked, this, &TicketPrintWindow::btnStampaClick);
    FormCreate();
}

void TicketPrintWindow::FormCreate()
{
    Look::applyFormatSettings();
    // Every use starts from a freshly loaded template.
    QString error;
    // A failed load leaves repBiglietto null and drops the error text; the click then reports it
    // with the window's own message.
    repBiglietto = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"), &error);
}

void TicketPrintWindow::showNotice(bool visible)
{
    lblAttendere->setVisible(visible);
    // The work that follows holds the thread: paint the notice now, not after it.
    if (visible)
        lblAttendere->repaint();
}

void TicketPrintWindow::btnStampaMouseDown() { showNotice(true); }

void TicketPrintWindow::btnStampaClick()
{
    try {
        showNotice(true);
        // A template that did not load is raised as an error, so it ends in the same warning as
        // any other failure.
        if (!repBiglietto)
            throw ReportError(QStringLiteral("Modello del biglietto non disponibile."));
        // Portrait is set again on every click, before the fill.
        repBiglietto->reportPage(1).SetOrientation(TfrxOrientation::poPortrait);
        TicketFill::fill(*repBiglietto, m_texts);
        // Errors found while building are the engine's to show; what was built still prints.
        ReportUi::PrepareReport(*repBiglietto, this);
        // The notice is hidden before the final step, which opens the engine's own dialog.
        showNotice(false);
        finalStep();
    } catch (...) {
        showNotice(false);
        Msg::show(this, MsgStyle::Warning, failureText());
    }
    // Reached on success and on failure alike, so each window gets a single attempt.
    close();
}

void TicketPrintWindow::btnAnnullaClick() { close(); }
