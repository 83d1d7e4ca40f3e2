#pragma once

// Pictures for the logo tests: plain ones, their files in a format, files whose header claims
// an absurd size, and a comparison that allows for what JPEG does to pixels.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QSize>

inline QImage plain(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bytes of the picture's file in the format ("jpeg", "bmp").
inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A real JPEG of a small picture whose frame header claims width x height: what a crafted or
// broken file looks like to a decoder, which reads the header and would allocate for it.
// Empty if the encoder wrote no frame header this test knows.
inline QByteArray jpegClaiming(int width, int height)
{
    QByteArray bytes = encoded(plain({ 8, 8 }, QColor(0x20, 0x80, 0xC0)), "jpeg");
    for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
        const auto marker = quint8(bytes[i + 1]);
        if (quint8(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // FF C0, length (2), precision (1), height (2), width (2)
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
            return bytes;
        }
    }
    return {};
}

// Whether two pictures look alike: same size, and on average each colour within a few steps
// (JPEG moves pixels a little, most of all along the edges of lettering).
inline bool alike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    qint64 samples = 0;
    for (int j = 0; j < x.height(); j += 3)
        for (int i = 0; i < x.width(); i += 3) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
            samples += 3;
        }
    return difference <= 6 * samples;
}
