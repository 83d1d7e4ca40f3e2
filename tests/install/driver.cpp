// Loaded into the unchanged program (LD_PRELOAD) by the installation test, it plays a user:
// types the password, creates an event and leaves through the start window's exit icon.
// It knows the windows only by their object names, as a user knows them by sight.
// Environment: CORVALDA_DRIVE_PASSWORD, CORVALDA_DRIVE_EVENT. Every message box shown is
// written to standard output and answered OK, and so is the word Qt's dialogs use for Cancel.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void giveUp(const char* why)
{
    std::fprintf(stderr, "driver: %s\n", why);
    std::fflush(stderr);
    std::_Exit(3);
}

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

template <typename T = QWidget> T* control(QWidget* window, const char* name)
{
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        giveUp(name);
    return c;
}

// Waits, without blocking the program, until the window is shown, then acts on it.
void when(const QString& window, std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(qApp);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        if (QWidget* w = visibleWindow(window)) {
            poll->stop();
            poll->deleteLater();
            delete waited;
            act(w);
        } else if (waited->elapsed() > 30000) {
            giveUp(qPrintable(QStringLiteral("no window ") + window));
        }
    });
    poll->start(50);
}

// Message boxes are modal: a timer of their own reads and closes them.
void answerMessageBoxes()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message: %s\n", qPrintable(box->text()));
            std::fflush(stdout);
            box->accept();
        }
    });
    poll->start(50);
}

void drive()
{
    const QString password = qEnvironmentVariable("CORVALDA_DRIVE_PASSWORD");
    const QString event = qEnvironmentVariable("CORVALDA_DRIVE_EVENT");
    if (password.isEmpty() || event.isEmpty())
        return;
    answerMessageBoxes();
    when(QStringLiteral("frmPassword"), [=](QWidget* access) {
        // Qt's own dialogs speak the language of the texts the program found for them.
        std::printf("Qt: %s\n", qPrintable(QCoreApplication::translate("QPlatformTheme", "Cancel")));
        std::fflush(stdout);
        QTest::keyClicks(control<QLineEdit>(access, "txtPassword"), password);
        QTest::mouseClick(control(access, "cmdOK"), Qt::LeftButton);
        when(QStringLiteral("frmAvvio"), [=](QWidget* start) {
            QTest::mouseClick(control(start, "btnApp01"), Qt::LeftButton);
            when(QStringLiteral("frmCreaArchivio"), [=](QWidget* creation) {
                QTest::keyClicks(control<QLineEdit>(creation, "txtFile"), event);
                QTest::mouseClick(control(creation, "btnApplica"), Qt::LeftButton);
                when(QStringLiteral("frmAvvio"),
                    [](QWidget* back) { QTest::mouseClick(control(back, "imgEsci"), Qt::LeftButton); });
            });
        });
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)
