#pragma once

#include "storage/TicketRecord.h"

#include <QString>

class EventArchive;

// Where the ticket editor stands in an event's archive: the archive's path and the position of
// the card on screen, 1-based as the user counts cards, or 0 for a new card that is not in the
// archive yet. The card commands move it; each step opens the archive, works and closes it
// again, so nothing of the archive is held between commands.
class CardCursor {
public:
    explicit CardCursor(const QString& archivePath = QString(), qint64 position = 0);

    QString archivePath() const { return m_path; }
    qint64 position() const { return m_position; }
    // A negative position stands for one that cannot be a card's: steps that start from the
    // position on screen then fail instead of guessing.
    void setPosition(qint64 position) { m_position = position; }

    enum class Outcome {
        Card, // a card was read or written: record and position
        Empty, // the archive holds no card
        Unchanged, // nothing to do: already at the first or the last card
        Failure, // an archive step failed: reason
    };
    struct Step {
        Outcome outcome = Outcome::Failure;
        TicketRecord record;
        // The card's 1-based position; for a new card, the position it takes when it is saved.
        qint64 position = 0;
        // What the archive reported, for a failure.
        QString reason;
    };

    // First and last card. An empty archive leaves the position as it was.
    Step first();
    Step last();
    // The card after the one on screen; from a new card, the first. At the last card nothing
    // happens. An empty archive makes the screen a new card.
    Step next();
    // The card before the one on screen; from a new card, the first. At the first card nothing
    // happens, even when the archive cannot say how many cards it holds.
    Step previous();
    // Makes the screen a new card: a blank record and the position it will take when saved
    // (the number of cards + 1), which is also the ticket number proposed for it.
    Step newCard();
    // Writes record over the card on screen, or appends it when the screen holds a new card;
    // the cursor then stands on the card written. A position that is no card of the archive
    // fails: the file never grows by a rewrite.
    Step save(const TicketRecord& record);

private:
    Step readAt(EventArchive& archive, qint64 index);

    QString m_path;
    qint64 m_position;
};
