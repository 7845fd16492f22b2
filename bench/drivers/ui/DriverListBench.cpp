// Filling the driver list widget from the result of "show all" over 10,000
// and 100,000 drivers, in the grouped and the table style.
#include "../GeneratedStore.h"
#include "drivers/ui/DriverListWidget.h"

#include <benchmark/benchmark.h>

using namespace voxtrel;

namespace {

void BM_FillList(benchmark::State &state) {
  DriverDatabase db;
  db.setUser({QStringLiteral("42"), {}, false, QStringLiteral("EUR")});
  db.SetDataBaseFile(bench::generatedStore(static_cast<int>(state.range(1))), false);
  DriverListWidget list;
  list.setStyle(static_cast<DriverListWidget::Style>(state.range(0)));
  list.resize(800, 600);
  list.show();
  for (auto _ : state) {
    db.ZeigeAlleundPapierkorb(false);
    list.fill(db);
  }
}
BENCHMARK(BM_FillList)
    ->ArgsProduct({{0, 2}, {10000, 100000}})
    ->ArgNames({"style", "drivers"})
    ->Unit(benchmark::kMillisecond);

} // namespace
