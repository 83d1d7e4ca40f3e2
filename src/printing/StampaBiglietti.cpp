/*
 * Runs the dialog that prints a batch of tickets on A4 sheets. The spin box sets how many tickets
 * go on a sheet, starting from the event's saved defaults, and the summary counts tickets and
 * sheets as it changes. Anteprima and Stampa both go through runJob, which saves the choice,
 * builds the TicketBatch behind the wait notice and shows any exception in an error box.
 * printBatch drives ReportUi::Print with a progress window that can be cancelled, and the
 * preview's print command calls it too.
 */
#include "printing/StampaBiglietti.h"

#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "printing/PrintFace.h"
#include "report/ReportPreview.h"
#include "report/ReportUi.h"
#include "storage/EventDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

using Look::make;

namespace {

// Serves as both the panel size and the client size, so the panel fills the dialog.
constexpr QSize kClientArea(364, 347);

QString jobName() { return QStringLiteral("Biglietti"); }

} // namespace

TfrmStampaBiglietti::TfrmStampaBiglietti(QWidget* owner, TicketBatchSource source)
    : QDialog(owner)
    , m_source(std::move(source))
    , m_defaultsPath(EventDefaults::path(m_source.programFolder, m_source.eventName))
{
    setObjectName(QStringLiteral("frmStampaBiglietti"));
    Look::applyFormatSettings();
    QWidget* pan = Look::setupDialog(this, QStringLiteral(" Stampa biglietti"), kClientArea);

    const PrintFace::Card card = PrintFace::makeCard(this, pan, kClientArea, QRect(18, 18, 326, 274),
        "imgLogo01", QRect(22, 26, 317, 198), QStringLiteral("stampa_biglietto.svg"));
    bkgSfondo = card.bkgSfondo;
    shpSfondo = card.shpSfondo;
    imgLogo01 = card.picture;
    lblPerFoglio = make<QLabel>(pan, "lblPerFoglio", QRect(30, 234, 220, 26));
    txtPerFoglio = make<QSpinBox>(pan, "txtPerFoglio", QRect(258, 234, 70, 26));
    // lblRiepilogo and lblAttendere share one rectangle; showNotice shows only one of them at a
    // time.
    lblRiepilogo = make<QLabel>(pan, "lblRiepilogo", QRect(30, 264, 300, 22));
    lblAttendere = PrintFace::makeNotice(pan, QRect(30, 264, 300, 22));
    btnAnnulla = make<QPushButton>(pan, "btnAnnulla", QRect(18, 303, 100, 28));
    btnAnteprima = make<QPushButton>(pan, "btnAnteprima", QRect(131, 303, 100, 28));
    btnStampa = make<QPushButton>(pan, "btnStampa", QRect(244, 303, 100, 28));

    lblPerFoglio->setText(QStringLiteral("Biglietti per foglio (da 1 a %1):").arg(TicketSheet::kMaxPerSheet));
    lblPerFoglio->setFont(Look::verdana(8));
    lblPerFoglio->setBuddy(txtPerFoglio);
    txtPerFoglio->setFont(Look::verdana(10, true));
    txtPerFoglio->setRange(1, TicketSheet::kMaxPerSheet);
    txtPerFoglio->setAccessibleName(QStringLiteral("Biglietti per foglio"));
    // The stored value goes through validPerSheet first, and the spin box then holds it within 1
    // to kMaxPerSheet.
    txtPerFoglio->setValue(TicketSheet::validPerSheet(EventDefaults::ticketsPerSheet(m_defaultsPath)));
    lblRiepilogo->setFont(Look::verdana(8));

    btnAnnulla->setText(QStringLiteral("Annulla"));
    btnAnteprima->setText(QStringLiteral("Anteprima"));
    btnStampa->setText(QStringLiteral("Stampa"));
    btnAnteprima->setToolTip(QStringLiteral("Mostra i fogli come verranno stampati."));
    btnStampa->setToolTip(QStringLiteral("Sceglie la stampante e stampa tutti i biglietti dell'elenco."));
    PrintFace::setUpCommands({ btnAnnulla, btnAnteprima, btnStampa });
    setTabOrder(txtPerFoglio, btnAnnulla);
    setTabOrder(btnAnnulla, btnAnteprima);
    setTabOrder(btnAnteprima, btnStampa);
    txtPerFoglio->setFocus();

    // Connected after setValue, so the starting value sends no change; the call at the end of the
    // constructor fills the summary once.
    connect(txtPerFoglio, &QSpinBox::valueChanged, this, &TfrmStampaBiglietti::txtPerFoglioChange);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStampaBiglietti::btnAnnullaClick);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmStampaBiglietti::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaBiglietti::btnStampaClick);
    txtPerFoglioChange();
}

// summaryText(1, 1) gives "1 biglietto su 1 foglio A4" and summaryText(25, 4) gives "25 biglietti
// su 4 fogli A4"; each noun is singular only at exactly 1.
QString TfrmStampaBiglietti::summaryText(qsizetype tickets, int sheets)
{
    return QStringLiteral("%1 %2 su %3 %4 A4")
        .arg(tickets)
        .arg(tickets == 1 ? QStringLiteral("biglietto") : QStringLiteral("biglietti"))
        .arg(sheets)
        .arg(sheets == 1 ? QStringLiteral("foglio") : QStringLiteral("fogli"));
}

void TfrmStampaBiglietti::txtPerFoglioChange()
{
    const auto tickets = qsizetype(m_source.positions.size());
    lblRiepilogo->setText(summaryText(tickets, TicketSheet::pageCount(tickets, txtPerFoglio->value())));
}

void TfrmStampaBiglietti::showNotice(bool visible)
{
    lblRiepilogo->setVisible(!visible);
    lblAttendere->setVisible(visible);
    // The work that follows holds the thread: paint the notice now, not after it.
    if (visible)
        lblAttendere->repaint();
}

TicketBatch TfrmStampaBiglietti::startJob()
{
    // The choice is a convenience: a defaults file that cannot be written costs nothing else,
    // and the editor reports that file's failures when it writes its own values.
    EventDefaults::setTicketsPerSheet(m_defaultsPath, txtPerFoglio->value());
    // The batch uses the same spin-box value just saved. Any std::exception from here reaches
    // runJob, which reports it.
    TicketBatch batch(m_source, txtPerFoglio->value());
    batch.checkCards();
    return batch;
}

bool TfrmStampaBiglietti::printBatch(const TicketBatch& batch, QWidget* parent)
{
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("dlgAvanzamento"));
    progress.setWindowTitle(QStringLiteral(" Stampa biglietti"));
    progress.setCancelButtonText(QStringLiteral("Annulla"));
    progress.setFont(Look::verdana(8));
    progress.setWindowModality(Qt::WindowModal);
    // The window neither hides nor resets itself when the value reaches the maximum, so it stays
    // as it is after the last sheet.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Batches of kLongJobSheets sheets or more show the window at once; shorter ones show it only
    // if the work lasts longer than a second.
    progress.setMinimumDuration(batch.pageCount() >= kLongJobSheets ? 0 : 1000);
    progress.setRange(0, batch.pageCount());
    progress.setValue(0);
    progress.reset(); // nothing shows before the print dialog is answered
    const bool done
        = ReportUi::Print(batch, jobName(), parent, m_source.programFolder, [&](int sent, int total) {
              // The range follows the total that Print reports at each step.
              progress.setMaximum(total);
              progress.setLabelText(
                  QStringLiteral("Stampa dei biglietti in corso: foglio %1 di %2.").arg(sent).arg(total));
              // A modal progress window lets the events through, "Annulla" among them.
              progress.setValue(sent);
              // Returns false once Annulla has been pressed; this answer goes back to Print.
              return !progress.wasCanceled();
          });
    return done;
}

void TfrmStampaBiglietti::runJob(const std::function<void(const TicketBatch&)>& use)
{
    try {
        // The notice covers only startJob. It is hidden again before use runs, since use opens
        // windows of its own.
        showNotice(true);
        const TicketBatch batch = startJob();
        showNotice(false);
        use(batch);
    } catch (const std::exception& error) {
        showNotice(false);
        Msg::show(this, MsgStyle::Error, QString::fromUtf8(error.what()));
    }
}

void TfrmStampaBiglietti::btnStampaClick()
{
    runJob([this](const TicketBatch& batch) {
        // The dialog closes only when printBatch returns true; otherwise it stays open for another
        // try.
        if (printBatch(batch, this))
            close();
    });
}

void TfrmStampaBiglietti::btnAnteprimaClick()
{
    runJob([this](const TicketBatch& batch) {
        // Printing from the preview is the same job as printing from here.
        ReportPreview preview(
            batch, jobName(), TfrxPreviewOptions {},
            [this, &batch](QWidget* parent) { printBatch(batch, parent); }, this);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
        // The dialog closes once the preview is closed, whether or not anything was printed from
        // it.
        close();
    });
}

void TfrmStampaBiglietti::btnAnnullaClick() { close(); }
