// The driver store with 10,000 and 100,000 drivers: opening with the list of
// all drivers, a filter, and moving to a record.
#include "BenchApplication.h"
#include "GeneratedStore.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverList.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// The returned reference points to one static string that each call overwrites. ensureApplication
// runs first because the SQL drivers need an application object.
const QString &largeStore(int drivers) {
  bench::ensureApplication();
  static QString path;
  path = bench::generatedStore(drivers);
  return path;
}

std::unique_ptr<DriverDatabase> openDatabase(int drivers) {
  auto db = std::make_unique<DriverDatabase>();
  // User "42", the same user that BM_SelectAllRows builds its condition for.
  db->setUser({QStringLiteral("42"), {}, false, QStringLiteral("EUR")});
  db->SetDataBaseFile(largeStore(drivers), false);
  return db;
}

// Runs every benchmark that applies it once with 10,000 drivers and once with 100,000.
void sizes(benchmark::internal::Benchmark *b) { b->ArgName("drivers")->Arg(10000)->Arg(100000); }

// Opening, showing all and grouping the rows the list shows first.
void BM_OpenShowAllAndBuildList(benchmark::State &state) {
  const int drivers = static_cast<int>(state.range(0));
  // Makes the store before the first timed iteration; openDatabase calls largeStore again inside
  // the loop.
  largeStore(drivers);
  for (auto _ : state) {
    auto db = openDatabase(drivers);
    const std::vector<DriverListRow> rows = buildDriverList(db->result());
    benchmark::DoNotOptimize(rows.data());
    // After showing all, the result must hold every generated driver; otherwise the run is
    // reported as an error.
    if (db->resultCount() != drivers)
      state.SkipWithError("wrong number of drivers");
  }
}
BENCHMARK(BM_OpenShowAllAndBuildList)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_ShowAll(benchmark::State &state) {
  auto db = openDatabase(static_cast<int>(state.range(0)));
  // The database stays open and only the show-all query is repeated.
  for (auto _ : state)
    db->ZeigeAlleundPapierkorb(false);
}
BENCHMARK(BM_ShowAll)->Apply(sizes)->Unit(benchmark::kMillisecond);

// Reading the whole result, as a sort by a column does.
void BM_ShowAllAndReadEveryRow(benchmark::State &state) {
  auto db = openDatabase(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    db->ZeigeAlleundPapierkorb(false);
    // fetchAll reads every row of the result that was just shown.
    db->fetchAll();
  }
}
BENCHMARK(BM_ShowAllAndReadEveryRow)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_FilterManufacturerAndType(benchmark::State &state) {
  auto db = openDatabase(static_cast<int>(state.range(0)));
  DriverFilter filter;
  filter.manufacturerActive = true;
  filter.manufacturer = QStringLiteral("MAKER 7");
  filter.typeActive = true;
  filter.family = true;
  filter.type = QStringLiteral("WOOFER");
  for (auto _ : state)
    db->runFilter(filter);
  // found is the result count after the last filter run.
  state.counters["found"] = static_cast<double>(db->resultCount());
}
BENCHMARK(BM_FilterManufacturerAndType)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_FilterParameterRange(benchmark::State &state) {
  auto db = openDatabase(static_cast<int>(state.range(0)));
  DriverFilter filter;
  filter.parameterActive = true;
  filter.column = QStringLiteral("fms");
  // A range condition on fms from value1 = 20 to value2 = 40.
  filter.condition = FilterCondition::Range;
  filter.value1 = QStringLiteral("20");
  filter.value2 = QStringLiteral("40");
  for (auto _ : state)
    db->runFilter(filter);
  state.counters["found"] = static_cast<double>(db->resultCount());
}
BENCHMARK(BM_FilterParameterRange)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_MoveToRecord(benchmark::State &state) {
  const int drivers = static_cast<int>(state.range(0));
  auto db = openDatabase(drivers);
  int i = 0;
  for (auto _ : state) {
    const QString name =
        QStringLiteral("Generated driver %1").arg(100 + (i++ * 7919) % (drivers - 200), 6, 10, QLatin1Char('0'));
    if (!db->GeheZumDatensatz(QStringLiteral("bez"), name, false, true))
      state.SkipWithError("driver not found");
  }
}
BENCHMARK(BM_MoveToRecord)->Apply(sizes)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The bare query of all drivers, without list or sheet.
void BM_SelectAllRows(benchmark::State &state) {
  // The bare store, opened on the same generated file, with no list or sheet built.
  DriverStore store;
  store.open(largeStore(static_cast<int>(state.range(0))));
  // Built for the same user "42" that openDatabase sets.
  const SqlCondition all = BuildSQLUserIDString(QStringLiteral("42"), {});
  for (auto _ : state)
    benchmark::DoNotOptimize(store.select(all, QStringLiteral("BEZ")));
}
BENCHMARK(BM_SelectAllRows)->Apply(sizes)->Unit(benchmark::kMillisecond);

} // namespace
