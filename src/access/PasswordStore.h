#pragma once

#include <QString>

// The one password of the installation, kept enciphered in the file "unins000.dll" beside the
// executable (an INI file despite its name: section "Accesso", key "Valore"). The program never
// creates the file on its own account; the installation puts it there.
class PasswordStore {
public:
    // programFolder ends with its separator.
    explicit PasswordStore(QString programFolder);

    QString filePath() const;

    // What is enciphered and compared: a to z upper-cased (nothing else), then trimmed.
    static QString normalForm(QString text);

    enum class Check {
        Right,
        Wrong,
        // The stored value holds a pair that is not hexadecimal.
        Unreadable,
    };

    // Compares the typed text with the stored password, both in normal form. A missing file,
    // section or key reads as the empty text, which no password matches. Never writes.
    Check check(const QString& typed) const;

    // Stores the normal form of newPassword, replacing the old value and creating the file or
    // section when missing. A password that is empty after trimming, or that holds a character
    // above U+00FF, is refused: the stored form keeps only 8 bits per character, and neither
    // could ever be typed again. On failure the
    // old password stays valid and error says why.
    bool store(const QString& newPassword, QString* error = nullptr) const;

    // Whether every character of text survives the stored form.
    static bool storable(const QString& text);

private:
    QString m_programFolder;
};
