/*
 * Builds the paths of event logo pictures under the program folder, creates their folder, and
 * reads and writes those pictures. load decodes JPEG or BMP, chosen only by the file's suffix, and
 * can also hand back the very bytes it decoded. save writes either raw bytes, or a picture that
 * encode first turns into JPEG, and replaces the file only after every byte is written.
 */
#include "editor/LogoFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

QString LogoFiles::folder(const QString& programFolder)
{
    // No separator is inserted, so programFolder must already end with one.
    return programFolder + QStringLiteral("Logo_Eventi");
}

QString LogoFiles::filePath(const QString& programFolder, const QString& eventName, qint64 position)
{
    // For example, position 3 of event Gala gives <folder>/Gala_Foto_3.jpg.
    return folder(programFolder) + QLatin1Char('/') + eventName + QStringLiteral("_Foto_")
        + QString::number(position) + QStringLiteral(".jpg");
}

bool LogoFiles::ensureFolder(const QString& programFolder)
{
    const QString path = QFileInfo(folder(programFolder)).absoluteFilePath();
    // Only the last level is made: if the folder's parent is not a directory, nothing is created
    // and the answer is false.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    QDir().mkpath(path);
    return true;
}

LogoFiles::Load LogoFiles::load(const QString& path, QImage& out, QByteArray* bytes)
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

    // The picture is decoded from the very bytes that are kept, so a file changed meanwhile
    // never pairs one picture with another's bytes.
    QByteArray content;
    QBuffer buffer;
    QIODevice* source = &file;
    if (bytes) {
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return Load::Missing;
        buffer.setBuffer(&content);
        buffer.open(QIODevice::ReadOnly);
        source = &buffer;
    }

    QImageReader reader(source, format);
    // With detection off, a file whose content does not match its suffix fails to read and counts
    // as undecodable.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The size comes from the header alone, before any decoding, and the product is taken in
    // qint64 so that two large sides cannot overflow int.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return Load::Undecodable;

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return Load::Undecodable;
    out = picture;
    if (bytes)
        *bytes = content;
    return Load::Loaded;
}

QByteArray LogoFiles::encode(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(picture))
        return QByteArray();
    return bytes;
}

bool LogoFiles::save(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the save file, so a file already at path stays as it was; commit
    // replaces it only after a full write.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LogoFiles::save(const QString& path, const QImage& picture) { return save(path, encode(picture)); }
