#pragma once

#include "summaries/SummaryLists.h"
#include "summaries/SummaryWindow.h"

#include <array>

// The ticket search window: ten filter boxes on the first face (panAvvio); the cards that
// pass them, as sorted search-layout lines, on the result face (panContainer), which
// replaces it for good once a search has run. Opened from the editor's find command, modally,
// it reports the double-clicked card (see offerCardChoice).
class TfrmTrovaBiglietti : public SummaryWindow {
    Q_OBJECT
public:
    TfrmTrovaBiglietti(
        QWidget* parent, const QString& archivePath, const QString& eventName, const QString& programFolder);

    // A double-clicked card is reported (cardChosen) only when the window was opened to
    // choose a card; lblMemory then shows "biglietti", the mark it has always carried.
    void offerCardChoice();

    // The filter face.
    QWidget* panAvvio = nullptr;
    Look::Backdrop* shpSpiega = nullptr;
    QLabel* imgSpiega = nullptr;
    Look::Backdrop* shpSfondoCampi = nullptr;
    QLabel* icoTrova01 = nullptr;
    QLineEdit* txtAcquirente = nullptr;
    QLineEdit* txtVia = nullptr;
    QLineEdit* txtCitta = nullptr;
    QLineEdit* txtCel = nullptr;
    QLineEdit* txtNum = nullptr;
    QLineEdit* txtPrezzo = nullptr;
    QLineEdit* txtSpettatore = nullptr;
    QLineEdit* txtPosto = nullptr;
    QLineEdit* txtScritta = nullptr;
    QLineEdit* txtNote = nullptr;
    // In the order of the filters and of TicketSearch::kFilterFields.
    std::array<QLineEdit*, TicketSearch::kFilterCount> filterBoxes {};
    std::array<QLabel*, TicketSearch::kFilterCount> lblCampo {};
    std::array<Look::Backdrop*, TicketSearch::kFilterCount> effCampo {};
    QPushButton* btnAnnulla = nullptr;
    QLabel* lblAttendere = nullptr;
    QLabel* lblConta = nullptr;
    QPushButton* btnCerca = nullptr;
    // In the status strip under the filter face: lists the cards that share a ticket number or
    // a seat, without filters.
    QPushButton* btnCercaDoppioni = nullptr;

    // The result face, beyond what every summary window has.
    QLabel* icoIstruzioni = nullptr;
    QLabel* lblTrovate = nullptr;
    QLabel* lblMemory = nullptr;

    void btnCercaMouseDown();
    void btnCercaClick();
    void btnCercaDoppioniClick();
    void btnAnnullaClick();

protected:
    QString reportTitle() const override;
    bool mayReload() const override;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilterFace();
    void buildResultFace();
    TicketSearch::Filters filters() const;
    // The result face with found, or the archive failure on the filter face when the
    // archive could not be read.
    void showResults(std::optional<std::vector<SummaryEntry>> found, const MoneySplit& money);

    // The list holds the cards sharing a number or a seat, not a filtered search.
    bool m_duplicates = false;
    bool m_offersCardChoice = false;
};
