#include "summaries/RiepDaPagare.h"

#include "kit/Look.h"
#include "summaries/SummaryListModel.h"
#include "summaries/SummaryLists.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kOutline { 0xAC, 0xC9, 0xE1 };
const QColor kDarkCyan { 0x00, 0x8B, 0x8B };

} // namespace

TfrmRiepDaPagare::TfrmRiepDaPagare(QWidget* parent, const QString& archivePath, const QString& programFolder)
    : SummaryWindow(parent, archivePath, programFolder,
        { QStringLiteral(" Riepilogo biglietti non pagati"), kOutline, QStringLiteral("BIGLIETTI NON PAGATI"),
            QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda") })
{
    setObjectName(QStringLiteral("frmRiepDaPagare"));
    icoIstruzioni01 = Look::make<QLabel>(panContainer, "icoIstruzioni01", { 8, 67, 645, 31 });
    icoIstruzioni01->setPixmap(instructions(findInstructions(), icoIstruzioni01->size(), false));
    lblTotale = Look::make<QLabel>(panContainer, "lblTotale", { 168, 488, 497, 30 });
    lblTotale->setFont(Look::verdana(9));
    lblTotale->setAlignment(Qt::AlignCenter);
    QPalette colours = lblTotale->palette();
    colours.setColor(QPalette::WindowText, kDarkCyan);
    lblTotale->setPalette(colours);
}

QString TfrmRiepDaPagare::totalText(qsizetype count, const Money::Total& due)
{
    QString text = QStringLiteral("Biglietti non pagati: ") + QString::number(count)
        + QStringLiteral(" – Totale da incassare: ") + Money::format(due.cents());
    if (due.unreadable() == 1)
        text += QStringLiteral("\n1 prezzo non è leggibile ed è contato come zero.");
    else if (due.unreadable() > 1)
        text += QStringLiteral("\n") + QString::number(due.unreadable())
            + QStringLiteral(" prezzi non sono leggibili e sono contati come zero.");
    return text;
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
    lblTotale->setText(totalText(qsizetype(entries.size()), due));
    listModel()->setEntries(std::move(entries));
    txtTrova->setFocus();
}

QString TfrmRiepDaPagare::reportTitle() const { return QStringLiteral("Riepilogo biglietti non pagati"); }
