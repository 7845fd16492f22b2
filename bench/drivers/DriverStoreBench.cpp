// The driver store with 10,000 drivers: opening with the list of all drivers,
// a filter, and moving to a record.
#include "BenchApplication.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverList.h"
#include "drivers/ExampleDrivers.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

constexpr int kDrivers = 10000;

// A store file with the examples plus generated drivers, made once per run.
const QString &largeStore() {
  bench::ensureApplication();
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("lsp_db.db"));
    DriverStore::createWithExamples(file);
    DriverStore store;
    store.open(file);
    QSqlDatabase db = store.database();
    db.transaction();
    const std::vector<DriverColumns> examples = exampleDrivers();
    for (int i = static_cast<int>(examples.size()); i < kDrivers; ++i) {
      DriverColumns driver = examples[static_cast<size_t>(i) % examples.size()];
      driver.insert(QStringLiteral("bez"), QStringLiteral("Generated driver %1").arg(i, 5, 10, QLatin1Char('0')));
      driver.insert(QStringLiteral("firma"), QStringLiteral("MAKER %1").arg(i % 40));
      driver.insert(QStringLiteral("userid"), i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("42"));
      store.insert(driver);
    }
    db.commit();
    return file;
  }();
  return path;
}

std::unique_ptr<DriverDatabase> openDatabase() {
  auto db = std::make_unique<DriverDatabase>();
  db->setUser({QStringLiteral("42"), {}, false, QStringLiteral("EUR")});
  db->SetDataBaseFile(largeStore(), false);
  return db;
}

void BM_OpenShowAllAndBuildList(benchmark::State &state) {
  largeStore();
  for (auto _ : state) {
    auto db = openDatabase();
    const std::vector<DriverListRow> rows = buildDriverList(db->result());
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != static_cast<size_t>(kDrivers))
      state.SkipWithError("wrong number of drivers");
  }
}
BENCHMARK(BM_OpenShowAllAndBuildList)->Unit(benchmark::kMillisecond);

void BM_ShowAll(benchmark::State &state) {
  auto db = openDatabase();
  for (auto _ : state)
    db->ZeigeAlleundPapierkorb(false);
}
BENCHMARK(BM_ShowAll)->Unit(benchmark::kMillisecond);

void BM_FilterManufacturerAndType(benchmark::State &state) {
  auto db = openDatabase();
  DriverFilter filter;
  filter.manufacturerActive = true;
  filter.manufacturer = QStringLiteral("MAKER 7");
  filter.typeActive = true;
  filter.family = true;
  filter.type = QStringLiteral("WOOFER");
  for (auto _ : state)
    db->runFilter(filter);
  state.counters["found"] = static_cast<double>(db->result().size());
}
BENCHMARK(BM_FilterManufacturerAndType)->Unit(benchmark::kMillisecond);

void BM_FilterParameterRange(benchmark::State &state) {
  auto db = openDatabase();
  DriverFilter filter;
  filter.parameterActive = true;
  filter.column = QStringLiteral("fms");
  filter.condition = FilterCondition::Range;
  filter.value1 = QStringLiteral("20");
  filter.value2 = QStringLiteral("40");
  for (auto _ : state)
    db->runFilter(filter);
  state.counters["found"] = static_cast<double>(db->result().size());
}
BENCHMARK(BM_FilterParameterRange)->Unit(benchmark::kMillisecond);

void BM_MoveToRecord(benchmark::State &state) {
  auto db = openDatabase();
  int i = 0;
  for (auto _ : state) {
    const QString name = QStringLiteral("Generated driver %1").arg(100 + (i++ * 7919) % 9800, 5, 10, QLatin1Char('0'));
    if (!db->GeheZumDatensatz(QStringLiteral("bez"), name, false, true))
      state.SkipWithError("driver not found");
  }
}
BENCHMARK(BM_MoveToRecord)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The bare query of all drivers, without list or sheet.
void BM_SelectAllRows(benchmark::State &state) {
  DriverStore store;
  store.open(largeStore());
  const SqlCondition all = BuildSQLUserIDString(QStringLiteral("42"), {});
  for (auto _ : state)
    benchmark::DoNotOptimize(store.select(all, QStringLiteral("BEZ")));
}
BENCHMARK(BM_SelectAllRows)->Unit(benchmark::kMillisecond);

} // namespace
