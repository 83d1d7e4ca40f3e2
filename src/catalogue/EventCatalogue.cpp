#include "catalogue/EventCatalogue.h"

#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    for (const QChar c : trimmedName) {
        if (isKeyRefused(c) || c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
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
