#pragma once

// Files as the tests see them: whole files read and written as bytes, and the temporary
// program folder each test works in.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& path);
// Writes the bytes as the whole file; false unless every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes);

// A temporary program folder, removed with everything in it at the end, even after a test
// took the write permission away from it or from folders inside it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // With its trailing separator, as the program folder is handed to windows and stores.
    QString path() const { return m_dir.path() + u'/'; }
    QString filePath(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};
