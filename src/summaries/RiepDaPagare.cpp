#include "summaries/RiepDaPagare.h"

#include "kit/Look.h"
#include "summaries/SummaryListModel.h"
#include "summaries/SummaryLists.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kOutline { 0xAC, 0xC9, 0xE1 };

} // namespace

TfrmRiepDaPagare::TfrmRiepDaPagare(TfrmBiglietti* editor)
    : SummaryWindow(editor,
        { QStringLiteral(" Riepilogo biglietti non pagati"), kOutline, QStringLiteral("BIGLIETTI NON PAGATI"),
            QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda") })
{
    setObjectName(QStringLiteral("frmRiepDaPagare"));
    icoIstruzioni01 = Look::make<QLabel>(panContainer, "icoIstruzioni01", { 8, 67, 645, 31 });
    icoIstruzioni01->setPixmap(instructions(findInstructions(), icoIstruzioni01->size(), false));
}

void TfrmRiepDaPagare::showEvent(QShowEvent* event)
{
    SummaryWindow::showEvent(event);
    FormShow();
}

void TfrmRiepDaPagare::FormShow()
{
    m_finder.forget();
    txtTrova->clear();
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
