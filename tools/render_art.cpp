// corvalda_render_art <resources folder> <size table> <output folder>
//
// Renders the SVG pictures to PNG at every size of the table, and at twice each size for
// dense screens, for builds that have no SVG renderer. The pictures come out exactly as the
// windows draw an SVG themselves: a transparent picture of that size with the drawing
// stretched over it. Output names: <picture>_<width>x<height>.png and ..._<w>x<h>@2x.png.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "corvalda_render_art: %s\n", qPrintable(message));
    return 1;
}

QImage render(QSvgRenderer& svg, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: corvalda_render_art <resources> <size table> <output folder>"));
    const QDir resources(args.at(1));
    QFile table(args.at(2));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read ") + table.fileName());
    const QDir out(args.at(3));
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make ") + out.path());

    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    int lineNumber = 0;
    while (!table.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        QSvgRenderer svg(resources.filePath(words.first()));
        if (words.size() < 2 || !svg.isValid())
            return fail(QStringLiteral("%1:%2: no readable picture or no size")
                            .arg(table.fileName())
                            .arg(lineNumber));
        const QString stem = QFileInfo(words.first()).completeBaseName();
        for (const QString& word : words.mid(1)) {
            const QRegularExpressionMatch m = sizePattern.match(word);
            if (!m.hasMatch())
                return fail(QStringLiteral("%1:%2: %3 is not a size")
                                .arg(table.fileName())
                                .arg(lineNumber)
                                .arg(word));
            const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
            const QString name = QStringLiteral("%1_%2x%3").arg(stem).arg(size.width()).arg(size.height());
            if (!render(svg, size).save(out.filePath(name + QStringLiteral(".png")))
                || !render(svg, size * 2).save(out.filePath(name + QStringLiteral("@2x.png"))))
                return fail(QStringLiteral("cannot write ") + out.filePath(name));
        }
    }
    return 0;
}
