/*
 * Exercises the window that creates a new event: its key filter, the checks on the name when Apply
 * is pressed, the empty archive it creates, and the return to the start window. Each test gets a
 * fresh temporary folder and a fresh set of windows, and init also opens this window, so every
 * test begins with it visible. Typing through QTest::keyClicks or typeText goes through the
 * field's key handling. insert(), setText() and a clipboard paste get past the key filter, so they
 * test the check that runs when Apply is pressed.
 */
#include "app/Avvio.h"
#include "app/Startup.h"
#include "catalogue/CreaArchivio.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "support/MessageRecorder.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestCreaArchivio : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutAndLook();
    void keyFilter_data();
    void keyFilter();
    void createsTrimmedEmptyArchiveAndReturns();
    void blankNameWarnsAndKeepsWindow_data();
    void blankNameWarnsAndKeepsWindow();
    void duplicateNameWarnsAndKeepsFile();
    void pastedForbiddenNameRefused_data();
    void pastedForbiddenNameRefused();
    void pastedNameWithLegalCharactersCreated_data();
    void pastedNameWithLegalCharactersCreated();
    void deviceNameRefused();
    void dottedNameGetsSecondExtension();
    void uncreatableFileReportsError();
    void cancelAndCloseBoxReturnToStart();
    void reopeningShowsEmptyField();
    void helpShowsCatalogueTopic();

private:
    void openWindow();

    QTemporaryDir* m_dir = nullptr;
    // The windows as the program wires them.
    WindowSet& set() const { return m_program->windows(); }

    ProgramWindows* m_program = nullptr;
    MessageRecorder m_messages;
};

void TestCreaArchivio::init()
{
    // The blanks in the folder name make every path the program builds contain spaces.
    m_dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/cartella programma XXXXXX"));
    m_program = new ProgramWindows(m_dir->path() + u'/');
    m_messages.clear();
    // The window is already open when each test starts; tests that return to the start window call
    // openWindow again.
    openWindow();
}

void TestCreaArchivio::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_dir;
}

void TestCreaArchivio::openWindow()
{
    Look::showWorkingWindow(set().frmAvvio);
    // btnApp01 on the start window leads here, while imgApp02 leads to the listing window.
    QTest::mouseClick(set().frmAvvio->btnApp01, Qt::LeftButton);
    QVERIFY(set().frmCreaArchivio->isVisible());
    QVERIFY(!set().frmAvvio->isVisible());
}

void TestCreaArchivio::layoutAndLook()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QCOMPARE(w->windowTitle(), QStringLiteral(" Corvalda - Creazione nuovo evento"));
    QVERIFY(w->isMaximized());
    auto* pan = w->findChild<QWidget*>(QStringLiteral("panContainer"));
    QVERIFY(pan);
    // The inner container has a fixed size, independent of the maximised window.
    QCOMPARE(pan->size(), QSize(995, 692));
    QCOMPARE(w->txtFile->geometry(), QRect(438, 240, 526, 34));
    // The 250-character limit is the same length uncreatableFileReportsError fills the field to.
    QCOMPARE(w->txtFile->maxLength(), 250);
    QCOMPARE(w->txtFile->font().family(), QStringLiteral("Verdana"));
    QVERIFY(w->txtFile->font().bold());
    // The colours are checked only as substrings of the style sheet, not in which state each one
    // applies.
    QVERIFY(w->txtFile->styleSheet().contains(QStringLiteral("#ffff00")));
    QVERIFY(w->txtFile->styleSheet().contains(QStringLiteral("#f0f8ff")));
    QVERIFY(w->txtFile->styleSheet().contains(QStringLiteral("#87ceeb")));
    QVERIFY(!w->lblFile->isVisible());
    QCOMPARE(w->btnApplica->geometry(), QRect(710, 603, 258, 45));
    QCOMPARE(w->btnApplica->cursor().shape(), Qt::PointingHandCursor);
    // The field must hold the focus as soon as the window is shown.
    QCOMPARE(w->focusWidget(), w->txtFile);
}

void TestCreaArchivio::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    // The key filter drops every character between 'a' and 'b', leaving "ab".
    QTest::newRow("all thirteen") << QString::fromUtf8("a\"*/:<>?\\°ÇÑçñb") << QStringLiteral("ab");
    // The filter lets the bar, accented vowels and blanks through; the bar is still refused on
    // Apply, as the "bar" row of pastedForbiddenNameRefused shows.
    QTest::newRow("bar and accents pass")
        << QString::fromUtf8("Recita|è à") << QString::fromUtf8("Recita|è à");
}

void TestCreaArchivio::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    typeText(set().frmCreaArchivio->txtFile, typed);
    QCOMPARE(set().frmCreaArchivio->txtFile->text(), field);
}

void TestCreaArchivio::createsTrimmedEmptyArchiveAndReturns()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    // The surrounding blanks are trimmed: the folder must hold only Concerto.eve, and at size 0.
    QTest::keyClicks(w->txtFile, QStringLiteral("  Concerto  "));
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    const QString path = set().programFolder + QStringLiteral("Concerto.eve");
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(
        QDir(set().programFolder).entryList(QDir::Files), QStringList({ QStringLiteral("Concerto.eve") }));
    m_messages.expectOne(MsgStyle::Information,
        QString::fromUtf8("Il file di archivio relativo al nuovo evento è stato creato con successo.\r\n\r\n"
                          "E' ora possibile visualizzarlo nell'elenco degli eventi esistenti premendo il "
                          "pulsante Gestione biglietti."));
    QVERIFY(!w->isVisible());
    QVERIFY(set().frmAvvio->isVisible());
}

void TestCreaArchivio::blankNameWarnsAndKeepsWindow_data()
{
    QTest::addColumn<QString>("typed");
    // An empty field and a blanks-only field both count as no name.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("     ");
}

void TestCreaArchivio::blankNameWarnsAndKeepsWindow()
{
    QFETCH(QString, typed);
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QTest::keyClicks(w->txtFile, typed);
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Warning,
        QString::fromUtf8("Attenzione: per creare un nuovo evento è necessario indicare il suo nome."));
    QVERIFY(w->isVisible());
    // The focus is given back to the field after the warning.
    QCOMPARE(w->focusWidget(), w->txtFile);
    QVERIFY(QDir(set().programFolder).entryList(QDir::Files).isEmpty());
}

void TestCreaArchivio::duplicateNameWarnsAndKeepsFile()
{
    // An existing archive of 1055 bytes; the size check after Apply proves it was neither
    // truncated nor replaced.
    const QString path = set().programFolder + QStringLiteral("Concerto.eve");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1055, '\x01'));
    }
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QTest::keyClicks(w->txtFile, QStringLiteral("Concerto"));
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Warning,
        QString::fromUtf8(
            "Attenzione: il nome dell'evento indicato è già stato utilizzato in precedenza.\r\n\r\n"
            "Inserire un nome diverso oppure, se si desidera gestire i biglietti relativi a un evento già "
            "creato, "
            "premere il pulsante Gestione biglietti."));
    QCOMPARE(QFileInfo(path).size(), 1055);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtFile->text(), QStringLiteral("Concerto"));
    // lblFile keeps the path that was checked.
    QCOMPARE(w->lblFile->text(), path);
}

void TestCreaArchivio::pastedForbiddenNameRefused_data()
{
    QTest::addColumn<QString>("pasted");
    // The rows cover a path climbing out of the folder, refused characters, a name that is only
    // dots once trimmed (" .. " becomes ".."), and a control character.
    QTest::newRow("climbing out") << QStringLiteral("../Fuori");
    QTest::newRow("colon") << QStringLiteral("Ore 21:00");
    QTest::newRow("bar") << QStringLiteral("Prova | bis");
    QTest::newRow("question mark") << QStringLiteral("Chi?");
    QTest::newRow("dot dot") << QStringLiteral(" .. ");
    QTest::newRow("line feed") << QStringLiteral("Due\nrighe");
}

void TestCreaArchivio::pastedForbiddenNameRefused()
{
    QFETCH(QString, pasted);
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    // Pasting bypasses the key filter.
    w->txtFile->insert(pasted);
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Warning,
        QString::fromUtf8(
            "Attenzione: il nome dell'evento contiene caratteri non ammessi.\r\n\r\n"
            "Non è possibile utilizzare i caratteri \" * / : < > ? \\ | né caratteri di controllo, "
            "come tabulazioni o ritorni a capo."));
    QVERIFY(w->isVisible());
    QVERIFY(QDir(set().programFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // Also checks the parent of the temporary folder, where "../Fuori" would have led.
    QVERIFY(QDir(m_dir->path() + QStringLiteral("/..")).entryList({ QStringLiteral("Fuori.eve") }).isEmpty());
}

void TestCreaArchivio::pastedNameWithLegalCharactersCreated_data()
{
    QTest::addColumn<QString>("pasted");
    // Pasted names may contain characters the key filter refuses, such as cedillas, tildes and the
    // degree sign, so the check on Apply is looser than the filter.
    QTest::newRow("cedilla") << QString::fromUtf8("Façade");
    QTest::newRow("degree") << QString::fromUtf8("Gara di 10° livello");
    QTest::newRow("capital cedilla and tildes") << QString::fromUtf8("Ñandú Çiğdem ç ñ");
}

void TestCreaArchivio::pastedNameWithLegalCharactersCreated()
{
    QFETCH(QString, pasted);
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    // Goes through the real clipboard and Ctrl+V, so the field's own paste handling is used.
    QApplication::clipboard()->setText(pasted);
    w->txtFile->setFocus();
    QTest::keyClick(w->txtFile, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txtFile->text(), pasted);
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Information);
    QCOMPARE(
        QDir(set().programFolder).entryList(QDir::Files), QStringList({ pasted + QStringLiteral(".eve") }));
    QVERIFY(!w->isVisible());
}

void TestCreaArchivio::deviceNameRefused()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    // " Aux " is trimmed, and the mixed-case "Aux" is still refused as a reserved name.
    QTest::keyClicks(w->txtFile, QStringLiteral(" Aux "));
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Warning,
        QString::fromUtf8(
            "Attenzione: il nome dell'evento indicato è riservato dal sistema operativo e non può "
            "essere utilizzato.\r\n\r\nInserire un nome diverso."));
    QVERIFY(w->isVisible());
    QVERIFY(QDir(set().programFolder).entryList(QDir::Files).isEmpty());
}

void TestCreaArchivio::dottedNameGetsSecondExtension()
{
    // A name that already ends in ".eve" gets a second extension instead of being left as it is.
    QTest::keyClicks(set().frmCreaArchivio->txtFile, QStringLiteral("Recita.eve"));
    QTest::mouseClick(set().frmCreaArchivio->btnApplica, Qt::LeftButton);
    QCOMPARE(
        QDir(set().programFolder).entryList(QDir::Files), QStringList({ QStringLiteral("Recita.eve.eve") }));
}

void TestCreaArchivio::uncreatableFileReportsError()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    // 250 characters of two bytes each: longer than a file name may be on this file system.
    const QString tooLong(250, QChar(0xE8));
    // setText bypasses the filter and fills the field to its 250-character limit.
    w->txtFile->setText(tooLong);
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    m_messages.expectOne(MsgStyle::Error,
        QStringLiteral("Attenzione: il sistema non permette di creare l'archivio del nuovo evento.\r\n\r\n"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                       "programma."));
    QVERIFY(w->isVisible());
    // After a failure the start window stays hidden and the field keeps its text.
    QVERIFY(!set().frmAvvio->isVisible());
    QCOMPARE(w->txtFile->text(), tooLong);
}

void TestCreaArchivio::cancelAndCloseBoxReturnToStart()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QTest::keyClicks(w->txtFile, QStringLiteral("Concerto"));
    // Cancel drops the typed name without creating a file.
    QTest::mouseClick(w->btnAnnulla, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(set().frmAvvio->isVisible());
    QVERIFY(QDir(set().programFolder).entryList(QDir::Files).isEmpty());

    openWindow();
    // The close box behaves like Cancel and shows no message.
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(set().frmAvvio->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCreaArchivio::reopeningShowsEmptyField()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QTest::keyClicks(w->txtFile, QStringLiteral("Torneo"));
    // After a successful creation, reopening must show an empty field with the focus on it.
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    QVERIFY(set().frmAvvio->isVisible());
    openWindow();
    QVERIFY(w->txtFile->text().isEmpty());
    QCOMPARE(w->focusWidget(), w->txtFile);
}

void TestCreaArchivio::helpShowsCatalogueTopic()
{
    TfrmCreaArchivio* w = set().frmCreaArchivio;
    QString title;
    QString text;
    QObject* owner = nullptr;
    // The same zero-delay approach as the listing window's help test. In addition, owner records
    // the help window's parent, so the test can check that the help window belongs to this window.
    QTimer::singleShot(0, this, [&] {
        auto* frm = w->findChild<TfrmGuida*>();
        if (!frm)
            return;
        owner = frm->parent();
        title = frm->lblTitolo->text();
        text = frm->txtGuida->text();
        frm->btnChiudi->click();
    });
    QTest::mouseClick(w->imgGuida, Qt::LeftButton);
    QCOMPARE(owner, w);
    QCOMPARE(title, QStringLiteral("Gestione eventi"));
    QCOMPARE(text, catalogueHelpText());
    // Destroyed once closed.
    QVERIFY(!w->findChild<TfrmGuida*>());
    // Closing the help leaves the creation window open.
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TestCreaArchivio)
#include "tst_crea_archivio.moc"
