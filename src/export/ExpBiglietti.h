#pragma once

#include "export/Workbook.h"
#include "storage/TicketRecord.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <vector>

class QLabel;
class QTableView;
namespace Look {
class Backdrop;
class PictureButton;
class HintLine;
} // namespace Look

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

// The grid's cell editor, which an export can close with its text taken: a click on a picture
// command takes no focus, so the cell being typed in would otherwise not count.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void commitOpenEditor();

private:
    mutable QPointer<QWidget> m_open;
};

// The export window: every card of the open event in a grid, and the commands that write
// them all into "Biglietti.xls" or into the workbook "Biglietti.xlsx" in the program folder,
// then offer to open the file. The editor creates it anew each time, shows it modally and
// destroys it on closing.
class TfrmExpBiglietti : public QDialog {
    Q_OBJECT
public:
    // archivePath: the open event's archive; programFolder ends with its separator.
    TfrmExpBiglietti(QWidget* owner, const QString& programFolder, const QString& archivePath);

    QWidget* panContainer;
    Look::Backdrop* shpSfondo;
    QLabel* imgLogo;
    QLabel* icoHand;
    Look::PictureButton* cmdEsporta;
    Look::PictureButton* cmdEsportaXlsx;
    Look::PictureButton* cmdGuida;
    Look::PictureButton* cmdEsci;
    QTableView* grdRecords;
    Look::Backdrop* shpInfo;
    QLabel* panInfo;

    ExportGrid* grid() const { return m_grid; }
    // The open event's name: the archive's file name without ".eve".
    QString eventName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Format { Xls, Xlsx };
    // What both export commands do: ask, write the file, then offer to open it or say why not.
    void exportAs(Format format);
    void FormShow();
    void cmdEsportaClick();
    void cmdEsportaXlsxClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    QString m_programFolder;
    QString m_archivePath;
    ExportGrid* m_grid;
    GridDelegate* m_delegate;
    bool m_filled = false;
};

// The export window's help topic: three paragraphs, each separated by an empty line.
QString exportHelpText();
