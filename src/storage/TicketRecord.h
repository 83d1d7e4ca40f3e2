#pragma once

#include <QString>
#include <array>

// One ticket card as it lies in an event's archive: 1055 bytes, thirteen fields one after
// the other with no padding. Each field is a length byte L followed by an area of C bytes
// whose first L carry the text in Windows-1252. Files written by every earlier installation
// use this layout, so it never changes.
class TicketRecord {
public:
    static constexpr int Size = 1055;

    // Luogo holds the caption line printed under the event name; Scritta holds the place,
    // date and start time. The names follow the editor's fields, not their meaning.
    enum Field {
        Acquirente,
        Via,
        Citta,
        Cel,
        Num,
        Prezzo,
        Spettatore,
        Posto,
        Evento,
        Luogo,
        Scritta,
        Note,
        Pagato,
        FieldCount
    };

    // Where the field's length byte lies, and how many text bytes its area holds.
    static int offset(Field f);
    static int capacity(Field f);

    // All fields empty (every byte zero).
    TicketRecord();

    // The first min(L, C) bytes of the area, decoded and trimmed. A length byte larger than
    // the area (a damaged or foreign file) never reads past the field.
    QString text(Field f) const;

    // Trims, keeps the first 255 characters, encodes ('?' for what the code page lacks) and
    // keeps the first C bytes. The rest of the area is cleared so no older text lingers there.
    void setText(Field f, const QString& t);

    enum class Paid { Yes, No, Neither };
    // The loaded payment text compared exactly with "Sì" and "No"; anything else is Neither.
    Paid paid() const;
    // Writes the fixed bytes 02 53 EC ("Sì") or 02 4E 6F ("No").
    void setPaid(bool ticked);

    const char* data() const { return m_bytes.data(); }
    char* data() { return m_bytes.data(); }

    friend bool operator==(const TicketRecord&, const TicketRecord&) = default;

private:
    std::array<char, Size> m_bytes;
};

static_assert(sizeof(TicketRecord) == TicketRecord::Size,
    "records are read and written in blocks straight into arrays of TicketRecord");
