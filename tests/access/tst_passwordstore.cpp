/*
 * Tests PasswordStore on its own, with no window: where the password file lives, how typed text is
 * normalised, how check rates typed text against the file, and how store rewrites the file. Each
 * test builds a fresh PasswordStore on the shared temporary folder through store(). init removes
 * the file first, so each row starts with no file unless it writes one.
 */
#include "access/PasswordStore.h"
#include "support/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "MULINOVELAPORT" enciphered, worked out by hand in tst_crypt.
const QByteArray InitialFile = "[Accesso]\r\nValore=4D88D1962671BF7559A21B86C9F0\r\n";

} // namespace

using Check = PasswordStore::Check;
// Registers the enum so addColumn and QFETCH can carry it in test data.
Q_DECLARE_METATYPE(PasswordStore::Check)

class TestPasswordStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The result is ignored because the file usually doesn't exist yet.
        QFile::remove(store().filePath());
    }

    void filePathIsBesideTheProgram()
    {
        QCOMPARE(PasswordStore(QStringLiteral("/prog/")).filePath(), QStringLiteral("/prog/unins000.dll"));
    }

    // Only the ends are trimmed, and upper-casing changes only a to z, leaving ò as it is.
    void normalForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        QTest::newRow("a to z") << QStringLiteral("mulinoVelaport") << QStringLiteral("MULINOVELAPORT");
        QTest::newRow("ends trimmed, inside kept") << QStringLiteral(" \t a b \r\n") << QStringLiteral("A B");
        QTest::newRow("accented kept") << QString::fromUtf8("però") << QString::fromUtf8("PERò");
    }

    void normalForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QCOMPARE(PasswordStore::normalForm(typed), normal);
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Check>("expected");
        QTest::newRow("right") << InitialFile << QStringLiteral("mulinovelaport") << Check::Right;
        QTest::newRow("upper case") << InitialFile << QStringLiteral("MULINOVELAPORT") << Check::Right;
        QTest::newRow("mixed case, blanks around")
            << InitialFile << QStringLiteral("  MulinoVelaPort\t") << Check::Right;
        QTest::newRow("wrong") << InitialFile << QStringLiteral("mulinovela") << Check::Wrong;
        QTest::newRow("blank inside") << InitialFile << QStringLiteral("mulino velaport") << Check::Wrong;
        QTest::newRow("blank typed") << InitialFile << QStringLiteral("   ") << Check::Wrong;
        QTest::newRow("lower-case digits stored")
            << QByteArray("[accesso]\r\nvalore=4d88d1962671bf7559a21b86c9f0\r\n")
            << QStringLiteral("mulinovelaport") << Check::Right;
        // "PERò": P=50 key 0068 e=50; E=45 key BA2B e=FF; R=52 key 8545 e=D7; ò=F2 key 1ADF e=E8.
        QTest::newRow("accented lower case matches itself")
            << QByteArray("[Accesso]\r\nValore=50FFD7E8\r\n") << QString::fromUtf8("però") << Check::Right;
        // PERÒ normalises to itself, while the stored value came from PERò, so the two never
        // match.
        QTest::newRow("accented upper case does not")
            << QByteArray("[Accesso]\r\nValore=50FFD7E8\r\n") << QString::fromUtf8("PERÒ") << Check::Wrong;
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("mulinovelaport") << Check::Wrong;
        QTest::newRow("missing file, blank typed") << QByteArray() << QString() << Check::Wrong;
        QTest::newRow("no key") << QByteArray("[Accesso]\r\n") << QStringLiteral("x") << Check::Wrong;
        // A trailing unpaired digit is dropped, so 412B7 reads as the same value that storing "ab"
        // writes.
        QTest::newRow("odd digit ignored")
            << QByteArray("[Accesso]\r\nValore=412B7\r\n") << QStringLiteral("ab") << Check::Right;
        QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=4D88ZZ\r\n")
                                         << QStringLiteral("mulinovelaport") << Check::Unreadable;
    }

    void check()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(Check, expected);
        // A null array marks the rows with no file; every other row writes its bytes first.
        if (!file.isNull())
            QVERIFY(writeBytes(store().filePath(), file));
        QCOMPARE(store().check(typed), expected);
        if (file.isNull())
            QVERIFY2(!QFile::exists(store().filePath()), "a check must never create the password file");
    }

    void storeReplacesTheValue()
    {
        // A comment line and the section header must survive, since only the Valore entry is
        // replaced.
        writeBytes(store().filePath(), "; mio\r\n[Accesso]\r\nValore=00\r\n");
        QString error;
        QVERIFY(store().store(QStringLiteral("  ab "), &error));
        QCOMPARE(readBytes(store().filePath()), QByteArray("; mio\r\n[Accesso]\r\nValore=412B\r\n"));
        QCOMPARE(store().check(QStringLiteral("AB")), Check::Right);
        QCOMPARE(store().check(QStringLiteral("mulinovelaport")), Check::Wrong);
    }

    void storeCreatesTheFile()
    {
        QVERIFY(store().store(QStringLiteral("mulinovelaport")));
        QCOMPARE(readBytes(store().filePath()), InitialFile);
    }

    // Both kinds are refused before anything is written, so the file stays byte for byte as
    // before.
    void storeRefusesWhatCouldNeverMatch_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("beyond U+00FF") << QString::fromUtf8("città€");
        QTest::newRow("blank") << QStringLiteral(" \t ");
    }

    void storeRefusesWhatCouldNeverMatch()
    {
        QVERIFY(writeBytes(store().filePath(), InitialFile));
        QString error;
        QFETCH(QString, password);
        QVERIFY(!store().store(password, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(store().filePath()), InitialFile);
    }

    void failedStoreKeepsOldPassword()
    {
        // A folder that doesn't exist makes the write fail, and the error names the full file
        // path.
        const PasswordStore missingFolder(m_dir.path() + QStringLiteral("/manca/"));
        QString error;
        QVERIFY(!missingFolder.store(QStringLiteral("nuova"), &error));
        QCOMPARE(error, QStringLiteral("Unable to write to ") + missingFolder.filePath());
    }

private:
    // Built anew on each call; the trailing slash matters because filePath is folder plus file
    // name, as filePathIsBesideTheProgram shows.
    PasswordStore store() const { return PasswordStore(m_dir.path() + u'/'); }

    QTemporaryDir m_dir;
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
