#pragma once

#include "summaries/SummaryLists.h"

#include <QAbstractListModel>
#include <QFont>
#include <QSize>
#include <vector>

// The entries of a summary list for a list view: each drawn in Courier New 12, black, its
// own font taking precedence over the list's style, and each as wide as the list's item
// width (1600) so that long lines scroll sideways. Filled in one go, so 100 000 lines cost one
// reset, not one insert each.
class SummaryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kItemWidth = 1600;

    explicit SummaryListModel(QObject* parent = nullptr);

    void setEntries(std::vector<SummaryEntry> entries);
    void clear();
    const std::vector<SummaryEntry>& entries() const { return m_entries; }
    // The lines in the list's order, as the printout takes them.
    QStringList lines() const;

    static QFont lineFont();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<SummaryEntry> m_entries;
    QFont m_font;
    QSize m_itemSize;
};
