// The EQ's band response and wizard on measured curves.
#include "EqBenchData.h"
#include "eq/BandResponse.h"
#include "eq/EqDisplay.h"
#include "eq/EqWizard.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

void bandResponse(benchmark::State &state, SineLevelMethod method) {
  const auto curve = measuredBox();
  auto result = std::make_unique<tdata>();
  const BandFilter band{float(state.range(0)), 2, -6};
  for (auto _ : state) {
    BandResponse(*curve, band, *result, method);
    benchmark::DoNotOptimize(result->DATAy[100]);
  }
  state.counters["points"] = double(result->DATAxCount);
}

// One band on the 217-point grid (f0 from 10 kHz: measured at 44.1 kHz up to
// 20 kHz; below 5 kHz at 11025 Hz up to 5.5 kHz).
void BM_BandResponse(benchmark::State &state) { bandResponse(state, SineLevelMethod::ClosedForm); }
BENCHMARK(BM_BandResponse)->ArgName("f0")->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond);

// The same by running every sample through the filter.
void BM_BandResponseBySamples(benchmark::State &state) { bandResponse(state, SineLevelMethod::Samples); }
BENCHMARK(BM_BandResponseBySamples)->ArgName("f0")->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_AutoEq(benchmark::State &state) {
  const auto measured = measuredBox();
  auto store = std::make_unique<ChannelStore>();
  int bands = 0;
  for (auto _ : state) {
    EqState eq;
    bands = runAutoEq(eq, *measured, AutoEqRange{}, *store);
    benchmark::DoNotOptimize(store->Data[kEqResultChannel].DATAy[10]);
  }
  state.counters["bands"] = bands;
}
BENCHMARK(BM_AutoEq)->Unit(benchmark::kMillisecond);

// What moving one band recomputes: the measurement with all nine bands.
void BM_ShowWithNineBands(benchmark::State &state) {
  const auto measured = measuredBox();
  auto store = std::make_unique<ChannelStore>();
  EqState eq;
  setNineBands(eq);
  for (auto _ : state) {
    ShowWithEQ(eq, *measured, *store);
    benchmark::DoNotOptimize(store->Data[kEqResultChannel].DATAy[10]);
  }
}
BENCHMARK(BM_ShowWithNineBands)->Unit(benchmark::kMillisecond);

} // namespace
