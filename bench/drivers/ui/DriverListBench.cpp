// Building the driver list widget for 10,000 drivers, in the grouped and the
// table style.
#include "drivers/ui/DriverListWidget.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace voxtrel;

namespace {

std::vector<DriverListEntry> generatedEntries() {
  static const char *types[] = {"WOOFER200", "MID130", "TWEETER25", "AIRMOTION", "RADIATOR200", "COAXIAL165", "DMID50"};
  std::vector<DriverListEntry> entries;
  for (int i = 0; i < 10000; ++i)
    entries.push_back({i + 1,
                       QStringLiteral("Generated driver %1").arg(i, 5, 10, QLatin1Char('0')),
                       QString::fromLatin1(types[i % 7]),
                       QStringLiteral("MAKER %1").arg(i % 40),
                       QString::number(10 + i % 90),
                       QStringLiteral("0.%1").arg(30 + i % 50),
                       QString::number(20 + i % 200),
                       i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("42"),
                       {}});
  return entries;
}

void BM_FillList(benchmark::State &state) {
  const std::vector<DriverListEntry> entries = generatedEntries();
  DriverListWidget list;
  list.setStyle(static_cast<DriverListWidget::Style>(state.range(0)));
  list.resize(800, 600);
  list.show();
  for (auto _ : state)
    list.fill(entries);
}
BENCHMARK(BM_FillList)->Arg(0)->Arg(2)->ArgName("style")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
