// Start-up: from launching the program to its first painted access window, against a bare Qt
// window shown by the same executable in the same run. Each measurement is a fresh process,
// so loading the libraries, fonts and artwork counts as it does for the user.

#include "access/Password.h"
#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString selfPath;

// Ends the event loop once the watched window has painted for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

int showBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(360, 380);
    new FirstPaint(&window);
    window.show();
    return app.exec();
}

int showAccessWindow(int argc, char** argv, const QString& programFolder)
{
    // As the program's own main() does.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvalda"));
    QApplication::setQuitOnLastWindowClosed(false);
    loadQtTranslations(app);
    ProgramWindows program(programFolder);
    new FirstPaint(program.windows().frmPassword);
    program.windows().frmPassword->show();
    return app.exec();
}

void runChild(benchmark::State& state, const QStringList& arguments)
{
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(selfPath, arguments);
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child process did not show its window");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void BareQtWindow(benchmark::State& state) { runChild(state, { QStringLiteral("--show-bare") }); }

void AccessWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    runChild(state, { QStringLiteral("--show-access"), folder.path() + u'/' });
}

} // namespace

BENCHMARK(BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);
BENCHMARK(AccessWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && qstrcmp(argv[1], "--show-bare") == 0)
        return showBareWindow(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--show-access") == 0)
        return showAccessWindow(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    selfPath = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
