#pragma once

#include "summaries/SummaryLists.h"

#include <QString>
#include <vector>

// Find in list, the Trova command of the summary windows: a new text searches from the top;
// the same text again moves on to the next entry that holds it, past the last entry back to
// the first, and tests the selected entry last. A to Z are folded; the text is not trimmed.
class ListFinder {
public:
    // Forgets the remembered text, so the next find is a new one (on every showing).
    void forget();

    // selected is the entry selected now (the caller selects the first entry of a list with
    // no selection before asking). Returns the entry to select, or -1 to leave the selection
    // as it is. Remembers the text either way.
    int find(const std::vector<SummaryEntry>& entries, int selected, const QString& typed);

    QString remembered() const { return m_remembered; }

private:
    QString m_remembered;
};
