// Builds the user guide "Guida.pdf" at build time: takes pictures of the program's real
// windows offscreen and lays out the guide's source text around them.
// Usage: corvalda_make_guide <Guida.html> <icon.svg> <Guida.pdf>

#include "GuidePdf.h"
#include "GuideShots.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <Guida.html> <icon.svg> <Guida.pdf>\n", argv[0]);
        return 2;
    }
    // A build must never open windows on the developer's desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString iconPath = QString::fromLocal8Bit(argv[2]);
    const QString pdfPath = QString::fromLocal8Bit(argv[3]);

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Unable to read %s\n", qPrintable(source));
        return 1;
    }
    const QString html = QString::fromUtf8(file.readAll());

    QString error;
    const QHash<QString, QImage> shots = GuideShots::take(iconPath, &error);
    if (shots.isEmpty()) {
        std::fprintf(stderr, "Pictures of the windows: %s\n", qPrintable(error));
        return 1;
    }

    // Written beside the target and moved over it only when whole, so a failed build never
    // leaves a broken guide in the program folder.
    const QString partial = pdfPath + QStringLiteral(".part");
    if (!GuidePdf::write(html, shots, partial, &error)) {
        QFile::remove(partial);
        std::fprintf(stderr, "Guide: %s\n", qPrintable(error));
        return 1;
    }
    QFile::remove(pdfPath);
    if (!QFile::rename(partial, pdfPath)) {
        std::fprintf(stderr, "Unable to write %s\n", qPrintable(pdfPath));
        return 1;
    }
    return 0;
}
