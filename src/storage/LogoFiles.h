#pragma once

#include <QImage>
#include <QString>

// The logo pictures of the cards: one JPEG file per card in the folder "Logo_Eventi" beside
// the program, named after the event and the card's position. The archive holds no picture,
// so these names are the only link between a card and its logo.
class LogoFiles {
public:
    // Pictures larger than this are refused before decoding: a crafted or absurd file
    // (30 000 x 30 000 pixels) would otherwise take gigabytes and freeze the window.
    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    // programFolder ends with its separator.
    static QString folder(const QString& programFolder);
    // <folder>/<event>_Foto_<position>.jpg, the position in decimal without leading zeros.
    static QString filePath(const QString& programFolder, const QString& eventName, qint64 position);

    // Creates the logo folder and its missing parents. False only when the program folder
    // itself is gone (its drive or share is missing); a folder that cannot be created is
    // left to the file step that follows.
    static bool ensureFolder(const QString& programFolder);

    enum class Load { Loaded, Missing, Undecodable };
    // Reads a picture with the decoder its extension names (jpg/jpeg, bmp). Missing: the file
    // does not exist or cannot be opened. Undecodable: it opens but is no readable picture
    // of that kind, or it is too large to load. When bytes is given, a loaded picture comes
    // with the file's exact bytes, so it can be stored again without re-encoding.
    static Load load(const QString& path, QImage& out, QByteArray* bytes = nullptr);
    // The decoding step of load, for a file's bytes already read: the extension of path picks
    // the decoder, by the same limits. Never Missing.
    static Load decode(const QByteArray& content, const QString& path, QImage& out);

    // The picture as JPEG at the encoder's default quality, at its own pixel size; empty when
    // the encoder fails.
    static QByteArray encode(const QImage& picture);

    // Writes a logo file's bytes. The file is replaced only when all of them have been written.
    static bool save(const QString& path, const QByteArray& bytes);
    // Encodes the picture and writes it.
    static bool save(const QString& path, const QImage& picture);
};
