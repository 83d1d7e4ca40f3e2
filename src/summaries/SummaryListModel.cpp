/*
 * Holds the summary entries behind a list view, replacing them wholesale under one model reset and
 * answering the display, font, colour and size roles from the entries and from values cached at
 * construction.
 */
#include "summaries/SummaryListModel.h"

#include <QColor>
#include <QFontMetrics>

SummaryListModel::SummaryListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_font(lineFont())
{
    // The height is measured once from the fixed font, plus 2 pixels, and every row reports this
    // same size.
    m_itemSize = QSize(kItemWidth, QFontMetrics(m_font).height() + 2);
}

QFont SummaryListModel::lineFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    // Courier New may be missing; any fixed-pitch stand-in keeps the columns lined up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void SummaryListModel::setEntries(std::vector<SummaryEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void SummaryListModel::clear() { setEntries({}); }

QStringList SummaryListModel::lines() const
{
    QStringList result;
    result.reserve(qsizetype(m_entries.size()));
    for (const SummaryEntry& entry : m_entries)
        result.append(entry.line);
    return result;
}

int SummaryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SummaryListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row outside the entries gives an empty variant, as does any role other
    // than the four handled.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_entries[size_t(index.row())].line;
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::SizeHintRole:
        return m_itemSize;
    default:
        return {};
    }
}
