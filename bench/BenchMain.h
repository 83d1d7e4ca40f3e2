#pragma once

// What the main() of a benchmark executable does, once: the Qt application object its
// benchmarks need (QCoreApplication for files, QGuiApplication for fonts and PDF, QApplication
// for windows), offscreen unless the environment names another platform, then every
// benchmark asked for on the command line.

#include <QByteArray>
#include <benchmark/benchmark.h>

template <typename Application> int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
