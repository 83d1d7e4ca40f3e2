#pragma once

#include "printing/TicketBatch.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace Look {
class Backdrop;
} // namespace Look

// Prints the tickets of many cards at once, up to five strips on each A4 sheet: the list that
// names the cards opens it over itself. It asks how many tickets go on a sheet, remembers the
// choice in the event's defaults file, and previews or prints the whole list in its order. A
// long job shows its progress and can be stopped; a card that cannot be read or a printer that
// fails is reported in the engine's error box and the window stays open for another try.
class TfrmStampaBiglietti : public QDialog {
    Q_OBJECT
public:
    TfrmStampaBiglietti(QWidget* owner, TicketBatchSource source);

    // Jobs of at least this many sheets show their progress at once; shorter ones only when
    // they take long.
    static constexpr int kLongJobSheets = 10;

    Look::Backdrop* bkgSfondo = nullptr;
    Look::Backdrop* shpSfondo = nullptr;
    QLabel* imgLogo01 = nullptr;
    QLabel* lblPerFoglio = nullptr;
    QSpinBox* txtPerFoglio = nullptr;
    QLabel* lblRiepilogo = nullptr;
    QLabel* lblAttendere = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnAnteprima = nullptr;
    QPushButton* btnStampa = nullptr;

    void btnAnteprimaClick();
    void btnStampaClick();
    void btnAnnullaClick();

    // "12 biglietti su 3 fogli A4"
    static QString summaryText(qsizetype tickets, int sheets);

private:
    void txtPerFoglioChange();
    void showNotice(bool visible);
    // Remembers the choice and makes the batch, its cards checked against the archive.
    TicketBatch startJob();
    // Makes the batch under the busy notice and hands it to use; whatever fails, there or
    // in use, is reported in the engine's error box and the window stays open.
    void runJob(const std::function<void(const TicketBatch&)>& use);
    // Prints the batch with a progress window; false when the user stopped it or cancelled
    // the print dialog.
    bool printBatch(const TicketBatch& batch, QWidget* parent);

    TicketBatchSource m_source;
    QString m_defaultsPath;
};
