#pragma once

// One ticket for the printing tests and benchmarks: a card's texts as a person types them,
// with a logo of one colour, and the single ticket built from texts as its print window
// builds it.

#include "printing/TicketFill.h"
#include "report/ReportModel.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

inline TicketTexts sampleTicket(const QString& num, QSize logoSize, QColor logoColour)
{
    TicketTexts texts;
    texts.num = num;
    texts.prezzo = QStringLiteral("12,50");
    texts.evento = QStringLiteral("Concerto di Natale");
    texts.luogo = QStringLiteral("Coro polifonico");
    texts.spettatore = QStringLiteral("Mario Rossi");
    texts.posto = QStringLiteral("Fila C, posto 7");
    texts.scritta = QStringLiteral("Teatro Verdi, 24/12/2025 ore 21:00");
    texts.logo = QImage(logoSize, QImage::Format_RGB32);
    texts.logo.fill(logoColour);
    return texts;
}

// The template loaded, filled and built; null when it cannot be read or built.
inline std::unique_ptr<TfrxReport> builtTicket(const TicketTexts& texts)
{
    auto report = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"));
    if (!report)
        return nullptr;
    TicketFill::fill(*report, texts);
    if (!report->PrepareReport(true))
        return nullptr;
    return report;
}
