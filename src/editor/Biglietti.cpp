#include "editor/Biglietti.h"

#include "editor/LockFeedback.h"
#include "editor/Price.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "storage/Clashes.h"
#include "storage/Cp1252.h"
#include "storage/EventArchive.h"
#include "storage/EventDefaults.h"
#include "storage/LogoFiles.h"
#include "storage/SafetyCopies.h"
#include "storage/Text.h"
#include "storage/TicketRecord.h"
#include "storage/WhatsApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

namespace {

const QColor kMediumBlue { 0x25, 0x52, 0xA3 };
const QColor kYellow { 0xFF, 0xFF, 0x00 };
const QColor kOrange { 0xFF, 0xA5, 0x00 };
const QColor kTicketPaper { 0xF9, 0xF9, 0xCB };
const QColor kTicketBorder { 0xF0, 0xF0, 0x0D };
const QColor kEventBand { 0xFE, 0xD2, 0x83 };
const QColor kCommandBand { 0xC8, 0xD6, 0xE3 };
const QColor kWindowTop { 0x42, 0x7A, 0xA8 };
const QColor kCaptionBrown { 0xA5, 0x2A, 0x2A };
const QColor kCrimson { 0xDC, 0x14, 0x3C };

const QSize kSmallPicture { 37, 39 };
const QSize kLogoSize { 244, 244 };

QString archiveEmptyText() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }

QString priceTooLongText()
{
    return QStringLiteral(
        "Attenzione: il prezzo indicato è troppo lungo. L'archivio conserva al massimo 15 "
        "caratteri per il prezzo, compresi la virgola e i decimali: indicare un importo più "
        "breve.");
}

// A caption of a field, just above it.
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QPoint& fieldTopLeft, int width,
    const QColor& colour)
{
    auto* label = Look::make<QLabel>(parent, name, QRect(fieldTopLeft.x(), fieldTopLeft.y() - 19, width, 18));
    label->setText(text);
    label->setFont(Look::verdana(9, true));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

// The number of characters the user may type or paste into a field. Unlike a line edit's
// maximum length it never cuts a text that a command puts there: a price normalised to
// 999999999999999,00 or a long remembered value is shown whole, and can still be shortened.
class TypedLength : public QValidator {
public:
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

    State validate(QString& input, int& pos) const override
    {
        // A text set by a command (setText resets the modified mark) is taken whole.
        if (!m_edit->isModified())
            return Acceptable;
        const qsizetype excess = input.size() - std::max<qsizetype>(m_limit, m_shown.size());
        if (excess <= 0)
            return Acceptable;
        // What was typed or pasted ends at the cursor: its first characters that fit stay, as
        // if they had been typed one by one; when none fits the edit is refused.
        const qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
        input.remove(end - excess, excess);
        pos = int(end - excess);
        return input == m_shown ? Invalid : Acceptable;
    }

private:
    QLineEdit* m_edit;
    int m_limit;
    QString m_shown;
};

QLineEdit* field(QWidget* parent, const char* name, const QRect& place, const QColor& base)
{
    auto* edit = Look::make<QLineEdit>(parent, name, place);
    edit->setFont(Look::verdana(12, true));
    edit->setFrame(false);
    edit->setStyleSheet(Look::focusFieldStyle(base) + QStringLiteral("QLineEdit { padding: 0px; }"));
    return edit;
}

Look::Backdrop* backdrop(QWidget* parent, const char* name, const QRect& place, const QColor& fill,
    const QColor& border = QColor())
{
    auto* b = Look::make<Look::Backdrop>(parent, name, place);
    b->setFill(fill);
    if (border.isValid())
        b->setBorder(border);
    return b;
}

Look::PictureButton* picture(QWidget* parent, const char* name, const QPoint& at, const QString& art)
{
    auto* button = Look::make<Look::PictureButton>(parent, name, QRect(at, kSmallPicture));
    button->setPixmap(Look::art(art, kSmallPicture));
    return button;
}

Look::PictureButton* textCommand(QWidget* parent, const char* name, const QRect& place, const QString& text,
    const QColor& from, const QColor& to)
{
    auto* button = Look::make<Look::PictureButton>(parent, name, place);
    button->setPixmap(Look::textBar(text, place.size(), from, to, Qt::white, Look::verdana(11, true)));
    return button;
}

} // namespace

TfrmBiglietti::TfrmBiglietti(const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_programFolder(programFolder)
{
    buildControls();
    FormCreate();
    LockFeedback::install();
}

QString TfrmBiglietti::programFolder() const { return m_programFolder; }

void TfrmBiglietti::buildControls()
{
    setObjectName(QStringLiteral("frmBiglietti"));
    panContainer = Look::setupWorkingWindow(
        this, QStringLiteral(" Corvalda - Gestione Biglietti"), QSize(994, 692), kWindowTop);
    QWidget* const pan = panContainer;

    // Backdrops, from the back to the front.
    shpContainer = Look::make<Look::Backdrop>(pan, "shpContainer", QRect(8, 8, 978, 675));
    shpContainer->setGradient(kWindowTop, Qt::white);
    shpContainer->setBorder(Qt::white);
    shpSfondo01 = backdrop(pan, "shpSfondo01", QRect(16, 80, 962, 554), kCommandBand);
    shpPulsanti01 = backdrop(pan, "shpPulsanti01", QRect(16, 16, 132, 57), Qt::white);
    shpPulsanti02 = backdrop(pan, "shpPulsanti02", QRect(154, 16, 162, 57), Qt::white);
    shpPulsanti03 = backdrop(pan, "shpPulsanti03", QRect(322, 16, 162, 57), Qt::white);
    shpPulsanti04 = backdrop(pan, "shpPulsanti04", QRect(490, 16, 276, 57), Qt::white);
    shpPulsanti05 = backdrop(pan, "shpPulsanti05", QRect(772, 16, 50, 57), Qt::white);
    shpPulsanti06 = backdrop(pan, "shpPulsanti06", QRect(828, 16, 50, 57), Qt::white);
    shpPulsanti07 = backdrop(pan, "shpPulsanti07", QRect(884, 16, 94, 57), Qt::white);
    bkgNome = backdrop(pan, "bkgNome", QRect(24, 88, 946, 32), kMediumBlue, kYellow);
    shpSfondo02 = backdrop(pan, "shpSfondo02", QRect(24, 128, 946, 64), Qt::white);
    shpSfondo03 = backdrop(pan, "shpSfondo03", QRect(24, 199, 946, 354), Qt::white);
    shpSfondo04 = backdrop(pan, "shpSfondo04", QRect(24, 560, 946, 64), Qt::white);
    shpInfo = backdrop(pan, "shpInfo", QRect(16, 642, 962, 32), kMediumBlue, kYellow);

    // The save command's focus target: it must be able to take the focus, so it stays
    // "shown" but lies under the event bar, out of sight and out of the Tab ring.
    btnFocus = Look::make<QPushButton>(pan, "btnFocus", QRect(932, 94, 25, 20));
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->lower();
    shpContainer->lower();

    // Command bar.
    const QColor barFrom { 0x1E, 0x5A, 0x9C };
    const QColor barTo { 0x5B, 0x9B, 0xD5 };
    cmdNuovo = picture(pan, "cmdNuovo", { 24, 26 }, QStringLiteral("biglietti_nuovo.svg"));
    cmdSalva = picture(pan, "cmdSalva", { 64, 26 }, QStringLiteral("biglietti_salva.svg"));
    cmdTrova = picture(pan, "cmdTrova", { 104, 26 }, QStringLiteral("biglietti_trova.svg"));
    cmdAnteprima = textCommand(
        pan, "cmdAnteprima", QRect(161, 28, 148, 32), QStringLiteral("Anteprima"), barFrom, barTo);
    cmdStampa
        = textCommand(pan, "cmdStampa", QRect(329, 28, 148, 32), QStringLiteral("Stampa"), barFrom, barTo);
    cmdPrimo = picture(pan, "cmdPrimo", { 498, 26 }, QStringLiteral("biglietti_primo.svg"));
    cmdIndietro = picture(pan, "cmdIndietro", { 540, 26 }, QStringLiteral("biglietti_indietro.svg"));
    lblPosizione = Look::make<QLabel>(pan, "lblPosizione", QRect(576, 34, 104, 24));
    lblPosizione->setFont(Look::verdana(12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    cmdAvanti = picture(pan, "cmdAvanti", { 680, 26 }, QStringLiteral("biglietti_avanti.svg"));
    cmdUltimo = picture(pan, "cmdUltimo", { 722, 26 }, QStringLiteral("biglietti_ultimo.svg"));
    cmdExcel = picture(pan, "cmdExcel", { 780, 26 }, QStringLiteral("biglietti_excel.svg"));
    cmdNonPagati = picture(pan, "cmdNonPagati", { 835, 26 }, QStringLiteral("biglietti_nonpagati.svg"));
    cmdGuida = picture(pan, "cmdGuida", { 892, 26 }, QStringLiteral("biglietti_guida.svg"));
    cmdEsci = picture(pan, "cmdEsci", { 934, 26 }, QStringLiteral("biglietti_esci.svg"));

    // Event bar.
    lblNome = Look::make<QLabel>(pan, "lblNome", QRect(32, 93, 930, 22));
    lblNome->setText(QStringLiteral("Nome Evento"));
    lblNome->setFont(Look::verdana(12, true));
    lblNome->setAlignment(Qt::AlignCenter);
    {
        QPalette p = lblNome->palette();
        p.setColor(QPalette::WindowText, kYellow);
        lblNome->setPalette(p);
    }

    // Buyer row.
    const QColor captionBlue { 0x1E, 0x3A, 0x5F };
    icoAcquirente = Look::make<QLabel>(pan, "icoAcquirente", QRect(35, 140, 44, 42));
    icoAcquirente->setPixmap(Look::art(QStringLiteral("biglietti_acquirente.svg"), QSize(44, 42)));
    txtAcquirente = field(pan, "txtAcquirente", QRect(90, 156, 200, 22), Look::kAliceBlue);
    txtVia = field(pan, "txtVia", QRect(298, 156, 220, 22), Look::kAliceBlue);
    txtCitta = field(pan, "txtCitta", QRect(526, 156, 182, 22), Look::kAliceBlue);
    txtCel = field(pan, "txtCel", QRect(716, 156, 131, 22), Look::kAliceBlue);
    lblCampo001 = caption(pan, "lblCampo001", QStringLiteral("Acquirente:"), { 90, 156 }, 200, captionBlue);
    lblCampo002
        = caption(pan, "lblCampo002", QStringLiteral("Via e numero civico:"), { 298, 156 }, 220, captionBlue);
    lblCampo003 = caption(pan, "lblCampo003", QStringLiteral("Città:"), { 526, 156 }, 182, captionBlue);
    lblCampo004 = caption(pan, "lblCampo004", QStringLiteral("Cellulare:"), { 716, 156 }, 131, captionBlue);
    btnWhatsApp = Look::make<Look::PictureButton>(pan, "btnWhatsApp", QRect(854, 156, 104, 22));
    btnWhatsApp->setPixmap(Look::textBar(QStringLiteral("WhatsApp"), QSize(104, 22), QColor(0x12, 0x8C, 0x7E),
        QColor(0x25, 0xD3, 0x66), Qt::white, Look::verdana(10, true)));

    // The ticket, drawn like the printed one.
    panBiglietto = Look::make<QWidget>(pan, "panBiglietto", QRect(32, 208, 930, 336));
    QWidget* const ticket = panBiglietto;
    bkgCornice = backdrop(ticket, "bkgCornice", QRect(8, 8, 914, 321), kTicketPaper, kTicketBorder);
    bkgStriscia01 = backdrop(ticket, "bkgStriscia01", QRect(14, 14, 902, 20), kOrange);
    bkgStriscia02 = backdrop(ticket, "bkgStriscia02", QRect(14, 302, 902, 20), kOrange);
    bkgContorno = backdrop(ticket, "bkgContorno", QRect(14, 36, 902, 264), kTicketPaper, kOrange);
    bkgEvento = backdrop(ticket, "bkgEvento", QRect(296, 104, 592, 137), kEventBand);
    imgBianco = Look::make<QLabel>(ticket, "imgBianco", QRect(QPoint(26, 46), kLogoSize));
    imgBianco->setPixmap(QPixmap::fromImage(placeholderPicture()));
    imgBianco->hide();
    imgFoto = Look::make<Look::PictureButton>(ticket, "imgFoto", QRect(QPoint(26, 46), kLogoSize));
    imgFoto->setScaledContents(true);

    txtNum = field(ticket, "txtNum", QRect(296, 64, 100, 22), Qt::white);
    txtNum->setAlignment(Qt::AlignCenter);
    txtPrezzo = field(ticket, "txtPrezzo", QRect(406, 64, 98, 22), Qt::white);
    txtPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSpettatore = field(ticket, "txtSpettatore", QRect(514, 64, 192, 22), Qt::white);
    txtPosto = field(ticket, "txtPosto", QRect(716, 64, 172, 22), Qt::white);
    txtEvento = field(ticket, "txtEvento", QRect(314, 132, 556, 40), Qt::white);
    {
        QFont f(QStringLiteral("Arial"), 28);
        f.setBold(true);
        txtEvento->setFont(f);
        txtEvento->setStyleSheet(
            txtEvento->styleSheet() + QStringLiteral("QLineEdit { color: %1; }").arg(kCrimson.name()));
    }
    txtLuogo = field(ticket, "txtLuogo", QRect(314, 196, 556, 28), Qt::white);
    {
        QFont f(QStringLiteral("Arial"), 20);
        f.setBold(true);
        txtLuogo->setFont(f);
    }
    txtScritta = field(ticket, "txtScritta", QRect(296, 268, 592, 22), Qt::white);
    lblCampo005
        = caption(ticket, "lblCampo005", QStringLiteral("Biglietto n."), { 296, 64 }, 100, kCaptionBrown);
    lblCampo006 = caption(ticket, "lblCampo006", QStringLiteral("Prezzo:"), { 406, 64 }, 98, kCaptionBrown);
    lblCampo007
        = caption(ticket, "lblCampo007", QStringLiteral("Nome spettatore:"), { 514, 64 }, 192, kCaptionBrown);
    lblCampo008
        = caption(ticket, "lblCampo008", QStringLiteral("Posto assegnato:"), { 716, 64 }, 172, kCaptionBrown);
    lblCampo009 = caption(ticket, "lblCampo009", QStringLiteral("Evento:"), { 314, 132 }, 556, kCaptionBrown);
    lblCampo010
        = caption(ticket, "lblCampo010", QStringLiteral("Didascalia:"), { 314, 196 }, 556, kCaptionBrown);
    lblCampo011 = caption(
        ticket, "lblCampo011", QStringLiteral("Luogo, data e ora inizio:"), { 296, 268 }, 592, kCaptionBrown);

    // Notes row.
    txtNote = field(pan, "txtNote", QRect(36, 588, 786, 22), Look::kAliceBlue);
    lblCampo012 = caption(pan, "lblCampo012", QStringLiteral("Note:"), { 36, 588 }, 786, captionBlue);
    icoCompletato = Look::make<QLabel>(pan, "icoCompletato", QRect(840, 580, 33, 32));
    icoCompletato->setPixmap(Look::art(QStringLiteral("biglietti_completato.svg"), QSize(33, 32)));
    chkPagato = Look::make<QCheckBox>(pan, "chkPagato", QRect(880, 584, 81, 30));
    chkPagato->setText(QStringLiteral("Pagato"));
    chkPagato->setFont(Look::verdana(10, true));
    chkPagato->setCursor(Qt::PointingHandCursor);

    // Hint line.
    panInfo = Look::make<QLabel>(pan, "panInfo", QRect(22, 650, 950, 20));
    panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    {
        QFont f(QStringLiteral("Tahoma"), 12);
        panInfo->setFont(f);
        QPalette p = panInfo->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        panInfo->setPalette(p);
    }

    // State labels that are never shown.
    lblFile = Look::make<QLabel>(pan, "lblFile", QRect(0, 0, 0, 0));
    lblFile->hide();
    lblFileIni = Look::make<QLabel>(pan, "lblFileIni", QRect(0, 0, 0, 0));
    lblFileIni->hide();

    // Each field is named for screen readers by the caption above it; each picture command
    // by its plain name (the bars that carry words are named by them).
    const std::pair<QLabel*, QWidget*> captions[] = {
        { lblCampo001, txtAcquirente },
        { lblCampo002, txtVia },
        { lblCampo003, txtCitta },
        { lblCampo004, txtCel },
        { lblCampo005, txtNum },
        { lblCampo006, txtPrezzo },
        { lblCampo007, txtSpettatore },
        { lblCampo008, txtPosto },
        { lblCampo009, txtEvento },
        { lblCampo010, txtLuogo },
        { lblCampo011, txtScritta },
        { lblCampo012, txtNote },
    };
    for (const auto& [label, field] : captions)
        label->setBuddy(field);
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
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));

    // Tab order: the buyer row, the ticket, the notes, the paid box.
    QWidget::setTabOrder(txtAcquirente, txtVia);
    QWidget::setTabOrder(txtVia, txtCitta);
    QWidget::setTabOrder(txtCitta, txtCel);
    QWidget::setTabOrder(txtCel, txtNum);
    QWidget::setTabOrder(txtNum, txtPrezzo);
    QWidget::setTabOrder(txtPrezzo, txtSpettatore);
    QWidget::setTabOrder(txtSpettatore, txtPosto);
    QWidget::setTabOrder(txtPosto, txtEvento);
    QWidget::setTabOrder(txtEvento, txtLuogo);
    QWidget::setTabOrder(txtLuogo, txtScritta);
    QWidget::setTabOrder(txtScritta, txtNote);
    QWidget::setTabOrder(txtNote, chkPagato);

    // Hints over the commands; the backdrops empty the line.
    m_hints = new Look::HintLine(panInfo);
    const std::pair<QWidget*, const char*> hints[] = {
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
    for (const auto& [control, text] : hints) {
        m_hints->addHint(control, QString::fromUtf8(text));
        // A picture ignores mouse moves, which would then reach the backdrop below and
        // empty the line again at once.
        control->setAttribute(Qt::WA_NoMousePropagation);
    }
    // The backdrops empty the line when the mouse moves over them (FormMouseMove), but not
    // when the window merely appears under a resting mouse: the opening text stays until the
    // user first moves.
    for (QWidget* b : std::initializer_list<QWidget*> { this, panContainer, shpContainer, shpPulsanti01,
             shpPulsanti02, shpPulsanti03, shpPulsanti04, shpPulsanti05, shpPulsanti06, shpPulsanti07,
             shpSfondo01, shpSfondo02, shpSfondo03, shpSfondo04, shpInfo, bkgNome, lblNome, panBiglietto,
             bkgCornice, bkgStriscia01, bkgStriscia02, bkgContorno, bkgEvento, icoCompletato }) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
        m_backdrops.insert(b);
    }
    // Controls without a hint leave the line as it is: their mouse moves must not reach the
    // backdrop they lie on.
    for (QWidget* neutral : std::initializer_list<QWidget*> { lblPosizione, icoAcquirente, lblCampo001,
             lblCampo002, lblCampo003, lblCampo004, lblCampo005, lblCampo006, lblCampo007, lblCampo008,
             lblCampo009, lblCampo010, lblCampo011, lblCampo012, panInfo })
        neutral->setAttribute(Qt::WA_NoMousePropagation);
    for (QLineEdit* f : textFields())
        f->setAttribute(Qt::WA_NoMousePropagation);

    // Handlers.
    connect(cmdNuovo, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdNuovoClick);
    connect(cmdSalva, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdSalvaClick);
    connect(cmdTrova, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdTrovaClick);
    connect(cmdAnteprima, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdAnteprimaClick);
    connect(cmdStampa, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdStampaClick);
    connect(cmdPrimo, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdPrimoClick);
    connect(cmdIndietro, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdIndietroClick);
    connect(cmdAvanti, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdAvantiClick);
    connect(cmdUltimo, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdUltimoClick);
    connect(cmdExcel, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdExcelClick);
    connect(cmdNonPagati, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdNonPagatiClick);
    connect(cmdGuida, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdGuidaClick);
    connect(cmdEsci, &Look::PictureButton::clicked, this, &TfrmBiglietti::cmdEsciClick);
    connect(btnWhatsApp, &Look::PictureButton::clicked, this, &TfrmBiglietti::btnWhatsAppClick);
    connect(imgFoto, &Look::PictureButton::clicked, this, &TfrmBiglietti::imgFotoClick);
    connect(btnFocus, &QPushButton::clicked, this, &TfrmBiglietti::btnFocusClick);
    for (QLineEdit* f : textFields())
        f->installEventFilter(this);

    setLogo(placeholderPicture());
}

void TfrmBiglietti::FormCreate()
{
    Look::applyFormatSettings();
    // The fields hold no more than the archive's fields can store.
    const int lengths[] = { 50, 120, 50, 15, 20, 15, 50, 50, 50, 120, 250, 250 };
    const QList<QLineEdit*> fields = textFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setValidator(new TypedLength(fields[i], lengths[i]));
}

QList<QLineEdit*> TfrmBiglietti::textFields() const
{
    // The order of the Enter ring and of the record's fields.
    return { txtAcquirente, txtVia, txtCitta, txtCel, txtNum, txtPrezzo, txtSpettatore, txtPosto, txtEvento,
        txtLuogo, txtScritta, txtNote };
}

QLineEdit* TfrmBiglietti::nextInRing(QLineEdit* field) const
{
    const QList<QLineEdit*> ring = textFields();
    const qsizetype i = ring.indexOf(field);
    return ring[(i + 1) % ring.size()];
}

// The name is kept exactly as the archive's file carries it. Names the program creates are
// trimmed already; a file copied in by hand as " Lead.eve" must not take the defaults and logo
// files of "Lead.eve", another event.
void TfrmBiglietti::openEvent(const QString& archivePath, const QString& eventName)
{
    m_archivePath = archivePath;
    m_eventName = eventName;
    lblFile->setText(archivePath);
    lblNome->setText(eventName);
}

QString TfrmBiglietti::archivePath() const { return Text::trimmed(m_archivePath); }

void TfrmBiglietti::setPosition(qint64 position)
{
    m_position = position;
    if (position > 0)
        lblPosizione->setText(QString::number(position));
    else
        lblPosizione->clear();
}

ShownCard TfrmBiglietti::currentCard() const
{
    ShownCard card;
    const QList<QLineEdit*> fields = textFields();
    for (int f = TicketRecord::Acquirente; f <= TicketRecord::Note; ++f)
        card.texts[size_t(f)] = fields[f]->text();
    card.paid = chkPagato->isChecked();
    card.logo = m_logo;
    card.position = m_position;
    return card;
}

bool TfrmBiglietti::loadCardAt(qint64 position)
{
    try {
        TicketRecord record;
        if (!EventArchive::readCard(archivePath(), position, record))
            return false;
        loadCard(record, position);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- Showing and closing ----

void TfrmBiglietti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is no new opening of the event.
    if (!event->spontaneous())
        FormShow();
}

void TfrmBiglietti::FormShow()
{
    for (QLineEdit* f : { txtNum, txtAcquirente, txtVia, txtCitta, txtCel, txtSpettatore, txtPosto, txtNote })
        f->clear();
    chkPagato->setChecked(false);
    setPosition(0);
    txtAcquirente->setFocus();

    // A new card starts with the logo of the event's first card. The event's remembered
    // values come whether or not that logo exists: an event whose first card has no logo
    // file yet must not lose them.
    try {
        QImage first;
        QByteArray bytes;
        if (LogoFiles::ensureFolder(m_programFolder)
            && LogoFiles::load(LogoFiles::filePath(m_programFolder, eventName(), 1), first, &bytes)
                == LogoFiles::Load::Loaded)
            setLogo(first, bytes);
        else
            showPlaceholder();
    } catch (...) {
        showPlaceholder();
    }

    EventDefaults defaults;
    try {
        const QString defaultsPath = EventDefaults::path(m_programFolder, eventName());
        lblFileIni->setText(defaultsPath);
        defaults = EventDefaults::read(defaultsPath);
    } catch (...) {
        // The card starts empty: nothing of the previous event may remain.
    }
    txtPrezzo->setText(defaults.Prezzo);
    txtEvento->setText(defaults.Evento);
    txtLuogo->setText(defaults.Luogo);
    txtScritta->setText(defaults.Scritta);

    takeSafetyCopy();
}

void TfrmBiglietti::takeSafetyCopy()
{
    SafetyCopies::Result result;
    try {
        result = SafetyCopies(m_programFolder).onOpening(Text::trimmed(eventName()));
    } catch (...) {
        result.outcome = SafetyCopies::Outcome::Failed;
    }
    // The event is open whatever happens here; only the first failure of the run is told.
    if (result.outcome != SafetyCopies::Outcome::Failed || m_safetyCopyFailureTold)
        return;
    m_safetyCopyFailureTold = true;
    Msg::show(this, MsgStyle::Warning,
        Msg::twoPieces(QStringLiteral("Attenzione: non è stato possibile salvare la copia di sicurezza "
                                      "dell'evento nella cartella \"Copie_Sicurezza\"."),
            QStringLiteral(
                "Si può continuare a lavorare normalmente; per avere le copie, accertarsi di "
                "possedere i privilegi di scrittura nella cartella di installazione del programma.")));
}

void TfrmBiglietti::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        FormClose();
    event->accept();
}

void TfrmBiglietti::FormClose()
{
    // As on saving: a price being typed is normalised before it becomes the event's default.
    btnFocus->setFocus(Qt::OtherFocusReason);
    const QString defaultsPath = EventDefaults::path(m_programFolder, eventName());
    lblFileIni->setText(defaultsPath);
    EventDefaults defaults;
    defaults.Prezzo = txtPrezzo->text();
    defaults.Evento = txtEvento->text();
    defaults.Luogo = txtLuogo->text();
    defaults.Scritta = txtScritta->text();
    QString error;
    bool written = false;
    try {
        written = defaults.write(defaultsPath, &error);
    } catch (...) {
        error = QStringLiteral("Unable to write to ") + defaultsPath;
    }
    // A failed write is told, but the user still leaves the editor: nothing else is at stake.
    if (!written)
        Msg::show(this, MsgStyle::Error, error);
    // The start window appears before the editor goes, so a window is always on screen.
    emit closed();
}

void TfrmBiglietti::FormMouseMove()
{
    if (!panInfo->text().isEmpty())
        panInfo->clear();
}

void TfrmBiglietti::cmdEsciClick() { close(); }

// ---- Keyboard ----

bool TfrmBiglietti::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && m_backdrops.contains(watched)) {
        FormMouseMove();
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::FocusOut && edit == txtPrezzo) {
        // A context menu (to paste) is no leaving of the field.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            txtPrezzoExit();
        return false;
    }

    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
        if (event->type() == QEvent::KeyPress)
            nextInRing(edit)->setFocus(Qt::OtherFocusReason);
        else
            event->accept();
        return event->type() == QEvent::KeyPress;
    }

    bool swallow = false;
    if (edit == txtCel)
        swallow = txtCelKeyDown(key);
    else if (edit == txtPrezzo)
        swallow = txtPrezzoKeyDown(key);
    if (!swallow)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut acts on it; the key press that follows is then
        // swallowed here.
        event->accept();
        return false;
    }
    return true;
}

namespace {

// Keys that move or delete inside a field and are allowed by both key filters.
bool isEditingKey(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    // Tab only moves between fields, it never reaches the text.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool typesOnly(const QKeyEvent* key, const QString& allowed)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return text.size() == 1 && allowed.contains(text.at(0));
}

} // namespace

bool TfrmBiglietti::txtCelKeyDown(QKeyEvent* key)
{
    return !(isEditingKey(key) || typesOnly(key, QStringLiteral("0123456789")));
}

bool TfrmBiglietti::txtPrezzoKeyDown(QKeyEvent* key)
{
    return !(isEditingKey(key) || typesOnly(key, QStringLiteral("0123456789,")));
}

void TfrmBiglietti::txtPrezzoExit()
{
    const QString normal = normalisePrice(txtPrezzo->text());
    if (normal != txtPrezzo->text())
        txtPrezzo->setText(normal);
}

void TfrmBiglietti::btnFocusClick() { txtAcquirente->setText(Text::trimmed(txtAcquirente->text())); }

// ---- Cards ----

void TfrmBiglietti::showArchiveFailure() { Msg::show(this, MsgStyle::Error, Msg::archiveFailure()); }

void TfrmBiglietti::showEmptyArchive() { Msg::show(this, MsgStyle::Information, archiveEmptyText()); }

void TfrmBiglietti::loadCard(const TicketRecord& record, qint64 position)
{
    const QList<QLineEdit*> fields = textFields();
    for (int f = TicketRecord::Acquirente; f <= TicketRecord::Note; ++f)
        fields[f]->setText(record.text(TicketRecord::Field(f)));
    switch (record.paid()) {
    case TicketRecord::Paid::Yes:
        chkPagato->setChecked(true);
        break;
    case TicketRecord::Paid::No:
        chkPagato->setChecked(false);
        break;
    case TicketRecord::Paid::Neither:
        break;
    }
    setPosition(position);
    LoadLogo();
}

void TfrmBiglietti::fillRecord(TicketRecord& record) const
{
    const QList<QLineEdit*> fields = textFields();
    for (int f = TicketRecord::Acquirente; f <= TicketRecord::Note; ++f)
        record.setText(TicketRecord::Field(f), fields[f]->text());
    record.setPaid(chkPagato->isChecked());
}

void TfrmBiglietti::cmdNuovoClick()
{
    txtNum->clear();
    try {
        EventArchive archive(archivePath());
        if (!archive.openForReading())
            return;
        const qint64 count = archive.count();
        for (QLineEdit* f : { txtAcquirente, txtVia, txtCitta, txtCel, txtSpettatore, txtPosto, txtNote })
            f->clear();
        chkPagato->setChecked(false);
        setPosition(0);
        txtNum->setText(QString::number(count + 1));
        archive.close();
        txtAcquirente->setFocus();
    } catch (...) {
        // A new card that cannot count the archive simply gets no proposed number.
    }
}

namespace {

// The question a save asks when another card of the archive already holds the card's ticket
// number or seat; empty when none does. An archive that cannot be read asks nothing: the
// save itself then meets the failure and reports it.
// position: the card's own, 0 for a new card.
QString clashQuestion(const QString& archivePath, const TicketRecord& record, qint64 position)
{
    const Clashes::ArchiveAnswer answer = Clashes::findClash(
        archivePath, record, position > 0 ? std::optional<qint64>(position) : std::nullopt);
    if (!answer.readable || !answer.clash)
        return {};
    const Clashes::Clash& clash = *answer.clash;
    const QString number = record.text(TicketRecord::Num);
    const QString seat = record.text(TicketRecord::Posto);
    QString what;
    if (clash.number && clash.seat)
        what = QStringLiteral("il biglietto n. ") + number + QStringLiteral(" e il posto ") + seat
            + QStringLiteral(" sono già presenti");
    else if (clash.number)
        what = QStringLiteral("il biglietto n. ") + number + QStringLiteral(" è già presente");
    else
        what = QStringLiteral("il posto ") + seat + QStringLiteral(" è già assegnato");
    return Msg::twoPieces(QStringLiteral("Attenzione: ") + what + QStringLiteral(" nella scheda n. ")
            + QString::number(clash.position) + QStringLiteral(", intestata a ") + clash.buyer + u'.',
        QStringLiteral("Salvare comunque la scheda?"));
}

} // namespace

void TfrmBiglietti::cmdSalvaClick()
{
    // The field being edited runs its leaving handler now, so a price just typed is
    // normalised before it is stored.
    btnFocus->setFocus(Qt::OtherFocusReason);

    const std::pair<QLineEdit*, const char*> required[] = {
        { txtAcquirente, "Attenzione: per salvare la scheda è necessario indicare il nome dell'acquirente." },
        { txtNum, "Attenzione: per salvare la scheda è necessario indicare il numero del biglietto." },
        { txtEvento, "Attenzione: per salvare la scheda è necessario indicare il nome dell'evento." },
        { txtScritta,
            "Attenzione: per salvare la scheda è necessario indicare il luogo, la data e l'ora di inizio "
            "dell'evento." },
    };
    for (const auto& [f, text] : required) {
        if (Text::trimmed(f->text()).isEmpty()) {
            Msg::show(this, MsgStyle::Warning, QString::fromUtf8(text));
            f->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The record keeps 15 bytes of the price: a longer one would be stored cut, as another
    // number than the one on screen.
    if (Cp1252::encode(Text::trimmed(txtPrezzo->text())).size()
        > TicketRecord::capacity(TicketRecord::Prezzo)) {
        Msg::show(this, MsgStyle::Warning, priceTooLongText());
        txtPrezzo->setFocus(Qt::OtherFocusReason);
        return;
    }

    try {
        TicketRecord record;
        fillRecord(record);
        const qint64 own = m_position;
        // Asked before the archive is opened for writing: the question reads it, and another
        // workstation must not wait on a box left open.
        const QString question = clashQuestion(archivePath(), record, own);
        if (!question.isEmpty() && !Msg::confirm(this, question))
            return;
        EventArchive archive(archivePath());
        if (!archive.openForWriting()) {
            showArchiveFailure();
            return;
        }
        const bool rewrite = own > 0;
        qint64 index = archive.count();
        if (rewrite) {
            // Only a card that is there is rewritten (another workstation may have emptied
            // the archive meanwhile); a rewrite never makes the file grow.
            if (own > archive.count()) {
                showArchiveFailure();
                return;
            }
            index = own - 1;
        }
        if (!archive.seek(index) || !archive.write(record)) {
            showArchiveFailure();
            return;
        }
        setPosition(archive.position());
        if (!archive.close()) {
            showArchiveFailure();
            return;
        }
        SaveLogo();
        Msg::show(this, MsgStyle::Information,
            rewrite ? QStringLiteral(
                "Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                    : QStringLiteral("La scheda corrente è stata inserita in archivio."));
    } catch (...) {
        showArchiveFailure();
    }
}

namespace {

// Reads the record at index and hands it with its 1-based position to show; false on any failure.
bool readAt(EventArchive& archive, qint64 index, TicketRecord& record, qint64& position)
{
    if (!archive.seek(index) || !archive.read(record))
        return false;
    position = archive.position();
    return archive.close();
}

} // namespace

void TfrmBiglietti::cmdPrimoClick()
{
    try {
        EventArchive archive(archivePath());
        if (!archive.openForReading())
            return showArchiveFailure();
        if (archive.count() == 0) {
            archive.close();
            return showEmptyArchive();
        }
        TicketRecord record;
        qint64 position = 0;
        if (!readAt(archive, 0, record, position))
            return showArchiveFailure();
        loadCard(record, position);
    } catch (...) {
        showArchiveFailure();
    }
}

void TfrmBiglietti::cmdUltimoClick()
{
    try {
        EventArchive archive(archivePath());
        if (!archive.openForReading())
            return showArchiveFailure();
        const qint64 count = archive.count();
        if (count == 0) {
            archive.close();
            return showEmptyArchive();
        }
        TicketRecord record;
        qint64 position = 0;
        if (!readAt(archive, count - 1, record, position))
            return showArchiveFailure();
        loadCard(record, position);
    } catch (...) {
        showArchiveFailure();
    }
}

void TfrmBiglietti::cmdAvantiClick()
{
    try {
        EventArchive archive(archivePath());
        if (!archive.openForReading())
            return showArchiveFailure();
        const qint64 p = m_position;
        const qint64 count = archive.count();
        if (count == 0) {
            setPosition(0);
            archive.close();
            return showEmptyArchive();
        }
        if (p >= count) {
            archive.close();
            return;
        }
        TicketRecord record;
        qint64 position = 0;
        if (!readAt(archive, p, record, position))
            return showArchiveFailure();
        loadCard(record, position);
    } catch (...) {
        showArchiveFailure();
    }
}

void TfrmBiglietti::cmdIndietroClick()
{
    try {
        EventArchive archive(archivePath());
        if (!archive.openForReading())
            return showArchiveFailure();
        if (m_position == 1) {
            archive.close();
            return;
        }
        if (archive.count() == 0) {
            archive.close();
            return showEmptyArchive();
        }
        // From a new card, the first card.
        const qint64 index = m_position > 0 ? m_position - 2 : 0;
        TicketRecord record;
        qint64 position = 0;
        if (!readAt(archive, index, record, position))
            return showArchiveFailure();
        loadCard(record, position);
    } catch (...) {
        showArchiveFailure();
    }
}

// ---- Logos ----

QImage TfrmBiglietti::placeholderPicture()
{
    QImage image(kLogoSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A framed landscape: a picture waiting to be chosen.
    QPen frame(QColor(0x9A, 0xA8, 0xB5), 3, Qt::DashLine);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, 228, 228), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xD6, 0xE3));
    p.drawEllipse(QPointF(150, 70), 16, 16);
    p.setBrush(QColor(0x8F, 0xAE, 0xC8));
    const QPointF hills[] = { { 40, 140 }, { 90, 80 }, { 130, 125 }, { 160, 100 }, { 204, 140 } };
    p.drawPolygon(hills, 5);
    p.setPen(QColor(0x42, 0x7A, 0xA8));
    p.setFont(Look::verdana(16, true));
    p.drawText(QRect(0, 150, 244, 60), Qt::AlignCenter, QStringLiteral("Carica logo"));
    return image;
}

void TfrmBiglietti::setLogo(const QImage& picture, const QByteArray& storedBytes)
{
    m_logo = picture;
    m_logoBytes = storedBytes;
    imgFoto->setPixmap(
        QPixmap::fromImage(picture.scaled(kLogoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TfrmBiglietti::showPlaceholder() { setLogo(imgBianco->pixmap().toImage()); }

void TfrmBiglietti::SaveLogo()
{
    try {
        if (!LogoFiles::ensureFolder(m_programFolder))
            return showPlaceholder();
        const qint64 position = m_position;
        // A logo read from a file goes on byte for byte: decoding and encoding it again at every
        // save would lose quality each time. Only a newly chosen picture (or the placeholder)
        // is encoded, once; its bytes then go on like any other.
        if (m_logoBytes.isEmpty())
            m_logoBytes = LogoFiles::encode(m_logo);
        // A logo that cannot be written leaves any older file; the card itself is saved.
        LogoFiles::save(LogoFiles::filePath(m_programFolder, eventName(), position), m_logoBytes);
    } catch (...) {
        showPlaceholder();
    }
}

void TfrmBiglietti::LoadLogo()
{
    try {
        QImage picture;
        QByteArray bytes;
        if (LogoFiles::ensureFolder(m_programFolder)
            && LogoFiles::load(LogoFiles::filePath(m_programFolder, eventName(), m_position), picture, &bytes)
                == LogoFiles::Load::Loaded)
            setLogo(picture, bytes);
        else
            // A card never shows the logo of the card seen before it.
            showPlaceholder();
    } catch (...) {
        showPlaceholder();
    }
}

void TfrmBiglietti::imgFotoClick()
{
    const QString path = dlgFile.Execute(this);
    if (path.isEmpty())
        return;
    try {
        QImage picture;
        switch (LogoFiles::load(path, picture)) {
        case LogoFiles::Load::Loaded:
            setLogo(picture);
            break;
        case LogoFiles::Load::Missing:
            showPlaceholder();
            break;
        case LogoFiles::Load::Undecodable:
            // The logo shown stays: the user can pick another file.
            break;
        }
    } catch (...) {
        showPlaceholder();
    }
}

// ---- WhatsApp ----

void TfrmBiglietti::btnWhatsAppClick()
{
    const std::pair<QLineEdit*, const char*> required[] = {
        { txtCel,
            "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il numero di "
            "cellulare dell'acquirente." },
        { txtNum,
            "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il numero del "
            "biglietto." },
        { txtEvento,
            "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il nome "
            "dell'evento." },
        { txtScritta,
            "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il luogo, la data e "
            "l'ora di inizio dell'evento." },
    };
    for (const auto& [f, text] : required) {
        if (Text::trimmed(f->text()).isEmpty()) {
            Msg::show(this, MsgStyle::Warning, QString::fromUtf8(text));
            f->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    const QString message = QStringLiteral("La informiamo che è stato emesso il biglietto n. ")
        + Text::trimmed(txtNum->text()) + QStringLiteral(" del prezzo di euro ")
        + Text::trimmed(txtPrezzo->text()) + QStringLiteral(" per l'evento ")
        + Text::trimmed(txtEvento->text()) + QStringLiteral(" che si terrà presso ")
        + Text::trimmed(txtScritta->text()) + QStringLiteral(". Il biglietto è intestato a ")
        + Text::trimmed(txtSpettatore->text())
        + QStringLiteral(" a cui è stato assegnato il seguente posto: ") + Text::trimmed(txtPosto->text());
    TMisc::Open(WhatsApp::link(txtCel->text(), message));
}

// ---- Windows of other parts ----

void TfrmBiglietti::cmdGuidaClick()
{
    // The editor's part of the start help: its paragraphs 6 to 15.
    TfrmGuida::showHelp(this, m_programFolder, QStringLiteral("Gestione biglietti"),
        startHelpParagraphs().mid(5, 10).join(HelpTexts::kParagraphSeparator));
}

void TfrmBiglietti::cmdTrovaClick() { emit findRequested(); }

void TfrmBiglietti::cmdAnteprimaClick() { emit previewRequested(); }

void TfrmBiglietti::cmdStampaClick() { emit printRequested(); }

void TfrmBiglietti::cmdNonPagatiClick() { emit unpaidListRequested(); }

void TfrmBiglietti::cmdExcelClick() { emit exportRequested(); }
