/*
 * Event selection window. On each non-spontaneous show it refills the list from EventCatalogue's
 * entries for the program folder, and its commands open or delete the selected archive file. Two
 * hidden labels carry state between the click handlers and closeEvent: lblMemory holds a marker
 * for where to go next, and lblFile holds the chosen archive path. The open command sets the
 * marker and closes; closeEvent reads the marker and emits eventChosen or closedWithoutEvent.
 * Deleting removes the file, resets the marker and refills the list.
 */
#include "catalogue/ApriArchivio.h"

#include "catalogue/CatalogueLook.h"
#include "catalogue/EventCatalogue.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

using Look::make;

namespace {
// Values of the marker kept in lblMemory. Only kOpenEvent makes closeEvent report a chosen event;
// any other text leads back to the start window.
const QString kBackToStart = QStringLiteral("avvio");
const QString kOpenEvent = QStringLiteral("password");
} // namespace

TfrmApriArchivio::TfrmApriArchivio(const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmApriArchivio"));
    QWidget* pan = CatalogueLook::setupWindow(this, QStringLiteral(" Corvalda - Gestione Biglietti"));

    bkgSfondo02 = make<Look::Backdrop>(pan, "bkgSfondo02", QRect(8, 8, 978, 676));
    bkgSfondo01 = make<Look::Backdrop>(pan, "bkgSfondo01", QRect(8, 8, 129, 124));
    bkgSfondo03 = make<Look::Backdrop>(pan, "bkgSfondo03", QRect(8, 144, 978, 417));
    bkgSfondo06 = make<Look::Backdrop>(pan, "bkgSfondo06", QRect(30, 588, 934, 68));
    icoIcona04 = make<QLabel>(pan, "icoIcona04", QRect(27, 32, 90, 85));
    icoIstruzioni = make<QLabel>(pan, "icoIstruzioni", QRect(156, 22, 668, 105));
    imgGuida = make<Look::PictureButton>(pan, "imgGuida", QRect(946, 156, 29, 28));
    btnElimina = make<Look::PictureButton>(pan, "btnElimina", QRect(24, 158, 43, 45));
    icoMano = make<QLabel>(pan, "icoMano", QRect(490, 148, 30, 58));
    sfoBonificiEmessi = make<Look::Backdrop>(pan, "sfoBonificiEmessi", QRect(24, 216, 946, 316));
    lstFiles = make<QListWidget>(pan, "lstFiles", QRect(34, 224, 926, 298));
    lblCreati = make<QLabel>(pan, "lblCreati", QRect(24, 537, 600, 20));
    lblFile = make<QLabel>(pan, "lblFile", QRect(324, 540, 400, 16));
    lblMemory = make<QLabel>(pan, "lblMemory", QRect(938, 22, 40, 16));
    btnAnnulla = make<Look::PictureButton>(pan, "btnAnnulla", QRect(44, 602, 258, 45));
    btnApri = make<Look::PictureButton>(pan, "btnApri", QRect(694, 602, 258, 45));

    CatalogueLook::colourBackdrops(bkgSfondo02, { bkgSfondo01, bkgSfondo03, bkgSfondo06 });
    sfoBonificiEmessi->setFill(Look::kBlanchedAlmond);
    sfoBonificiEmessi->setBorder(Look::kBlanchedAlmond);

    CatalogueLook::setupHeader(icoIcona04, icoIstruzioni, imgGuida, QStringLiteral("Apertura evento"),
        { QStringLiteral("Selezionare l'evento di interesse nell'elenco sottostante e premere il pulsante "
                         "Apri archivio."),
            QStringLiteral("Fare clic sull'icona del cestino per eliminare l'evento selezionato."),
            QStringLiteral("Premere Annulla per uscire da questa schermata senza aprire un evento.") });
    btnElimina->setPixmap(Look::art(QStringLiteral("bin.svg"), btnElimina->size()));
    icoMano->setPixmap(Look::art(QStringLiteral("hand.svg"), icoMano->size()));
    btnAnnulla->setPixmap(CatalogueLook::commandBar(QStringLiteral("ANNULLA"), btnAnnulla->size()));
    btnApri->setPixmap(CatalogueLook::commandBar(QStringLiteral("APRI ARCHIVIO"), btnApri->size()));

    QFont listFont(QStringLiteral("Courier New"), 14);
    lstFiles->setFont(listFont);
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { color: %1; background: %2; }")
                                .arg(QColor(Qt::black).name(), QColor(Qt::white).name()));
    lblCreati->setFont(Look::verdana(12));
    lblCreati->setStyleSheet(QStringLiteral("color: %1;").arg(Look::kCountGreen.name()));
    lblCreati->setText(QStringLiteral("Sono stati creati 0 eventi."));
    lblFile->hide();
    lblMemory->hide();
    // The marker starts at kBackToStart, so a close before any command returns to the start
    // window.
    lblMemory->setText(kBackToStart);

    btnElimina->setAccessibleName(QStringLiteral("Elimina l'evento selezionato"));
    btnAnnulla->setAccessibleName(QStringLiteral("ANNULLA"));
    btnApri->setAccessibleName(QStringLiteral("APRI ARCHIVIO"));
    lstFiles->setAccessibleName(QStringLiteral("Elenco degli eventi"));

    connect(btnApri, &Look::PictureButton::clicked, this, &TfrmApriArchivio::btnApriClick);
    connect(btnElimina, &Look::PictureButton::clicked, this, &TfrmApriArchivio::btnEliminaClick);
    connect(btnAnnulla, &Look::PictureButton::clicked, this, &TfrmApriArchivio::btnAnnullaClick);
    connect(imgGuida, &Look::PictureButton::clicked, this, &TfrmApriArchivio::imgGuidaClick);

    FormCreate();
}

void TfrmApriArchivio::FormCreate() { Look::applyFormatSettings(); }

void TfrmApriArchivio::showEvent(QShowEvent* event)
{
    // Events created since the last visit appear at once. A window restored from the task bar
    // (a spontaneous show) keeps its list and selection.
    if (event->spontaneous()) {
        QWidget::showEvent(event);
        return;
    }
    // The marker is reset on every fresh show. Without this, an open command from an earlier visit
    // would turn a later cancel or title-bar close into an open.
    lblMemory->setText(kBackToStart);
    lblFile->clear();
    fillList();
    QWidget::showEvent(event);
}

void TfrmApriArchivio::fillList()
{
    // The list is cleared before refilling, so entries are never listed twice. The count label
    // follows what was actually listed: three entries give "Sono stati creati 3 eventi."
    lstFiles->clear();
    const QStringList entries = EventCatalogue::listEntries(m_programFolder);
    QFont entryFont(QStringLiteral("Courier New"), 14);
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry, lstFiles);
        item->setFont(entryFont);
        item->setForeground(Qt::black);
    }
    lblCreati->setText(QStringLiteral("Sono stati creati %1 eventi.").arg(lstFiles->count()));
}

QString TfrmApriArchivio::selectedEntry() const
{
    const QList<QListWidgetItem*> selected = lstFiles->selectedItems();
    // When several items are selected, only the first one counts. With no selection the result is
    // an empty string, and every caller treats that as nothing chosen.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QString TfrmApriArchivio::entryPath(const QString& entry) const
{
    // Exactly the file the entry shows, blanks at either end included: a file copied in by hand
    // as " Lead.eve" is another file than "Lead.eve", and trimming here would open or delete
    // the wrong event's archive.
    return m_programFolder + entry;
}

void TfrmApriArchivio::btnApriClick()
{
    // An empty list and a missing selection get separate warnings, and the empty list is checked
    // first. In both cases the window stays open and the marker is unchanged.
    if (lstFiles->count() == 0) {
        Msg::show(
            this, MsgStyle::Warning, QStringLiteral("Attenzione: l'elenco non contiene nessun evento."));
        return;
    }
    if (selectedEntry().isEmpty()) {
        Msg::show(this, MsgStyle::Warning,
            QStringLiteral(
                "Attenzione: selezionare l'evento dall'elenco prima di premere il pulsante Apri archivio."));
        return;
    }
    // The path stored here is built again in closeEvent from the same selection, and that rebuilt
    // path is the one reported.
    lblFile->setText(entryPath(selectedEntry()));
    lblMemory->setText(kOpenEvent);
    close();
}

void TfrmApriArchivio::closeEvent(QCloseEvent* event)
{
    // FormClose: the marker says where to go; only the open command asks for the editor.
    const QString entry = selectedEntry();
    // The marker is compared after trimming, and the selection is read again at close. If nothing
    // is selected, even the open marker leads to closedWithoutEvent. Closing from the title bar
    // leaves the marker at kBackToStart.
    if (Text::trimmed(lblMemory->text()) == kOpenEvent && !entry.isEmpty()) {
        lblFile->setText(entryPath(entry));
        // The event name is taken from the list entry by EventCatalogue, while the path keeps the
        // entry untouched.
        emit eventChosen(entryPath(entry), EventCatalogue::eventName(entry));
    } else {
        emit closedWithoutEvent();
    }
    QWidget::closeEvent(event);
}

void TfrmApriArchivio::btnEliminaClick()
{
    if (lstFiles->count() == 0) {
        Msg::show(
            this, MsgStyle::Warning, QStringLiteral("Attenzione: l'elenco non contiene nessun evento."));
        return;
    }
    const QString entry = selectedEntry();
    if (entry.isEmpty()) {
        Msg::show(this, MsgStyle::Warning,
            QStringLiteral("Attenzione: selezionare dall'elenco l'evento da eliminare prima di premere il "
                           "pulsante del cestino."));
        return;
    }
    // Nothing is deleted without confirmation. Declining returns with the list, selection and
    // marker as they were.
    if (!Msg::confirm(this,
            Msg::twoPieces(QString::fromUtf8(
                               "Si sta per eliminare l'evento selezionato. Si ricorda che il file eliminato "
                               "non potrà essere recuperato."),
                QStringLiteral("Si conferma l'eliminazione dell'archivio?"))))
        return;

    // Only the archive goes; the event's defaults and logo pictures stay for a later event of
    // the same name.
    lblFile->setText(entryPath(entry));
    // A file another workstation removed meanwhile is gone all the same.
    if (QFile::remove(lblFile->text()) || !QFileInfo::exists(lblFile->text()))
        Msg::show(this, MsgStyle::Information, QString::fromUtf8("L'evento è stato eliminato con successo."));
    else
        Msg::show(this, MsgStyle::Error,
            QString::fromUtf8("Attenzione: non è stato possibile eliminare l'evento selezionato."));

    // After either outcome the marker returns to the start and the list is read again. The list
    // then shows what is on disk: one entry fewer if the file went, unchanged if removal failed.
    lblMemory->setText(kBackToStart);
    lblFile->clear();
    fillList();
}

// Closing here goes through closeEvent. The marker is not set to kOpenEvent at this point, so
// closedWithoutEvent is emitted.
void TfrmApriArchivio::btnAnnullaClick() { close(); }

void TfrmApriArchivio::imgGuidaClick() { CatalogueLook::showHelp(this, m_programFolder); }
