/*
 * Keeps event logo pictures as files in the Logo_Eventi folder of the program folder, one file for
 * each event and card position. Loading picks the decoder from the file suffix alone, with format
 * detection turned off, and refuses a picture whose declared size is too large before decoding it.
 * Saving encodes the picture to JPEG in memory and writes the bytes through QSaveFile.
 */
#include "storage/LogoFiles.h"

#include <QBuffer>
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
    // For example, programFolder "C:/P/", event "Gala" and position 3 give
    // "C:/P/Logo_Eventi/Gala_Foto_3.jpg".
    return folder(programFolder) + QLatin1Char('/') + eventName + QStringLiteral("_Foto_")
        + QString::number(position) + QStringLiteral(".jpg");
}

bool LogoFiles::ensureFolder(const QString& programFolder)
{
    const QString path = QFileInfo(folder(programFolder)).absoluteFilePath();
    // Only the logo folder itself may be created: when its parent, the program folder, is not a
    // directory, nothing is made and false is returned.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    QDir().mkpath(path);
    return true;
}

namespace {

QByteArray decoderFor(const QString& path)
{
    // Only jpg, jpeg and bmp, in any letter case, get a decoder; any other suffix leaves the
    // format empty and the file undecodable.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        return "jpeg";
    if (suffix == QStringLiteral("bmp"))
        return "bmp";
    return QByteArray();
}

LogoFiles::Load read(QIODevice* source, const QByteArray& format, QImage& out)
{
    QImageReader reader(source, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The declared size is checked before read() decodes anything: an invalid size, a side above
    // kMaxSide or an area above kMaxPixels is refused. The area is multiplied in qint64 so that it
    // cannot overflow int.
    if (!size.isValid() || size.width() > LogoFiles::kMaxSide || size.height() > LogoFiles::kMaxSide
        || qint64(size.width()) * size.height() > LogoFiles::kMaxPixels)
        return LogoFiles::Load::Undecodable;

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return LogoFiles::Load::Undecodable;
    out = picture;
    return LogoFiles::Load::Loaded;
}

} // namespace

LogoFiles::Load LogoFiles::load(const QString& path, QImage& out, QByteArray* bytes)
{
    QFile file(path);
    // A file that cannot be opened is reported as missing, the same as one that does not exist.
    if (!file.open(QIODevice::ReadOnly))
        return Load::Missing;
    const QByteArray format = decoderFor(path);
    if (format.isEmpty())
        return Load::Undecodable;
    if (!bytes)
        return read(&file, format, out);

    // The picture is decoded from the very bytes that are kept, so a file changed meanwhile
    // never pairs one picture with another's bytes.
    const QByteArray content = file.readAll();
    // A failed read is also reported as missing, and bytes stays untouched.
    if (file.error() != QFileDevice::NoError)
        return Load::Missing;
    const Load result = decode(content, path, out);
    if (result == Load::Loaded)
        *bytes = content;
    return result;
}

LogoFiles::Load LogoFiles::decode(const QByteArray& content, const QString& path, QImage& out)
{
    const QByteArray format = decoderFor(path);
    if (format.isEmpty())
        return Load::Undecodable;
    QByteArray copy = content; // shared, not copied: the buffer only reads it
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer, format, out);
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
    if (file.write(bytes) != bytes.size()) {
        // Cancelling throws away the temporary file and leaves any existing logo in place.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LogoFiles::save(const QString& path, const QImage& picture) { return save(path, encode(picture)); }
