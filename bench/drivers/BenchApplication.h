#pragma once
// The Qt application object that the SQL drivers and child processes of the
// driver benchmarks need: one per program, made by whichever benchmark runs
// first.
#include <QCoreApplication>

namespace voxtrel::bench {

inline void ensureApplication() {
  static int argc = 1;
  static char name[] = "bench_drivers";
  static char *argv[] = {name, nullptr};
  if (!QCoreApplication::instance())
    static QCoreApplication app(argc, argv);
}

} // namespace voxtrel::bench
