/*
 * Checks SafetyCopies, which on an opening of an event copies its .eve archive, and its .ini
 * defaults when there are some, into the copies folder under the program folder, naming both after
 * the event and the opening time. onOpening reports an outcome, the copy's path and an error text.
 * A copy is made only when the archive has cards and differs from the newest copy; an event keeps
 * ten, and a failure leaves no copy file behind.
 */
#include "faults/FaultSupport.h"
#include "storage/EventArchive.h"
#include "storage/SafetyCopies.h"
#include "support/Files.h"
#include "support/RecordBytes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Faults;
using namespace RecordBytes;

namespace {

// A fixed start time makes the copy names predictable.
const QDateTime kStart(QDate(2026, 12, 24), QTime(20, 15, 3));

QStringList copyNames(const QString& folder)
{
    // Sorted by name; the year-first stamp makes that the order of time too.
    return QDir(folder + SafetyCopies::folderName()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestSafetyCopies : public QObject {
    Q_OBJECT

private slots:
    // Each opening after a change makes a copy of the archive and its defaults file; the
    // eleventh removes the oldest pair, and another event's copies stay.
    void elevenOpeningsKeepTen()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString archive = folder + QStringLiteral("Concerto.eve");
        const QByteArray ini("[Dati Biglietto]\r\nPrezzo=15,00\r\n");
        QVERIFY(writeBytes(folder + QStringLiteral("Concerto.ini"), ini));
        QVERIFY(QDir(folder).mkdir(SafetyCopies::folderName()));
        // Another event whose name begins with Concerto; removing Concerto's oldest copy must
        // leave it alone.
        const QString other
            = folder + SafetyCopies::folderName() + QStringLiteral("/Concerto B_2026-01-01_10-00-00");
        QVERIFY(writeBytes(other + QStringLiteral(".eve"), archiveOf(1)));

        const SafetyCopies copies(folder);
        QStringList expected;
        for (int i = 1; i <= 11; ++i) {
            QVERIFY(writeBytes(archive, archiveOf(i)));
            // An hour apart, so every opening gets its own name and the first is the oldest.
            const QDateTime now = kStart.addSecs(i * 3600);
            const auto result = copies.onOpening(QStringLiteral("Concerto"), now);
            QCOMPARE(result.outcome, SafetyCopies::Outcome::Copied);
            const QString stem
                = QStringLiteral("Concerto_") + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
            QCOMPARE(
                result.copyPath, folder + SafetyCopies::folderName() + u'/' + stem + QStringLiteral(".eve"));
            QCOMPARE(readBytes(result.copyPath), archiveOf(i));
            QCOMPARE(
                readBytes(folder + SafetyCopies::folderName() + u'/' + stem + QStringLiteral(".ini")), ini);
            expected << stem + QStringLiteral(".eve") << stem + QStringLiteral(".ini");
        }
        // The eleventh opening removed the first pair, both its .eve and its .ini.
        expected = expected.mid(2);
        expected << QStringLiteral("Concerto B_2026-01-01_10-00-00.eve");
        expected.sort();
        QCOMPARE(copyNames(folder), expected);
        // copiesOf counts ten, one per kept opening rather than per file.
        QCOMPARE(copies.copiesOf(QStringLiteral("Concerto")).size(), 10);
        // Copying leaves the archive itself as written.
        QCOMPARE(readBytes(archive), archiveOf(11));
    }

    // Only a change makes a copy: an archive equal to its newest copy makes none, one changed
    // byte inside a card does.
    void onlyChangesAreCopied()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString archive = folder + QStringLiteral("Recita.eve");
        QVERIFY(writeBytes(archive, archiveOf(3)));
        const SafetyCopies copies(folder);
        QCOMPARE(copies.onOpening(QStringLiteral("Recita"), kStart).outcome, SafetyCopies::Outcome::Copied);
        QCOMPARE(copies.onOpening(QStringLiteral("Recita"), kStart.addSecs(60)).outcome,
            SafetyCopies::Outcome::Unchanged);
        // Recita has no .ini, so only the archive is copied, and the unchanged second opening adds
        // nothing.
        QCOMPARE(copyNames(folder), QStringList { QStringLiteral("Recita_2026-12-24_20-15-03.eve") });

        QByteArray changed = archiveOf(3);
        // One byte past the first record's size lies inside the second card.
        changed[kRecordSize + 5] = 'Z';
        QVERIFY(writeBytes(archive, changed));
        const auto result = copies.onOpening(QStringLiteral("Recita"), kStart.addSecs(120));
        QCOMPARE(result.outcome, SafetyCopies::Outcome::Copied);
        QCOMPARE(readBytes(result.copyPath), changed);
        QCOMPARE(copyNames(folder).size(), 2);
    }

    // An event without cards has nothing to keep, and a missing archive is not created.
    void nothingToCopy()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        QVERIFY(writeBytes(folder + QStringLiteral("Vuoto.eve"), QByteArray()));
        const SafetyCopies copies(folder);
        // An empty archive and a missing one give the same outcome; neither creates the archive or
        // the copies folder.
        QCOMPARE(copies.onOpening(QStringLiteral("Vuoto")).outcome, SafetyCopies::Outcome::NothingToCopy);
        QCOMPARE(copies.onOpening(QStringLiteral("Manca")).outcome, SafetyCopies::Outcome::NothingToCopy);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Manca.eve")));
        QVERIFY(!QFileInfo::exists(folder + SafetyCopies::folderName()));
    }

    // A program folder the user may not write to: the copy fails with its reason, nothing is
    // left behind, and the event's cards still read as before.
    void readOnlyProgramFolder()
    {
        if (!permissionsCount())
            QSKIP("running as root: permission bits stop nothing");
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString archive = folder + QStringLiteral("Concerto.eve");
        QVERIFY(writeBytes(archive, archiveOf(2)));
        // A read-only program folder: the copies folder cannot be created there.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        // The next line restores write permission before any check, since a failing check returns
        // at once and would leave the temporary folder unremovable.
        const auto result = SafetyCopies(folder).onOpening(QStringLiteral("Concerto"));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        QCOMPARE(result.outcome, SafetyCopies::Outcome::Failed);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!QFileInfo::exists(folder + SafetyCopies::folderName()));
        QCOMPARE(readBytes(archive), archiveOf(2));
        // The archive still reads as its two cards.
        const auto cards = EventArchive::readAll(archive);
        QVERIFY(cards.has_value());
        QCOMPARE(cards->size(), size_t(2));
    }

    // A copies folder that exists but cannot be written: the same.
    void readOnlyCopiesFolder()
    {
        if (!permissionsCount())
            QSKIP("running as root: permission bits stop nothing");
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        QVERIFY(writeBytes(folder + QStringLiteral("Concerto.eve"), archiveOf(1)));
        QVERIFY(QDir(folder).mkdir(SafetyCopies::folderName()));
        const QString copiesFolder = folder + SafetyCopies::folderName();
        // Here the copies folder exists but cannot be written, so no copy file can be created in
        // it.
        QVERIFY(::chmod(QFile::encodeName(copiesFolder).constData(), 0555) == 0);
        const auto result = SafetyCopies(folder).onOpening(QStringLiteral("Concerto"));
        ::chmod(QFile::encodeName(copiesFolder).constData(), 0755);
        QCOMPARE(result.outcome, SafetyCopies::Outcome::Failed);
        QVERIFY(copyNames(folder).isEmpty());
    }
};

CORVALDA_FAULT_TEST_MAIN(TestSafetyCopies)
#include "tst_safetycopies.moc"
