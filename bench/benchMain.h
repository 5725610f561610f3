#pragma once
// The main of the benchmark programs that need a (headless) application.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "uMessages.h"

inline int RunBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vedar::SetMessageHandler([](const vedar::Message&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
