#include "storage/Clashes.h"

#include "storage/EventArchive.h"

#include <QHash>
#include <cstring>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace Clashes {

namespace {

// The widest field compared (the seat) holds 50 bytes; the key is never longer.
constexpr int kMaxKey = 50;

// Writes the comparison form of a field into out and returns its length. Bytes 0 to 32 are
// the characters that trimming removes, so inside a text they count as blanks too.
int normalise(const TicketRecord& card, TicketRecord::Field field, char* out)
{
    const char* at = card.data() + TicketRecord::offset(field);
    const int length = qMin(int(quint8(at[0])), TicketRecord::capacity(field));
    const auto* text = reinterpret_cast<const unsigned char*>(at + 1);
    int n = 0;
    bool blank = false;
    for (int i = 0; i < length; ++i) {
        unsigned char c = text[i];
        if (c <= 32) {
            blank = n > 0;
            continue;
        }
        if (blank) {
            out[n++] = ' ';
            blank = false;
        }
        if (c >= 'a' && c <= 'z')
            c = c - 'a' + 'A';
        out[n++] = char(c);
    }
    return n;
}

struct Key {
    char bytes[kMaxKey];
    int size = 0;
    void set(const TicketRecord& card, TicketRecord::Field field) { size = normalise(card, field, bytes); }
    bool sameAs(const Key& other) const
    {
        return size > 0 && size == other.size && std::memcmp(bytes, other.bytes, size_t(size)) == 0;
    }
};

// Compares one stored card with the candidate's keys.
std::optional<Clash> compare(const TicketRecord& card, qint64 position, const Key& number, const Key& seat)
{
    Key other;
    other.set(card, TicketRecord::Num);
    const bool sameNumber = number.sameAs(other);
    other.set(card, TicketRecord::Posto);
    const bool sameSeat = seat.sameAs(other);
    if (!sameNumber && !sameSeat)
        return std::nullopt;
    return Clash { position, card.text(TicketRecord::Acquirente), sameNumber, sameSeat };
}

} // namespace

QByteArray key(const TicketRecord& card, TicketRecord::Field field)
{
    char bytes[kMaxKey * 2];
    return QByteArray(bytes, normalise(card, field, bytes));
}

std::optional<Clash> findClash(
    const std::vector<TicketRecord>& cards, const TicketRecord& candidate, std::optional<qint64> ownPosition)
{
    Key number, seat;
    number.set(candidate, TicketRecord::Num);
    seat.set(candidate, TicketRecord::Posto);
    if (number.size == 0 && seat.size == 0)
        return std::nullopt;
    for (size_t i = 0; i < cards.size(); ++i) {
        const qint64 position = qint64(i) + 1;
        if (position == ownPosition)
            continue;
        if (auto clash = compare(cards[i], position, number, seat))
            return clash;
    }
    return std::nullopt;
}

ArchiveAnswer findClash(
    const QString& archivePath, const TicketRecord& candidate, std::optional<qint64> ownPosition)
{
    ArchiveAnswer answer;
    Key number, seat;
    number.set(candidate, TicketRecord::Num);
    seat.set(candidate, TicketRecord::Posto);

    EventArchive archive(archivePath);
    if (!archive.openForReading()) {
        answer.error = archive.errorString();
        return answer;
    }
    TicketRecord card;
    while (!archive.atEnd() && (number.size > 0 || seat.size > 0)) {
        if (!archive.read(card)) {
            answer.error = archive.errorString();
            archive.close();
            return answer;
        }
        const qint64 position = archive.position();
        if (position == ownPosition)
            continue;
        if ((answer.clash = compare(card, position, number, seat)))
            break;
    }
    if (!archive.close()) {
        answer.error = archive.errorString();
        answer.clash.reset();
        return answer;
    }
    answer.readable = true;
    return answer;
}

std::vector<std::vector<qint64>> sharedGroups(const std::vector<TicketRecord>& cards)
{
    const qsizetype n = qsizetype(cards.size());
    std::vector<qsizetype> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&parent](qsizetype i) {
        while (parent[size_t(i)] != i) {
            parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
            i = parent[size_t(i)];
        }
        return i;
    };
    std::vector<bool> shared(static_cast<size_t>(n), false);

    // Each field separately: the first card holding a key stands for all that follow. The keys
    // lie in one array and the table points into it, so no key costs an allocation of its own.
    std::vector<Key> keys(static_cast<size_t>(n));
    std::unordered_map<std::string_view, qsizetype> first;
    first.reserve(size_t(n));
    for (const TicketRecord::Field field : { TicketRecord::Num, TicketRecord::Posto }) {
        first.clear();
        for (qsizetype i = 0; i < n; ++i) {
            Key& k = keys[size_t(i)];
            k.set(cards[size_t(i)], field);
            if (k.size == 0)
                continue;
            const auto [found, inserted] = first.try_emplace(std::string_view(k.bytes, size_t(k.size)), i);
            if (inserted)
                continue;
            shared[size_t(i)] = shared[size_t(found->second)] = true;
            const qsizetype a = root(i), b = root(found->second);
            if (a != b)
                parent[size_t(qMax(a, b))] = qMin(a, b);
        }
    }

    // The root of a group is its first card, so groups appear in the order of their first card.
    std::vector<std::vector<qint64>> groups;
    QHash<qsizetype, size_t> groupOfRoot;
    for (qsizetype i = 0; i < n; ++i) {
        if (!shared[size_t(i)])
            continue;
        const qsizetype r = root(i);
        auto found = groupOfRoot.constFind(r);
        if (found == groupOfRoot.constEnd()) {
            found = groupOfRoot.insert(r, groups.size());
            groups.emplace_back();
        }
        groups[*found].push_back(qint64(i) + 1);
    }
    return groups;
}

} // namespace Clashes
