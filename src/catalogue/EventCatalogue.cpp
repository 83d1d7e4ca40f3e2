#include "catalogue/EventCatalogue.h"

#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace EventCatalogue {

bool isKeyRefused(QChar c)
{
    static const QString refused = QString::fromUtf8("\"*/:<>?\\°ÇÑçñ");
    return refused.contains(c);
}

bool isNameAllowed(const QString& trimmedName)
{
    if (trimmedName.isEmpty() || trimmedName == QStringLiteral(".") || trimmedName == QStringLiteral(".."))
        return false;
    // A program folder may be shared with Windows installations: the characters that Windows
    // keeps for itself (the separators among them) would make an archive the others cannot
    // open, and control characters have no place in a name shown in a list.
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : trimmedName) {
        if (reserved.contains(c) || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
            || c.category() == QChar::Other_Control)
            return false;
    }
    return !isReservedDeviceName(trimmedName);
}

bool isReservedDeviceName(const QString& trimmedName)
{
    // Windows takes these names, with any extension, for its devices.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(trimmedName).hasMatch();
}

QString archivePath(const QString& programFolder, const QString& trimmedName)
{
    return programFolder + trimmedName + QStringLiteral(".eve");
}

QStringList listEntries(const QString& programFolder)
{
    QDir dir(programFolder);
    dir.setNameFilters({ QStringLiteral("*.eve") });
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Unsorted | QDir::IgnoreCase);
    QStringList entries;
    for (const QString& name : dir.entryList()) {
        // The name filter already ignores case; the check keeps names like "x.eve.bak" out.
        if (name.endsWith(QStringLiteral(".eve"), Qt::CaseInsensitive))
            entries << name;
    }
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        const int folded = Text::compareFolded(a, b);
        return folded != 0 ? folded < 0 : a < b;
    });
    return entries;
}

QString eventName(const QString& entry) { return entry.left(std::max<qsizetype>(0, entry.size() - 4)); }

CreateResult createEmptyArchive(const QString& path)
{
    if (QFileInfo::exists(path))
        return CreateResult::AlreadyExists;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        return CreateResult::Created;
    }
    return QFileInfo::exists(path) ? CreateResult::AlreadyExists : CreateResult::Failed;
}

} // namespace EventCatalogue
