/*
 * Shows every card of the open event's archive in an editable grid, and writes the grid into an
 * .xls file or an .xlsx workbook in the program folder. On the first show, FormShow reads the
 * archive into the ExportGrid model, which also keeps the typed cells. GridDelegate lets an export
 * take a cell that is still being edited. exportAs asks for confirmation, commits that editor,
 * builds the rows for the chosen format and saves them while Busy reports progress, then offers to
 * open the file.
 */
#include "export/ExpBiglietti.h"

#include "export/XlsxWorkbook.h"
#include "kit/BusyCursor.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "storage/EventArchive.h"
#include "storage/Text.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTableView>
#include <optional>

using Look::make;

namespace {

// How many rows pass between two updates of a progress bar: often enough to move smoothly,
// rarely enough to cost nothing.
constexpr qsizetype kProgressStep = 1000;

const QString kCaption = QStringLiteral(" Esporta archivio biglietti in Microsoft Excel");
// Serves as both the accessible name and the tool tip of the .xlsx command; kXlsxHint is its
// accessible description and its hint-line text.
const QString kXlsxCommand = QStringLiteral("Esporta in formato .xlsx");
const QString kXlsxHint
    = QStringLiteral("Esporta l'archivio in una cartella di lavoro .xlsx, con i prezzi in euro e i totali.");

// Shows a progress bar over the window while long work runs, and the busy cursor; short work
// ends before either appears.
class Busy {
public:
    // Work under kProgressStep rows gets only the cursor, so 999 rows build no dialog. With no
    // cancel button the work cannot be interrupted, and the 500 ms minimum duration keeps the bar
    // hidden when the work ends sooner.
    Busy(QWidget* window, const QString& text, qsizetype total)
        : m_total(total)
    {
        if (total >= kProgressStep) {
            m_dialog.emplace(text, QString(), 0, int(total), window);
            m_dialog->setWindowTitle(kCaption);
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setCancelButton(nullptr);
            m_dialog->setMinimumDuration(500);
            // Without auto close, the bar stays up until Busy, and with it the optional dialog, is
            // destroyed at the end of the caller's scope.
            m_dialog->setAutoClose(false);
            m_dialog->setValue(0);
        }
    }
    void advance(qsizetype done)
    {
        // Updates land only on multiples of kProgressStep and on the last row: with 2500 rows, at
        // 1000, 2000 and 2500.
        if (m_dialog && (done % kProgressStep == 0 || done == m_total))
            m_dialog->setValue(int(done));
    }

private:
    // Declared first, so the busy cursor is set before the dialog exists and is released only
    // after the dialog is gone.
    BusyCursor m_cursor;
    qsizetype m_total;
    std::optional<QProgressDialog> m_dialog;
};

// The workbook command's picture: the sheet, and under it the format's name, so the two
// export commands tell themselves apart at a glance.
QPixmap xlsxPicture(const QSize& size)
{
    return Look::paintPicture(size, [&](QPainter& p) {
        // The art fills the top two thirds as a square centred across the width; on a 49×50 button
        // side is 33, drawn at x 8, with the name in the 17 pixels below.
        const int side = size.height() * 2 / 3;
        p.drawPixmap(
            (size.width() - side) / 2, 0, Look::art(QStringLiteral("export_sheet.svg"), QSize(side, side)));
        const QString name = QStringLiteral(".xlsx");
        p.setFont(Look::fitFont(Look::verdana(8, true), name, size.width()));
        p.setPen(Look::kSheetGreen);
        p.drawText(QRect(0, side, size.width(), size.height() - side), Qt::AlignCenter, name);
    });
}

} // namespace

// Every editor the view opens is remembered in the mutable m_open, since this override is const.
// The QPointer empties itself when the view destroys the editor, so only an editor still open can
// be committed later.
QWidget* GridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_open = editor;
    return editor;
}

void GridDelegate::commitOpenEditor()
{
    // Cleared before the signals, so a second call finds nothing. commitData makes the view write
    // the editor's text into the model, and NoHint closes the editor without moving to another
    // cell.
    if (QWidget* editor = m_open.data()) {
        m_open.clear();
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QString exportHelpText()
{
    return QStringList {
        QString::fromUtf8("Il pulsante Esporta archivio consente di esportare l'archivio annuale dei "
                          "biglietti in un file di "
                          "Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di "
                          "gestire i file in formato "
                          "XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."),
        QString::fromUtf8("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                          "sull'icona di Excel. "
                          "Questa operazione crea in tempo reale un file in"
                          " formato XLS contenente le schede in archivio, che potrà essere aperto "
                          "immediatamente rispondendo "
                          "affermativamente al messaggio di domanda che appare."),
        QString::fromUtf8("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                          "assegnandogli un nome qualsiasi."),
    }
        .join(HelpTexts::kParagraphSeparator);
}

// The grid model is a child of the dialog and lives as long as the dialog does.
TfrmExpBiglietti::TfrmExpBiglietti(QWidget* owner, const QString& programFolder, const QString& archivePath)
    : QDialog(owner)
    , m_programFolder(programFolder)
    , m_archivePath(archivePath)
    , m_grid(new ExportGrid(this))
{
    setObjectName(QStringLiteral("frmExpBiglietti"));
    panContainer = Look::setupDialog(this, kCaption, QSize(837, 533), QSize(862, 560));
    Look::centreOnScreen(this);
    setAutoFillBackground(true);
    QPalette solid = palette();
    solid.setColor(QPalette::Window, Look::kExportGrey);
    setPalette(solid);

    QWidget* pan = panContainer;
    shpSfondo = make<Look::Backdrop>(pan, "shpSfondo", QRect(8, 8, 821, 65));
    imgLogo = make<QLabel>(pan, "imgLogo", QRect(13, 13, 505, 55));
    icoHand = make<QLabel>(pan, "icoHand", QRect(528, 32, 31, 25));
    cmdEsporta = make<Look::PictureButton>(pan, "cmdEsporta", QRect(566, 15, 49, 50));
    // In the free room between the export and help commands.
    cmdEsportaXlsx = make<Look::PictureButton>(pan, "cmdEsportaXlsx", QRect(618, 15, 49, 50));
    cmdGuida = make<Look::PictureButton>(pan, "cmdGuida", QRect(670, 13, 50, 55));
    cmdEsci = make<Look::PictureButton>(pan, "cmdEsci", QRect(766, 15, 40, 50));
    grdRecords = make<QTableView>(pan, "grdRecords", QRect(8, 80, 821, 409));
    shpInfo = make<Look::Backdrop>(pan, "shpInfo", QRect(8, 493, 821, 32));
    panInfo = make<QLabel>(pan, "panInfo", QRect(14, 499, 809, 20));

    shpSfondo->setFill(Qt::white);
    imgLogo->setPixmap(
        Look::iconTitle(QStringLiteral("export_sheet.svg"), QStringLiteral("Esporta archivio biglietti"),
            imgLogo->size(), Look::verdana(18, true), Look::kSheetGreen));
    icoHand->setPixmap(Look::art(QStringLiteral("export_hand.svg"), icoHand->size()));
    cmdEsporta->setPixmap(Look::art(QStringLiteral("export_sheet.svg"), cmdEsporta->size()));
    cmdEsportaXlsx->setPixmap(xlsxPicture(cmdEsportaXlsx->size()));
    cmdEsportaXlsx->setAccessibleName(kXlsxCommand);
    cmdEsportaXlsx->setAccessibleDescription(kXlsxHint);
    cmdEsportaXlsx->setToolTip(kXlsxCommand);
    cmdGuida->setPixmap(Look::art(QStringLiteral("help.svg"), cmdGuida->size()));
    cmdEsci->setPixmap(Look::art(QStringLiteral("export_exit.svg"), cmdEsci->size()));
    shpInfo->setFill(Look::kSlateBlue);

    QFont tahoma(QStringLiteral("Tahoma"), 12);
    panInfo->setFont(tahoma);
    panInfo->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Qt::white).name()));
    panInfo->setWordWrap(false);
    panInfo->setText(QStringLiteral("Esportazione archivio in Microsoft Excel."));

    grdRecords->setModel(m_grid);
    // Kept in m_delegate so that exportAs can commit an editor left open.
    m_delegate = new GridDelegate(grdRecords);
    grdRecords->setItemDelegate(m_delegate);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts editing an editable cell as soon as the user types into it.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    grdRecords->verticalHeader()->hide();
    // Fixed rows of one height let the view place 100 000 rows without measuring any.
    grdRecords->verticalHeader()->setMinimumSectionSize(21);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    // Column widths come from the same table in ExportGrid as the headers and the editable flags.
    for (int column = 0; column < ExportGrid::kColumnCount; ++column)
        grdRecords->setColumnWidth(column, ExportGrid::width(column));

    cmdEsporta->setAccessibleName(QStringLiteral("Esporta"));
    cmdGuida->setAccessibleName(QStringLiteral("Guida"));
    cmdEsci->setAccessibleName(QStringLiteral("Esci"));
    grdRecords->setAccessibleName(QStringLiteral("Biglietti in archivio"));
    auto* hints = new Look::HintLine(panInfo);
    hints->addHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->addHint(cmdEsportaXlsx, kXlsxHint);
    hints->addHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->addHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    for (QWidget* backdrop : { static_cast<QWidget*>(this), pan, static_cast<QWidget*>(grdRecords),
             grdRecords->viewport(), static_cast<QWidget*>(shpSfondo), static_cast<QWidget*>(shpInfo) })
        hints->addBackdrop(backdrop);

    connect(cmdEsporta, &Look::PictureButton::clicked, this, &TfrmExpBiglietti::cmdEsportaClick);
    connect(cmdEsportaXlsx, &Look::PictureButton::clicked, this, &TfrmExpBiglietti::cmdEsportaXlsxClick);
    connect(cmdGuida, &Look::PictureButton::clicked, this, &TfrmExpBiglietti::cmdGuidaClick);
    connect(cmdEsci, &Look::PictureButton::clicked, this, &TfrmExpBiglietti::cmdEsciClick);
}

// The archive is read on the first show only, after the base class has shown the window, so the
// progress bar opens over a window already on screen. Later shows leave the grid as it is.
void TfrmExpBiglietti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_filled) {
        m_filled = true;
        FormShow();
    }
}

void TfrmExpBiglietti::FormShow()
{
    // A failure ends the filling silently: the grid keeps the cards read so far.
    EventArchive archive(Text::trimmed(m_archivePath));
    if (!archive.openForReading())
        return;
    // An empty count, or a count below zero, leaves the grid with no rows.
    const qint64 count = archive.count();
    if (count <= 0) {
        archive.close();
        return;
    }
    // beginFill sets the row count to the archive's count before any card arrives, so rows whose
    // card is never read stay blank.
    m_grid->beginFill(count);
    Busy busy(this, QStringLiteral("Lettura delle schede in corso..."), count);
    TicketRecord card;
    bool complete = true;
    for (qint64 read = 0; !archive.atEnd(); ++read) {
        if (!archive.read(card)) {
            complete = false;
            break;
        }
        m_grid->addCard(card);
        // read + 1 is the number of cards added so far, which Busy compares with its total.
        busy.advance(read + 1);
    }
    m_grid->endFill();
    if (complete)
        archive.close();
}

void TfrmExpBiglietti::cmdEsportaClick() { exportAs(Format::Xls); }

void TfrmExpBiglietti::cmdEsportaXlsxClick() { exportAs(Format::Xlsx); }

QString TfrmExpBiglietti::eventName() const
{
    // For example, an archive path ending in Gala.eve gives Gala; the suffix check ignores case,
    // so Gala.EVE gives the same.
    QString name = QFileInfo(Text::trimmed(m_archivePath)).fileName();
    if (name.endsWith(QStringLiteral(".eve"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void TfrmExpBiglietti::exportAs(Format format)
{
    // Nothing happens unless the user answers yes.
    if (!Msg::confirm(this,
            Msg::twoPieces(
                QString::fromUtf8("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda "
                                  "del numero di schede presenti in archivio."),
                QStringLiteral("Si vuole esportare i dati adesso?"))))
        return;

    // A cell still being edited counts as typed.
    m_delegate->commitOpenEditor();
    const bool xlsx = format == Format::Xlsx;
    // The file sits directly in the program folder, whose path already ends with its separator.
    const QString path = m_programFolder + (xlsx ? XlsxWorkbook::fileName() : Workbook::fileName());
    bool saved = false;
    {
        // The .xlsx workbook gets the read cards plus any later rows where something was typed.
        // The .xls file gets every grid row, blank ones included, each through exportedCells.
        const Workbook::Rows rows = xlsx ? m_grid->cardRows()
                                         : Workbook::Rows { m_grid->rowCount(),
                                               [this](qsizetype row) { return m_grid->exportedCells(row); } };
        Busy busy(this, QStringLiteral("Esportazione delle schede in corso..."), rows.count);
        // Both writers report the rows done through this callback, which Busy turns into bar
        // updates.
        const auto progress = [&busy](qsizetype done) { busy.advance(done); };
        QString error;
        if (xlsx) {
            saved = XlsxWorkbook::save(path, eventName(), rows, &error, progress);
        } else {
            // The .xls writer writes into this QSaveFile, while the workbook writer is given only
            // the path.
            QSaveFile file(path);
            saved = Workbook::save(file, rows, &error, progress);
        }
    }
    // Any failure gets this same message.
    if (!saved) {
        Msg::show(this, MsgStyle::Plain,
            QStringLiteral("Attenzione: il sistema non permette di esportare i dati.")
                + QStringLiteral("\n\r\n\r")
                + QString::fromUtf8("Accertarsi che il file di Excel non sia già aperto."));
        return;
    }
    if (Msg::confirm(this,
            Msg::twoPieces(QStringLiteral("Le schede in archivio sono state esportate con successo."),
                QStringLiteral("Si vuole aprire il file di Excel?"))))
        TMisc::Open(u'"' + path + u'"');
}

void TfrmExpBiglietti::cmdGuidaClick()
{
    TfrmGuida::showHelp(
        this, m_programFolder, QStringLiteral("Esportazione archivio biglietti in Excel"), exportHelpText());
}

void TfrmExpBiglietti::cmdEsciClick() { close(); }
