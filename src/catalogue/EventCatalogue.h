#pragma once

#include <QString>
#include <QStringList>

// The events of a program folder: one archive file "<name>.eve" per event. Plain rules, no
// windows: which names are allowed, where an event's archive lives, which events exist, and the
// creation of a new, empty archive.
namespace EventCatalogue {

// The thirteen characters the event-name field refuses as they are typed.
bool isKeyRefused(QChar c);

// Whether a trimmed event name may name a file in the program folder, also where the folder
// is shared with Windows: not empty, not "." or "..", none of the characters < > : " / \ | ? *,
// no control character, and not a name Windows keeps for a device (isReservedDeviceName).
// Pasted names reach it unfiltered; every other character is allowed.
bool isNameAllowed(const QString& trimmedName);

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, alone or followed by a dot.
bool isReservedDeviceName(const QString& trimmedName);

// programFolder (with its trailing separator) + name + ".eve"; the extension is always added.
QString archivePath(const QString& programFolder, const QString& trimmedName);

// The archive files of the folder ("*.eve" whatever the letter case, no subfolders), as file
// names with their extension, sorted with A to Z folded and other characters by their code.
// A folder that cannot be read gives what could be listed.
QStringList listEntries(const QString& programFolder);

// The event name of a list entry: the entry without its last four characters (".eve").
QString eventName(const QString& entry);

enum class CreateResult { Created, AlreadyExists, Failed };

// Creates an empty archive at path. An existing file is never touched, even one that another
// workstation created a moment ago.
CreateResult createEmptyArchive(const QString& path);

} // namespace EventCatalogue
