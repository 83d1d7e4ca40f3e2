#pragma once

#include "summaries/ListFinder.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class SummaryListModel;
class TfrxReport;

namespace Look {
class Backdrop;
}

// What the search window and the unpaid-list window share: the dialog with its gradient and
// centred panel, the find box, the list of summary lines, its printout and the report of a
// double-clicked card (cardChosen), which the editor then shows. Each window adds its own face
// and says how its list is built, titled and whether it reports a choice.
class SummaryWindow : public QDialog {
    Q_OBJECT
public:
    // Client area and panels, as designed.
    static constexpr QSize kClientSize { 862, 560 };
    static constexpr QSize kPanelSize { 833, 529 };
    // The status strip under the panels' bottom row, in window coordinates: the only free
    // room of the window. Its widgets belong to the window (the panel would clip them) and are
    // shown with the face they serve.
    static constexpr QRect kStatusStrip { 22, 535, 818, 22 };

    ~SummaryWindow() override;

    // The result face: the list, its find box and commands.
    QWidget* panContainer = nullptr;
    QLabel* imgLogo = nullptr;
    Look::Backdrop* shpLente = nullptr;
    QLabel* imgLente = nullptr;
    Look::Backdrop* shpSfondo = nullptr;
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    Look::Backdrop* shpLista = nullptr;
    QListView* lstRecords = nullptr;
    QLabel* lblRigo03 = nullptr;
    QPushButton* btnChiudi = nullptr;
    QPushButton* btnStampa = nullptr;
    // Prints the tickets of every card listed, in the list's order.
    QPushButton* btnStampaBiglietti = nullptr;
    // The money of the listed cards, in the status strip under the result face.
    QLabel* lblTotale = nullptr;
    // Shown in the hint's place while a long list is laid out for printing.
    QLabel* lblAttendereStampa = nullptr;
    // The window's own copy of the summary template; each print overwrites what it fills.
    std::unique_ptr<TfrxReport> frxReport;

    SummaryListModel* listModel() const { return m_model; }

    void btnTrovaClick();
    void btnStampaClick();
    void btnStampaBigliettiClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

signals:
    // The 1-based archive position of the card the user double-clicked.
    void cardChosen(qint64 position);
    // The cards listed, by their positions in the archive, in the list's order: whoever opened
    // the window prints their tickets, with this window as the owner of what it shows.
    void stampaBigliettiRequested(const QList<qint64>& positions);

protected:
    struct Appearance {
        QString caption;
        QColor outline; // frames of the find box, magnifier and list
        QString banner; // the words of imgLogo
        QString hint; // lblRigo03
    };
    // archivePath and eventName: the open event's archive and its name as the file carries
    // it; programFolder: where printouts offer their PDF files, with its trailing separator.
    SummaryWindow(QWidget* parent, const QString& archivePath, const QString& eventName,
        const QString& programFolder, const Appearance& appearance);

    // The words of an instructions picture, one line each, with a magnifier on the left when
    // asked; drawn from the texts so they stay exact and sharp.
    static QPixmap instructions(const QStringList& lines, const QSize& size, bool magnifier);
    // The lines of the find box's instructions, the same in both windows.
    static QStringList findInstructions();
    // The colour of a label's words: hints, notices, counts and totals.

    // The panel the faces are built on, centred in the client area.
    QWidget* makePanel(const char* name);
    QString archivePath() const { return m_archivePath; }
    QString eventName() const { return m_eventName; }

    // The printout's title.
    virtual QString reportTitle() const = 0;
    // The money line printed after the list: what lblTotale shows.
    QString reportTotals() const;
    // Whether a double-click reports the card chosen.
    virtual bool mayReload() const { return true; }
    // Each showing starts with an empty find box and a find from the top; then the window
    // readies its own face.
    virtual void FormShow() = 0;
    // Empties the list on closing; the search window also hides its busy notice.
    virtual void FormClose();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in a control runs the control's own step. The dialog has no default button, so
    // Enter never prints or closes by surprise: a focused button answers it itself.
    void onEnter(QWidget* control, std::function<void()> step);
    void setUpButton(QPushButton* button, const QString& text);

    // The row chosen in the list; -1 for none.
    int selectedRow() const;

private:
    void txtTrovaKeyDown();

    const QString m_archivePath;
    const QString m_eventName;
    const QString m_programFolder;
    SummaryListModel* m_model = nullptr;
    ListFinder m_finder;
    QHash<QObject*, std::function<void()>> m_enterSteps;
};
