#pragma once

#include "printing/TicketFill.h"
#include "report/ReportModel.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Look {
class Backdrop;
} // namespace Look

// The confirmation window shared by ticket print and ticket preview: the same controls and
// the same fill of the ticket template from the card it is given; the two windows differ in
// caption, picture, command text, final step and failure message. Each instance loads its
// own copy of the template, so nothing carries over between uses.
class TicketPrintWindow : public QDialog {
    Q_OBJECT
public:
    Look::Backdrop* bkgSfondo = nullptr;
    Look::Backdrop* shpSfondo = nullptr;
    QLabel* lblAttendere = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnStampa = nullptr;
    std::unique_ptr<TfrxReport> repBiglietto;

protected:
    struct Design {
        const char* objectName;
        QString caption;
        const char* pictureName; // the decorative picture's control name
        QRect picturePlace;
        QString pictureFile; // in resources/art
        QString commandText;
    };
    // texts: the card to print, as the editor shows it; programFolder: where printouts offer
    // their PDF files, with its trailing separator.
    TicketPrintWindow(
        QWidget* parent, const TicketTexts& texts, const QString& programFolder, const Design& design);
    QString programFolder() const { return m_programFolder; }

    // Step 7: print, or show the preview.
    virtual void finalStep() = 0;
    // The window's own message when anything in the sequence fails.
    virtual QString failureText() const = 0;

private:
    void FormCreate();
    void btnStampaMouseDown();
    void btnStampaClick();
    void btnAnnullaClick();
    void showNotice(bool visible);

    const TicketTexts m_texts;
    const QString m_programFolder;
};
