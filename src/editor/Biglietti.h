#pragma once

#include "editor/BigliettiUi.h"
#include "editor/LogoDialog.h"
#include "storage/CardCursor.h"
#include "storage/TicketRecord.h"
#include "storage/TicketRules.h"

#include <QImage>
#include <QSet>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Look {
class Backdrop;
class HintLine;
class PictureButton;
} // namespace Look

// The card on screen as the user typed it, before any trimming or encoding: the twelve texts
// in the record's order (TicketRecord::Acquirente to TicketRecord::Note), the paid box, the
// logo picture and the card's 1-based position (0 for a card not yet saved).
struct ShownCard {
    TicketRules::CardTexts texts;
    bool paid = false;
    QImage logo;
    qint64 position = 0;
};

// The ticket editor: the working window that shows one card of the open event at a time,
// laid out like the printed ticket. Built the first time an event is opened and hidden again
// on closing. It knows no other window: its commands that open the windows of other parts
// of the program are signals, and those windows are given what they need from its typed
// calls. The state labels (lblFile, lblNome, lblPosizione, lblFileIni) only show its state.
class TfrmBiglietti : public QWidget, public BigliettiUi {
    Q_OBJECT
public:
    // programFolder: with its trailing separator; defaults, logos and safety copies live there.
    explicit TfrmBiglietti(const QString& programFolder, QWidget* parent = nullptr);

    // The event the next showing opens: its archive file and its name exactly as the file
    // carries it. Showing the window then starts a new card of that event.
    void openEvent(const QString& archivePath, const QString& eventName);
    // The open event's archive (trimmed) and name.
    QString archivePath() const;
    QString eventName() const { return m_eventName; }
    // The 1-based position of the card on screen; 0 for a new card not yet saved.
    qint64 position() const { return m_position; }
    // The card on screen, as typed.
    ShownCard currentCard() const;
    // Reads the card at a 1-based position of the open event's archive and shows it; false,
    // with the screen unchanged, when it cannot be read.
    bool loadCardAt(qint64 position);

    // Puts a stored card on screen: the twelve fields, the paid box ("Sì" ticks it, "No"
    // unticks it, anything else leaves it alone), its 1-based position, then its logo.
    void loadCard(const TicketRecord& record, qint64 position);
    // Writes the screen's fields and paid box into a record, ready for the archive.
    void fillRecord(TicketRecord& record) const;

    // The current logo picture at its own pixel size (the placeholder when there is none).
    QImage logoPicture() const { return m_logo; }
    // The program folder, with its trailing separator; printouts offer their PDF files there.
    QString programFolder() const;

    // Logo files of the card on screen; both handle their failures silently.
    void SaveLogo();
    void LoadLogo();

    // The logo file dialog.
    TLogoDialog dlgFile;

    // Commands whose windows other parts of the program build: each asks for its window,
    // which is shown modally before the command returns.
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdNonPagatiClick();
    void cmdExcelClick();

signals:
    void findRequested();
    void previewRequested();
    void printRequested();
    void unpaidListRequested();
    void exportRequested();
    // The editor has closed and written the event's defaults; the start window comes next.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormMouseMove();

    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnFocusClick();
    void btnWhatsAppClick();
    void imgFotoClick();
    void txtPrezzoExit();

    bool txtCelKeyDown(QKeyEvent* key);
    bool txtPrezzoKeyDown(QKeyEvent* key);

    void buildControls();
    // storedBytes: the logo file the picture was read from, kept to be stored again as it is;
    // empty for a picture not yet stored (a new choice, the placeholder).
    void setLogo(const QImage& picture, const QByteArray& storedBytes = QByteArray());
    void showPlaceholder();
    // The logo file of the event's card at position, or the placeholder when there is none
    // or it cannot be read.
    void showLogoOf(qint64 position);
    QLineEdit* nextInRing(QLineEdit* field) const;
    // Keeps the position and shows it in lblPosizione; 0 empties the label (a new card).
    void setPosition(qint64 position);
    void showArchiveFailure();
    // One card command's move through the archive, shown: the card, the empty-archive notice,
    // nothing, or the failure message.
    void showStep(CardCursor::Step (CardCursor::*move)());
    // Shows what a card lacks and sends the user to the field; true when it lacks nothing.
    bool meetsRules(const std::optional<TicketRules::Problem>& problem);
    void showEmptyArchive();
    // A copy of the event's archive and defaults, when the archive changed since the last one.
    void takeSafetyCopy();

    const QString m_programFolder;
    QString m_archivePath;
    QString m_eventName;
    qint64 m_position = 0;
    // A copy that cannot be made is told once per run, not at every opening.
    bool m_safetyCopyFailureTold = false;
    Look::HintLine* m_hints = nullptr;
    QSet<QObject*> m_backdrops;
    QImage m_logo;
    QByteArray m_logoBytes;
};
