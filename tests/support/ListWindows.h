#pragma once

// The two list windows as the editor's commands open them: owned by the editor, reading its
// open event's archive, and a card the user chooses goes back into the editor; and the
// positions a list window shows.

#include "editor/Biglietti.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryListModel.h"
#include "summaries/TrovaBiglietti.h"
#include "support/EditorHarness.h"
#include "support/Files.h"

#include <QByteArray>
#include <QTest>
#include <optional>

struct EditorSearchWindow : TfrmTrovaBiglietti {
    explicit EditorSearchWindow(TfrmBiglietti* editor)
        : TfrmTrovaBiglietti(editor, editor->archivePath(), editor->eventName(), editor->programFolder())
    {
        connect(this, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
    }
};

struct EditorUnpaidWindow : TfrmRiepDaPagare {
    explicit EditorUnpaidWindow(TfrmBiglietti* editor)
        : TfrmRiepDaPagare(editor, editor->archivePath(), editor->eventName(), editor->programFolder())
    {
        connect(this, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
    }
};

// An editor told its event, its archive holding `archive` when one is given (no file at all
// otherwise), and a list window its command opens, shown. Taken apart where it is used:
//   ShownList<EditorSearchWindow> list(archive);
//   auto& [f, w] = list;
template <class Window> struct ShownList {
    explicit ShownList(const std::optional<QByteArray>& archive = std::nullopt)
        : window(chosen(harness, archive))
    {
        window.show();
    }

    EditorHarness harness;
    Window window;

private:
    static TfrmBiglietti* chosen(EditorHarness& harness, const std::optional<QByteArray>& archive)
    {
        harness.chooseEvent();
        // A failure here fails the test that made the list.
        if (archive)
            QTest::qVerify(writeBytes(harness.archivePath(), *archive), "writeBytes(archivePath(), archive)",
                "", __FILE__, __LINE__);
        return harness.editor();
    }
};

// The archive positions of the list's entries, top to bottom.
inline QList<qint64> listedPositions(const SummaryWindow& window)
{
    QList<qint64> result;
    for (const SummaryEntry& e : window.listModel()->entries())
        result.append(e.position);
    return result;
}
