#pragma once

#include "export/Workbook.h"
#include "storage/TicketRecord.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

// The cards of one event as the export window's grid shows them: column 0 the card's
// position, columns 1 to 13 the fields in export order. The stored cards are decoded only
// when a cell is shown or exported, so a grid of 100 000 cards fills quickly. Edits of the
// editable columns are kept beside the cards: they change what the next export writes,
// never the archive.
class ExportGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 14;
    // Grid rows shown before any card is read, and kept when the archive holds none.
    static constexpr int kDesignRows = 10;

    explicit ExportGrid(QObject* parent = nullptr);

    // Starts a fill of rowCount rows; every row is empty until its card is added.
    void beginFill(qsizetype rowCount);
    // Adds the card of the next row; endFill() shows the cards added.
    void addCard(const TicketRecord& card);
    void endFill();

    QString cell(qsizetype row, int column) const;
    // Columns 1 to 13 of a row, the cells an export writes.
    QStringList exportedCells(qsizetype row) const;
    // The rows of the cards, in archive order, then any later row something was typed into:
    // a workbook holds cards, not the empty rows shown while there are none.
    Workbook::Rows cardRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static bool isEditable(int column);
    static QString header(int column);
    static int width(int column);

private:
    qsizetype m_rows = kDesignRows;
    std::vector<TicketRecord> m_cards; // the cards of rows 0 to size()-1
    QHash<qint64, QString> m_edits; // key row * kColumnCount + column
};
