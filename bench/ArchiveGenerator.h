#pragma once

// Big event archives for benchmarks: realistic, varied cards, the same for the same seed.
//
//   QTemporaryDir dir;
//   const QString path = dir.filePath(QStringLiteral("Concerto.eve"));
//   ArchiveGenerator::write(path, 100000);   // 105.5 MB
//
// About one card in five is unpaid, one in forty has no payment mark at all, notes and
// seats are often empty, and texts carry accented letters and the euro sign.

#include "storage/TicketRecord.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

namespace ArchiveGenerator {

inline QStringList splitList(const char* words) { return QString::fromUtf8(words).split(QLatin1Char('|')); }

// Card number n (from 1) of the archive made with this seed.
inline TicketRecord card(qint64 n, quint32 seed = 1)
{
    static const QStringList firstNames = splitList(
        "Mario|Giulia|Luca|Francesca|Giuseppe|Chiara|Niccolò|Elena|Andrea|Sofia|Paolo|Martina|"
        "Davide|Alessia|Lorenzo|Beatrice|Matteo|Anna|Simone|Ilaria|Federico|Noemi|Gabriele|Lucia");
    static const QStringList lastNames = splitList(
        "Rossi|Russo|Ferrari|Esposito|Bianchi|Romano|Colombo|Ricci|Marino|Greco|Bruno|Gallo|Conti|"
        "De Luca|Mancini|Costa|Giordano|Rizzo|Lombardi|Moretti|Barbieri|Fontana|Santoro|Mariani|D'Angelo");
    static const QStringList streets = splitList(
        "Via Roma|Via Garibaldi|Corso Vittorio Emanuele II|Piazza della Libertà|Via Mazzini|"
        "Viale dei Mille|Via Cavour|Vicolo Stretto|Via XX Settembre|Largo Fiorentini|Via Sant'Agnese");
    static const QStringList towns
        = splitList("Pavia|Forlì|Cantù|Milano|Sestri Levante|Reggio nell'Emilia|Castel San Pietro Terme|Lodi|"
                    "Città di Castello|Bergamo");
    static const QStringList prices = splitList("10,00|12,50|15,00|18,00|20,00|25,00|30,00|0,00|7,50");
    static const QStringList notes = splitList(
        "|||Ritira alla cassa|Pagherà con bonifico entro venerdì|Accompagnatore disabile, posto lato "
        "corridoio|"
        "Sconto soci 20%|Prenotato per telefono|Da consegnare insieme al programma di sala (€ 2,00)");

    std::mt19937 random(seed * 2654435761u + quint32(n));
    const auto pick = [&random](const QStringList& list) { return list[random() % list.size()]; };
    const QString buyer = pick(lastNames) + QLatin1Char(' ') + pick(firstNames);

    TicketRecord r;
    r.setText(TicketRecord::Acquirente, buyer);
    r.setText(TicketRecord::Via, pick(streets) + QLatin1Char(' ') + QString::number(1 + random() % 180));
    r.setText(TicketRecord::Citta, pick(towns));
    r.setText(TicketRecord::Cel, QStringLiteral("3%1").arg(random() % 1000000000, 9, 10, QLatin1Char('0')));
    r.setText(TicketRecord::Num, QString::number(n));
    r.setText(TicketRecord::Prezzo, pick(prices));
    r.setText(TicketRecord::Spettatore,
        random() % 3 ? buyer : pick(lastNames) + QLatin1Char(' ') + pick(firstNames));
    if (random() % 4)
        r.setText(TicketRecord::Posto,
            QStringLiteral("Fila %1, posto %2")
                .arg(QChar(char16_t(u'A' + random() % 20)))
                .arg(1 + random() % 30));
    r.setText(TicketRecord::Evento, QStringLiteral("Concerto di Natale"));
    r.setText(TicketRecord::Luogo, QString::fromUtf8("Orchestra giovanile città di Pavia"));
    r.setText(TicketRecord::Scritta, QStringLiteral("Teatro Fraschini, 24/12/2026 ore 21:00"));
    r.setText(TicketRecord::Note, pick(notes));
    const auto mark = random() % 40;
    if (mark != 0)
        r.setPaid(mark % 5 != 0);
    return r;
}

// Replaces the file at path with count cards; false on any failure.
inline bool write(const QString& path, qint64 count, quint32 seed = 1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 block = 1000;
    std::vector<TicketRecord> records;
    records.reserve(block);
    for (qint64 n = 1; n <= count; n += block) {
        records.clear();
        for (qint64 k = n; k < n + block && k <= count; ++k)
            records.push_back(card(k, seed));
        const qint64 bytes = qint64(records.size()) * TicketRecord::Size;
        if (file.write(records.front().data(), bytes) != bytes)
            return false;
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace ArchiveGenerator
