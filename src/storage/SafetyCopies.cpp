#include "storage/SafetyCopies.h"

#include "storage/EventArchive.h"
#include "storage/EventDefaults.h"
#include "storage/TicketRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace {

// Sorting the names of one event's copies sorts them by time.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

QString stemOf(const QString& path) { return path.left(path.size() - 4); }

SafetyCopies::Result failed(const QString& error)
{
    SafetyCopies::Result result;
    result.outcome = SafetyCopies::Outcome::Failed;
    result.error = error;
    return result;
}

// Replaces to with the whole of from, or leaves to as it was.
bool copyFile(const QString& from, const QString& to, QString* error)
{
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        *error = in.errorString();
        out.cancelWriting();
        return false;
    }
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

SafetyCopies::SafetyCopies(const QString& programFolder)
    : m_folder(programFolder)
{
}

QStringList SafetyCopies::copiesOf(const QString& eventName) const
{
    const QDir dir(m_folder + folderName());
    const QString prefix = eventName + u'_';
    const qsizetype length = prefix.size() + kStampFormat.size() + 4;
    QStringList copies;
    const QStringList names = dir.entryList({ QStringLiteral("*.eve") }, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // Another event's name may begin like this one's: the whole name must fit the pattern.
        if (name.size() != length || !name.startsWith(prefix) || !name.endsWith(QStringLiteral(".eve")))
            continue;
        const QString stamp = name.mid(prefix.size(), kStampFormat.size());
        if (!QDateTime::fromString(stamp, kStampFormat).isValid())
            continue;
        copies.append(dir.filePath(name));
    }
    return copies;
}

SafetyCopies::Result SafetyCopies::onOpening(const QString& eventName, const QDateTime& now) const
{
    try {
        return copy(eventName, now);
    } catch (...) {
        return failed(QStringLiteral("unexpected failure"));
    }
}

SafetyCopies::Result SafetyCopies::copy(const QString& eventName, const QDateTime& now) const
{
    Result result;
    const QString archivePath = m_folder + eventName + QStringLiteral(".eve");
    // An archive without cards has nothing to lose; opening a missing one would create it.
    if (QFileInfo(archivePath).size() < TicketRecord::Size) {
        result.outcome = Outcome::NothingToCopy;
        return result;
    }
    const QStringList copies = copiesOf(eventName);

    // Read through the archive's own access, so a copy never catches another workstation's
    // card half written.
    EventArchive archive(archivePath);
    if (!archive.openForReading())
        return failed(archive.errorString());
    // Every failure from here lets go of the archive before it is reported; the error is read
    // before the closing, which would change it.
    const auto abandon = [&archive](const QString& error) {
        archive.close();
        return failed(error);
    };
    TicketRecord card;
    if (!copies.isEmpty()) {
        QFile newest(copies.last());
        bool same = newest.open(QIODevice::ReadOnly) && newest.size() == archive.count() * TicketRecord::Size;
        char stored[TicketRecord::Size];
        while (same && !archive.atEnd()) {
            if (!archive.read(card))
                return abandon(archive.errorString());
            same = newest.read(stored, TicketRecord::Size) == TicketRecord::Size
                && std::memcmp(stored, card.data(), TicketRecord::Size) == 0;
        }
        if (same) {
            archive.close();
            result.outcome = Outcome::Unchanged;
            return result;
        }
    }

    const QDir dir(m_folder + folderName());
    if (!dir.mkpath(QStringLiteral(".")))
        return abandon(QStringLiteral("cannot create the folder %1").arg(dir.path()));
    const QString stem = dir.filePath(eventName + u'_' + now.toString(kStampFormat));
    QSaveFile out(stem + QStringLiteral(".eve"));
    if (!out.open(QIODevice::WriteOnly) || !archive.seek(0))
        return abandon(out.isOpen() ? archive.errorString() : out.errorString());
    while (!archive.atEnd()) {
        if (!archive.read(card))
            return abandon(archive.errorString());
        if (out.write(card.data(), TicketRecord::Size) != TicketRecord::Size)
            return abandon(out.errorString());
    }
    archive.close();
    if (!out.commit())
        return failed(out.errorString());

    // The defaults file belongs to the copy: without it a restored event would lose its
    // remembered price and texts.
    const QString iniPath = EventDefaults::path(m_folder, eventName);
    QString error;
    if (QFileInfo::exists(iniPath) && !copyFile(iniPath, stem + QStringLiteral(".ini"), &error)) {
        QFile::remove(stem + QStringLiteral(".eve"));
        return failed(error);
    }

    QStringList all = copiesOf(eventName);
    while (all.size() > Kept) {
        const QString oldest = stemOf(all.takeFirst());
        QFile::remove(oldest + QStringLiteral(".eve"));
        QFile::remove(oldest + QStringLiteral(".ini"));
    }
    result.outcome = Outcome::Copied;
    result.copyPath = stem + QStringLiteral(".eve");
    return result;
}
