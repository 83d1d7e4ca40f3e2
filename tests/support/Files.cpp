/*
 * Whole-file byte helpers and a temporary folder that restores owner permissions on everything
 * inside it before QTemporaryDir removes it.
 */
#include "support/Files.h"

#include <QDirIterator>
#include <QFile>

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write or a failed flush also yields false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush();
}

ProgramFolder::ProgramFolder() = default;

ProgramFolder::~ProgramFolder()
{
    // With no folder created, there is nothing to give back.
    if (!m_dir.isValid())
        return;
    // A folder without write permission keeps its files: give every folder back to its owner.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The top folder goes first, so its contents can be listed and reached.
    QFile::setPermissions(m_dir.path(), all);
    QDirIterator folders(
        m_dir.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (folders.hasNext())
        QFile::setPermissions(folders.next(), all);
}
