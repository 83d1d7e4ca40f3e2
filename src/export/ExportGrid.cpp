/*
 * Table model behind the export grid: one row per expected card, a position column counted from 1,
 * and card columns taken from kColumns. Cards are kept as read and never changed. Typed text lives
 * in a separate map keyed by row × kColumnCount + column, and cell prefers it to the card's text.
 * Filling goes beginFill, then addCard for each card, then endFill.
 */
#include "export/ExportGrid.h"

#include "storage/Text.h"

#include <algorithm>
#include <array>

namespace {

struct GridColumn {
    const char* header; // UTF-8
    int width;
    bool editable;
    TicketRecord::Field field; // unused for column 0, the position
};

// A column's place in this table is its index in the model; the first six are read-only, and the
// rest, from Evento to Pagato, accept typing.
const std::array<GridColumn, ExportGrid::kColumnCount> kColumns = { {
    { "N.", 60, false, TicketRecord::FieldCount },
    { "Biglietto n.", 150, false, TicketRecord::Num },
    { "Acquirente", 210, false, TicketRecord::Acquirente },
    { "Via e numero civico", 250, false, TicketRecord::Via },
    { "Città", 200, false, TicketRecord::Citta },
    { "Cellulare", 180, false, TicketRecord::Cel },
    { "Evento", 280, true, TicketRecord::Evento },
    { "Didascalia", 280, true, TicketRecord::Luogo },
    { "Nome spettatore", 220, true, TicketRecord::Spettatore },
    { "Posto assegnato", 220, true, TicketRecord::Posto },
    { "Luogo, data e ora inizio", 300, true, TicketRecord::Scritta },
    { "Note", 300, true, TicketRecord::Note },
    { "Prezzo", 180, true, TicketRecord::Prezzo },
    { "Pagato", 150, true, TicketRecord::Pagato },
} };

} // namespace

ExportGrid::ExportGrid(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The row count is fixed here, before any card arrives, and earlier edits are dropped along with
// the old cards.
void ExportGrid::beginFill(qsizetype rowCount)
{
    beginResetModel();
    m_rows = rowCount;
    m_cards.clear();
    m_cards.reserve(std::size_t(rowCount));
    m_edits.clear();
    endResetModel();
}

void ExportGrid::addCard(const TicketRecord& card)
{
    // Cards past the announced count are ignored, so m_cards never outgrows the rows the view
    // shows.
    if (qsizetype(m_cards.size()) < m_rows)
        m_cards.push_back(card);
}

void ExportGrid::endFill()
{
    // The reset was announced while no card was stored, so every cell is reported as changed once
    // the cards are in.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(int(m_rows) - 1, kColumnCount - 1));
}

QString ExportGrid::cell(qsizetype row, int column) const
{
    // The edit is looked up before the range check, so text typed on a row whose card was never
    // read still shows. With 14 columns, row 2, column 7 is key 35.
    const auto edit = m_edits.constFind(row * kColumnCount + column);
    if (edit != m_edits.constEnd())
        return *edit;
    if (row < 0 || row >= qsizetype(m_cards.size()) || column < 0 || column >= kColumnCount)
        return QString();
    // The position counts from 1: row 0 shows 1.
    if (column == 0)
        return QString::number(row + 1);
    return m_cards[std::size_t(row)].text(kColumns[std::size_t(column)].field);
}

QStringList ExportGrid::exportedCells(qsizetype row) const
{
    QStringList cells;
    // The position column is left out of every exported row.
    cells.reserve(kColumnCount - 1);
    for (int column = 1; column < kColumnCount; ++column)
        cells.append(cell(row, column));
    return cells;
}

Workbook::Rows ExportGrid::cardRows() const
{
    const qsizetype cards = qsizetype(m_cards.size());
    QList<qsizetype> typed;
    for (auto edit = m_edits.cbegin(); edit != m_edits.cend(); ++edit) {
        const qsizetype row = edit.key() / kColumnCount;
        // Rows past the read cards count only when some text typed there is not blank, and each
        // counts once however many of its cells were typed.
        if (row >= cards && row < m_rows && !Text::trimmed(*edit).isEmpty() && !typed.contains(row))
            typed.append(row);
    }
    std::sort(typed.begin(), typed.end());
    // With 5 cards and typed rows 7 and 6, the count is 7, and export indexes 5 and 6 map to rows
    // 6 and 7.
    return { cards + typed.size(),
        [this, cards, typed](qsizetype i) { return exportedCells(i < cards ? i : typed.at(i - cards)); } };
}

int ExportGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows); }

int ExportGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ExportGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column());
}

bool ExportGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column()))
        return false;
    // The key is built in qint64. An empty value is still stored, and it hides the card's text.
    m_edits.insert(qint64(index.row()) * kColumnCount + index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant ExportGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ExportGrid::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ExportGrid::isEditable(int column)
{
    return column >= 0 && column < kColumnCount && kColumns[std::size_t(column)].editable;
}

QString ExportGrid::header(int column) { return QString::fromUtf8(kColumns[std::size_t(column)].header); }

int ExportGrid::width(int column) { return kColumns[std::size_t(column)].width; }
