#pragma once

// Makes a file read-only for this process while it lives. Permission bits do not stop root,
// so there the file is marked immutable instead (ext4 and most local file systems), and
// unmarked again at the end.

#include <QFile>
#include <QProcess>
#include <QString>

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (writable())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), path }) == 0;
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_path });
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool writable() const
    {
        QFile probe(m_path);
        return probe.open(QIODevice::ReadWrite);
    }

private:
    QString m_path;
    bool m_immutable = false;
};
