// Dragging a band: the measurement recomputed with all nine bands, then the
// diagram redrawn with the measurement, the result and the target.
#include "../EqBenchData.h"
#include "diagram/PlotRenderer.h"
#include "eq/EqDisplay.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace voxtrel;

void BM_DragBandAndRedraw(benchmark::State &state) {
  const auto measured = measuredBox();
  auto store = std::make_unique<ChannelStore>();
  EqState eq;
  setNineBands(eq);
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    eq.band(5).Gain = float(step++ % 30 - 15); // the dragged gain
    ShowWithEQ(eq, *measured, *store);
    QPainter painter(&image);
    paintDiagram(painter, image.size(), *store);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DragBandAndRedraw)->Unit(benchmark::kMillisecond);

} // namespace
