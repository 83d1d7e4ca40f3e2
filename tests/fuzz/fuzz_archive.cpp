// Any file with the archive's extension may be opened: a damaged one, a foreign one, one cut
// short by a crash. The input is the file's bytes. Checked: the count is the whole records
// only; reading them one by one and all at once gives the file's bytes; every field decodes to
// a trimmed text of at most its capacity (a length byte beyond the capacity never reads past
// the field) that stores back unchanged; the payment mark is "Sì", "No" or neither exactly as
// its text says; both summary lines are built for every record.

#include "FuzzSupport.h"
#include "storage/EventArchive.h"
#include "storage/TicketRecord.h"
#include "summaries/SummaryLine.h"

#include <cstring>

namespace {

void checkRecord(const TicketRecord& record)
{
    for (int f = 0; f < TicketRecord::FieldCount; ++f) {
        const auto field = TicketRecord::Field(f);
        const QString text = record.text(field);
        FUZZ_CHECK(text.size() <= TicketRecord::capacity(field));
        FUZZ_CHECK(Fuzz::isTrimmed(text));
        TicketRecord copy;
        copy.setText(field, text);
        FUZZ_CHECK(copy.text(field) == text);
    }
    const QString mark = record.text(TicketRecord::Pagato);
    const TicketRecord::Paid paid = record.paid();
    FUZZ_CHECK((paid == TicketRecord::Paid::Yes) == (mark == QString::fromUtf8("Sì")));
    FUZZ_CHECK((paid == TicketRecord::Paid::No) == (mark == QStringLiteral("No")));

    // The list line finds its record again, and carries the price whole.
    for (const SummaryLayout layout : { SummaryLayout::Search, SummaryLayout::Unpaid }) {
        const QString line = summaryLine(record, layout);
        FUZZ_CHECK(summaryLineMatches(line, line));
        FUZZ_CHECK(line.contains(record.text(TicketRecord::Prezzo)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Fuzz::scratchFolder() + QStringLiteral("Fuzz.eve");
    Fuzz::writeFile(path, reinterpret_cast<const char*>(data), size);
    const qint64 whole = qint64(size) / TicketRecord::Size;

    const std::optional<qint64> count = EventArchive::countCards(path);
    FUZZ_CHECK(count && *count == whole);

    {
        EventArchive archive(path);
        FUZZ_CHECK(archive.openForReading());
        FUZZ_CHECK(archive.count() == whole);
        FUZZ_CHECK(archive.seek(0));
        TicketRecord record;
        for (qint64 i = 0; i < whole; ++i) {
            FUZZ_CHECK(!archive.atEnd());
            FUZZ_CHECK(archive.read(record));
            FUZZ_CHECK(archive.position() == i + 1);
            FUZZ_CHECK(std::memcmp(record.data(), data + i * TicketRecord::Size, TicketRecord::Size) == 0);
            checkRecord(record);
        }
        FUZZ_CHECK(archive.atEnd());
        // The bytes of a trailing partial record are never read.
        FUZZ_CHECK(!archive.read(record));
        FUZZ_CHECK(archive.close());
    }

    const auto all = EventArchive::readAll(path);
    FUZZ_CHECK(all && qint64(all->size()) == whole);
    for (qint64 i = 0; i < whole; ++i)
        FUZZ_CHECK(
            std::memcmp((*all)[size_t(i)].data(), data + i * TicketRecord::Size, TicketRecord::Size) == 0);

    // The last card read on its own, by position, as the editor's Last command does.
    if (whole > 0) {
        TicketRecord last;
        FUZZ_CHECK(EventArchive::readCard(path, whole, last));
        FUZZ_CHECK(
            std::memcmp(last.data(), data + (whole - 1) * TicketRecord::Size, TicketRecord::Size) == 0);
    }
    return 0;
}
