// Channel smoothing and arithmetic on full 32768-point channels.
#include "diagram/ChannelArithmetic.h"
#include "diagram/ChannelOps.h"
#include "diagram/Interpolation.h"
#include "diagram/Smoothing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace voxtrel;

namespace {

// Channels 1 and 2: 32768 log-spaced points from 20 Hz to 20 kHz, a rippled
// response around 80 dB.
std::unique_ptr<ChannelStore> fullStore() {
  auto store = std::make_unique<ChannelStore>();
  std::vector<float> x(kMaxPoints), y1(kMaxPoints), y2(kMaxPoints);
  for (int i = 0; i < kMaxPoints; ++i) {
    x[i] = 20.0f * std::pow(1000.0f, float(i) / float(kMaxPoints - 1));
    y1[i] = 80.0f + 3.0f * std::sin(float(i) * 0.01f);
    y2[i] = 78.0f + 2.0f * std::cos(float(i) * 0.013f);
  }
  writeChannel(*store, 1, x, y1, QStringLiteral("a"));
  writeChannel(*store, 2, x, y2, QStringLiteral("b"));
  return store;
}

void BM_Smoothing(benchmark::State &state) {
  const auto store = fullStore();
  auto curve = std::make_unique<tdata>();
  for (auto _ : state) {
    *curve = store->Data[1];
    smoothing(*curve, int(state.range(0)));
    benchmark::DoNotOptimize(curve->DATAxCount);
  }
}
BENCHMARK(BM_Smoothing)->Arg(3)->Arg(12)->Arg(32)->Unit(benchmark::kMillisecond);

template <typename Operation> void runIntoChannel3(benchmark::State &state, Operation operation) {
  auto store = fullStore();
  for (auto _ : state) {
    del(*store, 3); // an empty target: no question
    operation(*store);
    benchmark::DoNotOptimize(store->Data[3].DATAy[kMaxPoints - 1]);
  }
}

void BM_AddDb(benchmark::State &state) {
  runIntoChannel3(state, [](ChannelStore &store) { f_add_dB(store, 1, 2, 3, true); });
}
BENCHMARK(BM_AddDb)->Unit(benchmark::kMillisecond);

void BM_Average(benchmark::State &state) {
  const std::vector<int> sources{1, 2};
  runIntoChannel3(state, [&](ChannelStore &store) { f_mittelwert(store, sources, 3); });
}
BENCHMARK(BM_Average)->Unit(benchmark::kMillisecond);

// For comparison: the same reads of channel 2 on channel 1's grid with a
// search from the start of the curve for every point.
void BM_ReadEveryPointByScanFromStart(benchmark::State &state) {
  const auto store = fullStore();
  const TMessdatentyp work = workCopy(store->Data[2]);
  const tdata &grid = store->Data[1];
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kMaxPoints; ++i)
      sum += GetyValuex(work, grid.DATAx[i]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadEveryPointByScanFromStart)->Unit(benchmark::kMillisecond);

} // namespace
