#pragma once

#include "editor/LogoDialog.h"
#include "storage/TicketRecord.h"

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
    std::array<QString, TicketRecord::Pagato> texts;
    bool paid = false;
    QImage logo;
    qint64 position = 0;
};

// The ticket editor: the working window that shows one card of the open event at a time,
// laid out like the printed ticket. Built the first time an event is opened and hidden again
// on closing. It knows no other window: its commands that open the windows of other parts
// of the program are signals, and those windows are given what they need from its typed
// calls. The state labels (lblFile, lblNome, lblPosizione, lblFileIni) only show its state.
class TfrmBiglietti : public QWidget {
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
    // The built-in placeholder bearing "Carica logo".
    static QImage placeholderPicture();
    // The program folder, with its trailing separator; printouts offer their PDF files there.
    QString programFolder() const;

    // Logo files of the card on screen; both handle their failures silently.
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
    QList<QLineEdit*> textFields() const;
    QLineEdit* nextInRing(QLineEdit* field) const;
    // Keeps the position and shows it in lblPosizione; 0 empties the label (a new card).
    void setPosition(qint64 position);
    void showArchiveFailure();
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
