#pragma once

#include <QString>

// The four values the ticket editor remembers per event, so that they need not be typed again
// on every card: kept in the event's INI file beside its archive, section "Dati Biglietto".
struct EventDefaults {
    QString Prezzo;
    QString Evento;
    QString Luogo;
    QString Scritta;

    // programFolder (with its trailing separator) + the event name + ".ini". The name is taken
    // as the archive's file carries it: names the program creates are trimmed already, and an
    // archive copied in by hand as " Lead.eve" keeps defaults of its own, apart from "Lead".
    static QString path(const QString& programFolder, const QString& eventName);

    // A missing or unreadable file, section or key gives empty texts.
    static EventDefaults read(const QString& path);

    // Writes the four values trimmed, in one update of the file, creating it when missing and
    // keeping everything else in it. On failure error is "Unable to write to <path>".
    bool write(const QString& path, QString* error = nullptr) const;

    // The tickets per sheet last chosen for printing many tickets at once: a key of its own in
    // the same section, "BigliettiPerFoglio", which the four values above never touch and
    // which older installations simply do not read. 0 when missing or not a number.
    static int ticketsPerSheet(const QString& path);
    static bool setTicketsPerSheet(const QString& path, int perSheet, QString* error = nullptr);
};
