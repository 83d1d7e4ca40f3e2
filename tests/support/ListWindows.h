#pragma once

// The two list windows as the editor's commands open them: owned by the editor, reading its
// open event's archive, and a card the user chooses goes back into the editor; and the
// positions a list window shows.

#include "editor/Biglietti.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryListModel.h"
#include "summaries/TrovaBiglietti.h"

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

// The archive positions of the list's entries, top to bottom.
inline QList<qint64> listedPositions(const SummaryWindow& window)
{
    QList<qint64> result;
    for (const SummaryEntry& e : window.listModel()->entries())
        result.append(e.position);
    return result;
}
