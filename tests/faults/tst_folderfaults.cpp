// Faults of the program folder and of the files in it, driven through the windows as a user
// drives them: a program folder the user may not write to, and damaged inputs (an event's INI
// file with garbage lines, logo files that are no pictures or absurdly large ones). Each case
// ends in its own message or safe state, nothing stored is lost, and the window answers the
// next command.

#include "FaultSupport.h"
#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "kit/Look.h"
#include "support/EditorTest.h"
#include "support/MessageRecorder.h"
#include "support/Pictures.h"
#include "support/RecordBytes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace Faults;
using namespace RecordBytes;

namespace {

// A bitmap header for 30 000 x 30 000 pixels of 24 bits, with no pixels after it.
QByteArray hugeBitmap()
{
    QByteArray b;
    const auto le = [&b](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const quint32 row = (30000 * 3 + 3) / 4 * 4;
    b.append("BM");
    le(54 + row * 30000u, 4); // file size as claimed
    le(0, 4);
    le(54, 4); // pixels start
    le(40, 4); // BITMAPINFOHEADER
    le(30000, 4);
    le(30000, 4);
    le(1, 2);
    le(24, 2);
    le(0, 4); // no compression
    le(row * 30000u, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    return b;
}

const QString kExportFailed
    = QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                        "Accertarsi che il file di Excel non sia già aperto.");
const QString kExported = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                         "Si vuole aprire il file di Excel?");

const QString kNoSafetyCopy = QStringLiteral(
    "Attenzione: non è stato possibile salvare la copia di sicurezza dell'evento nella cartella "
    "\"Copie_Sicurezza\".\r\n\r\nSi può continuare a lavorare normalmente; per avere le copie, accertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");

} // namespace

class TestFolderFaults : public EditorTest {
    Q_OBJECT
private slots:
    void readOnlyFolderEditorSavesCardsButNoLogoAndNoDefaults();
    void readOnlyLogoFolderKeepsTheOlderLogo();
    void readOnlyFolderWithoutTheArchive();
    void readOnlyFolderExportSaysSoAndKeepsTheOlderFile();
    void diskFullDuringExportKeepsTheOlderFile();
    void iniWithGarbageLinesIsReadAndKept();
    void logoThatIsNoPicture_data();
    void logoThatIsNoPicture();
    void chosenLogoThatIsNoPicture_data();
    void chosenLogoThatIsNoPicture();

private:
    QString logoFolder() const { return folder() + QStringLiteral("Logo_Eventi"); }
};

void TestFolderFaults::readOnlyFolderEditorSavesCardsButNoLogoAndNoDefaults()
{
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    // The archive itself may be written (its own permission), the folder may not: no logo
    // folder, no logo file and no defaults file can be made there.
    const QByteArray two = archiveOf(2);
    QVERIFY(writeBytes(archivePath(), two));
    QVERIFY(QFile::setPermissions(m_harness->folder.path(), kReadOnlyFolder));
    m_harness->openEvent();
    // No safety copy can be made there: said once, and the event opens all the same.
    m_messages.expectOne(MsgStyle::Warning, kNoSafetyCopy);
    QCOMPARE(w->lblNome->text(), QStringLiteral("Concerto"));
    QVERIFY(w->isVisible());
    QVERIFY(alike(w->logoPicture(), TfrmBiglietti::placeholderPicture()));

    // A chosen logo is shown; saving the card stores the card, silently not the logo.
    const QString chosen = QDir::tempPath()
        + QStringLiteral("/corvalda-fault-logo-%1.jpg").arg(QCoreApplication::applicationPid());
    QVERIFY(writeBytes(chosen, encoded(plain({ 60, 60 }, Qt::blue), "jpeg")));
    m_harness->chosenLogo = chosen;
    click(w->imgFoto);
    QFile::remove(chosen);
    QVERIFY(alike(w->logoPicture(), plain({ 60, 60 }, Qt::blue)));
    m_harness->startNewCard(QStringLiteral("Verdi"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kAppended);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    QVERIFY(!QFileInfo::exists(logoFolder()));
    QVERIFY(alike(w->logoPicture(), plain({ 60, 60 }, Qt::blue)));
    const QByteArray three = readBytes(archivePath());
    QCOMPARE(three.size(), 3 * kRecordSize);
    QCOMPARE(three.left(two.size()), two);
    QCOMPARE(fieldOf(three.mid(2 * kRecordSize), 0), QStringLiteral("Verdi"));

    // Browsing goes on; a card without its logo file shows the placeholder.
    click(w->cmdPrimo);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
    QVERIFY(alike(w->logoPicture(), TfrmBiglietti::placeholderPicture()));

    // Closing cannot write the event's defaults: the INI layer's own text, and the window
    // still closes.
    w->txtPrezzo->setText(QStringLiteral("15,00"));
    click(w->cmdEsci);
    m_messages.expectOne(
        MsgStyle::Error, QStringLiteral("Unable to write to ") + folder() + QStringLiteral("Concerto.ini"));
    QVERIFY(!w->isVisible());
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Concerto.ini")));
    QCOMPARE(readBytes(archivePath()), three);
    QCOMPARE(QDir(m_harness->folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Concerto.eve") });

    // Opened again in the same run, the event opens without a second notice.
    m_harness->openEvent();
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(w->isVisible());
    click(w->cmdPrimo);
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
}

void TestFolderFaults::readOnlyLogoFolderKeepsTheOlderLogo()
{
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    const QByteArray two = archiveOf(2);
    QVERIFY(QDir().mkpath(logoFolder()));
    const QByteArray older = encoded(plain({ 50, 50 }, Qt::green), "jpeg");
    QVERIFY(writeBytes(logoPath(1), older));
    QVERIFY(QFile::setPermissions(logoFolder(), kReadOnlyFolder));
    QVERIFY(QFile::setPermissions(logoPath(1), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_harness->openEvent(two);

    click(w->cmdPrimo);
    QVERIFY(alike(w->logoPicture(), plain({ 50, 50 }, Qt::green)));
    const QString chosen = QDir::tempPath()
        + QStringLiteral("/corvalda-fault-logo-%1.jpg").arg(QCoreApplication::applicationPid());
    QVERIFY(writeBytes(chosen, encoded(plain({ 40, 40 }, Qt::yellow), "jpeg")));
    m_harness->chosenLogo = chosen;
    click(w->imgFoto);
    QFile::remove(chosen);
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kRewritten);
    QCOMPARE(readBytes(logoPath(1)), older);
    QVERIFY(alike(w->logoPicture(), plain({ 40, 40 }, Qt::yellow)));
    QCOMPARE(readBytes(archivePath()).size(), 2 * kRecordSize);
    click(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestFolderFaults::readOnlyFolderWithoutTheArchive()
{
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    // The event's archive was removed and the folder is read-only: it cannot be created.
    QVERIFY(QFile::setPermissions(m_harness->folder.path(), kReadOnlyFolder));
    m_harness->openEvent();
    for (QWidget* command : { w->cmdPrimo, w->cmdUltimo, w->cmdAvanti }) {
        click(command);
        m_messages.expectOne(MsgStyle::Error, Msg::archiveFailure());
    }
    // New cannot count the cards: it ends silently with the number empty.
    m_harness->startNewCard(QStringLiteral("Verdi"));
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtNum->text(), QString());
    QTest::keyClicks(w->txtNum, QStringLiteral("1"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Error, Msg::archiveFailure());
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Verdi"));
    QVERIFY(!QFileInfo::exists(archivePath()));
}

void TestFolderFaults::readOnlyFolderExportSaysSoAndKeepsTheOlderFile()
{
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    // The earlier export stays writable itself; only the folder is closed, so the new file
    // cannot be prepared beside it.
    const QString exportPath = folder() + QStringLiteral("Biglietti.xls");
    QVERIFY(writeBytes(exportPath, "esportazione precedente"));
    QVERIFY(writeBytes(archivePath(), archiveOf(3)));
    QVERIFY(QFile::setPermissions(m_harness->folder.path(), kReadOnlyFolder));
    TfrmExpBiglietti window(nullptr, folder(), archivePath());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.grid()->rowCount(), 3);

    for (int attempt = 0; attempt < 2; ++attempt) {
        m_messages.shown.clear();
        QTest::mouseClick(window.cmdEsporta, Qt::LeftButton);
        QCOMPARE(m_messages.shown.size(), 2); // the question, then the failure
        QCOMPARE(m_messages.shown[0].style, MsgStyle::Confirmation);
        QCOMPARE(m_messages.shown[1].style, MsgStyle::Plain);
        QCOMPARE(m_messages.shown[1].text, kExportFailed);
        QCOMPARE(readBytes(exportPath), QByteArray("esportazione precedente"));
        QVERIFY(window.isVisible());
    }
    QCOMPARE(QDir(m_harness->folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("Biglietti.xls"), QStringLiteral("Concerto.eve") }));
    QTest::mouseClick(window.cmdEsci, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestFolderFaults::diskFullDuringExportKeepsTheOlderFile()
{
    if (const char* why = fullDiskMissing())
        QSKIP(why);
    const QString exportPath = folder() + QStringLiteral("Biglietti.xls");
    QVERIFY(writeBytes(exportPath, "esportazione precedente"));
    QVERIFY(writeBytes(archivePath(), archiveOf(300)));
    TfrmExpBiglietti window(nullptr, folder(), archivePath());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.grid()->rowCount(), 300);

    {
        // Room for the start of the workbook only.
        const FileSizeLimit full(20000);
        QVERIFY(full.applied());
        QTest::mouseClick(window.cmdEsporta, Qt::LeftButton);
    }
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown[1].style, MsgStyle::Plain);
    QCOMPARE(m_messages.shown[1].text, kExportFailed);
    QCOMPARE(readBytes(exportPath), QByteArray("esportazione precedente"));
    // No half-written file is left beside it.
    QCOMPARE(QDir(m_harness->folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("Biglietti.xls"), QStringLiteral("Concerto.eve") }));

    // With room again the same window exports every card.
    m_messages.shown.clear();
    QTest::mouseClick(window.cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown[1].text, kExported);
    const QByteArray workbook = readBytes(exportPath);
    QVERIFY(workbook.size() > 20000);
    QVERIFY(workbook.contains("Acquirente 300"));
}

void TestFolderFaults::iniWithGarbageLinesIsReadAndKept()
{
    // Written by hand or by another program: binary junk, lines without '=', a section that
    // never closes, comments, another section, mixed case and blanks around names.
    static const char kIni[] = "\x01junk\x00\xFF\r\n"
                               "senza uguale\r\n"
                               "[non chiusa\r\n"
                               "; commento\r\n"
                               "[dati BIGLIETTO]\r\n"
                               "  prezzo =  12,50  \r\n"
                               "===\r\n"
                               "Evento=Concerto di primavera\r\n"
                               "\x93riga\x94 senza senso\r\n"
                               "LUOGO=Orchestra giovanile\r\n"
                               "Scritta=Teatro Verdi, 21/03/2026 ore 21:00\r\n"
                               "[Altro]\r\n"
                               "Prezzo=99,99\r\n";
    const QByteArray before(kIni, sizeof kIni - 1);
    QVERIFY(writeBytes(folder() + QStringLiteral("Concerto.ini"), before));
    const QByteArray one = archiveOf(1);
    m_harness->openEvent(one);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("12,50"));
    QCOMPARE(w->txtEvento->text(), QStringLiteral("Concerto di primavera"));
    QCOMPARE(w->txtLuogo->text(), QStringLiteral("Orchestra giovanile"));
    QCOMPARE(w->txtScritta->text(), QStringLiteral("Teatro Verdi, 21/03/2026 ore 21:00"));

    w->txtPrezzo->setText(QStringLiteral("15,00"));
    click(w->cmdEsci);
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!w->isVisible());
    const QByteArray after = readBytes(folder() + QStringLiteral("Concerto.ini"));
    // Every line but the price line is kept byte for byte; the other section's price too.
    QByteArray expected = before;
    expected.replace("  prezzo =  12,50  \r\n", "prezzo=15,00\r\n");
    QCOMPARE(after, expected);
}

void TestFolderFaults::logoThatIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::newRow("text") << QByteArray("questo non è un logo\r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut JPEG") << encoded(plain({ 64, 64 }, Qt::blue), "jpeg").left(200);
    QTest::newRow("30000 x 30000 JPEG") << jpegClaiming(30000, 30000);
    QTest::newRow("30000 x 30000 bitmap named .jpg") << hugeBitmap();
}

void TestFolderFaults::logoThatIsNoPicture()
{
    QFETCH(QByteArray, logo);
    QVERIFY(QDir().mkpath(logoFolder()));
    QVERIFY(writeBytes(logoPath(1), logo));
    QVERIFY(writeBytes(logoPath(2), encoded(plain({ 30, 30 }, Qt::green), "jpeg")));
    const QByteArray two = archiveOf(2);
    m_harness->openEvent(two); // reads logo 1 for the new card

    click(w->cmdUltimo);
    QVERIFY(alike(w->logoPicture(), plain({ 30, 30 }, Qt::green)));
    click(w->cmdPrimo);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
    QVERIFY(m_messages.shown.isEmpty());
    // No picture of the damaged file: the placeholder or the picture shown before it.
    QVERIFY(alike(w->logoPicture(), TfrmBiglietti::placeholderPicture())
        || alike(w->logoPicture(), plain({ 30, 30 }, Qt::green)));
    QCOMPARE(readBytes(logoPath(1)), logo);

    // The window goes on: saving the card writes a sound logo in place of the damaged one.
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kRewritten);
    QImage stored;
    QVERIFY(stored.load(logoPath(1), "JPEG"));
    QVERIFY(alike(stored, w->logoPicture()));
    // The card is written back with the same texts (the unused area bytes may be cleared).
    const QByteArray saved = readBytes(archivePath());
    QCOMPARE(saved.size(), two.size());
    for (int f = 0; f < 13; ++f)
        QCOMPARE(fieldOf(saved, f), fieldOf(two, f));
    QCOMPARE(saved.mid(kRecordSize), two.mid(kRecordSize));
}

void TestFolderFaults::chosenLogoThatIsNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text named .jpg") << QStringLiteral("logo.jpg") << QByteArray("non è un'immagine");
    QTest::newRow("random bytes named .bmp") << QStringLiteral("logo.bmp") << QByteArray(4000, '\x5A');
    QTest::newRow("30000 x 30000 JPEG") << QStringLiteral("grande.jpg") << jpegClaiming(30000, 30000);
    QTest::newRow("30000 x 30000 bitmap") << QStringLiteral("grande.bmp") << hugeBitmap();
}

void TestFolderFaults::chosenLogoThatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(QDir().mkpath(logoFolder()));
    QVERIFY(writeBytes(logoPath(1), encoded(plain({ 30, 30 }, Qt::green), "jpeg")));
    const QByteArray one = archiveOf(1);
    m_harness->openEvent(one);
    click(w->cmdPrimo);
    QVERIFY(alike(w->logoPicture(), plain({ 30, 30 }, Qt::green)));

    m_harness->chosenLogo = folder() + name;
    QVERIFY(writeBytes(m_harness->chosenLogo, bytes));
    click(w->imgFoto);
    QVERIFY(m_messages.shown.isEmpty());
    // The logo shown stays; nothing of the file is taken.
    QVERIFY(alike(w->logoPicture(), plain({ 30, 30 }, Qt::green)));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Information, kRewritten);
    QImage stored;
    QVERIFY(stored.load(logoPath(1), "JPEG"));
    QVERIFY(alike(stored, plain({ 30, 30 }, Qt::green)));
}

CORVALDA_FAULT_TEST_MAIN(TestFolderFaults)

#include "tst_folderfaults.moc"
