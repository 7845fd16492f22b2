// The example five-way project: opening it (drivers from a store of 10,000,
// costs from its crossover files) with every detail of the window refreshed,
// and the sum of its five crossovers.
#include "base/Paths.h"
#include "drivers/ExampleDrivers.h"
#include "project/Project.h"
#include "project/ProjectSum.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// Total number of rows in the store, the example drivers included.
constexpr int kDrivers = 10000;

QString exampleProject() { return programFolder() + QStringLiteral("example-project/example-5way.pr"); }

// A driver store with the example drivers among generated ones, made once.
DriverStore &store() {
  // QCoreApplication keeps references to argc and argv for its whole life, so they are static like
  // the application itself, which is created on the first call of store().
  static int argc = 1;
  static char name[] = "bench_project";
  static char *argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir dir;
  static DriverStore drivers;
  // A static local is initialized once, so the store is filled only on the first call; both
  // benchmarks then share it.
  static const bool ready = [] {
    const QString file = dir.filePath(QStringLiteral("lsp_db.db"));
    DriverStore::createWithExamples(file);
    drivers.open(file);
    QSqlDatabase db = drivers.database();
    // All inserts go into one transaction, committed after the loop.
    db.transaction();
    const std::vector<DriverColumns> examples = exampleDrivers();
    // Rows run from examples.size() up to kDrivers - 1, so the store holds kDrivers drivers in
    // all; each copies an example and gets a name padded to five digits, for example i = 42 gives
    // "Generated driver 00042".
    for (int i = static_cast<int>(examples.size()); i < kDrivers; ++i) {
      DriverColumns driver = examples[static_cast<size_t>(i) % examples.size()];
      driver.insert(QStringLiteral("bez"), QStringLiteral("Generated driver %1").arg(i, 5, 10, QLatin1Char('0')));
      drivers.insert(driver);
    }
    db.commit();
    return true;
  }();
  (void)ready;
  return drivers;
}

void BM_OpenExampleAndRefresh(benchmark::State &state) {
  Project project;
  project.setDriverStore(&store());
  // Every iteration opens the same project again and reads every way panel, crossover label and
  // the cost total, the same details the window refreshes.
  for (auto _ : state) {
    if (!project.open(exampleProject())) {
      state.SkipWithError("the example project does not open");
      // Leaves the loop on the first failure instead of timing failed opens.
      break;
    }
    for (int n = 1; n <= kProjectWays; ++n) {
      benchmark::DoNotOptimize(wayPanel(project.data().way(n)));
      benchmark::DoNotOptimize(project.crossoverLabel(n));
    }
    benchmark::DoNotOptimize(project.costTotalText());
  }
}
BENCHMARK(BM_OpenExampleAndRefresh)->Unit(benchmark::kMillisecond);

void BM_SumFiveWays(benchmark::State &state) {
  Project project;
  project.setDriverStore(&store());
  // Opened once outside the loop, so only the summing of the five crossovers is timed.
  project.open(exampleProject());
  auto channels = std::make_unique<ChannelStore>();
  auto simulation = std::make_unique<SimulationStore>();
  for (auto _ : state)
    benchmark::DoNotOptimize(sumProjectCrossovers(project.data(), project.context(), *channels, *simulation));
}
BENCHMARK(BM_SumFiveWays)->Unit(benchmark::kMillisecond);

} // namespace
