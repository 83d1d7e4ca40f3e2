/*
 * Checks the LogoFiles helpers: the path built for a picture from a program folder, a name and a
 * position, the creation of the Logo_Eventi folder, JPEG saving, and loading that picks its
 * decoder by file extension and reports a LogoFiles::Load result. Each test works in its own
 * QTemporaryDir, removed when the test ends. The load tests fill the output image beforehand, so a
 * failed load can be seen to leave it untouched.
 */
#include "storage/LogoFiles.h"
#include "support/Files.h"
#include "support/Pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A w by h picture in one fixed colour; the tests look only at its size and format, never at its
// pixels.
QImage sample(int w, int h) { return plain({ w, h }, QColor(0x20, 0x80, 0xC0)); }

} // namespace

class TestLogoFiles : public QObject {
    Q_OBJECT
private slots:
    void namesByPosition_data();
    void namesByPosition();
    void folderCreatedWithItsParents();
    void folderOfMissingProgramFolderFails();
    void savesJpegAtOwnSize();
    void loadPicksDecoderByExtension_data();
    void loadPicksDecoderByExtension();
    void refusesAbsurdSizes();
};

// Positions are written in plain decimal with no padding, so 1 ends in _Foto_1 and 1234 in
// _Foto_1234. The program folder is passed with its trailing slash, and Logo_Eventi/ follows it
// directly.
void TestLogoFiles::namesByPosition_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << qint64(1) << QStringLiteral("/prog/Logo_Eventi/Concerto_Foto_1.jpg");
    QTest::newRow("10") << qint64(10) << QStringLiteral("/prog/Logo_Eventi/Concerto_Foto_10.jpg");
    QTest::newRow("1234") << qint64(1234) << QStringLiteral("/prog/Logo_Eventi/Concerto_Foto_1234.jpg");
}

void TestLogoFiles::namesByPosition()
{
    QFETCH(qint64, position);
    QFETCH(QString, name);
    QCOMPARE(LogoFiles::filePath(QStringLiteral("/prog/"), QStringLiteral("Concerto"), position), name);
}

void TestLogoFiles::folderCreatedWithItsParents()
{
    QTemporaryDir dir;
    // The program folder ends in a slash, as filePath takes it, so the subfolder is checked at
    // program plus Logo_Eventi.
    const QString program = dir.path() + QStringLiteral("/");
    QVERIFY(LogoFiles::ensureFolder(program));
    QVERIFY(QFileInfo(program + QStringLiteral("Logo_Eventi")).isDir());
    // An existing folder is fine too.
    QVERIFY(LogoFiles::ensureFolder(program));
}

void TestLogoFiles::folderOfMissingProgramFolderFails()
{
    QTemporaryDir dir;
    // Only the Logo_Eventi level is made: when the program folder itself is absent the call fails
    // and creates nothing, not even the missing parent.
    QVERIFY(!LogoFiles::ensureFolder(dir.path() + QStringLiteral("/gone/")));
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/gone")));
}

void TestLogoFiles::savesJpegAtOwnSize()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/x.jpg");
    QVERIFY(LogoFiles::save(path, sample(300, 120)));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The first three bytes are the JPEG start-of-image marker, so the file holds JPEG data.
    QVERIFY(bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    QImage back;
    // Reading it back gives the full 300 by 120 size: saving neither scales nor crops.
    QCOMPARE(LogoFiles::load(path, back), LogoFiles::Load::Loaded);
    QCOMPARE(back.size(), QSize(300, 120));

    // Into a folder that does not exist nothing is written and nothing is reported as done.
    QVERIFY(!LogoFiles::save(dir.path() + QStringLiteral("/none/x.jpg"), sample(4, 4)));
}

// The extension alone chooses the decoder, case-insensitively (a.JPEG loads), and content is not
// sniffed, so bitmap bytes named .jpg and JPEG bytes named .png both come back Undecodable. An
// empty name writes no file, which gives Missing.
void TestLogoFiles::loadPicksDecoderByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    const QByteArray jpeg = encoded(sample(20, 10), "jpeg");
    const QByteArray bmp = encoded(sample(20, 10), "bmp");
    QTest::newRow("jpg") << QStringLiteral("a.jpg") << jpeg << int(LogoFiles::Load::Loaded);
    QTest::newRow("JPEG upper case") << QStringLiteral("a.JPEG") << jpeg << int(LogoFiles::Load::Loaded);
    QTest::newRow("bmp") << QStringLiteral("a.bmp") << bmp << int(LogoFiles::Load::Loaded);
    QTest::newRow("bitmap data named jpg")
        << QStringLiteral("b.jpg") << bmp << int(LogoFiles::Load::Undecodable);
    QTest::newRow("garbage") << QStringLiteral("c.jpg") << QByteArray("not a picture")
                             << int(LogoFiles::Load::Undecodable);
    QTest::newRow("empty file") << QStringLiteral("d.jpg") << QByteArray()
                                << int(LogoFiles::Load::Undecodable);
    QTest::newRow("other extension") << QStringLiteral("e.png") << jpeg << int(LogoFiles::Load::Undecodable);
    QTest::newRow("missing") << QString() << QByteArray() << int(LogoFiles::Load::Missing);
}

void TestLogoFiles::loadPicksDecoderByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QTemporaryDir dir;
    // Used only when name is empty: nothing is written there, so load meets a missing file.
    QString path = dir.path() + QStringLiteral("/missing.jpg");
    if (!name.isEmpty()) {
        path = dir.path() + QLatin1Char('/') + name;
        QVERIFY(writeBytes(path, bytes));
    }
    // A 3 by 3 red image stands in as earlier content; any outcome but Loaded must leave its size
    // as it was.
    QImage out(3, 3, QImage::Format_RGB32);
    out.fill(Qt::red);
    QCOMPARE(int(LogoFiles::load(path, out)), expected);
    if (expected == int(LogoFiles::Load::Loaded))
        QCOMPARE(out.size(), QSize(20, 10));
    else
        QCOMPARE(out.size(), QSize(3, 3)); // left as it was
}

void TestLogoFiles::refusesAbsurdSizes()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/huge.jpg");
    // The header of this JPEG claims 30000 by 30000 pixels; the non-empty check keeps the test
    // from passing on a helper that produced nothing.
    const QByteArray bytes = jpegClaiming(30000, 30000);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(writeBytes(path, bytes));
    QImage out;
    // Refused as Undecodable rather than decoded, and the null output stays null.
    QCOMPARE(LogoFiles::load(path, out), LogoFiles::Load::Undecodable);
    QVERIFY(out.isNull());
}

// No widget is shown here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLogoFiles)
#include "tst_logofiles.moc"
