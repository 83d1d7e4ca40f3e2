#pragma once

#include <QList>
#include <QString>
#include <utility>

// A settings file in the Windows private-profile format, read and written by the same rules
// as the Windows INI service so that files stay shared with installations on Windows:
// - section and key names are compared without regard to letter case;
// - a key line is key=value; blanks around names and values are ignored when reading, and a
//   value standing in matching double quotes is read without them;
// - lines starting with ';' are comments; lines that are neither section, key nor comment are
//   ignored when reading;
// - only the first section of a name counts, and in it the first key of a name;
// - text is Windows-1252 with CR LF line ends; a file that starts with a UTF-16LE (or UTF-8)
//   byte-order mark is read in that encoding and written back in it;
// - a value reads back at most 2047 characters long.
// Writing changes only the lines it must: every other section, key, comment and line, with its
// own line end, stays as it was. The whole file is replaced through a save file, so a failed
// write leaves the old file untouched.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The value of key in section, or defaultValue when the file, section or key is missing or
    // the file cannot be read. Never creates or changes the file.
    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // Sets one value, creating the file, the section or the key as needed. On failure returns
    // false and sets error to "Unable to write to <path>".
    bool write(const QString& section, const QString& key, const QString& value, QString* error = nullptr);

    // Sets several values of one section in a single update of the file; keys that are new are
    // added in the order given.
    bool write(
        const QString& section, const QList<std::pair<QString, QString>>& values, QString* error = nullptr);

    // The longest value a read returns, as the Windows INI service does with its 2048-character buffer.
    static constexpr qsizetype MaxValueLength = 2047;

private:
    QString m_path;
};
