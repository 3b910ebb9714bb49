#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// Benchmarks of widgets run under a QApplication, offscreen unless the caller chose a platform.
inline int RunWidgetBenchmarks(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
