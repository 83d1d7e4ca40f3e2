/*
 * Builds and runs the ticket search window. The constructor lays the search-only widgets onto the
 * inherited result panel and hides it, then builds the filter face of ten boxes on a second panel.
 * Focus moving in or out of a box shows or hides its yellow highlight through eventFilter. A left
 * press on Cerca paints the busy notice before the click runs the search. Cerca runs a filtered
 * search and Cerca doppioni runs a search with no filters; both hand their outcome to showResults,
 * which swaps the filter face for the result face. m_duplicates, set by whichever ran last, picks
 * the printout's title.
 */
#include "summaries/TrovaBiglietti.h"

#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/Text.h"
#include "summaries/SummaryListModel.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The filter boxes in filter order: name, label, place; the highlight rectangle lies 4 units
// out from the box on every side.
struct FilterBox {
    const char* box;
    const char* label;
    const char* highlight;
    const char* caption;
    QRect place;
};

// Two columns at x 144 and 488, with rows 62 units apart from y 133 to 381; the last row is 57
// units lower at y 438. Wide boxes span both columns, 664 units. For the first box, {144, 133,
// 320, 22}, the highlight becomes {140, 129, 328, 30}. The rows must follow filter order, because
// index i feeds filter i.
const FilterBox kFilterBoxes[TicketSearch::kFilterCount] = {
    { "txtAcquirente", "lblCampo01", "effCampo01", "Acquirente:", { 144, 133, 320, 22 } },
    { "txtVia", "lblCampo02", "effCampo02", "Via e numero civico:", { 488, 133, 320, 22 } },
    { "txtCitta", "lblCampo03", "effCampo03", "Città:", { 144, 195, 320, 22 } },
    { "txtCel", "lblCampo04", "effCampo04", "Cellulare:", { 488, 195, 320, 22 } },
    { "txtNum", "lblCampo05", "effCampo05", "Biglietto n.", { 144, 257, 320, 22 } },
    { "txtPrezzo", "lblCampo06", "effCampo06", "Prezzo:", { 488, 257, 320, 22 } },
    { "txtSpettatore", "lblCampo07", "effCampo07", "Nome spettatore:", { 144, 319, 320, 22 } },
    { "txtPosto", "lblCampo08", "effCampo08", "Posto assegnato:", { 488, 319, 320, 22 } },
    { "txtScritta", "lblCampo09", "effCampo09", "Luogo, data e ora inizio:", { 144, 381, 664, 22 } },
    { "txtNote", "lblCampo10", "effCampo10", "Note:", { 144, 438, 664, 22 } },
};

} // namespace

TfrmTrovaBiglietti::TfrmTrovaBiglietti(
    QWidget* parent, const QString& archivePath, const QString& eventName, const QString& programFolder)
    : SummaryWindow(parent, archivePath, eventName, programFolder,
        { QStringLiteral(" Trova biglietti in archivio"), Look::kSearchOutline,
            QStringLiteral("RISULTATI DI RICERCA"),
            QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda") })
{
    // Both faces need the base panels and widgets that the base constructor has already made.
    setObjectName(QStringLiteral("frmTrovaBiglietti"));
    buildResultFace();
    buildFilterFace();
}

void TfrmTrovaBiglietti::buildFilterFace()
{
    using Look::make;
    panAvvio = makePanel("panAvvio");
    QWidget* p = panAvvio;
    shpSpiega = make<Look::Backdrop>(p, "shpSpiega", { 8, 8, 817, 78 });
    shpSpiega->setFill(Qt::white);
    shpSpiega->setBorder(Look::kSearchOutline);
    imgSpiega = make<QLabel>(p, "imgSpiega", { 18, 15, 771, 62 });
    imgSpiega->setPixmap(instructions(
        { QString::fromUtf8(
              "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
              "trovare e premere il pulsante Cerca."),
            QStringLiteral("Lasciare in bianco tutti gli altri campi."),
            QString::fromUtf8(
                "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.") },
        imgSpiega->size(), true));
    shpSfondoCampi = make<Look::Backdrop>(p, "shpSfondoCampi", { 8, 96, 817, 382 });
    shpSfondoCampi->setGradient(Look::kSearchFieldsBlue, Qt::white);
    shpSfondoCampi->setBorder(Look::kSearchOutline);
    icoTrova01 = make<QLabel>(p, "icoTrova01", { 24, 112, 98, 350 });
    icoTrova01->setPixmap(Look::art(QStringLiteral("trova_biglietti.svg"), icoTrova01->size()));

    // Highlights first, so that each lies behind its box.
    for (int i = 0; i < TicketSearch::kFilterCount; ++i) {
        const FilterBox& f = kFilterBoxes[i];
        // adjusted(-4, -4, 4, 4) grows the box by 4 units on every side. Each highlight stays
        // hidden until its box takes focus.
        effCampo[i] = make<Look::Backdrop>(p, f.highlight, f.place.adjusted(-4, -4, 4, 4));
        effCampo[i]->setFill(Look::kYellow);
        effCampo[i]->setBorder(Look::kSearchFocusEdge, 2);
        effCampo[i]->hide();
    }
    for (int i = 0; i < TicketSearch::kFilterCount; ++i) {
        const FilterBox& f = kFilterBoxes[i];
        // The caption sits 21 units above its box and is 19 units tall, so a box at y 133 gets a
        // label at y 112.
        lblCampo[i] = make<QLabel>(p, f.label, QRect(f.place.x(), f.place.y() - 21, f.place.width(), 19));
        lblCampo[i]->setText(QString::fromUtf8(f.caption));
        lblCampo[i]->setFont(Look::verdana(12));
        filterBoxes[i] = make<QLineEdit>(p, f.box, f.place);
        // The buddy makes the caption's mnemonic, if it has one, focus the box.
        lblCampo[i]->setBuddy(filterBoxes[i]);
        filterBoxes[i]->setFont(Look::verdana(12, true));
        // Enter steps to the next box and wraps from the last box to the first: (9 + 1) % 10 = 0.
        // Enter therefore never starts a search from a box.
        onEnter(filterBoxes[i], [this, i] { filterBoxes[(i + 1) % TicketSearch::kFilterCount]->setFocus(); });
    }
    txtAcquirente = filterBoxes[0];
    txtVia = filterBoxes[1];
    txtCitta = filterBoxes[2];
    txtCel = filterBoxes[3];
    txtNum = filterBoxes[4];
    txtPrezzo = filterBoxes[5];
    txtSpettatore = filterBoxes[6];
    txtPosto = filterBoxes[7];
    txtScritta = filterBoxes[8];
    txtNote = filterBoxes[9];

    btnAnnulla = make<QPushButton>(p, "btnAnnulla", { 8, 488, 150, 30 });
    setUpButton(btnAnnulla, QStringLiteral("Chiudi"));
    lblAttendere = make<QLabel>(p, "lblAttendere", { 185, 494, 440, 20 });
    lblAttendere->setText(QStringLiteral("Ricerca schede in corso. Attendere..."));
    lblAttendere->setFont(Look::verdana(10));
    Look::setTextColour(lblAttendere, Look::kDarkCyan);
    lblAttendere->hide();
    lblConta = make<QLabel>(p, "lblConta", { 641, 494, 30, 20 });
    lblConta->setText(QStringLiteral("0"));
    lblConta->hide();
    btnCerca = make<QPushButton>(p, "btnCerca", { 675, 488, 150, 30 });
    setUpButton(btnCerca, QStringLiteral("Cerca"));
    // A click fires only on release, so the press is caught here to show the busy notice before
    // btnCercaClick blocks the event loop.
    btnCerca->installEventFilter(this);

    for (int i = 0; i + 1 < TicketSearch::kFilterCount; ++i)
        setTabOrder(filterBoxes[i], filterBoxes[i + 1]);
    // A link-like text command, so it reads as a side road and not as a third main button.
    btnCercaDoppioni = make<QPushButton>(this, "btnCercaDoppioni", {});
    setUpButton(btnCercaDoppioni, QStringLiteral("Cerca doppioni"));
    btnCercaDoppioni->setFlat(true);
    QFont linkFont = btnCercaDoppioni->font();
    linkFont.setUnderline(true);
    btnCercaDoppioni->setFont(linkFont);
    btnCercaDoppioni->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }"
                       "QPushButton:focus { color: %2; }")
            .arg(Look::kLinkDarkBlue.name(), Look::kDarkRed.name()));
    btnCercaDoppioni->setAccessibleName(QStringLiteral("Cerca doppioni"));
    btnCercaDoppioni->setToolTip(
        QStringLiteral("Elenca le schede che hanno lo stesso numero di biglietto o lo stesso posto di "
                       "un'altra scheda."));
    // An even width centres it exactly in the strip.
    const int linkWidth
        = (btnCercaDoppioni->fontMetrics().horizontalAdvance(btnCercaDoppioni->text()) + 25) / 2 * 2;
    btnCercaDoppioni->setGeometry(QRect(QPoint(0, kStatusStrip.y()), QSize(linkWidth, kStatusStrip.height()))
                                      .translated((kClientSize.width() - linkWidth) / 2, 0));

    setTabOrder(txtNote, btnAnnulla);
    setTabOrder(btnAnnulla, btnCerca);
    setTabOrder(btnCerca, btnCercaDoppioni);

    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaBiglietti::btnAnnullaClick);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaBiglietti::btnCercaClick);
    connect(btnCercaDoppioni, &QPushButton::clicked, this, &TfrmTrovaBiglietti::btnCercaDoppioniClick);
}

void TfrmTrovaBiglietti::buildResultFace()
{
    using Look::make;
    // The result panel and its shared widgets come from the base class. Only the search-specific
    // labels are added here.
    QWidget* p = panContainer;
    icoIstruzioni = make<QLabel>(p, "icoIstruzioni", { 8, 66, 642, 32 });
    icoIstruzioni->setPixmap(instructions(findInstructions(), icoIstruzioni->size(), false));
    lblTrovate = make<QLabel>(p, "lblTrovate", { 168, 494, 497, 22 });
    lblTrovate->setFont(Look::verdana(10));
    lblTrovate->setAlignment(Qt::AlignCenter);
    Look::setTextColour(lblTrovate, Look::kDarkCyan);
    lblMemory = make<QLabel>(p, "lblMemory", { 577, 493, 80, 20 });
    lblMemory->hide();
    // The window opens on the filter face; the result face and its total appear only after a
    // search.
    panContainer->hide();
    lblTotale->hide();
}

void TfrmTrovaBiglietti::FormShow() { txtAcquirente->setFocus(); }

bool TfrmTrovaBiglietti::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button press shows the notice; the click itself still runs the search.
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    // A box's highlight is visible exactly while that box has focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < TicketSearch::kFilterCount; ++i)
            if (watched == filterBoxes[i])
                effCampo[i]->setVisible(event->type() == QEvent::FocusIn);
    }
    // The base filter still sees every event, including the ones handled above, so its own
    // handling of watched controls keeps working.
    return SummaryWindow::eventFilter(watched, event);
}

void TfrmTrovaBiglietti::btnCercaMouseDown()
{
    lblAttendere->show();
    // The search holds the event loop; paint the notice before it starts.
    lblAttendere->repaint();
}

TicketSearch::Filters TfrmTrovaBiglietti::filters() const
{
    TicketSearch::Filters result;
    for (int i = 0; i < TicketSearch::kFilterCount; ++i)
        result[i] = filterBoxes[i]->text();
    return result;
}

void TfrmTrovaBiglietti::btnCercaClick()
{
    const TicketSearch::Filters current = filters();
    // lblConta is never shown; it only keeps the number TicketSearch::filterCount gives for the
    // current filters.
    lblConta->setText(QString::number(TicketSearch::filterCount(current)));
    // The old list is emptied before searching, so a failed search leaves the list empty.
    listModel()->clear();
    std::optional<std::vector<SummaryEntry>> found;
    MoneySplit money;
    try {
        // Any exception leaves found empty. showResults then reports the same archive failure as
        // an archive that could not be read.
        found = TicketSearch::search(archivePath(), current, &money);
    } catch (...) {
    }
    // This is set after the search so that reportTitle describes the list now shown.
    m_duplicates = false;
    showResults(std::move(found), money);
}

void TfrmTrovaBiglietti::btnCercaDoppioniClick()
{
    // Every card is compared with every other, which on a big archive takes a moment.
    btnCercaMouseDown();
    listModel()->clear();
    std::optional<std::vector<SummaryEntry>> found;
    MoneySplit money;
    try {
        found = TicketSearch::duplicates(archivePath(), &money);
    } catch (...) {
    }
    m_duplicates = true;
    showResults(std::move(found), money);
}

void TfrmTrovaBiglietti::showResults(std::optional<std::vector<SummaryEntry>> found, const MoneySplit& money)
{
    // The notice speaks of a search in progress: it goes with the search, found or failed.
    lblAttendere->hide();
    // On failure the filter face stays up with its boxes intact, and the user can retry.
    if (!found) {
        Msg::show(this, MsgStyle::Plain, Msg::archiveFailure());
        return;
    }
    listModel()->setEntries(std::move(*found));
    // The count is read back from the model after setEntries, so it matches the lines actually
    // listed.
    lblTrovate->setText(QStringLiteral("Il presente elenco contiene ")
        + QString::number(listModel()->rowCount()) + QStringLiteral(" schede."));
    lblTotale->setText(ListTotals::searchText(money));
    panContainer->show();
    // From here on the window keeps the result face; nothing shown here brings the filter face
    // back.
    panAvvio->hide();
    // The link lives on the window, so it must be hidden separately from panAvvio.
    btnCercaDoppioni->hide();
    lblTotale->show();
    // The find box starts empty for the new list and takes focus, ready to search within it.
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaBiglietti::btnAnnullaClick() { close(); }

QString TfrmTrovaBiglietti::reportTitle() const
{
    // The name is trimmed before it is appended.
    const QString event = Text::trimmed(eventName());
    if (m_duplicates)
        return QStringLiteral("Biglietti con numero o posto in comune per ") + event;
    return QStringLiteral("Biglietti emessi per ") + event;
}

void TfrmTrovaBiglietti::offerCardChoice()
{
    // mayReload returns this flag, so a double-click reports cardChosen only after this call.
    m_offersCardChoice = true;
    lblMemory->setText(QStringLiteral("biglietti"));
}

bool TfrmTrovaBiglietti::mayReload() const { return m_offersCardChoice; }

void TfrmTrovaBiglietti::FormClose()
{
    // The base class empties the list first; the busy notice is then hidden so a reopened window
    // does not show it.
    SummaryWindow::FormClose();
    lblAttendere->hide();
}
