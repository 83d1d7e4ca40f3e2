#pragma once

#include "summaries/SummaryWindow.h"

// The unpaid-list window: every card whose payment mark is "No", as unpaid-layout lines in
// archive order, built each time the window is shown. The editor's unpaid-summary command
// opens it modally; it reports the double-clicked card.
class TfrmRiepDaPagare : public SummaryWindow {
    Q_OBJECT
public:
    TfrmRiepDaPagare(
        QWidget* parent, const QString& archivePath, const QString& eventName, const QString& programFolder);

    QLabel* icoIstruzioni01 = nullptr;
    // Opens a WhatsApp reminder of payment to the buyer of the chosen entry.
    QPushButton* btnPromemoria = nullptr;

    void btnPromemoriaClick();

protected:
    QString reportTitle() const override;
    // Builds the list afresh from the archive.
    void FormShow() override;
};
