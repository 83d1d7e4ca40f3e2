/*
 * Drives the program's windows as a user would and checks which of the six long-lived windows are
 * visible after each step. init writes a password file into a fresh temporary folder, builds
 * ProgramWindows on that folder and shows the access window; cleanup deletes both, so every test
 * starts with the access window alone. Most tests first log in through login, which also insists
 * the start window is the only one showing. Modal dialogs are answered from a zero-delay timer or
 * onNextModal set up before the click, because the click returns only once the dialog has closed.
 */
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "app/Info.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "catalogue/ApriArchivio.h"
#include "catalogue/CreaArchivio.h"
#include "editor/Biglietti.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// "MULINOVELAPORT" enciphered by hand from the cipher's definition.
static const QByteArray kPasswordFile = "[Accesso]\r\nValore=4D88D1962671BF7559A21B86C9F0\r\n";

class TestWindowFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyAccessWindowAtStart();
    void formatsHoldFromTheStart();
    void rightPasswordShowsStartWindow();
    void changePasswordAndBack();
    void creationAndBack();
    void selectionAndBack();
    void openingEventShowsEditorThenStartWindow();
    void photographsActLikeBars();
    void helpTwiceShowsSameTextInFreshWindows();
    void informationAndSplashAreFreshModalWindows();
    void siteBarOpensMakerSite();
    void dialogsStandInTheMiddleOfTheScreen_data();
    void dialogsStandInTheMiddleOfTheScreen();
    void startWindowLayout();
    void exitEndsProgram_data();
    void exitEndsProgram();

private:
    QStringList visibleWindows() const;
    void login();

    // Created in init and deleted in cleanup; m_set points into m_program and is only valid
    // between the two.
    QTemporaryDir* m_dir = nullptr;
    ProgramWindows* m_program = nullptr;
    WindowSet* m_set = nullptr;
    // opened records what is handed to the opener and shown the message boxes; cleared in init.
    MessageRecorder m_messages;
};

// So that in exitEndsProgram the event loop ends only because the program asks to exit, not
// because its last window closed.
void TestWindowFlow::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void TestWindowFlow::init()
{
    m_dir = new QTemporaryDir;
    {
        // The access window checks the typed password against this file in the program folder,
        // under this name.
        QFile f(m_dir->path() + QStringLiteral("/unins000.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kPasswordFile);
    }
    m_messages.clear();
    // The trailing slash matters: the program folder is used as a prefix, as programFolder +
    // "Concerto.eve" shows below.
    m_program = new ProgramWindows(m_dir->path() + u'/');
    m_set = &m_program->windows();
    m_set->frmPassword->show();
}

void TestWindowFlow::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_dir;
}

QStringList TestWindowFlow::visibleWindows() const
{
    QStringList names;
    // Turning each member into a pointer asks for that window, which builds any not yet built;
    // names come back in this fixed order, so a one-name result proves the other five hidden.
    const QList<QWidget*> six = { m_set->frmPassword, m_set->frmAvvio, m_set->frmCambiaPassword,
        m_set->frmCreaArchivio, m_set->frmApriArchivio, m_set->frmBiglietti };
    for (QWidget* w : six) {
        if (w && w->isVisible())
            names << w->objectName();
    }
    return names;
}

void TestWindowFlow::login()
{
    // Typed in lower case, unlike the capitals of the file's note, so the check passes only if
    // case does not matter to it.
    QTest::keyClicks(m_set->frmPassword->txtPassword, QStringLiteral("mulinovelaport"));
    QTest::keyClick(m_set->frmPassword->txtPassword, Qt::Key_Return);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::onlyAccessWindowAtStart()
{
    // Only the access window is built at start-up; each other one when first needed.
    QVERIFY(m_set->frmPassword.built());
    // Checked before anything asks for these windows, since asking for one builds it.
    QVERIFY(!m_set->frmAvvio.built() && !m_set->frmCambiaPassword.built() && !m_set->frmCreaArchivio.built()
        && !m_set->frmApriArchivio.built() && !m_set->frmBiglietti.built());
    // Asking for each now builds it, and none may come back null.
    QVERIFY(m_set->frmPassword && m_set->frmAvvio && m_set->frmCambiaPassword && m_set->frmCreaArchivio
        && m_set->frmApriArchivio && m_set->frmBiglietti);
    QCOMPARE(m_set->programFolder, m_dir->path() + u'/');
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmPassword") }));
    // Beyond the six, no other top-level widget may be showing either.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w == m_set->frmPassword, qPrintable(w->objectName()));
}

void TestWindowFlow::formatsHoldFromTheStart()
{
    // Set when the windows were created, before any was shown.
    const QLocale locale;
    QCOMPARE(locale.decimalPoint(), QStringLiteral(","));
    // The group separator is read from the locale, not written in: with a dot it gives 1.234,50;
    // only its place after the first digit is fixed.
    QCOMPARE(locale.toString(1234.5, 'f', 2), QStringLiteral("1234,50").insert(1, locale.groupSeparator()));
    // Day and month get leading zeros: 7 March 2026 becomes 07/03/2026.
    QCOMPARE(locale.toString(QDate(2026, 3, 7), QStringLiteral("dd/MM/yyyy")), QStringLiteral("07/03/2026"));
    QVERIFY(locale.dateFormat(QLocale::ShortFormat).startsWith(QStringLiteral("dd/MM/")));
}

void TestWindowFlow::rightPasswordShowsStartWindow()
{
    login();
    QVERIFY(m_set->frmAvvio->isMaximized());
}

void TestWindowFlow::changePasswordAndBack()
{
    // Reachable without logging in: the change-password window takes the access window's place,
    // and cmdEsci brings the access window back.
    QTest::mouseClick(m_set->frmPassword->btnCambiaPassword, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmCambiaPassword") }));
    QTest::mouseClick(m_set->frmCambiaPassword->cmdEsci, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmPassword") }));
}

void TestWindowFlow::creationAndBack()
{
    login();
    QTest::mouseClick(m_set->frmAvvio->btnApp01, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmCreaArchivio") }));
    QTest::keyClicks(m_set->frmCreaArchivio->txtFile, QStringLiteral("Concerto"));
    // Applying a name creates Concerto.eve in the program folder and returns to the start window.
    QTest::mouseClick(m_set->frmCreaArchivio->btnApplica, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
    QVERIFY(QFile::exists(m_set->programFolder + QStringLiteral("Concerto.eve")));
    QTest::mouseClick(m_set->frmAvvio->btnApp01, Qt::LeftButton);
    // Closing the creation window directly, not through a button, also brings the start window
    // back.
    m_set->frmCreaArchivio->close();
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::selectionAndBack()
{
    login();
    QTest::mouseClick(m_set->frmAvvio->btnApp02, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmApriArchivio") }));
    QTest::mouseClick(m_set->frmApriArchivio->btnAnnulla, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::openingEventShowsEditorThenStartWindow()
{
    // An empty file is enough for the selection list to hold exactly one event.
    QFile f(m_set->programFolder + QStringLiteral("Concerto.eve"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    login();
    QTest::mouseClick(m_set->frmAvvio->btnApp02, Qt::LeftButton);
    QListWidget* list = m_set->frmApriArchivio->lstFiles;
    QCOMPARE(list->count(), 1);
    // Clicked at the centre of the item's rectangle in the viewport, so the item is selected
    // before Apri is pressed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(m_set->frmApriArchivio->btnApri, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmBiglietti") }));
    // The editor shows the event's name without extension and its full path.
    QCOMPARE(m_set->frmBiglietti->lblNome->text(), QStringLiteral("Concerto"));
    QCOMPARE(m_set->frmBiglietti->lblFile->text(), m_set->programFolder + QStringLiteral("Concerto.eve"));
    QVERIFY(m_set->frmBiglietti->isMaximized());
    // Closing the editor brings back the start window, not the event selection window.
    m_set->frmBiglietti->close();
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::photographsActLikeBars()
{
    login();
    // The pictures beside the bars open the same windows as the bars.
    QTest::mouseClick(m_set->frmAvvio->imgApp01, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmCreaArchivio") }));
    // Annulla brings the start window back before the second picture is tried.
    QTest::mouseClick(m_set->frmCreaArchivio->btnAnnulla, Qt::LeftButton);
    QTest::mouseClick(m_set->frmAvvio->imgApp02, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmApriArchivio") }));
}

void TestWindowFlow::helpTwiceShowsSameTextInFreshWindows()
{
    login();
    QList<TfrmGuida*> seen;
    QStringList titles;
    QStringList texts;
    for (int round = 0; round < 2; ++round) {
        // Queued before the click: the help window runs modally, so the click returns only after
        // this callback closes it with btnChiudi.
        QTimer::singleShot(0, this, [&] {
            auto* frm = m_set->frmAvvio->findChild<TfrmGuida*>();
            if (!frm)
                return;
            seen << frm;
            titles << frm->lblTitolo->text();
            texts << frm->txtGuida->text();
            QVERIFY(frm->isModal());
            // The help window is not among the six, so only the start window counts while it is
            // open.
            QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
            frm->btnChiudi->click();
        });
        QTest::mouseClick(m_set->frmAvvio->imgGuida, Qt::LeftButton);
        // Once closed no TfrmGuida child remains, so the next round's window is built afresh.
        QVERIFY(!m_set->frmAvvio->findChild<TfrmGuida*>());
    }
    QCOMPARE(titles,
        QStringList({ QStringLiteral("Uno sguardo a Corvalda"), QStringLiteral("Uno sguardo a Corvalda") }));
    // Both rounds show the same text, the one startHelpText returns.
    QCOMPARE(texts, QStringList({ startHelpText(), startHelpText() }));
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::informationAndSplashAreFreshModalWindows()
{
    login();
    QString infoTitle;
    // Same pattern as for help: queued first, then the click blocks until this callback closes the
    // window.
    QTimer::singleShot(0, this, [&] {
        if (auto* frm = m_set->frmAvvio->findChild<TfrmInfo*>()) {
            infoTitle = frm->windowTitle();
            QVERIFY(frm->isModal());
            frm->btnChiudi->click();
        }
    });
    QTest::mouseClick(m_set->frmAvvio->imgInfo, Qt::LeftButton);
    QCOMPARE(infoTitle, QStringLiteral(" Informazioni su Corvalda"));
    QVERIFY(!m_set->frmAvvio->findChild<TfrmInfo*>());

    QString splashTitle;
    QTimer::singleShot(0, this, [&] {
        if (auto* frm = m_set->frmAvvio->findChild<TfrmSplash*>()) {
            splashTitle = frm->windowTitle();
            frm->btnChiudi->click();
        }
    });
    QTest::mouseClick(m_set->frmAvvio->imgCopyright, Qt::LeftButton);
    // Only the start of the splash title is fixed.
    QVERIFY(splashTitle.startsWith(QStringLiteral(" Corvalda")));
    QVERIFY(!m_set->frmAvvio->findChild<TfrmSplash*>());
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
    // Neither window hands anything to the opener.
    QVERIFY(m_messages.opened.isEmpty());
}

void TestWindowFlow::siteBarOpensMakerSite()
{
    login();
    QTest::mouseClick(m_set->frmAvvio->imgSito, Qt::LeftButton);
    // The site picture hands over the site address bare, without quotes.
    QCOMPARE(m_messages.opened, QStringList({ QStringLiteral("https://www.example.org") }));
    QCOMPARE(visibleWindows(), QStringList({ QStringLiteral("frmAvvio") }));
}

void TestWindowFlow::dialogsStandInTheMiddleOfTheScreen_data()
{
    // The window that opens each dialog stands away from the middle of the screen; the
    // splash window alone follows its owner.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    // true: the dialog must be centred on the screen; false: centred on the window that opened it.
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("help") << QStringLiteral("frmAvvio") << QStringLiteral("imgGuida")
                          << QStringLiteral("frmGuida") << true;
    QTest::newRow("information") << QStringLiteral("frmAvvio") << QStringLiteral("imgInfo")
                                 << QStringLiteral("frmInfo") << true;
    QTest::newRow("splash") << QStringLiteral("frmAvvio") << QStringLiteral("imgCopyright")
                            << QStringLiteral("frmSplash") << false;
    QTest::newRow("editor help") << QStringLiteral("frmBiglietti") << QStringLiteral("cmdGuida")
                                 << QStringLiteral("frmGuida") << true;
    QTest::newRow("search") << QStringLiteral("frmBiglietti") << QStringLiteral("cmdTrova")
                            << QStringLiteral("frmTrovaBiglietti") << true;
    QTest::newRow("unpaid list") << QStringLiteral("frmBiglietti") << QStringLiteral("cmdNonPagati")
                                 << QStringLiteral("frmRiepDaPagare") << true;
    QTest::newRow("export") << QStringLiteral("frmBiglietti") << QStringLiteral("cmdExcel")
                            << QStringLiteral("frmExpBiglietti") << true;
}

void TestWindowFlow::dialogsStandInTheMiddleOfTheScreen()
{
    QFETCH(QString, owner);
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(bool, onScreen);
    login();
    QWidget* from = owner == QStringLiteral("frmAvvio") ? static_cast<QWidget*>(m_set->frmAvvio)
                                                        : static_cast<QWidget*>(m_set->frmBiglietti);
    // The editor's commands need an open event, so an empty Concerto.eve is made and opened
    // directly, bypassing the selection window.
    if (from == m_set->frmBiglietti) {
        QFile archive(m_dir->path() + QStringLiteral("/Concerto.eve"));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.close();
        m_set->frmBiglietti->openEvent(archive.fileName(), QStringLiteral("Concerto"));
    }
    from->showNormal();
    // Taken out of maximized state and moved 300,200 from the available area's top-left, so its
    // centre lies away from the screen's.
    from->move(from->screen()->availableGeometry().topLeft() + QPoint(300, 200));
    QVERIFY(QTest::qWaitForWindowExposed(from));
    const QPoint screenMiddle = from->screen()->availableGeometry().center();
    const QPoint ownerMiddle = from->frameGeometry().center();
    // More than 200 pixels apart, so the 30-pixel tolerance below cannot take one centre for the
    // other.
    QVERIFY((screenMiddle - ownerMiddle).manhattanLength() > 200);

    QPoint middle;
    bool seen = false;
    onNextModal<QDialog>(this, [&](QDialog* shown) {
        // seen stays false if some other dialog comes up instead.
        seen = shown->objectName() == dialog;
        middle = shown->geometry().center();
        shown->close();
    });
    QTest::mouseClick(from->findChild<QWidget*>(command), Qt::LeftButton);
    QVERIFY(seen);
    const QPoint expected = onScreen ? screenMiddle : ownerMiddle;
    // Passes within 30 pixels, by Manhattan distance, of the expected centre.
    QVERIFY2((middle - expected).manhattanLength() <= 30,
        qPrintable(QStringLiteral("%1,%2 instead of %3,%4")
                       .arg(middle.x())
                       .arg(middle.y())
                       .arg(expected.x())
                       .arg(expected.y())));
}

void TestWindowFlow::startWindowLayout()
{
    // Runs without logging in: asking for frmAvvio builds it, and its layout is read without
    // showing it.
    TfrmAvvio* w = m_set->frmAvvio;
    QCOMPARE(w->windowTitle(), QStringLiteral(" Corvalda"));
    auto* pan = w->findChild<QWidget*>(QStringLiteral("panContainer"));
    QVERIFY(pan);
    // Exact pixel sizes and places; any change to the window's layout has to update these numbers.
    QCOMPARE(pan->size(), QSize(995, 692));
    QCOMPARE(w->imgApp01->geometry(), QRect(64, 154, 368, 368));
    QCOMPARE(w->btnApp02->geometry(), QRect(548, 532, 395, 53));
    QCOMPARE(w->imgEsci->geometry(), QRect(960, 662, 17, 18));
    // Every clickable picture and bar of the start window shows a pointing hand.
    for (QWidget* command : { static_cast<QWidget*>(w->imgInfo), static_cast<QWidget*>(w->imgGuida),
             static_cast<QWidget*>(w->imgApp01), static_cast<QWidget*>(w->btnApp01),
             static_cast<QWidget*>(w->imgApp02), static_cast<QWidget*>(w->btnApp02),
             static_cast<QWidget*>(w->imgSito), static_cast<QWidget*>(w->imgCopyright),
             static_cast<QWidget*>(w->imgEsci) })
        QCOMPARE(command->cursor().shape(), Qt::PointingHandCursor);
}

void TestWindowFlow::exitEndsProgram_data()
{
    // 0 clicks the exit icon, 1 closes the start window, 2 presses Esci on the access window
    // without logging in.
    QTest::addColumn<int>("how");
    QTest::newRow("exit icon") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Esci on the access window") << 2;
}

void TestWindowFlow::exitEndsProgram()
{
    QFETCH(int, how);
    if (how != 2)
        login();
    // Queued so the exit happens while exec below is running; QCoreApplication::exit does nothing
    // when no event loop runs.
    QTimer::singleShot(0, this, [this, how] {
        if (how == 0)
            QTest::mouseClick(m_set->frmAvvio->imgEsci, Qt::LeftButton);
        else if (how == 1)
            m_set->frmAvvio->close();
        else
            QTest::mouseClick(m_set->frmPassword->cmdEsci, Qt::LeftButton);
    });
    // A program that did not end is stopped by this guard with another exit code.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    // Must end with 0 from the program's own exit; with quitOnLastWindowClosed off, hiding windows
    // alone cannot end the loop.
    QCOMPARE(QCoreApplication::exec(), 0);
    // No question was asked on the way out.
    QVERIFY(m_messages.shown.isEmpty());
}

QTEST_MAIN(TestWindowFlow)
#include "tst_window_flow.moc"
