#pragma once

#include "editor/BigliettiUi.h"
#include "editor/LogoDialog.h"

#include <QImage>
#include <QSet>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TicketRecord;
struct WindowSet;

namespace Look {
class Backdrop;
class HintLine;
class PictureButton;
} // namespace Look

// The ticket editor: the working window that shows one card of the open event at a time,
// laid out like the printed ticket. Created once at start-up, shown by the event selection
// window (which fills lblFile and lblNome first) and hidden again on closing. The print,
// search, unpaid-list and export windows read and write its controls directly.
class TfrmBiglietti : public QWidget, public BigliettiUi {
    Q_OBJECT
public:
    explicit TfrmBiglietti(WindowSet& windows, QWidget* parent = nullptr);

    // Puts a stored card on screen: the twelve fields, the paid box ("Sì" ticks it, "No"
    // unticks it, anything else leaves it alone), its 1-based position in lblPosizione,
    // then its logo. The navigation commands and the search and unpaid windows use it.
    void loadCard(const TicketRecord& record, qint64 position);
    // Writes the screen's fields and paid box into a record, ready for the archive.
    void fillRecord(TicketRecord& record) const;

    // The current logo picture at its own pixel size (the placeholder when there is none).
    QImage logoPicture() const { return m_logo; }
    // The program folder, with its trailing separator; printouts offer their PDF files there.
    QString programFolder() const;

    // Logo files of the card in lblPosizione; both handle their failures silently.
    void SaveLogo();
    void LoadLogo();

    // The logo file dialog.
    TLogoDialog dlgFile;

    // Commands whose windows other parts of the program build; each opens its window modally.
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdNonPagatiClick();
    void cmdExcelClick();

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
    QLineEdit* nextInRing(QLineEdit* field) const;
    QString archivePath() const;
    QString eventName() const;
    void showArchiveFailure();
    void showEmptyArchive();
    // A copy of the event's archive and defaults, when the archive changed since the last one.
    void takeSafetyCopy();

    WindowSet& m_windows;
    // A copy that cannot be made is told once per run, not at every opening.
    bool m_safetyCopyFailureTold = false;
    Look::HintLine* m_hints = nullptr;
    QSet<QObject*> m_backdrops;
    QImage m_logo;
    QByteArray m_logoBytes;
};
