/*
 * Builds every control of the ticket editor onto the working panel of the window and gives the
 * window the lists it needs to wire them up. setupUi fills the BigliettiUi members from tables:
 * small helpers make backdrops and picture or text commands, and addFields turns FieldRow entries
 * into line edits with captions through pointers to members. Each field gets a TypedLength
 * validator that bounds what the user types to its record field's capacity while letting text set
 * by a command through whole. The lists textFields, hints, backdrops and hintNeutral hand out
 * members that setupUi must already have made.
 */
#include "editor/BigliettiUi.h"

#include "kit/Look.h"
#include "storage/TicketRecord.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

namespace {

// Every small picture command is 37 by 39 pixels, and its art is rendered at that size.
const QSize kSmallPicture { 37, 39 };
// The logo area, the hidden placeholder label and placeholderPicture all use this square.
const QSize kLogoSize { 244, 244 };

// The number of characters the user may type or paste into a field. Unlike a line edit's
// maximum length it never cuts a text that a command puts there: a price normalised to
// 999999999999999,00 or a long remembered value is shown whole, and can still be shortened.
class TypedLength : public QValidator {
public:
    // Parented to the edit, so it lives as long as the field; m_shown starts from the field's text
    // at creation and then follows every change.
    TypedLength(QLineEdit* edit, int limit)
        : QValidator(edit)
        , m_edit(edit)
        , m_limit(limit)
        , m_shown(edit->text())
    {
        // The field already holds the candidate text while it is validated; remember the
        // text before the edit.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }

    // Measures the candidate against the larger of the limit and the text shown before the edit,
    // so a field that a command made longer than its limit may be shortened but never grow.
    State validate(QString& input, int& pos) const override
    {
        // A text set by a command (setText resets the modified mark) is taken whole.
        if (!m_edit->isModified())
            return Acceptable;
        // Worked example: limit 10, shown text 8 characters, a paste of 5 at the end gives input
        // 13 and pos 13, so excess is 13 - 10 = 3.
        const qsizetype excess = input.size() - std::max<qsizetype>(m_limit, m_shown.size());
        // Deleting, or typing within the allowance, ends here with the text unchanged.
        if (excess <= 0)
            return Acceptable;
        // What was typed or pasted ends at the cursor: its first characters that fit stay, as
        // if they had been typed one by one; when none fits the edit is refused.
        const qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
        // Continuing the example, end is 13, characters 10 to 12 go, the first 2 pasted characters
        // stay and pos becomes 10; the clamp's lower bound keeps end - excess from dropping below
        // 0.
        input.remove(end - excess, excess);
        pos = int(end - excess);
        // Trimming gives back the previous text when all that was added had to go: with 12
        // characters shown over a limit of 10, one typed character is removed again and the
        // keystroke is refused as Invalid.
        return input == m_shown ? Invalid : Acceptable;
    }

private:
    // Its modified mark tells the user's edits from text set by a command.
    QLineEdit* m_edit;
    // The capacity of the record field, the most characters the user may bring the text up to.
    int m_limit;
    // The field's text as of its last change, the baseline that validate trims back towards.
    QString m_shown;
};

// The default border colour is invalid, so a backdrop made without one gets no border.
Look::Backdrop* backdrop(QWidget* parent, const char* name, const QRect& place, const QColor& fill,
    const QColor& border = QColor())
{
    auto* b = Look::make<Look::Backdrop>(parent, name, place);
    b->setFill(fill);
    if (border.isValid())
        b->setBorder(border);
    return b;
}

// The art file name is Latin-1 text looked up by Look::art and drawn at the button's fixed size.
Look::PictureButton* picture(QWidget* parent, const char* name, const QPoint& at, const char* art)
{
    auto* button = Look::make<Look::PictureButton>(parent, name, QRect(at, kSmallPicture));
    button->setPixmap(Look::art(QString::fromLatin1(art), kSmallPicture));
    return button;
}

// Draws the caption into a bar of exactly the button's size in the editor's two bar blues, so
// place sets both the button and its picture.
Look::PictureButton* textCommand(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    auto* button = Look::make<Look::PictureButton>(parent, name, place);
    button->setPixmap(Look::textBar(text, place.size(), Look::kEditorBarBlue, Look::kEditorBarLightBlue,
        Qt::white, Look::verdana(11, true)));
    return button;
}

// One text field of the card with the caption above it. The field takes as many characters as
// its record field keeps.
struct FieldRow {
    // Pointers to members let one table name the BigliettiUi member that receives the edit;
    // addFields assigns through them with ->*.
    QLineEdit* BigliettiUi::*edit;
    const char* name;
    // Selects the capacity that the field's validator enforces.
    TicketRecord::Field field;
    // The field's rectangle; its caption's place is derived from it.
    QRect place;
    QLabel* BigliettiUi::*caption;
    const char* captionName;
    const char* captionText; // UTF-8
};

// Makes all edits of the group in table order first and only then their captions; both loops walk
// the same list, so each caption finds its edit already stored in the member its row names.
void addFields(BigliettiUi* ui, QWidget* parent, std::initializer_list<FieldRow> rows, const QColor& base,
    const QColor& captionColour)
{
    for (const FieldRow& row : rows) {
        auto* edit = Look::make<QLineEdit>(parent, row.name, row.place);
        edit->setFont(Look::verdana(12, true));
        edit->setFrame(false);
        // The focus style for the group's base colour comes first and the padding rule is
        // appended, so it adds to that sheet instead of replacing it.
        edit->setStyleSheet(Look::focusFieldStyle(base) + QStringLiteral("QLineEdit { padding: 0px; }"));
        // The validator is parented to the edit and bounds typed text to the record field's
        // capacity.
        edit->setValidator(new TypedLength(edit, TicketRecord::capacity(row.field)));
        ui->*row.edit = edit;
    }
    // The captions lie just above their fields and name them for screen readers.
    for (const FieldRow& row : rows) {
        // The caption takes a strip 18 pixels high ending one pixel above its field: for
        // txtAcquirente at y 156 it spans y 137 to 154, as wide as the field.
        const QRect place(row.place.x(), row.place.y() - 19, row.place.width(), 18);
        auto* label = Look::make<QLabel>(parent, row.captionName, place);
        label->setText(QString::fromUtf8(row.captionText));
        label->setFont(Look::verdana(9, true));
        Look::setTextColour(label, captionColour);
        // The edit is already in its member, stored by the first loop.
        label->setBuddy(ui->*row.edit);
        ui->*row.caption = label;
    }
}

} // namespace

// Every control is a child of the panel that setupWorkingWindow returns, not of window itself;
// siblings made later are drawn above earlier ones, which is why the order of creation matters
// here.
void BigliettiUi::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("frmBiglietti"));
    panContainer = Look::setupWorkingWindow(
        window, QStringLiteral(" Corvalda - Gestione Biglietti"), QSize(994, 692), Look::kDarkSteelBlue);
    QWidget* const pan = panContainer;

    // Backdrops, from the back to the front.
    shpContainer = Look::make<Look::Backdrop>(pan, "shpContainer", QRect(8, 8, 978, 675));
    // Only the container has a gradient; the other backdrops are flat fills.
    shpContainer->setGradient(Look::kDarkSteelBlue, Qt::white);
    shpContainer->setBorder(Qt::white);
    shpSfondo01 = backdrop(pan, "shpSfondo01", QRect(16, 80, 962, 554), Look::kBlueGrey);
    shpPulsanti01 = backdrop(pan, "shpPulsanti01", QRect(16, 16, 132, 57), Qt::white);
    shpPulsanti02 = backdrop(pan, "shpPulsanti02", QRect(154, 16, 162, 57), Qt::white);
    shpPulsanti03 = backdrop(pan, "shpPulsanti03", QRect(322, 16, 162, 57), Qt::white);
    shpPulsanti04 = backdrop(pan, "shpPulsanti04", QRect(490, 16, 276, 57), Qt::white);
    shpPulsanti05 = backdrop(pan, "shpPulsanti05", QRect(772, 16, 50, 57), Qt::white);
    shpPulsanti06 = backdrop(pan, "shpPulsanti06", QRect(828, 16, 50, 57), Qt::white);
    shpPulsanti07 = backdrop(pan, "shpPulsanti07", QRect(884, 16, 94, 57), Qt::white);
    // The event bar, medium blue with a yellow border; lblNome is laid over it further down.
    bkgNome = backdrop(pan, "bkgNome", QRect(24, 88, 946, 32), Look::kMediumBlue, Look::kYellow);
    shpSfondo02 = backdrop(pan, "shpSfondo02", QRect(24, 128, 946, 64), Qt::white);
    shpSfondo03 = backdrop(pan, "shpSfondo03", QRect(24, 199, 946, 354), Qt::white);
    shpSfondo04 = backdrop(pan, "shpSfondo04", QRect(24, 560, 946, 64), Qt::white);
    // The bottom band behind the hint line panInfo.
    shpInfo = backdrop(pan, "shpInfo", QRect(16, 642, 962, 32), Look::kMediumBlue, Look::kYellow);

    // The save command's focus target: it must be able to take the focus, so it stays
    // "shown" but lies under the event bar, out of sight and out of the Tab ring.
    btnFocus = Look::make<QPushButton>(pan, "btnFocus", QRect(932, 94, 25, 20));
    // NoFocus keeps Tab and clicks from landing on it.
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->lower();
    // Lowering the container after the button puts the container at the very back and the button
    // just above it, so every later control, the event bar included, covers it.
    shpContainer->lower();

    // Command bar.
    cmdNuovo = picture(pan, "cmdNuovo", { 24, 26 }, "biglietti_nuovo.svg");
    cmdSalva = picture(pan, "cmdSalva", { 64, 26 }, "biglietti_salva.svg");
    cmdTrova = picture(pan, "cmdTrova", { 104, 26 }, "biglietti_trova.svg");
    cmdAnteprima = textCommand(pan, "cmdAnteprima", QRect(161, 28, 148, 32), QStringLiteral("Anteprima"));
    cmdStampa = textCommand(pan, "cmdStampa", QRect(329, 28, 148, 32), QStringLiteral("Stampa"));
    cmdPrimo = picture(pan, "cmdPrimo", { 498, 26 }, "biglietti_primo.svg");
    cmdIndietro = picture(pan, "cmdIndietro", { 540, 26 }, "biglietti_indietro.svg");
    // Sits between the back and forward commands, so the position reads between the moves.
    lblPosizione = Look::make<QLabel>(pan, "lblPosizione", QRect(576, 34, 104, 24));
    lblPosizione->setFont(Look::verdana(12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    cmdAvanti = picture(pan, "cmdAvanti", { 680, 26 }, "biglietti_avanti.svg");
    cmdUltimo = picture(pan, "cmdUltimo", { 722, 26 }, "biglietti_ultimo.svg");
    cmdExcel = picture(pan, "cmdExcel", { 780, 26 }, "biglietti_excel.svg");
    cmdNonPagati = picture(pan, "cmdNonPagati", { 835, 26 }, "biglietti_nonpagati.svg");
    cmdGuida = picture(pan, "cmdGuida", { 892, 26 }, "biglietti_guida.svg");
    cmdEsci = picture(pan, "cmdEsci", { 934, 26 }, "biglietti_esci.svg");

    // Event bar.
    lblNome = Look::make<QLabel>(pan, "lblNome", QRect(32, 93, 930, 22));
    lblNome->setText(QStringLiteral("Nome Evento"));
    lblNome->setFont(Look::verdana(12, true));
    lblNome->setAlignment(Qt::AlignCenter);
    Look::setTextColour(lblNome, Look::kYellow);

    // Buyer row.
    icoAcquirente = Look::make<QLabel>(pan, "icoAcquirente", QRect(35, 140, 44, 42));
    // The buyer icon is rendered at its label's size, 44 by 42.
    icoAcquirente->setPixmap(Look::art(QStringLiteral("biglietti_acquirente.svg"), QSize(44, 42)));
    // The buyer row and the notes row use the Alice-blue field style with blue captions; the
    // ticket's fields are white with brown captions.
    addFields(this, pan,
        {
            { &BigliettiUi::txtAcquirente, "txtAcquirente", TicketRecord::Acquirente, QRect(90, 156, 200, 22),
                &BigliettiUi::lblCampo001, "lblCampo001", "Acquirente:" },
            { &BigliettiUi::txtVia, "txtVia", TicketRecord::Via, QRect(298, 156, 220, 22),
                &BigliettiUi::lblCampo002, "lblCampo002", "Via e numero civico:" },
            { &BigliettiUi::txtCitta, "txtCitta", TicketRecord::Citta, QRect(526, 156, 182, 22),
                &BigliettiUi::lblCampo003, "lblCampo003", "Città:" },
            { &BigliettiUi::txtCel, "txtCel", TicketRecord::Cel, QRect(716, 156, 131, 22),
                &BigliettiUi::lblCampo004, "lblCampo004", "Cellulare:" },
        },
        Look::kAliceBlue, Look::kCaptionBlue);
    // Placed at the end of the buyer row, level with the fields and right after txtCel.
    btnWhatsApp = Look::make<Look::PictureButton>(pan, "btnWhatsApp", QRect(854, 156, 104, 22));
    btnWhatsApp->setPixmap(Look::textBar(QStringLiteral("WhatsApp"), QSize(104, 22), Look::kWhatsAppTeal,
        Look::kWhatsAppGreen, Qt::white, Look::verdana(10, true)));

    // The ticket, drawn like the printed one.
    panBiglietto = Look::make<QWidget>(pan, "panBiglietto", QRect(32, 208, 930, 336));
    QWidget* const ticket = panBiglietto;
    // The frame is made first, so the stripes, outline and event band lie on top of it.
    bkgCornice
        = backdrop(ticket, "bkgCornice", QRect(8, 8, 914, 321), Look::kTicketPaper, Look::kTicketBorder);
    bkgStriscia01 = backdrop(ticket, "bkgStriscia01", QRect(14, 14, 902, 20), Look::kOrange);
    bkgStriscia02 = backdrop(ticket, "bkgStriscia02", QRect(14, 302, 902, 20), Look::kOrange);
    bkgContorno = backdrop(ticket, "bkgContorno", QRect(14, 36, 902, 264), Look::kTicketPaper, Look::kOrange);
    bkgEvento = backdrop(ticket, "bkgEvento", QRect(296, 104, 592, 137), Look::kEventBand);
    // imgBianco holds the placeholder picture but stays hidden; imgFoto, made after it at the same
    // place, lies above it.
    imgBianco = Look::make<QLabel>(ticket, "imgBianco", QRect(QPoint(26, 46), kLogoSize));
    imgBianco->setPixmap(QPixmap::fromImage(placeholderPicture()));
    imgBianco->hide();
    imgFoto = Look::make<Look::PictureButton>(ticket, "imgFoto", QRect(QPoint(26, 46), kLogoSize));
    // Scaled contents stretch any chosen picture to 244 by 244, so a logo that is not square is
    // distorted.
    imgFoto->setScaledContents(true);

    addFields(this, ticket,
        {
            { &BigliettiUi::txtNum, "txtNum", TicketRecord::Num, QRect(296, 64, 100, 22),
                &BigliettiUi::lblCampo005, "lblCampo005", "Biglietto n." },
            { &BigliettiUi::txtPrezzo, "txtPrezzo", TicketRecord::Prezzo, QRect(406, 64, 98, 22),
                &BigliettiUi::lblCampo006, "lblCampo006", "Prezzo:" },
            { &BigliettiUi::txtSpettatore, "txtSpettatore", TicketRecord::Spettatore, QRect(514, 64, 192, 22),
                &BigliettiUi::lblCampo007, "lblCampo007", "Nome spettatore:" },
            { &BigliettiUi::txtPosto, "txtPosto", TicketRecord::Posto, QRect(716, 64, 172, 22),
                &BigliettiUi::lblCampo008, "lblCampo008", "Posto assegnato:" },
            { &BigliettiUi::txtEvento, "txtEvento", TicketRecord::Evento, QRect(314, 132, 556, 40),
                &BigliettiUi::lblCampo009, "lblCampo009", "Evento:" },
            { &BigliettiUi::txtLuogo, "txtLuogo", TicketRecord::Luogo, QRect(314, 196, 556, 28),
                &BigliettiUi::lblCampo010, "lblCampo010", "Didascalia:" },
            { &BigliettiUi::txtScritta, "txtScritta", TicketRecord::Scritta, QRect(296, 268, 592, 22),
                &BigliettiUi::lblCampo011, "lblCampo011", "Luogo, data e ora inizio:" },
        },
        Qt::white, Look::kCaptionBrown);
    // These alignments and fonts are set after addFields and override the Verdana 12 it gave every
    // field.
    txtNum->setAlignment(Qt::AlignCenter);
    txtPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f(QStringLiteral("Arial"), 28);
        f.setBold(true);
        txtEvento->setFont(f);
        // Appended, so the focus style from addFields stays and the crimson text colour is added
        // to it.
        txtEvento->setStyleSheet(
            txtEvento->styleSheet() + QStringLiteral("QLineEdit { color: %1; }").arg(Look::kCrimson.name()));
    }
    {
        QFont f(QStringLiteral("Arial"), 20);
        f.setBold(true);
        // Only the font changes; txtLuogo keeps the white field style.
        txtLuogo->setFont(f);
    }

    // Notes row.
    addFields(this, pan,
        {
            { &BigliettiUi::txtNote, "txtNote", TicketRecord::Note, QRect(36, 588, 786, 22),
                &BigliettiUi::lblCampo012, "lblCampo012", "Note:" },
        },
        Look::kAliceBlue, Look::kCaptionBlue);
    icoCompletato = Look::make<QLabel>(pan, "icoCompletato", QRect(840, 580, 33, 32));
    icoCompletato->setPixmap(Look::art(QStringLiteral("biglietti_completato.svg"), QSize(33, 32)));
    // The paid box closes the notes row, beside the completed icon.
    chkPagato = Look::make<QCheckBox>(pan, "chkPagato", QRect(880, 584, 81, 30));
    chkPagato->setText(QStringLiteral("Pagato"));
    chkPagato->setFont(Look::verdana(10, true));
    chkPagato->setCursor(Qt::PointingHandCursor);

    // Hint line.
    panInfo = Look::make<QLabel>(pan, "panInfo", QRect(22, 650, 950, 20));
    panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    Look::setTextColour(panInfo, Qt::white);

    // State labels that are never shown.
    lblFile = Look::make<QLabel>(pan, "lblFile", QRect(0, 0, 0, 0));
    lblFile->hide();
    lblFileIni = Look::make<QLabel>(pan, "lblFileIni", QRect(0, 0, 0, 0));
    lblFileIni->hide();

    // Each picture command is named for screen readers by its plain name (the bars that carry
    // words by them); the fields are named by their captions.
    const std::pair<QWidget*, const char*> names[] = {
        { cmdNuovo, "Nuova scheda" },
        { cmdSalva, "Salva" },
        { cmdTrova, "Trova" },
        { cmdAnteprima, "Anteprima" },
        { cmdStampa, "Stampa" },
        { cmdPrimo, "Prima scheda" },
        { cmdIndietro, "Scheda precedente" },
        { cmdAvanti, "Scheda successiva" },
        { cmdUltimo, "Ultima scheda" },
        { cmdExcel, "Esporta in Excel" },
        { cmdNonPagati, "Biglietti non pagati" },
        { cmdGuida, "Guida" },
        { cmdEsci, "Esci" },
        { btnWhatsApp, "WhatsApp" },
        { imgFoto, "Logo dell'evento" },
        { btnFocus, "Conferma i dati inseriti" },
    };
    // The names are UTF-8 text, converted as they are set.
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));

    // Tab order: the buyer row, the ticket, the notes, the paid box.
    const QList<QLineEdit*> fields = textFields();
    // Chains each field to the next in textFields order; starting at 1 makes every pair (previous,
    // current).
    for (qsizetype i = 1; i < fields.size(); ++i)
        QWidget::setTabOrder(fields[i - 1], fields[i]);
    // The paid box ends the chain; the commands are not placed in it here.
    QWidget::setTabOrder(txtNote, chkPagato);
}

// Valid only after setupUi; before it every entry is null.
QList<QLineEdit*> BigliettiUi::textFields() const
{
    return { txtAcquirente, txtVia, txtCitta, txtCel, txtNum, txtPrezzo, txtSpettatore, txtPosto, txtEvento,
        txtLuogo, txtScritta, txtNote };
}

QList<std::pair<QWidget*, QString>> BigliettiUi::hints() const
{
    // One pointer and one text per row; the paid box's text holds an accented letter, so the texts
    // are read as UTF-8.
    const std::pair<QWidget*, const char*> table[] = {
        { cmdNuovo, "Prepara la schermata per la registrazione di una nuova scheda." },
        { cmdSalva, "Salva la scheda in archivio." },
        { cmdTrova, "Trova biglietti in archivio." },
        { cmdAnteprima, "Visualizza l'anteprima di stampa del biglietto corrente." },
        { cmdStampa, "Stampa il biglietto corrente." },
        { cmdPrimo, "Visualizza la prima scheda in archivio." },
        { cmdIndietro, "Visualizza la scheda precedente in archivio." },
        { cmdAvanti, "Visualizza la scheda successiva in archivio." },
        { cmdUltimo, "Visualizza l'ultima scheda in archivio." },
        { cmdExcel, "Esporta i biglietti in archivio in un file di Excel." },
        { cmdNonPagati, "Visualizza il riepilogo dei biglietti non ancora pagati." },
        { cmdGuida, "Visualizza la guida in linea." },
        { cmdEsci, "Esci da questa schermata di lavoro." },
        { chkPagato, "Spunta questa casella per annotare che il biglietto è stato pagato." },
        { imgFoto, "Carica il logo dell'evento selezionando un'immagine di forma quadrata." },
        { btnWhatsApp,
            "Invia all'acquirente un messaggio di WhatsApp a conferma dell'emissione del biglietto." },
    };
    QList<std::pair<QWidget*, QString>> hints;
    for (const auto& [control, text] : table)
        hints.append({ control, QString::fromUtf8(text) });
    return hints;
}

// Besides the backdrops it lists the panels, lblNome and icoCompletato that cover parts of them,
// so the pointer over any of these counts as over the background.
QList<QWidget*> BigliettiUi::backdrops() const
{
    return { panContainer, shpContainer, shpPulsanti01, shpPulsanti02, shpPulsanti03, shpPulsanti04,
        shpPulsanti05, shpPulsanti06, shpPulsanti07, shpSfondo01, shpSfondo02, shpSfondo03, shpSfondo04,
        shpInfo, bkgNome, lblNome, panBiglietto, bkgCornice, bkgStriscia01, bkgStriscia02, bkgContorno,
        bkgEvento, icoCompletato };
}

// The position label, the buyer icon, every caption and the hint line itself.
QList<QWidget*> BigliettiUi::hintNeutral() const
{
    return { lblPosizione, icoAcquirente, lblCampo001, lblCampo002, lblCampo003, lblCampo004, lblCampo005,
        lblCampo006, lblCampo007, lblCampo008, lblCampo009, lblCampo010, lblCampo011, lblCampo012, panInfo };
}

// Built anew on every call: a white 244 by 244 RGB32 image for the logo area when no logo is
// chosen.
QImage BigliettiUi::placeholderPicture()
{
    QImage image(kLogoSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A framed landscape: a picture waiting to be chosen.
    QPen frame(Look::kPlaceholderFrame, 3, Qt::DashLine);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // The frame is inset 8 pixels on each side, 244 - 16 = 228, which leaves room for the 3-pixel
    // dashed pen.
    p.drawRoundedRect(QRectF(8, 8, 228, 228), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kBlueGrey);
    // A disc of radius 16 above the hills, drawn without an outline.
    p.drawEllipse(QPointF(150, 70), 16, 16);
    p.setBrush(Look::kPlaceholderHills);
    const QPointF hills[] = { { 40, 140 }, { 90, 80 }, { 130, 125 }, { 160, 100 }, { 204, 140 } };
    // Five points make the hills, with peaks at (90, 80) and (160, 100) between base corners at y
    // 140.
    p.drawPolygon(hills, 5);
    p.setPen(Look::kDarkSteelBlue);
    p.setFont(Look::verdana(16, true));
    // The caption fills a band 60 pixels high from y 150, across the full width, centred below the
    // hills.
    p.drawText(QRect(0, 150, 244, 60), Qt::AlignCenter, QStringLiteral("Carica logo"));
    return image;
}
