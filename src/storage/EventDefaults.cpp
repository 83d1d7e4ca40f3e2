/*
 * Maps the event defaults onto the "Dati Biglietto" section of the event's INI file through
 * IniFile, which reloads the file on every call and keeps nothing between calls. The four texts go
 * back in one combined write, so either all of them reach the file or none do. The
 * tickets-per-sheet count is read and written on its own, under a key of its own.
 */
#include "storage/EventDefaults.h"

#include "storage/IniFile.h"
#include "storage/Text.h"

namespace {

QString section() { return QStringLiteral("Dati Biglietto"); }
QString perSheetKey() { return QStringLiteral("BigliettiPerFoglio"); }

} // namespace

QString EventDefaults::path(const QString& programFolder, const QString& eventName)
{
    return programFolder + eventName + QStringLiteral(".ini");
}

EventDefaults EventDefaults::read(const QString& path)
{
    const IniFile ini(path);
    EventDefaults d;
    d.Prezzo = ini.read(section(), QStringLiteral("Prezzo"));
    d.Evento = ini.read(section(), QStringLiteral("Evento"));
    d.Luogo = ini.read(section(), QStringLiteral("Luogo"));
    d.Scritta = ini.read(section(), QStringLiteral("Scritta"));
    return d;
}

bool EventDefaults::write(const QString& path, QString* error) const
{
    IniFile ini(path);
    return ini.write(section(),
        {
            { QStringLiteral("Prezzo"), Text::trimmed(Prezzo) },
            { QStringLiteral("Evento"), Text::trimmed(Evento) },
            { QStringLiteral("Luogo"), Text::trimmed(Luogo) },
            { QStringLiteral("Scritta"), Text::trimmed(Scritta) },
        },
        error);
}

int EventDefaults::ticketsPerSheet(const QString& path)
{
    bool number = false;
    // Blanks are trimmed before parsing, so " 8 " gives 8, while "eight" or an empty text leaves
    // number false and gives 0.
    const int value = IniFile(path).read(section(), perSheetKey()).trimmed().toInt(&number);
    return number ? value : 0;
}

bool EventDefaults::setTicketsPerSheet(const QString& path, int perSheet, QString* error)
{
    IniFile ini(path);
    return ini.write(section(), perSheetKey(), QString::number(perSheet), error);
}
