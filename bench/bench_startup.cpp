// Start-up: from launching the program to the end of its access window's first paint, against a
// bare Qt window shown by the same executable in the same run, and against that bare window
// showing text in the access window's fonts. Each measurement is a fresh
// process, so loading the libraries, fonts and artwork counts as it does for the user. The child
// tells the moment its first paint ended on the system-wide monotonic clock: taking the process
// down afterwards, which no user waits for, counts on neither side.

#include "access/Password.h"
#include "app/Startup.h"
#include "kit/Look.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QString selfPath;

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 processCpuNanoseconds()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

// Once the watched window has painted for the first time, children included, prints the time and
// the processor time the process has used so far, and ends the event loop. The window's paint
// event arrives before the painting: the time is taken in a call posted then, which runs after the
// whole window has been painted and flushed.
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
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::printf("%lld %lld\n", static_cast<long long>(monotonicNanoseconds()),
                        static_cast<long long>(processCpuNanoseconds()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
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

// The same bare window holding a line of text in each font the access window uses, a field and a
// command: what Qt alone needs to show those fonts, the floor the program's own work sits on.
int showBareWindowWithText(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(360, 380);
    auto* layout = new QVBoxLayout(&window);
    QFont title(QStringLiteral("Arial"), 20);
    title.setBold(true);
    const QFont fonts[] = { title, Look::verdana(8, true), Look::verdana(9, true), Look::verdana(10, true) };
    for (const QFont& font : fonts) {
        auto* label = new QLabel(QStringLiteral("Immetti la password e premi OK."), &window);
        label->setFont(font);
        layout->addWidget(label);
    }
    auto* field = new QLineEdit(&window);
    field->setFont(Look::verdana(14, true));
    field->setEchoMode(QLineEdit::Password);
    field->setText(QStringLiteral("password"));
    layout->addWidget(field);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
    new FirstPaint(&window);
    window.show();
    return app.exec();
}

int showAccessWindow(int argc, char** argv, const QString& programFolder)
{
    ProgramApplication app(argc, argv); // as the program's own main() makes it
    ProgramWindows program(programFolder);
    new FirstPaint(program.windows().frmPassword);
    program.windows().frmPassword->show();
    return app.exec();
}

void runChild(benchmark::State& state, const QStringList& arguments)
{
    for (auto _ : state) {
        QProcess child;
        const qint64 started = monotonicNanoseconds();
        child.start(selfPath, arguments);
        const QList<QByteArray> told = child.waitForFinished(60000) && child.exitCode() == 0
            ? child.readAllStandardOutput().trimmed().split(' ')
            : QList<QByteArray>();
        bool timeRead = false;
        bool cpuRead = false;
        const qint64 painted = told.size() == 2 ? told[0].toLongLong(&timeRead) : 0;
        const qint64 cpu = told.size() == 2 ? told[1].toLongLong(&cpuRead) : 0;
        if (!timeRead || !cpuRead || painted < started) {
            state.SkipWithError("the child process did not show its window");
            return;
        }
        state.SetIterationTime((painted - started) / 1e9);
        // The processor time the child used up to its first paint: on a busy machine it varies
        // much less than the time waited.
        state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6, benchmark::Counter::kAvgIterations);
    }
}

void BareQtWindow(benchmark::State& state) { runChild(state, { QStringLiteral("--show-bare") }); }

void BareQtWindowWithText(benchmark::State& state)
{
    runChild(state, { QStringLiteral("--show-bare-text") });
}

void AccessWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    runChild(state, { QStringLiteral("--show-access"), folder.path() + u'/' });
}

} // namespace

// One start per iteration; how many starts is the number of repetitions (10 unless asked).
BENCHMARK(BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareQtWindowWithText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AccessWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && qstrcmp(argv[1], "--show-bare") == 0)
        return showBareWindow(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--show-bare-text") == 0)
        return showBareWindowWithText(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--show-access") == 0)
        return showAccessWindow(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    selfPath = QCoreApplication::applicationFilePath();
    // The two sides' starts are interleaved in random order, so a change in the machine's load
    // during the run weighs on both alike. Flags given on the command line come later and win.
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments { argv[0], repetitions, interleaving };
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
