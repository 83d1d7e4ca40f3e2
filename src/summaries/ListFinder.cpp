/*
 * Finds the next entry holding a typed text; a text equal to the remembered one resumes after the
 * selected entry, any other starts at entry 0.
 */
#include "summaries/ListFinder.h"

#include "storage/Text.h"

void ListFinder::forget() { m_remembered.clear(); }

int ListFinder::find(const std::vector<SummaryEntry>& entries, int selected, const QString& typed)
{
    const QString text = Text::lowerAZ(typed);
    const int count = int(entries.size());
    // An empty text is found nowhere.
    const auto holds
        = [&](int index) { return !text.isEmpty() && Text::containsFolded(entries[index].line, text); };

    int found = -1;
    if (count > 0) {
        const bool repeated = text == m_remembered;
        const int start = repeated ? std::clamp(selected, 0, count - 1) : 0;
        if (!repeated && holds(start))
            found = start;
        // With count 3 and selected 1 repeated, tests 2, 0, then 1 and stops; a miss everywhere
        // leaves -1.
        for (int index = start; found < 0;) {
            index = (index + 1) % count;
            if (holds(index))
                found = index;
            if (index == start)
                break;
        }
    }
    m_remembered = text;
    return found;
}
