#include "summaries/RiepDaPagare.h"

#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "storage/EventArchive.h"
#include "storage/WhatsApp.h"
#include "summaries/SummaryListModel.h"
#include "summaries/SummaryLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

TfrmRiepDaPagare::TfrmRiepDaPagare(
    QWidget* parent, const QString& archivePath, const QString& eventName, const QString& programFolder)
    : SummaryWindow(parent, archivePath, eventName, programFolder,
        { QStringLiteral(" Riepilogo biglietti non pagati"), Look::kUnpaidOutline,
            QStringLiteral("BIGLIETTI NON PAGATI"),
            QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda") })
{
    setObjectName(QStringLiteral("frmRiepDaPagare"));
    icoIstruzioni01 = Look::make<QLabel>(panContainer, "icoIstruzioni01", { 8, 67, 645, 31 });
    icoIstruzioni01->setPixmap(instructions(findInstructions(), icoIstruzioni01->size(), false));
    btnPromemoria = Look::make<QPushButton>(panContainer, "btnPromemoria", { 341, 488, 150, 30 });
    setUpButton(btnPromemoria, QStringLiteral("Promemoria WhatsApp"));
    // The bottom row's buttons speak Verdana 10; this longer text takes one size less to
    // fit the same width.
    btnPromemoria->setFont(Look::verdana(9));
    btnPromemoria->setToolTip(QStringLiteral(
        "Invia all'acquirente del biglietto selezionato un promemoria di pagamento tramite WhatsApp."));
    // After the designed order, which stays as it was.
    setTabOrder(btnChiudi, btnPromemoria);
    connect(btnPromemoria, &QPushButton::clicked, this, &TfrmRiepDaPagare::btnPromemoriaClick);
}

void TfrmRiepDaPagare::btnPromemoriaClick()
{
    const int row = selectedRow();
    if (row < 0) {
        Msg::show(this, MsgStyle::Warning,
            QStringLiteral(
                "Attenzione: selezionare nell'elenco il biglietto per cui inviare il promemoria."));
        lstRecords->setFocus();
        return;
    }
    // The list holds only the line; the card itself is read again at its position.
    TicketRecord card;
    bool read = false;
    try {
        read = EventArchive::readCard(archivePath(), listModel()->entries()[size_t(row)].position, card);
    } catch (...) {
    }
    if (!read) {
        Msg::show(this, MsgStyle::Plain, Msg::archiveFailure());
        return;
    }
    if (card.text(TicketRecord::Cel).isEmpty()) {
        Msg::show(this, MsgStyle::Warning,
            QString::fromUtf8("Attenzione: per inviare il promemoria tramite WhatsApp è necessario che nella "
                              "scheda sia indicato il numero di cellulare dell'acquirente."));
        return;
    }
    // A card without an event name of its own is named by the open event.
    TMisc::Open(WhatsApp::link(card.text(TicketRecord::Cel), WhatsApp::paymentReminder(card, eventName())));
}

void TfrmRiepDaPagare::FormShow()
{
    // Best effort and silent: what could be read is shown.
    std::vector<SummaryEntry> entries;
    Money::Total due;
    try {
        entries = UnpaidTickets::build(archivePath(), &due);
    } catch (...) {
        due = {};
    }
    lblTotale->setText(ListTotals::unpaidText(qsizetype(entries.size()), due));
    listModel()->setEntries(std::move(entries));
    txtTrova->setFocus();
}

QString TfrmRiepDaPagare::reportTitle() const { return QStringLiteral("Riepilogo biglietti non pagati"); }
