// Full redraw of the diagram: six visible 32768-point channels into a
// 1600 x 1000 image, as after every StdDaten().
#include "diagram/DiagramExport.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace voxtrel;

std::unique_ptr<ChannelStore> sixFullChannels() {
  auto store = std::make_unique<ChannelStore>();
  // Y axis 1 is given the range 40 to 110.
  store->YAchse[1].MIN = 40;
  store->YAchse[1].MAX = 110;
  for (int c = 1; c <= 6; ++c) {
    tdata &channel = store->Data[c];
    for (int i = 0; i < kMaxPoints; ++i) {
      // Log spacing: i = 0 gives 10 · 2200⁰ = 10, and the last point gives 10 · 2200 = 22000.
      const double f = 10 * std::pow(2200.0, static_cast<double>(i) / (kMaxPoints - 1)); // 10 Hz .. 22 kHz
      channel.DATAx[i] = static_cast<float>(f);
      // Channel c sits at 75 + 5c, from 80 for channel 1 to 105 for channel 6, with a slow ripple
      // of ±6 over log f and a fast ±1 wobble from point to point.
      channel.DATAy[i] = static_cast<float>(75 + 5 * c + 6 * std::sin(std::log(f) * (2 + c)) + std::sin(i * 0.7));
    }
    channel.DATAxCount = kMaxPoints;
    channel.DATAVISIBLE = true;
    channel.DATAMODE = 1;
    channel.DATAPENwidth = 2;
    // The colour components run from (40, 215, 128) for channel 1 to (240, 15, 128) for channel 6.
    channel.DATACOLOR = storedColor(40 * c, 255 - 40 * c, 128);
    channel.DATASHORTTXT = QStringLiteral("Channel %1").arg(c);
  }
  return store;
}

void redraw(benchmark::State &state, bool log) {
  auto store = sixFullChannels();
  // Only the linear variant changes the x axis; the log variant keeps xAchse as the store built
  // it.
  if (!log)
    applyXAxisSetting(store->xAchse, false, 4, 0, 22000);
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    paintDiagram(painter, image.size(), *store);
    // Ends the painter so painting is finished before the image's bits are handed to
    // DoNotOptimize.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_RedrawSixFullChannelsLog(benchmark::State &state) { redraw(state, true); }
void BM_RedrawSixFullChannelsLinear(benchmark::State &state) { redraw(state, false); }

void BM_MapOneFullChannel(benchmark::State &state) {
  auto store = sixFullChannels();
  // The mapping frame is for a 1600 x 1000 area, the same size as the images of the redraw
  // benchmarks.
  const PlotFrame frame = PlotFrame::forArea(1600, 1000);
  for (auto _ : state)
    benchmark::DoNotOptimize(mapCurve(store->Data[1], frame, store->xAchse, store->YAchse[1]));
}

// The two halves of a redraw: axes, grid, labels and legend; then the curves.
void BM_AxesGridLabels(benchmark::State &state) {
  auto store = sixFullChannels();
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    // Only the axes, grid, labels and legend part of a redraw; the curves are timed separately
    // below.
    PlotRenderer(painter, image.size(), *store).ResetDiagramm();
  }
}
void BM_SixFullCurves(benchmark::State &state) {
  auto store = sixFullChannels();
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  PlotOptions options;
  // Arg 0 or 1 turns antialiasing off or on for the same six curves.
  options.antialiased = state.range(0) != 0;
  for (auto _ : state) {
    QPainter painter(&image);
    PlotRenderer(painter, image.size(), *store, options).DataDiagramm();
  }
}
BENCHMARK(BM_AxesGridLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixFullCurves)->ArgName("antialiased")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSixFullChannelsLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSixFullChannelsLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapOneFullChannel)->Unit(benchmark::kMicrosecond);

} // namespace
