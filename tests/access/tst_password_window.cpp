/*
 * Drives the access window and the password-change window through simulated keys and clicks, and
 * checks what each one shows, enables and writes to the password file. Before each test, init
 * builds a fresh temporary folder and a fresh ProgramWindows on it, writes the installation's
 * password file and shows the access window. cleanup deletes both, so no test sees another test's
 * file or window state. Tests reach widgets through set(), read the stored Valore= entry back with
 * storedValue, and type through login and fillChange. The messages the windows show are checked
 * through what the MessageRecorder member records.
 */
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "app/Startup.h"
#include "kit/Look.h"
#include "support/MessageRecorder.h"
#include "support/UserInput.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The password file as the installation writes it: "MULINOVELAPORT" enciphered by hand from
// the cipher's definition (start key 65640, key = (e + key) * 40693 + 31251 mod 65536).
static const QByteArray kInitialFile = "[Accesso]\r\nValore=4D88D1962671BF7559A21B86C9F0\r\n";
// "NUOVA" and "SEGRETO" worked out the same way.
static const QByteArray kNuova = "4E29B8E42C";
static const QByteArray kSegreto = "53D2D08C097BCE";

class TestPasswordWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, once per data row, so each
    // row starts from a freshly written password file and newly built windows.
    void init();
    void cleanup();

    void startsEmptyWithOkDisabled();
    void okFollowsTrimmedText_data();
    void okFollowsTrimmedText();
    void login_data();
    void login();
    void enterRunsOkOnlyWithText();
    void missingFileRefusesEverything();
    void unreadableValueKeepsTypedText();
    void highlightOnlyWithFocus();
    void highlightStaysWhileMessageShows();
    void escapeDoesNotCloseAccessWindow();

    void changeThenLoginWithNewPassword();
    void wrongOldEmptiesOnlyOld();
    void confirmationDifferingInCaseIsRefused();
    void blanksAroundNewPasswordAreTrimmed();
    void enterCyclesFieldsAndNeverChanges();
    void changeOkFollowsAllThreeFields();
    void unstorablePasswordRefused_data();
    void unstorablePasswordRefused();
    void failedWriteKeepsOldPassword();
    void unreadableStoredValueInChangeWindow();
    void everyClosingReturnsToEmptiedAccessWindow_data();
    void everyClosingReturnsToEmptiedAccessWindow();

private:
    void writePasswordFile(const QByteArray& bytes);
    QByteArray storedValue() const;
    void login(const QString& typed);
    void openChangeWindow();
    void fillChange(const QString& oldPw, const QString& newPw, const QString& confirm);

    // Created in init and deleted in cleanup after m_program, because the program folder handed to
    // ProgramWindows lies inside it.
    QTemporaryDir* m_dir = nullptr;
    // The windows as the program wires them.
    WindowSet& set() const { return m_program->windows(); }

    // Owned here and rebuilt for every test, so window state such as typed text or visibility
    // never carries over.
    ProgramWindows* m_program = nullptr;
    // The start window that a right password leads to; tests check its visibility to tell a login
    // from a refusal.
    QWidget* m_avvio = nullptr;
    // Its shown list holds the recorded messages, and tests count and compare those entries.
    MessageRecorder m_messages;
};

void TestPasswordWindow::init()
{
    m_dir = new QTemporaryDir;
    // The trailing slash is needed because the helpers below join the program folder to the file
    // name by plain concatenation.
    m_program = new ProgramWindows(m_dir->path() + u'/');
    // Every test starts from the installation's file, whatever an earlier test stored.
    writePasswordFile(kInitialFile);
    m_avvio = set().frmAvvio;
    // Cleared after the windows are built, so the counts below cover only the test's own steps.
    m_messages.clear();
    set().frmPassword->show();
}

void TestPasswordWindow::cleanup()
{
    delete m_program;
    m_program = nullptr;
    // m_dir is not reset here because the next init always assigns a new one.
    delete m_dir;
}

void TestPasswordWindow::writePasswordFile(const QByteArray& bytes)
{
    // Truncate makes a shorter file fully replace a longer one; a failed QVERIFY marks the test
    // failed and returns from this helper only.
    QFile f(set().programFolder + QStringLiteral("unins000.dll"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Returns the text after "Valore=" on the first line that starts with it once trimmed, so the \r
// of CRLF lines is dropped. It returns "<missing>" when the file can't be opened and an empty
// array when no such line exists, so these three outcomes compare differently.
QByteArray TestPasswordWindow::storedValue() const
{
    QFile f(set().programFolder + QStringLiteral("unins000.dll"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith("Valore="))
            return t.mid(7);
    }
    return QByteArray();
}

// Empties the field first so earlier typing doesn't add to it, then clicks OK only when the window
// has enabled it. A blank entry therefore causes no click and no message.
void TestPasswordWindow::login(const QString& typed)
{
    TfrmPassword* w = set().frmPassword;
    w->txtPassword->clear();
    typeText(w->txtPassword, typed);
    if (w->cmdOK->isEnabled())
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
}

// Checks that the change window replaces the access window rather than opening on top of it.
void TestPasswordWindow::openChangeWindow()
{
    QTest::mouseClick(set().frmPassword->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(set().frmCambiaPassword->isVisible());
    QVERIFY(!set().frmPassword->isVisible());
}

// keyClicks appends to whatever each field already holds, and each field's enabling logic sees
// every keystroke.
void TestPasswordWindow::fillChange(const QString& oldPw, const QString& newPw, const QString& confirm)
{
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    QTest::keyClicks(c->txtPasswordOld, oldPw);
    QTest::keyClicks(c->txtPasswordNew, newPw);
    QTest::keyClicks(c->txtConferma, confirm);
}

void TestPasswordWindow::startsEmptyWithOkDisabled()
{
    TfrmPassword* w = set().frmPassword;
    // Only the first 12 characters of the title are compared, so whatever follows the dash may
    // vary.
    QCOMPARE(w->windowTitle().left(12), QStringLiteral(" Corvalda - "));
    QCOMPARE(w->size(), QSize(388, 405));
    QVERIFY(w->txtPassword->text().isEmpty());
    QVERIFY(!w->cmdOK->isEnabled());
    QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->txtPassword->font().family(), QStringLiteral("Verdana"));
    QVERIFY(w->txtPassword->font().bold());
    QCOMPARE(w->lblRigo05->text(), QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(w->cmdEsci->text(), QStringLiteral("Esci"));
    QCOMPARE(w->btnCambiaPassword->text(), QStringLiteral("Cambia password"));
    QCOMPARE(w->cmdOK->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w->focusWidget(), w->txtPassword);
    QVERIFY(!w->lblMemory->isVisible());
}

// Each row pairs what is typed with whether OK should end up enabled. Blanks or a tab alone count
// as empty, while text with blanks around it counts as text.
void TestPasswordWindow::okFollowsTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("   ") << false;
    QTest::newRow("tab") << QStringLiteral("\t") << false;
    QTest::newRow("letter") << QStringLiteral("a") << true;
    QTest::newRow("blank-wrapped") << QStringLiteral("  x  ") << true;
}

void TestPasswordWindow::okFollowsTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    TfrmPassword* w = set().frmPassword;
    QTest::keyClicks(w->txtPassword, typed);
    QCOMPARE(w->cmdOK->isEnabled(), enabled);
    // Emptied again by Backspace: OK follows every keystroke.
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(w->txtPassword, Qt::Key_Backspace);
    QVERIFY(!w->cmdOK->isEnabled());
}

// The rows show that matching ignores letter case and surrounding blanks, but not a blank inside
// the word or an accented letter in place of a plain one.
void TestPasswordWindow::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("lower case") << QStringLiteral("mulinovelaport") << true;
    QTest::newRow("upper case") << QStringLiteral("MULINOVELAPORT") << true;
    QTest::newRow("mixed case, blanks around") << QStringLiteral("  MuLiNoVeLaPoRt ") << true;
    QTest::newRow("wrong") << QStringLiteral("mulinovela") << false;
    QTest::newRow("blank inside") << QStringLiteral("mulino velaport") << false;
    QTest::newRow("accented") << QString::fromUtf8("mulinovelapòrt") << false;
}

void TestPasswordWindow::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    login(typed);
    if (right) {
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(m_avvio->isVisible());
        QVERIFY(!set().frmPassword->isVisible());
    } else {
        m_messages.expectOne(MsgStyle::Plain, QStringLiteral("Attenzione: password errata."));
        // A wrong password empties the field, and that in turn disables OK.
        QVERIFY(set().frmPassword->txtPassword->text().isEmpty());
        QVERIFY(!set().frmPassword->cmdOK->isEnabled());
        QVERIFY(set().frmPassword->isVisible());
        QVERIFY(!m_avvio->isVisible());
    }
}

// Return on a blank field runs nothing and leaves the blanks in place. Once there is text, both
// Enter and Return run OK.
void TestPasswordWindow::enterRunsOkOnlyWithText()
{
    TfrmPassword* w = set().frmPassword;
    QTest::keyClicks(w->txtPassword, QStringLiteral("  "));
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtPassword->text(), QStringLiteral("  "));
    w->txtPassword->clear();
    QTest::keyClicks(w->txtPassword, QStringLiteral("sbagliata"));
    QTest::keyClick(w->txtPassword, Qt::Key_Enter);
    // expectOne takes the message out of the record, which is why the list is empty again three
    // lines below.
    m_messages.expectOne(MsgStyle::Plain, QStringLiteral("Attenzione: password errata."));
    // The refused attempt emptied the field, so this typing starts from nothing.
    QTest::keyClicks(w->txtPassword, QStringLiteral("mulinovelaport"));
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    QVERIFY(m_messages.shown.isEmpty()); // no further box
    QVERIFY(m_avvio->isVisible());
}

// With no password file, even the installation's password is refused as plainly wrong, with the
// same message as any wrong entry.
void TestPasswordWindow::missingFileRefusesEverything()
{
    QVERIFY(QFile::remove(set().programFolder + QStringLiteral("unins000.dll")));
    login(QStringLiteral("mulinovelaport"));
    login(QStringLiteral("x"));
    QCOMPARE(m_messages.shown.size(), 2);
    for (const Message& r : m_messages.shown)
        QCOMPARE(r.text, QStringLiteral("Attenzione: password errata."));
    QVERIFY(!m_avvio->isVisible());
    // Reading never creates the file.
    QVERIFY(!QFile::exists(set().programFolder + QStringLiteral("unins000.dll")));
}

// A value with a non-hex digit is reported as a reading error, not as a wrong password. The typed
// text stays in the field, and the start window stays hidden.
void TestPasswordWindow::unreadableValueKeepsTypedText()
{
    writePasswordFile("[Accesso]\r\nValore=4D8XD1\r\n");
    login(QStringLiteral("mulinovelaport"));
    m_messages.expectOne(MsgStyle::Plain,
        QString::fromUtf8(
            "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
            "Si consiglia di reinstallare il software."));
    QCOMPARE(set().frmPassword->txtPassword->text(), QStringLiteral("mulinovelaport"));
    QVERIFY(set().frmPassword->isVisible());
    QVERIFY(!m_avvio->isVisible());
}

void TestPasswordWindow::highlightOnlyWithFocus()
{
    TfrmPassword* w = set().frmPassword;
    // The window must be active before focus changes take effect, and the highlight follows the
    // focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtPassword->setFocus();
    QVERIFY(w->effPassword->isVisible());
    QCOMPARE(w->effPassword->geometry(), QRect(32, 218, 238, 30));
    w->cmdEsci->setFocus();
    QVERIFY(!w->effPassword->isVisible());
    w->txtPassword->setFocus();
    QVERIFY(w->effPassword->isVisible());
}

void TestPasswordWindow::highlightStaysWhileMessageShows()
{
    // The message box is a real window that takes the activation, as the box does.
    QList<bool> highlightWhileShown;
    // This is assigned later and reassigned between the two phases. The one callback below
    // therefore checks the access window's highlight first and the change window's new-field
    // highlight second.
    std::function<QWidget*()> highlight;
    // Runs while each message is shown. It records the highlight state only when the box really
    // became active, so the list holds one entry per message that took the activation.
    m_messages.whileShown = [&](const Message&) {
        QWidget box;
        box.setWindowTitle(QString());
        box.resize(200, 80);
        box.show();
        box.activateWindow();
        if (QTest::qWaitForWindowActive(&box))
            highlightWhileShown << highlight()->isVisible();
    };

    TfrmPassword* w = set().frmPassword;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    highlight = [w] { return w->effPassword; };
    w->txtPassword->setFocus();
    typeText(w->txtPassword, QStringLiteral("sbagliata"));
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    QCOMPARE(m_messages.shown.size(), 1);
    // A single true means the access window kept its field highlighted while the box held the
    // activation.
    QCOMPARE(highlightWhileShown, QList<bool>({ true }));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->focusWidget(), w->txtPassword);
    QVERIFY(w->effPassword->isVisible());

    // In the change window the box comes after OK; the field the window then gives the focus
    // to is the one highlighted once the window is active again, and only that one.
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    c->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c));
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("nuova"), QStringLiteral("altra"));
    // Switched before OK so the callback checks the field this window focuses after the
    // confirmation mismatch.
    highlight = [c] { return c->effPasswordNew; };
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    // The count is two because nothing took the first message out of the record.
    QCOMPARE(m_messages.shown.size(), 2);
    c->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c));
    QCOMPARE(c->focusWidget(), c->txtPasswordNew);
    QVERIFY(c->effPasswordNew->isVisible());
    QVERIFY(!c->effPasswordOld->isVisible());
    QVERIFY(!c->effConferma->isVisible());
}

void TestPasswordWindow::escapeDoesNotCloseAccessWindow()
{
    // Escape leaves the access window open; in the change window, Escape closes it, as the last
    // test shows.
    QTest::keyClick(set().frmPassword->txtPassword, Qt::Key_Escape);
    QVERIFY(set().frmPassword->isVisible());
}

void TestPasswordWindow::changeThenLoginWithNewPassword()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    QCOMPARE(c->windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(c->focusWidget(), c->txtPasswordOld);
    // The old password is accepted in mixed case, just as at login.
    fillChange(QStringLiteral("MulinoVelaport"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QVERIFY(c->cmdOK->isEnabled());
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Plain);
    QCOMPARE(m_messages.shown.at(0).text, QStringLiteral("Modifica della password completata con successo."));
    // Matching the cipher of NUOVA shows the new password is stored upper-cased.
    QCOMPARE(storedValue(), kNuova);
    QVERIFY(!c->isVisible());
    QVERIFY(set().frmPassword->isVisible());
    QVERIFY(set().frmPassword->txtPassword->text().isEmpty());

    // The old password is now wrong, and the new one is accepted in another case; the count stays
    // at 2 because a successful login shows nothing.
    login(QStringLiteral("mulinovelaport"));
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(1).text, QStringLiteral("Attenzione: password errata."));
    login(QStringLiteral("NUOVA"));
    QCOMPARE(m_messages.shown.size(), 2);
    QVERIFY(m_avvio->isVisible());
    QVERIFY(!set().frmPassword->isVisible());
}

void TestPasswordWindow::wrongOldEmptiesOnlyOld()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    fillChange(QStringLiteral("sbagliata"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain, QStringLiteral("Attenzione: vecchia password errata."));
    QVERIFY(c->txtPasswordOld->text().isEmpty());
    QCOMPARE(c->txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(c->txtConferma->text(), QStringLiteral("nuova"));
    QCOMPARE(c->focusWidget(), c->txtPasswordOld);
    // With the old field emptied, OK turns off again, because OK needs all three fields.
    QVERIFY(!c->cmdOK->isEnabled());
    QVERIFY(c->isVisible());
    // The file still holds the installation's value byte for byte, so a refused change writes
    // nothing.
    QCOMPARE(storedValue(), QByteArray("4D88D1962671BF7559A21B86C9F0"));
}

void TestPasswordWindow::confirmationDifferingInCaseIsRefused()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    // New and confirmation are compared exactly: "Nuova" against "nuova" is a mismatch, even
    // though logins ignore case.
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("Nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain,
        QString::fromUtf8("Attenzione: la nuova password non è stata confermata correttamente. "
                          "E' necessario reinserire entrambi i valori."));
    QCOMPARE(c->txtPasswordOld->text(), QStringLiteral("mulinovelaport"));
    QVERIFY(c->txtPasswordNew->text().isEmpty());
    QVERIFY(c->txtConferma->text().isEmpty());
    // Both new fields are emptied and the focus goes to the first of them, so the user retypes the
    // pair.
    QCOMPARE(c->focusWidget(), c->txtPasswordNew);
    QCOMPARE(storedValue(), QByteArray("4D88D1962671BF7559A21B86C9F0"));
}

void TestPasswordWindow::blanksAroundNewPasswordAreTrimmed()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    // Blanks at opposite ends still confirm each other, so both values are trimmed before they are
    // compared, and the stored value is that of SEGRETO.
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("  segreto"), QStringLiteral("segreto   "));
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain, QStringLiteral("Modifica della password completata con successo."));
    QCOMPARE(storedValue(), kSegreto);
}

// Return and Enter move the focus forward and wrap from the last field to the first. They never
// press OK, so no message appears and nothing is stored.
void TestPasswordWindow::enterCyclesFieldsAndNeverChanges()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    c->txtPasswordOld->setFocus();
    QCOMPARE(c->focusWidget(), c->txtPasswordOld);
    QTest::keyClick(c->focusWidget(), Qt::Key_Return);
    QCOMPARE(c->focusWidget(), c->txtPasswordNew);
    QTest::keyClick(c->focusWidget(), Qt::Key_Return);
    QCOMPARE(c->focusWidget(), c->txtConferma);
    QTest::keyClick(c->focusWidget(), Qt::Key_Enter);
    QCOMPARE(c->focusWidget(), c->txtPasswordOld);
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(c->isVisible());
    QCOMPARE(c->txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(storedValue(), QByteArray("4D88D1962671BF7559A21B86C9F0"));
}

// OK needs non-blank text in every field; blanks alone in the confirmation keep it off.
void TestPasswordWindow::changeOkFollowsAllThreeFields()
{
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    QVERIFY(!c->cmdOK->isEnabled());
    QTest::keyClicks(c->txtPasswordOld, QStringLiteral("a"));
    QTest::keyClicks(c->txtPasswordNew, QStringLiteral("b"));
    QVERIFY(!c->cmdOK->isEnabled());
    QTest::keyClicks(c->txtConferma, QStringLiteral("  "));
    QVERIFY(!c->cmdOK->isEnabled());
    QTest::keyClicks(c->txtConferma, QStringLiteral("b"));
    QVERIFY(c->cmdOK->isEnabled());
    // Backspace removes the old field's only letter, which is enough to turn OK off.
    QTest::keyClick(c->txtPasswordOld, Qt::Key_Backspace);
    QVERIFY(!c->cmdOK->isEnabled());
}

// One row per limit checked when storing: more than 255 characters, and a character beyond U+00FF.
void TestPasswordWindow::unstorablePasswordRefused_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("message");
    QTest::newRow("256 characters") << QString(
        256, u'x') << QString::fromUtf8("Attenzione: la nuova password non può superare i 255 caratteri.");
    QTest::newRow("euro sign") << QString::fromUtf8(
        "prezzo€") << QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi.");
}

void TestPasswordWindow::unstorablePasswordRefused()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, message);
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    // setText avoids typing 256 keys one by one; it still emits textChanged, so OK is enabled
    // before the click.
    c->txtPasswordOld->setText(QStringLiteral("mulinovelaport"));
    c->txtPasswordNew->setText(newPassword);
    c->txtConferma->setText(newPassword);
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain, message);
    // All three fields keep their text, so the user can edit the new password instead of retyping
    // everything.
    QCOMPARE(c->txtPasswordOld->text(), QStringLiteral("mulinovelaport"));
    QCOMPARE(c->txtPasswordNew->text(), newPassword);
    QCOMPARE(c->txtConferma->text(), newPassword);
    QVERIFY(c->isVisible());
    QCOMPARE(storedValue(), QByteArray("4D88D1962671BF7559A21B86C9F0"));
}

void TestPasswordWindow::failedWriteKeepsOldPassword()
{
    const QString path = set().programFolder + QStringLiteral("unins000.dll");
    // A password file that cannot be replaced: the folder refuses new files and the file
    // refuses writing.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // With the folder read-only too, the file can't be replaced by writing a new file beside it.
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    // Permissions are restored right after the click and before any check, so a failing check
    // can't leave the temporary folder locked against deletion.
    QFile::setPermissions(
        m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // When the write succeeded anyway, the single message is the success message, and the test is
    // skipped.
    if (m_messages.shown.size() == 1 && m_messages.shown.at(0).text.startsWith(QStringLiteral("Modifica")))
        QSKIP("The file system lets this user write anyway (running as root).");
    m_messages.expectOne(MsgStyle::Plain,
        QString::fromUtf8(
            "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
            "Si consiglia di reinstallare il software."));
    QVERIFY(c->isVisible());
    QCOMPARE(c->txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(storedValue(), QByteArray("4D88D1962671BF7559A21B86C9F0"));
}

// Without a readable stored value, the old password can't be verified. The window reports a change
// error rather than a wrong old password and leaves the file untouched.
void TestPasswordWindow::unreadableStoredValueInChangeWindow()
{
    writePasswordFile("[Accesso]\r\nValore=ZZ\r\n");
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    fillChange(QStringLiteral("mulinovelaport"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Plain,
        QString::fromUtf8(
            "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
            "Si consiglia di reinstallare il software."));
    QCOMPARE(c->txtPasswordOld->text(), QStringLiteral("mulinovelaport"));
    QCOMPARE(storedValue(), QByteArray("ZZ"));
}

// The int picks the way of closing below: 0 the Esci button, 1 close(), 2 Escape in a field.
void TestPasswordWindow::everyClosingReturnsToEmptiedAccessWindow_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Chiudi") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestPasswordWindow::everyClosingReturnsToEmptiedAccessWindow()
{
    QFETCH(int, how);
    // Text typed before the change window opens, so the test can show the access window is emptied
    // on return.
    QTest::keyClicks(set().frmPassword->txtPassword, QStringLiteral("qualcosa"));
    openChangeWindow();
    TfrmCambiaPassword* c = set().frmCambiaPassword;
    fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    if (how == 0)
        QTest::mouseClick(c->cmdEsci, Qt::LeftButton);
    else if (how == 1)
        c->close();
    else
        QTest::keyClick(c->txtPasswordNew, Qt::Key_Escape);
    QVERIFY(!c->isVisible());
    QVERIFY(set().frmPassword->isVisible());
    QVERIFY(set().frmPassword->txtPassword->text().isEmpty());
    QVERIFY(!set().frmPassword->cmdOK->isEnabled());
    QCOMPARE(set().frmPassword->focusWidget(), set().frmPassword->txtPassword);
    QVERIFY(m_messages.shown.isEmpty());
    // Shown again, the change window starts empty.
    openChangeWindow();
    // c is the same window object shown again, and its fields were emptied when it closed.
    QVERIFY(c->txtPasswordOld->text().isEmpty());
    QVERIFY(c->txtPasswordNew->text().isEmpty());
    QVERIFY(c->txtConferma->text().isEmpty());
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(TestPasswordWindow)
#include "tst_password_window.moc"
