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
class TfrmBiglietti;
class TfrxReport;

namespace Look {
class Backdrop;
}

// What the search window and the unpaid-list window share: the dialog with its gradient and
// centred panel, the find box, the list of summary lines, its printout and the reload of a
// double-clicked card into the editor. Each window adds its own face and says how its list
// is built, titled and reloaded.
class SummaryWindow : public QDialog {
    Q_OBJECT
public:
    // Client area and panels, as designed.
    static constexpr QSize kClientSize { 862, 560 };
    static constexpr QSize kPanelSize { 833, 529 };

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
    // Shown in the hint's place while a long list is laid out for printing.
    QLabel* lblAttendereStampa = nullptr;
    // The window's own copy of the summary template; each print overwrites what it fills.
    std::unique_ptr<TfrxReport> frxReport;

    SummaryListModel* listModel() const { return m_model; }

signals:
    // The cards listed, by their positions in the archive, in the list's order: whoever opened
    // the window prints their tickets, with this window as the owner of what it shows.
    void stampaBigliettiRequested(const QList<qint64>& positions);

public:
    void btnTrovaClick();
    void btnStampaClick();
    void btnStampaBigliettiClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

protected:
    struct Appearance {
        QString caption;
        QColor outline; // frames of the find box, magnifier and list
        QString banner; // the words of imgLogo
        QString hint; // lblRigo03
    };
    SummaryWindow(TfrmBiglietti* editor, const Appearance& appearance);

    // The words of an instructions picture, one line each, with a magnifier on the left when
    // asked; drawn from the texts so they stay exact and sharp.
    static QPixmap instructions(const QStringList& lines, const QSize& size, bool magnifier);
    // The lines of the find box's instructions, the same in both windows.
    static QStringList findInstructions();

    // The panel the faces are built on, centred in the client area.
    QWidget* makePanel(const char* name);
    // The editor's archive, its label trimmed.
    QString archivePath() const;
    TfrmBiglietti* editor() const { return m_editor; }

    // The printout's title.
    virtual QString reportTitle() const = 0;
    // Whether a double-click may write a card into the editor.
    virtual bool mayReload() const { return true; }
    // Empties the list on closing; the search window also hides its busy notice.
    virtual void FormClose();

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in a control runs the control's own step. The dialog has no default button, so
    // Enter never prints or closes by surprise: a focused button answers it itself.
    void onEnter(QWidget* control, std::function<void()> step);
    void setUpButton(QPushButton* button, const QString& text);

    ListFinder m_finder;

private:
    void txtTrovaKeyDown();
    int selectedRow() const;

    TfrmBiglietti* m_editor;
    SummaryListModel* m_model = nullptr;
    QHash<QObject*, std::function<void()>> m_enterSteps;
};
