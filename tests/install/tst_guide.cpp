// The user guide "Guida.pdf" as the build puts it in the program folder, read back with the
// PDF tools a user's system has (poppler-utils): A4 pages, a table of contents whose page
// numbers lead to the chapters, the chapters a first-time user needs, the pictures of the
// windows, page numbers.

#include "support/PdfTools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kPdf = QStringLiteral(CORVALDA_GUIDE_PDF);

QString tool(const QString& program, const QStringList& arguments)
{
    return PdfTools::text(program, arguments);
}

QString pageText(int page, bool layout = false)
{
    QStringList args { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
        QString::number(page) };
    if (layout)
        args << QStringLiteral("-layout");
    return tool(QStringLiteral("pdftotext"), args << kPdf << QStringLiteral("-"));
}

int pageCount()
{
    static const QRegularExpression pages(
        QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return pages.match(tool(QStringLiteral("pdfinfo"), { kPdf })).captured(1).toInt();
}

// The contents' lines: "N. Title .... page" (chapters) and "N.M Title .... page" (sections).
QHash<QString, int> contents()
{
    static const QRegularExpression entry(
        QStringLiteral("^\\s*(\\d+\\.\\d*)\\s+(.+?)\\s{2,}(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    QHash<QString, int> found;
    for (int page = 2; page <= 3; ++page) {
        auto it = entry.globalMatch(pageText(page, true));
        while (it.hasNext()) {
            const auto m = it.next();
            found.insert(m.captured(1) + u' ' + m.captured(2), m.captured(3).toInt());
        }
    }
    return found;
}

} // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void a4PagesWithTitle();
    void chapterIsListedAndFoundOnItsPage_data();
    void chapterIsListedAndFoundOnItsPage();
    void everyListedHeadingIsOnItsPage();
    void picturesOfTheWindows();
    void initialPasswordAndPageNumbers();
};

void TestGuide::initTestCase()
{
    QVERIFY2(PdfTools::available(), "pdfinfo, pdftotext and pdfimages (poppler-utils) are needed");
    QVERIFY2(QFile::exists(kPdf), qPrintable(kPdf));
}

void TestGuide::a4PagesWithTitle()
{
    const QString info = tool(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("999"), kPdf });
    QVERIFY(info.contains(QStringLiteral("Title:           Corvalda - Guida all'utilizzo del software")));
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    int pages = 0;
    auto it = size.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        // A4 is 595.28 x 841.89 points.
        QVERIFY2(qAbs(m.captured(1).toDouble() - 595.28) < 1 && qAbs(m.captured(2).toDouble() - 841.89) < 1,
            qPrintable(m.captured(0)));
        ++pages;
    }
    QCOMPARE(pages, pageCount());
    QVERIFY(pages >= 16);
    const QString title = pageText(1);
    QVERIFY(title.contains(QStringLiteral("Corvalda")));
    QVERIFY(title.contains(QStringLiteral("Guida all'utilizzo del software")));
    QVERIFY(pageText(2).contains(QStringLiteral("Indice")));
}

void TestGuide::chapterIsListedAndFoundOnItsPage_data()
{
    QTest::addColumn<QString>("chapter");
    // What a first-time user needs, each a chapter of its own.
    const char* chapters[] = {
        "Installazione e avvio",
        "Primo accesso e password",
        "Creare, aprire ed eliminare gli eventi",
        "Compilare e salvare le schede",
        "Il logo del biglietto",
        "Scorrere le schede",
        "Anteprima e stampa del biglietto",
        "La conferma via WhatsApp",
        "La ricerca",
        "I biglietti non pagati",
        "L'esportazione in un foglio di calcolo",
        "Chiavetta USB e cartella condivisa",
        "Backup e trasferimento su un altro computer",
    };
    for (const char* c : chapters)
        QTest::newRow(c) << QString::fromUtf8(c);
}

void TestGuide::chapterIsListedAndFoundOnItsPage()
{
    QFETCH(QString, chapter);
    const QHash<QString, int> toc = contents();
    QString listed;
    for (auto it = toc.begin(); it != toc.end(); ++it)
        if (it.key().endsWith(u' ' + chapter)
            && QRegularExpression(QStringLiteral("^\\d+\\. ")).match(it.key()).hasMatch())
            listed = it.key();
    QVERIFY2(!listed.isEmpty(), qPrintable(QStringLiteral("not in the contents: ") + chapter));
    const int page = toc.value(listed);
    QVERIFY(page > 2 && page <= pageCount());
    // A chapter opens its page.
    QVERIFY2(pageText(page).simplified().startsWith(listed),
        qPrintable(listed + QStringLiteral(" on page ") + QString::number(page)));
}

void TestGuide::everyListedHeadingIsOnItsPage()
{
    const QHash<QString, int> toc = contents();
    QVERIFY(toc.size() >= 30);
    for (auto it = toc.begin(); it != toc.end(); ++it) {
        const QString text = pageText(it.value()).simplified();
        QVERIFY2(text.contains(it.key()),
            qPrintable(it.key() + QStringLiteral(" on page ") + QString::number(it.value())));
    }
}

void TestGuide::picturesOfTheWindows()
{
    // The source names a picture of a window wherever it says <img src="shot:...">.
    QFile source(QStringLiteral(CORVALDA_GUIDE_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(source.readAll());
    html.remove(
        QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    const qsizetype named = html.count(QStringLiteral("src=\"shot:"));
    QVERIFY(named >= 15);

    // pdfimages -list: two heading lines, then one line per picture with its pixel size.
    const QStringList lines = tool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), kPdf })
                                  .split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.size() - 2, named);
    // Each picture is kept at the window's own pixel size, never a thumbnail.
    for (const QString& line : lines.mid(2)) {
        const QStringList cols = line.simplified().split(u' ');
        // page num type width height ...
        QVERIFY2(cols.size() > 4 && cols[2] == QStringLiteral("image") && cols[3].toInt() >= 300
                && cols[4].toInt() >= 200,
            qPrintable(line));
    }
}

void TestGuide::initialPasswordAndPageNumbers()
{
    const QString all = tool(QStringLiteral("pdftotext"), { kPdf, QStringLiteral("-") });
    QVERIFY(all.contains(QStringLiteral("mulinovelaport")));
    const int count = pageCount();
    QVERIFY(!pageText(1).contains(QStringLiteral("Pagina 1 di")));
    for (int page = 2; page <= count; ++page)
        QVERIFY2(pageText(page).contains(QStringLiteral("Pagina %1 di %2").arg(page).arg(count)),
            qPrintable(QString::number(page)));
}

QTEST_GUILESS_MAIN(TestGuide)
#include "tst_guide.moc"
