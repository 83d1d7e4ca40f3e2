// The program folder as users get it: installed with cmake --install, or unpacked from the
// portable archive made by cpack, then started from wherever it was put.

#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBuildDir = QStringLiteral(CORVALDA_BUILD_DIR);
const QString kProgramDir = QStringLiteral(CORVALDA_PROGRAM_DIR);

// "MULINOVELAPORT", the initial password, enciphered by hand from the cipher's definition.
const QByteArray kInitialValue = "Valore=4D88D1962671BF7559A21B86C9F0";

// Every file an installed or unpacked program folder holds before its first use.
const QStringList kShippedFiles = {
    QStringLiteral("corvalda"),
    QStringLiteral("unins000.dll"),
    QStringLiteral("Guida.pdf"),
    QStringLiteral("corvalda.svg"),
    QStringLiteral("corvalda.desktop.in"),
    QStringLiteral("install-desktop.sh"),
};

// Runs a command to its end; the output goes into the failure message when it fails.
bool run(const QString& program, const QStringList& arguments, QString* output,
    const QString& workingDir = QString(),
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, arguments);
    const bool finished = p.waitForFinished(300000);
    *output
        = program + u' ' + arguments.join(u' ') + QStringLiteral("\n") + QString::fromLocal8Bit(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool install(const QString& prefix, QString* output)
{
    return run(QStringLiteral(CORVALDA_CMAKE),
        { QStringLiteral("--install"), kBuildDir, QStringLiteral("--prefix"), prefix }, output);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installedFolderIsComplete();
    void installAgainKeepsChangedPassword();
    void installAgainReplacesProgramAndGuide();
    void portableArchiveHoldsTheProgramFolder();
    void unpackedProgramWorksInItsOwnFolder();
    void desktopEntryStartsTheProgramFromItsFolder();

private:
    QString unpackPortableArchive(const QString& into);
};

void TestInstall::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("The Linux program folder: installed by cmake, its .tar.gz, its desktop entry. The Windows one, "
          "its .zip, is tested by tst_windows_folder.");
#endif
}

void TestInstall::installedFolderIsComplete()
{
    QTemporaryDir prefix;
    QString output;
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    const QString folder = prefix.path() + QStringLiteral("/corvalda/");
    QStringList expected = kShippedFiles;
    expected.sort();
    QCOMPARE(entries(folder), expected);
    QVERIFY(QFileInfo(folder + QStringLiteral("corvalda")).isExecutable());
    QVERIFY(QFileInfo(folder + QStringLiteral("install-desktop.sh")).isExecutable());
    QVERIFY2(readBytes(folder + QStringLiteral("unins000.dll")).contains(kInitialValue), "initial password");
    QCOMPARE(readBytes(folder + QStringLiteral("Guida.pdf")),
        readBytes(kProgramDir + QStringLiteral("/Guida.pdf")));
    QVERIFY(readBytes(folder + QStringLiteral("Guida.pdf")).startsWith("%PDF-"));
}

void TestInstall::installAgainKeepsChangedPassword()
{
    QTemporaryDir prefix;
    QString output;
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    const QString passwordFile = prefix.path() + QStringLiteral("/corvalda/unins000.dll");
    // A password the user chose later, as the change-password window writes it.
    const QByteArray changed = "[Accesso]\r\nValore=0F1E2D3C4B5A69788796A5B4\r\n";
    QVERIFY(writeBytes(passwordFile, changed));
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    QCOMPARE(readBytes(passwordFile), changed);

    // A password file lost since is put back with the initial password.
    QVERIFY(QFile::remove(passwordFile));
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    QVERIFY(readBytes(passwordFile).contains(kInitialValue));
}

void TestInstall::installAgainReplacesProgramAndGuide()
{
    QTemporaryDir prefix;
    QString output;
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    const QString folder = prefix.path() + QStringLiteral("/corvalda/");
    QVERIFY(writeBytes(folder + QStringLiteral("Guida.pdf"), "old guide"));
    QVERIFY(writeBytes(folder + QStringLiteral("corvalda"), "old program"));
    // The user's events beside the program are never touched.
    QVERIFY(writeBytes(folder + QStringLiteral("Concerto.eve"), QByteArray(1055, '\0')));
    QVERIFY2(install(prefix.path(), &output), qPrintable(output));
    QCOMPARE(readBytes(folder + QStringLiteral("Guida.pdf")),
        readBytes(kProgramDir + QStringLiteral("/Guida.pdf")));
    QCOMPARE(
        readBytes(folder + QStringLiteral("corvalda")), readBytes(kProgramDir + QStringLiteral("/corvalda")));
    QCOMPARE(readBytes(folder + QStringLiteral("Concerto.eve")), QByteArray(1055, '\0'));
}

// Makes the portable archive with cpack and unpacks it under into; returns the unpacked
// program folder, or an empty text after a failed check.
QString TestInstall::unpackPortableArchive(const QString& into)
{
    QString output;
    const QString packages = into + QStringLiteral("/packages");
    if (!QDir().mkpath(packages))
        return {};
    if (!run(QStringLiteral(CORVALDA_CPACK),
            { QStringLiteral("--config"), kBuildDir + QStringLiteral("/CPackConfig.cmake"),
                QStringLiteral("-B"), packages },
            &output)) {
        qWarning("%s", qPrintable(output));
        return {};
    }
    const QString archive = packages + QStringLiteral("/corvalda-1.0.0-linux.tar.gz");
    if (!QFileInfo::exists(archive)) {
        qWarning("No %s after cpack:\n%s", qPrintable(archive), qPrintable(output));
        return {};
    }
    // A folder with a blank in its name, as a USB stick or a shared folder often has.
    const QString stick = into + QStringLiteral("/Chiavetta USB");
    if (!QDir().mkpath(stick)
        || !run(QStringLiteral("tar"), { QStringLiteral("-xzf"), archive, QStringLiteral("-C"), stick },
            &output)) {
        qWarning("%s", qPrintable(output));
        return {};
    }
    return stick + QStringLiteral("/corvalda/");
}

void TestInstall::portableArchiveHoldsTheProgramFolder()
{
    QTemporaryDir dir;
    const QString folder = unpackPortableArchive(dir.path());
    QVERIFY(!folder.isEmpty());
    QCOMPARE(
        entries(dir.path() + QStringLiteral("/Chiavetta USB")), QStringList { QStringLiteral("corvalda") });
    QStringList expected = kShippedFiles;
    expected.sort();
    QCOMPARE(entries(folder), expected);
    QVERIFY(QFileInfo(folder + QStringLiteral("corvalda")).isExecutable());
    QVERIFY(readBytes(folder + QStringLiteral("unins000.dll")).contains(kInitialValue));
    QCOMPARE(readBytes(folder + QStringLiteral("Guida.pdf")),
        readBytes(kProgramDir + QStringLiteral("/Guida.pdf")));
}

// The unpacked program, started from another working folder, is driven through its windows
// as a user would: the initial password, CREAZIONE EVENTI, a new event's name, APPLICA E
// CHIUDI, then the exit icon. The driver is loaded into the unchanged program; the event's
// archive must appear beside the program and nothing anywhere else.
void TestInstall::unpackedProgramWorksInItsOwnFolder()
{
    QTemporaryDir dir;
    const QString folder = unpackPortableArchive(dir.path());
    QVERIFY(!folder.isEmpty());
    const QString elsewhere = dir.path() + QStringLiteral("/altrove");
    const QString home = dir.path() + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(home));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    // The system's font cache is the font library's own business, kept out of the check.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CORVALDA_DRIVER));
    // In a sanitizer build the driver comes before the sanitizer's runtime; that is fine here.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    env.insert(QStringLiteral("CORVALDA_DRIVE_PASSWORD"), QStringLiteral("MulinoVelaPort"));
    env.insert(QStringLiteral("CORVALDA_DRIVE_EVENT"), QString::fromUtf8("Festa d'estate 2027"));

    QString output;
    QVERIFY2(run(folder + QStringLiteral("corvalda"), {}, &output, elsewhere, env), qPrintable(output));
    QVERIFY2(output.contains(QString::fromUtf8(
                 "Il file di archivio relativo al nuovo evento è stato creato con successo.")),
        qPrintable(output));
    // Qt's own dialogs in Italian too.
    QVERIFY2(output.contains(QStringLiteral("Qt: Annulla\n")), qPrintable(output));

    const QString archive = folder + QString::fromUtf8("Festa d'estate 2027.eve");
    QVERIFY2(QFileInfo::exists(archive), qPrintable(output));
    QCOMPARE(QFileInfo(archive).size(), 0);
    QCOMPARE(entries(elsewhere), QStringList());
    QCOMPARE(entries(home), QStringList());
    QStringList expected = kShippedFiles;
    expected.append(QString::fromUtf8("Festa d'estate 2027.eve"));
    expected.sort();
    QCOMPARE(entries(folder), expected);
}

// The opt-in desktop step, run from an installed folder whose path has a blank and an "&".
void TestInstall::desktopEntryStartsTheProgramFromItsFolder()
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/Rock & Roll");
    QString output;
    QVERIFY2(install(prefix, &output), qPrintable(output));
    const QString folder = prefix + QStringLiteral("/corvalda");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
    QVERIFY2(run(folder + QStringLiteral("/install-desktop.sh"), {}, &output, dir.path(), env),
        qPrintable(output));
    const QString entry
        = QString::fromUtf8(readBytes(dir.path() + QStringLiteral("/data/applications/corvalda.desktop")));
    QVERIFY2(entry.startsWith(QStringLiteral("[Desktop Entry]\n")), qPrintable(entry));
    const QStringList lines = entry.split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    QVERIFY(lines.contains(QStringLiteral("Exec=\"") + folder + QStringLiteral("/corvalda\"")));
    QVERIFY(lines.contains(QStringLiteral("Path=") + folder));
    QVERIFY(lines.contains(QStringLiteral("Icon=") + folder + QStringLiteral("/corvalda.svg")));
    QVERIFY(!entry.contains(QStringLiteral("@FOLDER@")));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
