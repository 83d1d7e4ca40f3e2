#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The ticket editor's controls, built by setupUi from one table: each is a member of the name
// the window gives it and carries it as its objectName, with its place, look, accessible name
// and tab order. The window class adds the handlers; other windows and tests reach the
// controls by these names.
class BigliettiUi {
public:
    // The built-in placeholder logo bearing "Carica logo".
    static QImage placeholderPicture();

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

    // Hidden helper: the save command's focus target.
    QPushButton* btnFocus = nullptr;

protected:
    // Builds every control on window, which becomes a working window.
    void setupUi(QWidget* window);

    // The twelve text fields in the order of the record's fields, which is also the Enter ring.
    QList<QLineEdit*> textFields() const;
    // The explanation the hint line shows while the mouse is over each command.
    QList<std::pair<QWidget*, QString>> hints() const;
    // The backdrops: the mouse over them empties the hint line.
    QList<QWidget*> backdrops() const;
    // Controls without a hint that leave the hint line as it is.
    QList<QWidget*> hintNeutral() const;
};
