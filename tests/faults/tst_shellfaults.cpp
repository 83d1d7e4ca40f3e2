// Faults met by the access, change-password and event creation windows: a password file whose
// value holds digits that are not hexadecimal, a program folder in which nothing can be
// written. Each ends in the window's own message, nothing stored changes, and the window
// answers the next attempt.

#include "FaultSupport.h"
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "catalogue/CreaArchivio.h"
#include "kit/Look.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Faults;

namespace {

// "MULINOVELAPORT" enciphered, worked out from the cipher's rule outside the program (start
// key 65640, e = p XOR key >> 8, key = (e + key) * 40693 + 31251 mod 65536 after each byte).
const QByteArray kInitialPassword("4DF47F5D50D39FB11E42E675E888");

// Builds the password file in the form the access windows read: an [Accesso] section holding one
// Valore key, with CRLF line ends.
QByteArray passwordFile(const QByteArray& value) { return "[Accesso]\r\nValore=" + value + "\r\n"; }

// The access window's message when the stored value cannot be read back.
const QString kReadError
    = QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di lettura "
                        "della password. Si consiglia di reinstallare il software.");
// The change window shows this one message both for an unreadable stored value and for a folder
// where the new value cannot be written.
const QString kChangeError
    = QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di modifica "
                        "della password. Si consiglia di reinstallare il software.");

} // namespace

// Each test gets a fresh program folder in init, and that folder is destroyed in cleanup, so no
// password file or event file carries over from one test to the next.
class TestShellFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void passwordFileWithNonHexadecimalDigits_data();
    void passwordFileWithNonHexadecimalDigits();
    void changeWithNonHexadecimalStoredValue();
    void changeInReadOnlyFolderKeepsTheOldPassword();
    void eventCreationInReadOnlyFolder();

private:
    // Asks the window to change "mulinovelaport" into "nuova", as a user types it.
    static void changeToNuova(TfrmCambiaPassword& change);
    QString folder() const { return m_dir->path(); }
    // No separator is added here, so this path is right only if folder() ends with one.
    QString passwordPath() const { return folder() + QStringLiteral("unins000.dll"); }

    MessageRecorder m_messages;
    std::unique_ptr<ProgramFolder> m_dir;
};

void TestShellFaults::init()
{
    m_dir = std::make_unique<ProgramFolder>();
    QVERIFY(m_dir->isValid());
    // Cleared so that expectOne and shown.isEmpty() see only the messages of the current test.
    m_messages.clear();
}

void TestShellFaults::cleanup() { m_dir.reset(); }

void TestShellFaults::changeToNuova(TfrmCambiaPassword& change)
{
    change.show();
    QVERIFY(QTest::qWaitForWindowExposed(&change));
    QTest::keyClicks(change.txtPasswordOld, QStringLiteral("mulinovelaport"));
    QTest::keyClicks(change.txtPasswordNew, QStringLiteral("nuova"));
    QTest::keyClicks(change.txtConferma, QStringLiteral("nuova"));
    // The tests check the outcome of this click: the message shown, and the window and the file
    // afterwards.
    QTest::mouseClick(change.cmdOK, Qt::LeftButton);
}

void TestShellFaults::passwordFileWithNonHexadecimalDigits_data()
{
    QTest::addColumn<QByteArray>("value");
    // Each row spoils a valid value in one way: a last digit past F, a blank, a leading sign, a
    // byte outside ASCII.
    QTest::newRow("a letter past F") << QByteArray("4D15F3668349BS6649Q96T60H4FD");
    QTest::newRow("a blank inside") << QByteArray("4D88D19 2671BF7559A21B86C9F0");
    QTest::newRow("a sign") << QByteArray("-D88D1962671BF7559A21B86C9F0");
    // The literal is split because a hex escape takes every hex digit that follows, so "\xC81962…"
    // would not be the single byte 0xC8.
    QTest::newRow("accented letter") << QByteArray("4D88\xC8"
                                                   "1962671BF7559A21B86C9F0");
}

void TestShellFaults::passwordFileWithNonHexadecimalDigits()
{
    QFETCH(QByteArray, value);
    const QByteArray damaged = passwordFile(value);
    // The damaged file is on disk before the window is built.
    QVERIFY(writeBytes(passwordPath(), damaged));
    TfrmPassword access(folder());
    access.show();
    QVERIFY(QTest::qWaitForWindowExposed(&access));

    QTest::keyClicks(access.txtPassword, QStringLiteral("mulinovelaport"));
    QTest::mouseClick(access.cmdOK, Qt::LeftButton);
    // After the failure the window stays open, the typed password is kept and the file is left
    // untouched.
    m_messages.expectOne(MsgStyle::Plain, kReadError);
    QVERIFY(access.isVisible());
    QCOMPARE(access.txtPassword->text(), QStringLiteral("mulinovelaport"));
    QCOMPARE(readBytes(passwordPath()), damaged);

    // Once the file is put right, the same window lets the user in.
    QVERIFY(writeBytes(passwordPath(), passwordFile(kInitialPassword)));
    // The password typed earlier is still in the field, so this click reads the repaired file with
    // no new typing.
    QTest::mouseClick(access.cmdOK, Qt::LeftButton);
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!access.isVisible());
}

void TestShellFaults::changeWithNonHexadecimalStoredValue()
{
    // The same damaged value as the first data row, this time met by the change window.
    const QByteArray damaged = passwordFile("4D15F3668349BS6649Q96T60H4FD");
    QVERIFY(writeBytes(passwordPath(), damaged));
    TfrmCambiaPassword change(folder());
    changeToNuova(change);
    m_messages.expectOne(MsgStyle::Plain, kChangeError);
    QVERIFY(change.isVisible());
    QCOMPARE(change.txtPasswordOld->text(), QStringLiteral("mulinovelaport"));
    QCOMPARE(change.txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(readBytes(passwordPath()), damaged);
}

void TestShellFaults::changeInReadOnlyFolderKeepsTheOldPassword()
{
    // The test is skipped when a folder's permissions cannot stop writing; closedFoldersMissing
    // gives the reason.
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    const QByteArray stored = passwordFile(kInitialPassword);
    QVERIFY(writeBytes(passwordPath(), stored));
    // The password file is written before the folder is closed, so it can be read but nothing in
    // the folder can be replaced or created.
    QVERIFY(QFile::setPermissions(m_dir->path(), kReadOnlyFolder));
    TfrmCambiaPassword change(folder());
    changeToNuova(change);
    m_messages.expectOne(MsgStyle::Plain, kChangeError);
    QVERIFY(change.isVisible());
    QCOMPARE(readBytes(passwordPath()), stored);

    // The old password still opens the program.
    TfrmPassword access(folder());
    access.show();
    QVERIFY(QTest::qWaitForWindowExposed(&access));
    // This case differs from the "mulinovelaport" used in changeToNuova, and the test expects both
    // spellings to open the program.
    QTest::keyClicks(access.txtPassword, QStringLiteral("MulinoVelaPort"));
    QTest::mouseClick(access.cmdOK, Qt::LeftButton);
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!access.isVisible());
}

void TestShellFaults::eventCreationInReadOnlyFolder()
{
    if (const char* why = closedFoldersMissing())
        QSKIP(why);
    QVERIFY(QFile::setPermissions(m_dir->path(), kReadOnlyFolder));
    TfrmCreaArchivio create(folder());
    create.show();
    QVERIFY(QTest::qWaitForWindowExposed(&create));
    QTest::keyClicks(create.txtFile, QStringLiteral("Concerto"));
    QTest::mouseClick(create.btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Error,
        Msg::twoPieces(
            QStringLiteral("Attenzione: il sistema non permette di creare l'archivio del nuovo evento."),
            QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                           "del programma.")));
    QVERIFY(create.isVisible());
    // Besides the error message, the failed attempt must leave no event file behind.
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Concerto.eve")));

    // With the folder open again, the same window creates the event.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The name "Concerto" is still in the field, so the second click retries the same event.
    QTest::mouseClick(create.btnApplica, Qt::LeftButton);
    // Success gives exactly one message, an information one, and the new event file holds zero
    // bytes, that is, no cards.
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].style, MsgStyle::Information);
    QCOMPARE(QFileInfo(folder() + QStringLiteral("Concerto.eve")).size(), 0);
}

CORVALDA_FAULT_TEST_MAIN(TestShellFaults)

#include "tst_shellfaults.moc"
