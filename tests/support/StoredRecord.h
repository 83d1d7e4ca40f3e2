#pragma once

// Hand-built record bytes in and out of the program's own record type, for the tests of the
// code that takes or gives records rather than files.

#include "storage/TicketRecord.h"

#include <QByteArray>
#include <cstring>

inline TicketRecord recordFrom(const QByteArray& bytes)
{
    TicketRecord r;
    std::memcpy(r.data(), bytes.constData(), qMin<qsizetype>(bytes.size(), TicketRecord::Size));
    return r;
}

inline QByteArray bytesOf(const TicketRecord& r) { return QByteArray(r.data(), TicketRecord::Size); }
