/*
 * Checks the build-time password tool on a fresh temporary folder. A first run must write the
 * initial password file with its exact bytes. The file is then overwritten, and a second run must
 * leave it untouched.
 */
#include "support/Files.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the tool's exit code, or -1 when it crashes or has not finished within 30 seconds.
int runTool(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(CORVALDA_MAKE_PASSWORD), { folder });
    if (!tool.waitForFinished(30000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

// The build-time tool that puts the initial password file into a program folder.
class TestMakePassword : public QObject {
    Q_OBJECT

private slots:
    void makesInitialFileAndNeverResetsIt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The bin subfolder is never created here, so the tool must make it.
        const QString folder = dir.filePath(QStringLiteral("bin"));
        const QString file = folder + QStringLiteral("/unins000.dll");
        QCOMPARE(runTool(folder), 0);
        // "MULINOVELAPORT" enciphered, worked out by hand in tst_crypt.
        QCOMPARE(readBytes(file), QByteArray("[Accesso]\r\nValore=4D88D1962671BF7559A21B86C9F0\r\n"));

        // Different contents stand for a password changed after installation; the rerun must keep
        // them byte for byte.
        const QByteArray changed = "[Accesso]\r\nValore=412B\r\n";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(changed);
        f.close();
        QCOMPARE(runTool(folder), 0);
        QCOMPARE(readBytes(file), changed);
    }
};

QTEST_GUILESS_MAIN(TestMakePassword)
#include "tst_makepassword.moc"
