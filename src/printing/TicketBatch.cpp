/*
 * Reads the listed cards sheet by sheet and lays each sheet out for preview or printing. sheet()
 * serves a sheet from the few kept ones, or has readSheet open the archive, read that sheet's
 * cards by their 1-based positions and close it, then add each card's logo through the LogoCache,
 * which shares one picture between files with equal bytes; the layout then fills the template card
 * by card. checkCards is a separate pass that only compares positions with the archive's card
 * count. All of this runs in const methods, so the cache, the layout and the kept sheets are
 * mutable.
 */
#include "printing/TicketBatch.h"

#include "report/ReportPainter.h"
#include "storage/EventArchive.h"
#include "storage/LogoFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The position is the 1-based number the list gave, so the user can find the card.
ReportError cardUnreadable(qint64 position)
{
    return ReportError(
        QStringLiteral("Impossibile leggere dall'archivio la scheda n. %1: l'archivio è danneggiato oppure è "
                       "cambiato dopo la creazione dell'elenco.")
            .arg(position));
}

ReportError archiveUnreadable(const QString& path)
{
    return ReportError(QStringLiteral("Impossibile aprire l'archivio \"%1\".").arg(path));
}

// Opens an existing archive for reading: a batch never creates one.
void openArchive(EventArchive& archive, const QString& path)
{
    // A path that is not an existing file is refused before the archive is opened.
    if (!QFileInfo(path).isFile() || !archive.openForReading())
        throw archiveUnreadable(path);
}

} // namespace

QImage LogoCache::logo(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened or is larger than kMaxFileBytes gives an empty picture, which
    // is not kept.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return QImage();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QImage();
    // The key is the SHA-1 of the bytes, not the path: two cards whose files have equal contents
    // get the same kept picture.
    const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    const auto found = m_pictures.constFind(key);
    if (found != m_pictures.cend())
        return *found;
    QImage picture;
    // A file that does not decode is kept as an empty picture, so the same bytes are not decoded
    // again.
    if (LogoFiles::decode(bytes, path, picture) != LogoFiles::Load::Loaded)
        picture = QImage();
    // Beyond the bound the pictures kept so far are let go; a logo met again after that is
    // decoded again and embedded once more, which costs file size, never correctness.
    if (m_keptBytes + picture.sizeInBytes() > kMaxKeptBytes) {
        // With 60 MiB kept, a 5 MiB picture would pass 64 MiB, so the cache empties and then holds
        // just that picture.
        m_pictures.clear();
        m_keptBytes = 0;
    }
    m_pictures.insert(key, picture);
    m_keptBytes += picture.sizeInBytes();
    return picture;
}

TicketBatch::TicketBatch(TicketBatchSource source, int perSheet)
    : m_source(std::move(source))
    , m_perSheet(TicketSheet::validPerSheet(perSheet))
{
}

// Rounds up: 12 cards at 5 per sheet give 3 sheets, the last holding 2.
int TicketBatch::pageCount() const { return TicketSheet::pageCount(cardCount(), m_perSheet); }

QPageLayout TicketBatch::pageLayout(int) const
{
    // Every sheet is the template's paper.
    PreparedPage paper;
    const TfrxReportPage& page = m_layout.ticketTemplate().reportPage(1);
    paper.paperWidthMm = page.PaperWidth;
    paper.paperHeightMm = page.PaperHeight;
    return paper.pageLayout();
}

void TicketBatch::paintPage(int index, QPainter& painter) const
{
    ReportPainter::paint(sheet(index), painter);
}

const PreparedPage& TicketBatch::sheet(int index) const
{
    if (index < 0 || index >= pageCount())
        throw ReportError(QStringLiteral("Foglio %1 non presente.").arg(index + 1));
    // The kept sheets work as a least-recently-used list: with 0, 1, 2, 3 kept, asking for 1 gives
    // 0, 2, 3, 1; asking then for 5 drops 0, the oldest, giving 2, 3, 1, 5.
    const auto kept
        = std::find_if(m_kept.begin(), m_kept.end(), [index](const auto& s) { return s.first == index; });
    if (kept != m_kept.end()) {
        std::rotate(kept, kept + 1, m_kept.end());
        // The reference points into m_kept, so it holds only until the next sheet() call reorders
        // or replaces its entries.
        return m_kept.back().second;
    }
    PreparedPage laidOut = m_layout.layOut(readSheet(index));
    if (m_kept.size() == kKeptSheets)
        m_kept.erase(m_kept.begin());
    m_kept.emplace_back(index, std::move(laidOut));
    return m_kept.back().second;
}

std::vector<TicketTexts> TicketBatch::readSheet(int index) const
{
    // Sheet 2 at 5 per sheet with 12 cards takes list entries 10 and 11: end is capped by the
    // list's size.
    const size_t first = size_t(index) * size_t(m_perSheet);
    const size_t end = std::min(first + size_t(m_perSheet), m_source.positions.size());
    std::vector<TicketTexts> cards;
    cards.reserve(end - first);
    {
        // The archive lives only in this block, so it is closed before any logo file is opened.
        EventArchive archive(m_source.archivePath);
        openArchive(archive, m_source.archivePath);
        for (size_t i = first; i < end; ++i) {
            const qint64 position = m_source.positions[i];
            TicketRecord record;
            // Positions are 1-based and the archive's seek 0-based; zero or a negative position is
            // refused without seeking.
            if (position < 1 || !archive.seek(position - 1) || !archive.read(record))
                throw cardUnreadable(position);
            cards.push_back(TicketFill::textsOf(record));
        }
        archive.close();
    }
    // Each logo is found by the event name and the card's own position, not by its place on the
    // sheet.
    for (size_t i = first; i < end; ++i)
        cards[i - first].logo = m_logos.logo(
            LogoFiles::filePath(m_source.programFolder, m_source.eventName, m_source.positions[i]));
    return cards;
}

void TicketBatch::checkCards() const
{
    EventArchive archive(m_source.archivePath);
    openArchive(archive, m_source.archivePath);
    // Only the count is read: a position from 1 to count passes without its record being read, so
    // an unreadable record still surfaces in readSheet.
    const qint64 count = archive.count();
    archive.close();
    for (qint64 position : m_source.positions) {
        if (position < 1 || position > count)
            throw cardUnreadable(position);
    }
}
