#pragma once

#include "editor/LogoDialog.h"

#include <QImage>
#include <QSet>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SummaryWindow;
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
class TfrmBiglietti : public QWidget {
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
    // The built-in placeholder bearing "Carica logo".
    static QImage placeholderPicture();
    // The program folder, with its trailing separator; printouts offer their PDF files there.
    QString programFolder() const;

    // Logo files of the card in lblPosizione; both handle their failures silently.
    void SaveLogo();
    void LoadLogo();

    // Window and backdrops.
    QWidget* panContainer = nullptr;
    Look::Backdrop* shpContainer = nullptr;
    Look::Backdrop* shpSfondo01 = nullptr;
    Look::Backdrop* shpSfondo02 = nullptr;
    Look::Backdrop* shpSfondo03 = nullptr;
    Look::Backdrop* shpSfondo04 = nullptr;
    Look::Backdrop* shpPulsanti01 = nullptr;
    Look::Backdrop* shpPulsanti02 = nullptr;
    Look::Backdrop* shpPulsanti03 = nullptr;
    Look::Backdrop* shpPulsanti04 = nullptr;
    Look::Backdrop* shpPulsanti05 = nullptr;
    Look::Backdrop* shpPulsanti06 = nullptr;
    Look::Backdrop* shpPulsanti07 = nullptr;
    Look::Backdrop* shpInfo = nullptr;
    Look::Backdrop* bkgNome = nullptr;

    // Command bar.
    Look::PictureButton* cmdNuovo = nullptr;
    Look::PictureButton* cmdSalva = nullptr;
    Look::PictureButton* cmdTrova = nullptr;
    Look::PictureButton* cmdAnteprima = nullptr;
    Look::PictureButton* cmdStampa = nullptr;
    Look::PictureButton* cmdPrimo = nullptr;
    Look::PictureButton* cmdIndietro = nullptr;
    Look::PictureButton* cmdAvanti = nullptr;
    Look::PictureButton* cmdUltimo = nullptr;
    Look::PictureButton* cmdExcel = nullptr;
    Look::PictureButton* cmdNonPagati = nullptr;
    Look::PictureButton* cmdGuida = nullptr;
    Look::PictureButton* cmdEsci = nullptr;

    // State labels: archive path, event name, card position (empty: a new card), defaults path.
    QLabel* lblFile = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* lblFileIni = nullptr;

    // Buyer row.
    QLabel* icoAcquirente = nullptr;
    QLabel* lblCampo001 = nullptr;
    QLabel* lblCampo002 = nullptr;
    QLabel* lblCampo003 = nullptr;
    QLabel* lblCampo004 = nullptr;
    QLineEdit* txtAcquirente = nullptr;
    QLineEdit* txtVia = nullptr;
    QLineEdit* txtCitta = nullptr;
    QLineEdit* txtCel = nullptr;
    Look::PictureButton* btnWhatsApp = nullptr;

    // The ticket.
    QWidget* panBiglietto = nullptr;
    Look::Backdrop* bkgCornice = nullptr;
    Look::Backdrop* bkgStriscia01 = nullptr;
    Look::Backdrop* bkgStriscia02 = nullptr;
    Look::Backdrop* bkgContorno = nullptr;
    Look::Backdrop* bkgEvento = nullptr;
    Look::PictureButton* imgFoto = nullptr;
    QLabel* imgBianco = nullptr;
    QLabel* lblCampo005 = nullptr;
    QLabel* lblCampo006 = nullptr;
    QLabel* lblCampo007 = nullptr;
    QLabel* lblCampo008 = nullptr;
    QLabel* lblCampo009 = nullptr;
    QLabel* lblCampo010 = nullptr;
    QLabel* lblCampo011 = nullptr;
    QLineEdit* txtNum = nullptr;
    QLineEdit* txtPrezzo = nullptr;
    QLineEdit* txtSpettatore = nullptr;
    QLineEdit* txtPosto = nullptr;
    QLineEdit* txtEvento = nullptr;
    QLineEdit* txtLuogo = nullptr;
    QLineEdit* txtScritta = nullptr;

    // Notes row.
    QLabel* lblCampo012 = nullptr;
    QLineEdit* txtNote = nullptr;
    QLabel* icoCompletato = nullptr;
    QCheckBox* chkPagato = nullptr;

    // Hint line.
    QLabel* panInfo = nullptr;

    // Hidden helpers: the save command's focus target and the logo file dialog.
    QPushButton* btnFocus = nullptr;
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
    QList<QLineEdit*> textFields() const;
    QLineEdit* nextInRing(QLineEdit* field) const;
    QString archivePath() const;
    QString eventName() const;
    void showArchiveFailure();
    void showEmptyArchive();
    // A list of cards prints their tickets, many to a sheet, over itself.
    void printTicketsFrom(SummaryWindow& list);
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
