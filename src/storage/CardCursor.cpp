#include "storage/CardCursor.h"

#include "storage/EventArchive.h"

namespace {

CardCursor::Step outcome(CardCursor::Outcome what)
{
    CardCursor::Step step;
    step.outcome = what;
    return step;
}

// Closes what is still open: an archive left open would keep its lock until the next command.
CardCursor::Step failure(EventArchive& archive, const QString& reason = QString())
{
    CardCursor::Step step;
    step.reason = reason.isEmpty() ? archive.errorString() : reason;
    archive.close();
    return step;
}

QString noCard(const QString& path, qint64 position)
{
    return path + QStringLiteral(": no card at position %1").arg(position);
}

CardCursor::Step closed(EventArchive& archive, CardCursor::Outcome what)
{
    if (!archive.close())
        return failure(archive);
    return outcome(what);
}

} // namespace

CardCursor::CardCursor(const QString& archivePath, qint64 position)
    : m_path(archivePath)
    , m_position(position)
{
}

CardCursor::Step CardCursor::readAt(EventArchive& archive, qint64 index)
{
    Step step;
    if (!archive.seek(index) || !archive.read(step.record))
        return failure(archive);
    step.position = archive.position();
    // A card is shown only when the archive closed cleanly; the cursor stays where it was.
    if (!archive.close())
        return failure(archive);
    step.outcome = Outcome::Card;
    m_position = step.position;
    return step;
}

CardCursor::Step CardCursor::first()
{
    EventArchive archive(m_path);
    if (!archive.openForReading())
        return failure(archive);
    if (archive.count() == 0)
        return closed(archive, Outcome::Empty);
    return readAt(archive, 0);
}

CardCursor::Step CardCursor::last()
{
    EventArchive archive(m_path);
    if (!archive.openForReading())
        return failure(archive);
    const qint64 count = archive.count();
    if (count == 0)
        return closed(archive, Outcome::Empty);
    return readAt(archive, count - 1);
}

CardCursor::Step CardCursor::next()
{
    EventArchive archive(m_path);
    if (!archive.openForReading())
        return failure(archive);
    if (m_position < 0)
        return failure(archive, noCard(m_path, m_position));
    const qint64 count = archive.count();
    if (count == 0) {
        m_position = 0;
        return closed(archive, Outcome::Empty);
    }
    if (m_position >= count)
        return closed(archive, Outcome::Unchanged);
    return readAt(archive, m_position);
}

CardCursor::Step CardCursor::previous()
{
    EventArchive archive(m_path);
    if (!archive.openForReading())
        return failure(archive);
    if (m_position == 1)
        return closed(archive, Outcome::Unchanged);
    if (archive.count() == 0)
        return closed(archive, Outcome::Empty);
    if (m_position < 0)
        return failure(archive, noCard(m_path, m_position));
    // From a new card the first one, as if the screen stood before it.
    return readAt(archive, m_position == 0 ? 0 : m_position - 2);
}

CardCursor::Step CardCursor::newCard()
{
    EventArchive archive(m_path);
    if (!archive.openForReading())
        return failure(archive);
    Step step;
    step.outcome = Outcome::Card;
    step.position = archive.count() + 1;
    m_position = 0;
    // The number is proposed even when closing reports a failure: nothing was written.
    archive.close();
    return step;
}

CardCursor::Step CardCursor::save(const TicketRecord& record)
{
    EventArchive archive(m_path);
    if (!archive.openForWriting())
        return failure(archive);
    if (m_position < 0 || m_position > archive.count())
        return failure(archive, noCard(m_path, m_position));
    // Count is taken under the exclusive lock, so the end appended at is still the end.
    const qint64 index = m_position == 0 ? archive.count() : m_position - 1;
    if (!archive.seek(index) || !archive.write(record))
        return failure(archive);
    // The card is in the file from here on, whatever closing reports: the screen stands on it,
    // so saving again rewrites it instead of appending a second copy.
    m_position = archive.position();
    Step step;
    if (!archive.close())
        step = failure(archive);
    else
        step.outcome = Outcome::Card;
    step.record = record;
    step.position = m_position;
    return step;
}
