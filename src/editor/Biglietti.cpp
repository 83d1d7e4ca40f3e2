#include "editor/Biglietti.h"

#include "editor/LockFeedback.h"
#include "editor/Price.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "storage/CardCursor.h"
#include "storage/Clashes.h"
#include "storage/EventArchive.h"
#include "storage/EventDefaults.h"
#include "storage/LogoFiles.h"
#include "storage/SafetyCopies.h"
#include "storage/Text.h"
#include "storage/TicketRecord.h"
#include "storage/TicketRules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString archiveEmptyText() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }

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
    setupUi(this);

    // Hints over the commands; the backdrops empty the line.
    m_hints = new Look::HintLine(panInfo);
    for (const auto& [control, text] : hints()) {
        m_hints->addHint(control, text);
        // A picture ignores mouse moves, which would then reach the backdrop below and
        // empty the line again at once.
        control->setAttribute(Qt::WA_NoMousePropagation);
    }
    // The backdrops empty the line when the mouse moves over them (FormMouseMove), but not
    // when the window merely appears under a resting mouse: the opening text stays until the
    // user first moves.
    QList<QWidget*> backdropList = backdrops();
    backdropList.append(this);
    for (QWidget* b : backdropList) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
        m_backdrops.insert(b);
    }
    // Controls without a hint leave the line as it is: their mouse moves must not reach the
    // backdrop they lie on.
    for (QWidget* neutral : hintNeutral())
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

void TfrmBiglietti::FormCreate() { Look::applyFormatSettings(); }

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
    showLogoOf(1);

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
        // The event's exact name, as for its defaults and logos: " Lead" is not "Lead".
        result = SafetyCopies(m_programFolder).onOpening(eventName());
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
        CardCursor cursor(archivePath(), m_position);
        const CardCursor::Step step = cursor.newCard();
        // A new card that cannot count the archive simply gets no proposed number.
        if (step.outcome == CardCursor::Outcome::Failure)
            return;
        for (QLineEdit* f : { txtAcquirente, txtVia, txtCitta, txtCel, txtSpettatore, txtPosto, txtNote })
            f->clear();
        chkPagato->setChecked(false);
        setPosition(cursor.position());
        txtNum->setText(QString::number(step.position));
        txtAcquirente->setFocus();
    } catch (...) {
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
    return Msg::twoPieces(
        TicketRules::clashWarning(*answer.clash, record), QStringLiteral("Salvare comunque la scheda?"));
}

} // namespace

void TfrmBiglietti::cmdSalvaClick()
{
    // The field being edited runs its leaving handler now, so a price just typed is
    // normalised before it is stored.
    btnFocus->setFocus(Qt::OtherFocusReason);
    if (!meetsRules(TicketRules::checkSave(currentCard().texts)))
        return;

    try {
        TicketRecord record;
        fillRecord(record);
        // Asked before the archive is opened for writing: the question reads it, and another
        // workstation must not wait on a box left open.
        const QString question = clashQuestion(archivePath(), record, m_position);
        if (!question.isEmpty() && !Msg::confirm(this, question))
            return;
        const bool rewrite = m_position > 0;
        CardCursor cursor(archivePath(), m_position);
        const CardCursor::Step step = cursor.save(record);
        // A card written stays written even when closing the archive then fails: the screen
        // stands on it, so saving again rewrites it.
        setPosition(cursor.position());
        if (step.outcome != CardCursor::Outcome::Card)
            return showArchiveFailure();
        SaveLogo();
        Msg::show(this, MsgStyle::Information,
            rewrite ? QStringLiteral(
                "Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                    : QStringLiteral("La scheda corrente è stata inserita in archivio."));
    } catch (...) {
        showArchiveFailure();
    }
}

void TfrmBiglietti::cmdPrimoClick() { showStep(&CardCursor::first); }

void TfrmBiglietti::cmdUltimoClick() { showStep(&CardCursor::last); }

void TfrmBiglietti::cmdAvantiClick() { showStep(&CardCursor::next); }

void TfrmBiglietti::cmdIndietroClick() { showStep(&CardCursor::previous); }

void TfrmBiglietti::showStep(CardCursor::Step (CardCursor::*move)())
{
    try {
        CardCursor cursor(archivePath(), m_position);
        const CardCursor::Step step = (cursor.*move)();
        switch (step.outcome) {
        case CardCursor::Outcome::Card:
            loadCard(step.record, step.position);
            break;
        case CardCursor::Outcome::Empty:
            // Next turns the screen into a new card; the other moves leave the position alone.
            setPosition(cursor.position());
            showEmptyArchive();
            break;
        case CardCursor::Outcome::Unchanged:
            break;
        case CardCursor::Outcome::Failure:
            showArchiveFailure();
            break;
        }
    } catch (...) {
        showArchiveFailure();
    }
}

bool TfrmBiglietti::meetsRules(const std::optional<TicketRules::Problem>& problem)
{
    if (!problem)
        return true;
    Msg::show(this, MsgStyle::Warning, problem->message);
    textFields()[problem->field]->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---- Logos ----

void TfrmBiglietti::setLogo(const QImage& picture, const QByteArray& storedBytes)
{
    m_logo = picture;
    m_logoBytes = storedBytes;
    imgFoto->setPixmap(
        QPixmap::fromImage(picture.scaled(imgFoto->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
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

void TfrmBiglietti::LoadLogo() { showLogoOf(m_position); }

void TfrmBiglietti::showLogoOf(qint64 position)
{
    try {
        QImage picture;
        QByteArray bytes;
        if (LogoFiles::ensureFolder(m_programFolder)
            && LogoFiles::load(LogoFiles::filePath(m_programFolder, eventName(), position), picture, &bytes)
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
    const TicketRules::CardTexts card = currentCard().texts;
    if (meetsRules(TicketRules::checkWhatsApp(card)))
        TMisc::Open(TicketRules::whatsAppLink(card));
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
