/*
 * Builds the shared look and behaviour of the modal summary windows: a find box stepping through
 * the list with a ListFinder, a list view over a SummaryListModel, a totals strip, and buttons to
 * print the list, print its tickets or close. Each showing resets the finder and find box, then
 * calls FormShow, which subclasses override to fill the model; each ending through done clears the
 * model. Choosing an entry emits its archive position, not its line, and Enter keys reach
 * per-control steps through an event filter.
 */
#include "summaries/SummaryWindow.h"

#include "kit/BusyCursor.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "report/ReportModel.h"
#include "report/ReportUi.h"
#include "report/SummaryReport.h"
#include "storage/Text.h"
#include "summaries/SummaryListModel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <utility>

SummaryWindow::SummaryWindow(QWidget* parent, const QString& archivePath, const QString& eventName,
    const QString& programFolder, const Appearance& appearance)
    : QDialog(parent)
    , m_archivePath(archivePath)
    , m_eventName(eventName)
    , m_programFolder(programFolder)
    , m_model(new SummaryListModel(this))
{
    Look::applyFormatSettings();
    Look::setupFixedDialog(this, appearance.caption, kClientSize);
    Look::centreOnScreen(this);
    setModal(true);

    Look::windowBackground(this, Look::kSteelBlue, Qt::white);

    panContainer = makePanel("panContainer");
    using Look::make;
    QWidget* p = panContainer;
    imgLogo = make<QLabel>(p, "imgLogo", { 8, 8, 817, 53 });
    imgLogo->setPixmap(Look::textBar(appearance.banner, imgLogo->size(), Look::kSteelBlue,
        Look::kLightSteelBlue, Qt::white, Look::verdana(20, true)));
    shpLente = make<Look::Backdrop>(p, "shpLente", { 8, 104, 81, 57 });
    shpLente->setFill(Qt::white);
    shpLente->setBorder(appearance.outline);
    imgLente = make<QLabel>(p, "imgLente", { 16, 112, 64, 41 });
    imgLente->setPixmap(Look::art(QStringLiteral("riepilogo_lente.svg"), imgLente->size()));
    shpSfondo = make<Look::Backdrop>(p, "shpSfondo", { 96, 104, 729, 57 });
    shpSfondo->setGradient(Look::kSteelBlue, Qt::white);
    shpSfondo->setBorder(appearance.outline);
    txtTrova = make<QLineEdit>(p, "txtTrova", { 112, 122, 593, 22 });
    txtTrova->setFont(Look::verdana(12, true));
    txtTrova->setAccessibleName(QStringLiteral("Testo da trovare"));
    btnTrova = make<QPushButton>(p, "btnTrova", { 710, 117, 105, 30 });
    setUpButton(btnTrova, QStringLiteral("Trova"));
    shpLista = make<Look::Backdrop>(p, "shpLista", { 8, 168, 817, 313 });
    shpLista->setGradient(Look::kSteelBlue, Qt::white);
    shpLista->setBorder(appearance.outline);

    lstRecords = make<QListView>(p, "lstRecords", { 16, 176, 801, 273 });
    // The model is parented to the window at construction, so it lives as long as the window does.
    lstRecords->setModel(m_model);
    lstRecords->setAccessibleName(QStringLiteral("Elenco delle schede"));
    // One item height for all lines keeps 100 000 of them as quick to lay out as ten.
    lstRecords->setUniformItemSizes(true);
    lstRecords->setFont(SummaryListModel::lineFont());
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setTextElideMode(Qt::ElideNone);
    lstRecords->setWordWrap(false);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette listColours = lstRecords->palette();
    listColours.setColor(QPalette::Text, Qt::black);
    lstRecords->setPalette(listColours);

    lblRigo03 = make<QLabel>(p, "lblRigo03", { 16, 454, 801, 22 });
    lblRigo03->setText(appearance.hint);
    lblRigo03->setFont(Look::verdana(10));
    lblRigo03->setAlignment(Qt::AlignCenter);
    Look::setTextColour(lblRigo03, Look::kCrimson);

    // It takes the hint's exact place, and the printing code shows one of the two at a time, so it
    // starts hidden.
    lblAttendereStampa = make<QLabel>(p, "lblAttendereStampa", lblRigo03->geometry());
    lblAttendereStampa->setText(QStringLiteral("Preparazione della stampa in corso. Attendere..."));
    lblAttendereStampa->setFont(Look::verdana(10));
    lblAttendereStampa->setAlignment(Qt::AlignCenter);
    Look::setTextColour(lblAttendereStampa, Look::kDarkCyan);
    lblAttendereStampa->hide();

    // Parented to the dialog, not the panel, so the strip lies outside the panel at kStatusStrip;
    // its text is also what reportTotals hands to the printout.
    lblTotale = make<QLabel>(this, "lblTotale", kStatusStrip);
    lblTotale->setFont(Look::verdana(9));
    lblTotale->setAlignment(Qt::AlignCenter);
    lblTotale->setAccessibleName(QStringLiteral("Totali dell'elenco"));
    lblTotale->setToolTip(QStringLiteral(
        "Somma dei prezzi delle schede in elenco; un prezzo che non si può leggere è contato come zero."));
    Look::setTextColour(lblTotale, Look::kDarkCyan);

    btnChiudi = make<QPushButton>(p, "btnChiudi", { 8, 488, 150, 30 });
    setUpButton(btnChiudi, QStringLiteral("Chiudi"));
    btnStampa = make<QPushButton>(p, "btnStampa", { 675, 488, 150, 30 });
    setUpButton(btnStampa, QStringLiteral("Stampa"));
    // Top right of the panel, beside the find instructions, where nothing else lies.
    btnStampaBiglietti = make<QPushButton>(p, "btnStampaBiglietti", { 675, 67, 150, 30 });
    setUpButton(btnStampaBiglietti, QStringLiteral("Stampa biglietti"));
    btnStampaBiglietti->setToolTip(QStringLiteral("Stampa i biglietti di tutte le schede in elenco, "
                                                  "nell'ordine dell'elenco, fino a cinque per foglio."));

    setTabOrder(txtTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnTrova);
    setTabOrder(btnTrova, btnChiudi);
    setTabOrder(btnChiudi, btnStampaBiglietti);

    connect(btnTrova, &QPushButton::clicked, this, &SummaryWindow::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &SummaryWindow::btnChiudiClick);
    connect(btnStampa, &QPushButton::clicked, this, &SummaryWindow::btnStampaClick);
    connect(btnStampaBiglietti, &QPushButton::clicked, this, &SummaryWindow::btnStampaBigliettiClick);
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, &SummaryWindow::lstRecordsDblClick);
    onEnter(txtTrova, [this] { txtTrovaKeyDown(); });
    // Enter on an entry loads it, as a double-click does.
    onEnter(lstRecords, [this] { lstRecordsDblClick(); });
}

SummaryWindow::~SummaryWindow() = default;

QWidget* SummaryWindow::makePanel(const char* name)
{
    // Centres the panel in the client area, with integer division dropping any odd half pixel of
    // margin.
    const QPoint corner(
        (kClientSize.width() - kPanelSize.width()) / 2, (kClientSize.height() - kPanelSize.height()) / 2);
    return Look::make<QWidget>(this, name, QRect(corner, kPanelSize));
}

QPixmap SummaryWindow::instructions(const QStringList& lines, const QSize& size, bool magnifier)
{
    return Look::paintPicture(size, [&](QPainter& painter) {
        int left = 0;
        // With the magnifier, the art is a square as tall as the picture, and the text starts 8
        // pixels to its right.
        if (magnifier) {
            const int side = size.height();
            painter.drawPixmap(0, 0, Look::art(QStringLiteral("riepilogo_lente.svg"), QSize(side, side)));
            left = side + 8;
        }
        painter.setPen(Look::kInstructionsNavy);
        painter.setFont(Look::verdana(8));
        // Each line gets an equal band: the unpaid window's 31-pixel picture with two lines gives
        // bands of 15, leaving the last pixel blank; max keeps an empty list from dividing by
        // zero.
        const int lineHeight = size.height() / std::max<int>(1, int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(left, i * lineHeight, size.width() - left, lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    });
}

QStringList SummaryWindow::findInstructions()
{
    return { QString::fromUtf8(
                 "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                 "premere il pulsante Trova."),
        QStringLiteral(
            "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo "
            "clic su Trova.") };
}

// The printout takes the totals strip's text as it stands, so it matches what the window last
// showed.
QString SummaryWindow::reportTotals() const { return lblTotale->text(); }

void SummaryWindow::onEnter(QWidget* control, std::function<void()> step)
{
    // From now on the control's key presses pass through eventFilter, which runs this step on
    // Return or Enter.
    m_enterSteps.insert(control, std::move(step));
    control->installEventFilter(this);
}

void SummaryWindow::setUpButton(QPushButton* button, const QString& text)
{
    Look::setupButton(button, text, 10);
    // No button turns default on focus, so Enter does not fall through to a default button; the
    // step registered here clicks the focused button itself.
    button->setAutoDefault(false);
    onEnter(button, [button] { button->click(); });
}

bool SummaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto step = m_enterSteps.constFind(watched);
        // Return on the main keys and Enter on the keypad both count; returning true keeps the key
        // from both the control and the dialog's own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && step != m_enterSteps.cend()) {
            (*step)();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter in the find box does not search: it only moves focus to Trova, and a second Enter then
// clicks it through the button's own step.
void SummaryWindow::txtTrovaKeyDown() { btnTrova->setFocus(); }

int SummaryWindow::selectedRow() const
{
    // The list allows a single selection, so the first selected row is the only one; -1 means
    // nothing is selected.
    const QModelIndexList rows = lstRecords->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SummaryWindow::btnTrovaClick()
{
    // An empty list is refused up front, because selecting row 0 below needs a row to exist.
    if (m_model->rowCount() == 0) {
        Msg::show(this, MsgStyle::Plain,
            QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Making the row current also selects it in single selection, and the view scrolls to show it.
    const auto select = [this](int row) {
        const QModelIndex index = m_model->index(row);
        lstRecords->setCurrentIndex(index);
        lstRecords->scrollTo(index);
    };
    int selected = selectedRow();
    // With no selection, the first row is selected and passed as the start, so a repeated text
    // resumes after row 0.
    if (selected < 0) {
        selected = 0;
        select(0);
    }
    const int found = m_finder.find(m_model->entries(), selected, txtTrova->text());
    // A miss (-1) leaves the selection as it was, including a row 0 chosen just above.
    if (found >= 0)
        select(found);
}

void SummaryWindow::lstRecordsDblClick()
{
    // The entry knows the card it was built from, so the card clicked is the card reported,
    // even when another card gives the same line. The window closes in any case.
    const int row = selectedRow();
    // mayReload is asked only when a row is selected; whatever it answers, the window still closes
    // below.
    if (row >= 0 && mayReload())
        emit cardChosen(m_model->entries()[size_t(row)].position);
    close();
}

void SummaryWindow::btnStampaClick()
{
    // Laying out a long list takes a while before the print dialog comes up (100 000 lines
    // make some 1 800 pages): a notice in the hint's place and the wait cursor say so. A
    // template or printer the engine cannot use is reported in its words; the window stays.
    struct BusyNotice {
        SummaryWindow* window;
        BusyCursor cursor;
        bool on = true;
        // repaint draws the notice at once, because the layout that follows keeps the event loop
        // from painting it.
        explicit BusyNotice(SummaryWindow* w)
            : window(w)
        {
            window->lblRigo03->hide();
            window->lblAttendereStampa->show();
            window->lblAttendereStampa->repaint();
        }
        void release()
        {
            // Runs only once: the first call clears on, so the explicit release before printing
            // and the later destructor do not restore the hint twice.
            if (!std::exchange(on, false))
                return;
            window->lblAttendereStampa->hide();
            window->lblRigo03->show();
            cursor.release();
        }
        ~BusyNotice() { release(); }
    };
    try {
        // Made inside the try, so it is destroyed, and the hint and cursor restored, before any
        // error message is shown.
        BusyNotice busy(this);
        // The template is loaded on the first print and kept for later prints from this window.
        if (!frxReport)
            frxReport = SummaryReport::loadTemplate();
        SummaryReport::fill(*frxReport, reportTitle(), m_model->lines(), reportTotals());
        ReportUi::PrepareReport(*frxReport, this);
        // The notice and wait cursor are removed before the print dialog, which waits on the user.
        busy.release();
        ReportUi::Print(*frxReport, this, m_programFolder);
    } catch (const ReportError& error) {
        Msg::show(this, MsgStyle::Error, error.message());
    } catch (const std::exception& error) {
        Msg::show(this, MsgStyle::Error, QString::fromLocal8Bit(error.what()));
    }
}

void SummaryWindow::btnStampaBigliettiClick()
{
    const std::vector<SummaryEntry>& entries = m_model->entries();
    if (entries.empty()) {
        Msg::show(this, MsgStyle::Warning,
            QStringLiteral("Attenzione: l'elenco non contiene nessuna scheda, quindi non ci sono biglietti "
                           "da stampare."));
        return;
    }
    QList<qint64> positions;
    positions.reserve(qsizetype(entries.size()));
    for (const SummaryEntry& entry : entries)
        positions << entry.position;
    // Archive positions go out in the list's order, so the tickets follow the list as shown.
    emit stampaBigliettiRequested(positions);
}

void SummaryWindow::btnChiudiClick() { close(); }

void SummaryWindow::showEvent(QShowEvent* event)
{
    // The subclass's FormShow runs last, after the remembered find text and the find box are
    // cleared, so each showing starts every find afresh from the top.
    QDialog::showEvent(event);
    m_finder.forget();
    txtTrova->clear();
    FormShow();
}

void SummaryWindow::FormClose() { m_model->clear(); }

void SummaryWindow::done(int result)
{
    // The model is cleared before the dialog finishes, so any ending that passes through done
    // frees the list until the next FormShow fills it.
    FormClose();
    QDialog::done(result);
}
