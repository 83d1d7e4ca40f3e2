#include "editor/LogoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

QString LogoFiles::folder(const QString& programFolder)
{
    return programFolder + QStringLiteral("Logo_Eventi");
}

QString LogoFiles::filePath(const QString& programFolder, const QString& eventName, qint64 position)
{
    return folder(programFolder) + QLatin1Char('/') + eventName + QStringLiteral("_Foto_")
        + QString::number(position) + QStringLiteral(".jpg");
}

bool LogoFiles::ensureFolder(const QString& programFolder)
{
    const QString path = QFileInfo(folder(programFolder)).absoluteFilePath();
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    QDir().mkpath(path);
    return true;
}

LogoFiles::Load LogoFiles::load(const QString& path, QImage& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Load::Missing;

    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        format = "jpeg";
    else if (suffix == QStringLiteral("bmp"))
        format = "bmp";
    else
        return Load::Undecodable;

    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return Load::Undecodable;

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return Load::Undecodable;
    out = picture;
    return Load::Loaded;
}

bool LogoFiles::save(const QString& path, const QImage& picture)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
