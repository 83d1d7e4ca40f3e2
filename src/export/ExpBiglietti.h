#pragma once

#include "export/ExportGrid.h"

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

class QLabel;
class QTableView;
namespace Look {
class Backdrop;
class PictureButton;
class HintLine;
} // namespace Look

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
