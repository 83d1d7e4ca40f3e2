#pragma once

#include <QDateTime>
#include <QString>

// Copies of an event's archive and defaults file, taken when the event is opened, so that a
// mistake (a card overwritten, a file damaged) can be undone from a recent copy.
//
// The copies lie in the folder "Copie_Sicurezza" of the program folder, two files per copy
// named after the event and the moment: Concerto_2026-12-24_20-15-03.eve and, when the event
// has one, Concerto_2026-12-24_20-15-03.ini. A copy is taken only when the archive differs
// from the event's newest copy, and only the newest ten copies of each event are kept.
//
// Copying never stops the work: every failure comes back as a result with its reason.
class SafetyCopies {
public:
    static constexpr int Kept = 10;

    static QString folderName() { return QStringLiteral("Copie_Sicurezza"); }

    explicit SafetyCopies(const QString& programFolder);

    enum class Outcome {
        Copied, // a new copy was made (older ones beyond the ten may have been removed)
        Unchanged, // the newest copy already holds the archive as it is
        NothingToCopy, // the archive is missing or holds no card
        Failed, // no copy could be made; error says why
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString copyPath; // the new copy of the archive, for Copied
        QString error; // for Failed
    };

    // Takes a copy of the event's archive, if it changed, at the moment now.
    Result onOpening(const QString& eventName, const QDateTime& now = QDateTime::currentDateTime()) const;

    // The event's copies of the archive, oldest first.
    QStringList copiesOf(const QString& eventName) const;

private:
    Result copy(const QString& eventName, const QDateTime& now) const;
    QString m_folder; // with its trailing separator
};
