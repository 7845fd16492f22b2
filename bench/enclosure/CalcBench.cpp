// A whole calculator action as a slider would trigger it: formulas, T-S
// check, model and sweep, copy into the diagram channel.
#include "enclosure/EnclosureCalculator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace voxtrel;

// Members are constructed in declaration order, so calc comes last: it is built on references to
// driver, the channel store and settings, which must already exist.
struct Bench {
  Bench() {
    calc.fields.driverName = QStringLiteral("Example woofer 8");
    // The calculator works on these entry texts as typed, the same as the calculator's fields hold
    // them.
    calc.fields.ts = {QStringLiteral("0.35"), QStringLiteral("50"),  QStringLiteral("30"), QStringLiteral("0.4"),
                      QStringLiteral("2.8"),  QStringLiteral("220"), QStringLiteral("5"),  QStringLiteral("6"),
                      QStringLiteral("100"),  QStringLiteral("0.5")};
    calc.fields.fsp = QStringLiteral("20");
    calc.fields.mmp = QStringLiteral("120");
    calc.fields.qmp = QStringLiteral("8");
    calc.fields.sdp = QStringLiteral("330");
    calc.fields.xpmax = QStringLiteral("12");
    calc.fields.radiatorVolume = QStringLiteral("30");
  }
  LSPtyp driver;
  CalculatorSettings settings;
  // Kept on the heap because a ChannelStore is large (about 2.5 MB, as the program state notes).
  std::unique_ptr<ChannelStore> store = std::make_unique<ChannelStore>();
  EnclosureCalculator calc{driver, *store, settings};
};

// Page, mode and volume step are set once; every iteration repeats the same CalcGeh call, and a
// refusal marks the run as failed without leaving the loop.
void run(benchmark::State &state, EnclosurePage page, int mode, int step = 0) {
  Bench b;
  b.calc.fields.page = page;
  b.calc.fields.mode = mode;
  b.calc.fields.volumeStep = step;
  for (auto _ : state) {
    if (!b.calc.CalcGeh())
      state.SkipWithError("calculation refused");
  }
}

void BM_CalcClosedLevel(benchmark::State &state) { run(state, EnclosurePage::Sealed, 0); }
void BM_CalcClosedStep(benchmark::State &state) { run(state, EnclosurePage::Sealed, 1); }
void BM_CalcVentedLevel(benchmark::State &state) { run(state, EnclosurePage::Vented, 0); }
void BM_CalcVentedAirSpeed(benchmark::State &state) { run(state, EnclosurePage::Vented, 3); }
void BM_CalcPassiveLevel(benchmark::State &state) { run(state, EnclosurePage::Radiator, 0); }
// The same radiator page at mode 0 as the level case, with volume step 4 in place of 0.
void BM_CalcPassiveSixVolumes(benchmark::State &state) { run(state, EnclosurePage::Radiator, 0, 4); }

} // namespace

BENCHMARK(BM_CalcClosedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcClosedStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcVentedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcVentedAirSpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcPassiveLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcPassiveSixVolumes)->Unit(benchmark::kMillisecond);
