/*
 * New event window. It takes a name typed into txtFile, checks it with EventCatalogue, and creates
 * an empty archive file for it in the program folder. The event filter drops refused characters as
 * keys are pressed. The whole name is checked again on apply, because pasted text never passes
 * through that filter. Each non-spontaneous show empties the field. Every close, after creation or
 * by cancel, emits closed, and the start window comes next.
 */
#include "catalogue/CreaArchivio.h"

#include "catalogue/CatalogueLook.h"
#include "catalogue/EventCatalogue.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

using Look::make;

TfrmCreaArchivio::TfrmCreaArchivio(const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmCreaArchivio"));
    QWidget* pan = CatalogueLook::setupWindow(this, QStringLiteral(" Corvalda - Creazione nuovo evento"));

    bkgSfondo02 = make<Look::Backdrop>(pan, "bkgSfondo02", QRect(8, 8, 978, 676));
    bkgSfondo01 = make<Look::Backdrop>(pan, "bkgSfondo01", QRect(8, 8, 129, 137));
    bkgSfondo03 = make<Look::Backdrop>(pan, "bkgSfondo03", QRect(136, 144, 850, 190));
    bkgSfondo04 = make<Look::Backdrop>(pan, "bkgSfondo04", QRect(136, 144, 282, 512));
    bkgSfondo05 = make<Look::Backdrop>(pan, "bkgSfondo05", QRect(424, 588, 554, 68));
    icoIcona04 = make<QLabel>(pan, "icoIcona04", QRect(27, 40, 90, 85));
    icoIstruzioni = make<QLabel>(pan, "icoIstruzioni", QRect(156, 24, 648, 105));
    icoIcona02 = make<QLabel>(pan, "icoIcona02", QRect(146, 154, 262, 492));
    icoMano = make<QLabel>(pan, "icoMano", QRect(692, 154, 30, 58));
    imgGuida = make<Look::PictureButton>(pan, "imgGuida", QRect(946, 152, 29, 28));
    bkgFile = make<Look::Backdrop>(pan, "bkgFile", QRect(418, 220, 566, 78));
    txtFile = make<QLineEdit>(pan, "txtFile", QRect(438, 240, 526, 34));
    lblFile = make<QLabel>(pan, "lblFile", QRect(428, 340, 400, 16));
    btnAnnulla = make<Look::PictureButton>(pan, "btnAnnulla", QRect(436, 603, 258, 45));
    btnApplica = make<Look::PictureButton>(pan, "btnApplica", QRect(710, 603, 258, 45));

    CatalogueLook::colourBackdrops(bkgSfondo02, { bkgSfondo01, bkgSfondo03, bkgSfondo04, bkgSfondo05 });
    bkgFile->setGradient(Look::kSteelBlue, Qt::white);

    CatalogueLook::setupHeader(icoIcona04, icoIstruzioni, imgGuida, QStringLiteral("Creazione nuovo evento"),
        { QStringLiteral(
              "Indicare il nome del nuovo evento nella casella sottostante e fare clic su Applica e chiudi."),
            QString::fromUtf8("Il nome attribuito apparirà nell'elenco visualizzato tramite il pulsante "
                              "Gestione biglietti."),
            QStringLiteral("Premere Annulla per uscire da questa schermata senza creare un nuovo evento") });
    icoIcona02->setPixmap(Look::art(QStringLiteral("curtain.svg"), icoIcona02->size()));
    icoMano->setPixmap(Look::art(QStringLiteral("hand.svg"), icoMano->size()));
    btnAnnulla->setPixmap(CatalogueLook::commandBar(QStringLiteral("ANNULLA"), btnAnnulla->size()));
    btnApplica->setPixmap(CatalogueLook::commandBar(QStringLiteral("APPLICA E CHIUDI"), btnApplica->size()));

    txtFile->setFont(Look::verdana(16, true));
    txtFile->setStyleSheet(Look::focusFieldStyle());
    // The window filters its own field's key presses; see eventFilter.
    txtFile->installEventFilter(this);
    lblFile->hide();

    btnAnnulla->setAccessibleName(QStringLiteral("ANNULLA"));
    btnApplica->setAccessibleName(QStringLiteral("APPLICA E CHIUDI"));
    txtFile->setAccessibleName(QStringLiteral("Nome del nuovo evento"));

    connect(btnApplica, &Look::PictureButton::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(btnAnnulla, &Look::PictureButton::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(imgGuida, &Look::PictureButton::clicked, this, &TfrmCreaArchivio::imgGuidaClick);

    FormCreate();
}

void TfrmCreaArchivio::FormCreate()
{
    Look::applyFormatSettings();
    // The field accepts at most 250 characters, whether typed or pasted.
    txtFile->setMaxLength(250);
}

void TfrmCreaArchivio::showEvent(QShowEvent* event)
{
    // No name survives from an earlier visit; a window restored from the task bar (a
    // spontaneous show) keeps what is being typed.
    if (event->spontaneous()) {
        QWidget::showEvent(event);
        return;
    }
    // The field is emptied and focused on each fresh show, so typing can begin at once.
    txtFile->clear();
    txtFile->setFocus();
    QWidget::showEvent(event);
}

bool TfrmCreaArchivio::eventFilter(QObject* watched, QEvent* event)
{
    // txtFileKeyDown: the characters a file name cannot hold never reach the field as typed.
    if (watched == txtFile && event->type() == QEvent::KeyPress) {
        // Only a key press whose text is exactly one character is tested. Keys with no text, such
        // as arrows, and multi-character input pass through to the field unchanged.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Returning true consumes the key press, so the refused character never appears in the
        // field.
        if (typed.size() == 1 && EventCatalogue::isKeyRefused(typed.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCreaArchivio::btnApplicaClick()
{
    // lblFile is cleared first, so a rejected attempt leaves no path from an earlier one.
    lblFile->clear();
    // Blanks at both ends are dropped before any check, so a name made only of blanks counts as
    // empty.
    const QString name = Text::trimmed(txtFile->text());
    if (name.isEmpty()) {
        Msg::show(this, MsgStyle::Warning,
            QString::fromUtf8("Attenzione: per creare un nuovo evento è necessario indicare il suo nome."));
        txtFile->setFocus();
        return;
    }
    // Pasted text is not filtered as it is typed, so the name is checked again here.
    if (!EventCatalogue::isNameAllowed(name)) {
        // A refused name gets one of two messages. Reserved system device names get their own;
        // every other refusal is reported as one of the listed characters or a control character.
        const QString text = EventCatalogue::isReservedDeviceName(name)
            ? Msg::twoPieces(
                QString::fromUtf8("Attenzione: il nome dell'evento indicato è riservato dal sistema "
                                  "operativo e non può essere utilizzato."),
                QStringLiteral("Inserire un nome diverso."))
            : Msg::twoPieces(
                QStringLiteral("Attenzione: il nome dell'evento contiene caratteri non ammessi."),
                QString::fromUtf8(
                    "Non è possibile utilizzare i caratteri \" * / : < > ? \\ | né caratteri di "
                    "controllo, come tabulazioni o ritorni a capo."));
        Msg::show(this, MsgStyle::Warning, text);
        txtFile->setFocus();
        return;
    }
    // lblFile holds the archive path built from the folder and the trimmed name, and
    // createEmptyArchive reads it back from there.
    lblFile->setText(EventCatalogue::archivePath(m_programFolder, name));

    // AlreadyExists and Failed each warn and return with the window left open, so the name can be
    // changed and tried again. Only Created reaches the success message and the close.
    switch (EventCatalogue::createEmptyArchive(lblFile->text())) {
    case EventCatalogue::CreateResult::AlreadyExists:
        Msg::show(this, MsgStyle::Warning,
            Msg::twoPieces(
                QString::fromUtf8(
                    "Attenzione: il nome dell'evento indicato è già stato utilizzato in precedenza."),
                QStringLiteral("Inserire un nome diverso oppure, se si desidera gestire i biglietti relativi "
                               "a un evento "
                               "già creato, premere il pulsante Gestione biglietti.")));
        return;
    case EventCatalogue::CreateResult::Failed:
        Msg::show(this, MsgStyle::Error,
            Msg::twoPieces(
                QStringLiteral("Attenzione: il sistema non permette di creare l'archivio del nuovo evento."),
                QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                               "installazione del programma.")));
        return;
    case EventCatalogue::CreateResult::Created:
        break;
    }
    Msg::show(this, MsgStyle::Information,
        Msg::twoPieces(
            QString::fromUtf8("Il file di archivio relativo al nuovo evento è stato creato con successo."),
            QString::fromUtf8(
                "E' ora possibile visualizzarlo nell'elenco degli eventi esistenti premendo il pulsante "
                "Gestione biglietti.")));
    // Closing after creation runs closeEvent, which emits closed and so leads back to the start
    // window.
    close();
}

// Cancel creates nothing, and it too goes through closeEvent and emits closed.
void TfrmCreaArchivio::btnAnnullaClick() { close(); }

void TfrmCreaArchivio::imgGuidaClick() { CatalogueLook::showHelp(this, m_programFolder); }

void TfrmCreaArchivio::closeEvent(QCloseEvent* event)
{
    // FormClose: every closing returns to the start window.
    emit closed();
    QWidget::closeEvent(event);
}
