// The artwork as the windows show it. Where there is an SVG renderer (Linux) each picture is
// drawn from its SVG; the Windows build carries PNG renderings made in advance at the sizes of
// resources/art-sizes.txt. Here the two renderings are compared, and every picture the windows
// ask for must be among the renderings.

#include "app/Info.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "kit/Guida.h"
#include "kit/Look.h"
#include "printing/AnteprimaBiglietto.h"
#include "printing/StampaBiglietti.h"
#include "printing/StampaBiglietto.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/TrovaBiglietti.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kTable = QStringLiteral(CORVALDA_ART_TABLE);
const QString kRendered = QStringLiteral(CORVALDA_ART_PNG_DIR);

struct Entry {
    QString picture; // as the windows name it, "help.svg"
    QString file; // under resources/, "art/help.svg"
    QSize size;
};

QList<Entry> tableEntries()
{
    QList<Entry> entries;
    QFile table(kTable);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        for (const QString& size : words.mid(1)) {
            const QStringList wh = size.split(u'x');
            entries.append({ words.first().section(u'/', -1), words.first(),
                QSize(wh.value(0).toInt(), wh.value(1).toInt()) });
        }
    }
    return entries;
}

QString renderedFile(const Entry& e, bool dense)
{
    return QDir(kRendered).filePath(QStringLiteral("%1_%2x%3%4.png")
                                        .arg(e.picture.chopped(4))
                                        .arg(e.size.width())
                                        .arg(e.size.height())
                                        .arg(dense ? QStringLiteral("@2x") : QString()));
}

QStringList artWarnings;
QStringList artRequests; // "help.svg 29x28"

void recordArt(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("Artwork ")))
        artWarnings.append(message);
    else if (type == QtDebugMsg && qstrcmp(context.category, "corvalda.art") == 0)
        artRequests.append(message);
}

} // namespace

class TestArt : public QObject {
    Q_OBJECT

private slots:
    void everyPictureOfTheArtFolderIsRendered()
    {
        QSet<QString> listed;
        for (const Entry& e : tableEntries())
            listed.insert(e.file);
        QVERIFY(!listed.isEmpty());
        const QStringList svgs
            = QDir(QStringLiteral(CORVALDA_ART_SOURCE)).entryList({ QStringLiteral("*.svg") });
        QVERIFY(!svgs.isEmpty());
        for (const QString& svg : svgs)
            QVERIFY2(listed.contains(QStringLiteral("art/") + svg), qPrintable(svg));
    }

    void renderingsMatchTheDrawing()
    {
        for (const Entry& e : tableEntries()) {
            const QImage normal(renderedFile(e, false));
            const QImage dense(renderedFile(e, true));
            QVERIFY2(normal.size() == e.size, qPrintable(renderedFile(e, false)));
            QVERIFY2(dense.size() == e.size * 2, qPrintable(renderedFile(e, true)));
            if (e.file.startsWith(QStringLiteral("desktop/")))
                continue; // not one of the windows' pictures
            // What the windows show: drawn from the SVG here, the rendering on Windows.
            const QImage shown
                = Look::art(e.picture, e.size).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(shown == normal.convertToFormat(QImage::Format_ARGB32), qPrintable(e.picture));
            // Not an empty picture: some pixels are drawn.
            bool drawn = false;
            for (int y = 0; y < normal.height() && !drawn; ++y)
                for (int x = 0; x < normal.width() && !drawn; ++x)
                    drawn = qAlpha(normal.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(e.picture));
        }
    }

    void everyWindowFindsItsPictures()
    {
        // Every window asks for its pictures as it is built; each size asked for must be
        // among the renderings, whether or not this build draws from the SVG itself.
        QTemporaryDir folder;
        artWarnings.clear();
        artRequests.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("corvalda.art.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(recordArt);
        {
            ProgramWindows program(folder.path() + u'/');
            const WindowSet& set = program.windows();
            // The long-lived windows are built when first asked for: ask for each.
            QVERIFY(set.frmPassword && set.frmAvvio && set.frmCambiaPassword && set.frmCreaArchivio
                && set.frmApriArchivio && set.frmBiglietti);
            TfrmBiglietti* editor = set.frmBiglietti;
            TfrmGuida guida(nullptr, folder.path());
            TfrmInfo info(nullptr);
            TfrmSplash splash(nullptr);
            const QString programFolder = folder.path() + u'/';
            const QString archive = folder.filePath(QStringLiteral("Concerto.eve"));
            TfrmTrovaBiglietti trova(editor, archive, QStringLiteral("Concerto"), programFolder);
            TfrmRiepDaPagare riep(editor, archive, QStringLiteral("Concerto"), programFolder);
            TfrmExpBiglietti exp(editor, programFolder, archive);
            TfrmStampaBiglietto stampa(editor, TicketTexts(), programFolder);
            TfrmAnteprimaBiglietto anteprima(editor, TicketTexts(), programFolder);
            TfrmStampaBiglietti batch(editor, { archive, programFolder, QStringLiteral("Concerto"), { 1 } });
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("corvalda.art.debug=false"));
        QVERIFY2(artWarnings.isEmpty(), qPrintable(artWarnings.join(u'\n')));
        QVERIFY(!artRequests.isEmpty());
        QSet<QString> rendered;
        for (const Entry& e : tableEntries())
            rendered.insert(
                QStringLiteral("%1 %2x%3").arg(e.picture).arg(e.size.width()).arg(e.size.height()));
        QStringList missing;
        for (const QString& request : std::as_const(artRequests))
            if (!rendered.contains(request) && !missing.contains(request))
                missing << request;
        QVERIFY2(
            missing.isEmpty(), qPrintable(QStringLiteral("not in %1: %2").arg(kTable, missing.join(u','))));
    }
};

QTEST_MAIN(TestArt)
#include "tst_art.moc"
