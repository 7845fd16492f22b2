// The construction's per-event work: the net volume behind every mouse
// move, a redraw of both 2D drawings, a 3D frame; each on a full box of 50
// elements.
#include "construction/GehDrawing.h"
#include "construction/NetVolume.h"
#include "construction/WireFrame.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace voxtrel;

// 120 x 40 x 40 cm, t = 1.9: 10 limiters, 10 sub-enclosures, 30 drivers,
// ports and cut-outs on both panels.
ConstructionModel fullBox() {
  ConstructionModel model;
  model.box = {120, 40, 40, 1.9f, QStringLiteral("EX-MDF-19"), QStringLiteral("0"), 5};
  const uint8_t panelTypes[] = {GehType::TweeterRound,   GehType::ConeRound,       GehType::TweeterSquare,
                                GehType::TweeterSquare2, GehType::CutoutRectangle, GehType::CutoutRound,
                                GehType::BassReflexPort};
  // Slots 1 to 10 become limiters at Y = 11, 22 … 110, slots 11 to 20 become sub-enclosures at Y =
  // 2, 13 … 101, and the remaining slots become panel elements.
  for (int slot = 1; slot <= kElementSlots; ++slot) {
    ElementTyp e;
    if (slot <= 10) {
      e.Typ = GehType::VolumeLimiter;
      e.Y = 11.0f * float(slot);
      e.A = 1.9f;
    } else if (slot <= 20) {
      e.Typ = GehType::MidrangeVolume;
      e.X = 20;
      e.Y = 11.0f * float(slot - 10) - 9;
      e.A = 6, e.B = 0.3f, e.D = 1;
      // midrangeDepth reads the element, so C is derived only after A, B and D are set.
      e.C = midrangeDepth(e);
    } else {
      // slot % 7 cycles through the seven panel types. Slot 21 gets index 0, X = 8 + 1·8 = 16 and
      // Y = 4 + 3.8 = 7.8, and slot 50 reaches Y = 118. Even slots go on the front panel and odd
      // slots on the rear.
      e.Typ = panelTypes[slot % 7];
      e.X = 8 + float(slot % 4) * 8;
      e.Y = 4 + float(slot - 20) * 3.8f;
      e.A = 5, e.B = 7, e.C = 6, e.D = 7, e.E = 4;
      e.Front = slot % 2 == 0 ? kFrontPanel : kRearPanel;
    }
    model.setElement(slot, e);
  }
  return model;
}

void CalcVolumen50Elements(benchmark::State &state) {
  const ConstructionModel model = fullBox();
  float y = 0;
  for (auto _ : state) {
    // Moves the cut 0.7 per call and wraps to 0 once past 119 (119.0, then 119.7, then 0), so
    // successive calls see different positions inside the 120 cm length.
    y = y > 119 ? 0 : y + 0.7f;
    benchmark::DoNotOptimize(CalcVolumen(model, y));
  }
}
BENCHMARK(CalcVolumen50Elements);

void Redraw2D50Elements(benchmark::State &state) {
  const ConstructionModel model = fullBox();
  DrawingOptions options;
  options.faktor = int(state.range(0));
  // The drawing is built after faktor is set, and the image takes its size from it; the label
  // reports that pixel size.
  const GehDrawing drawing(model, options);
  QImage image(drawing.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    // Cleared each time so every paint starts on the same blank image.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.paint(painter);
  }
  state.SetLabel(QStringLiteral("%1x%2 px").arg(image.width()).arg(image.height()).toStdString());
}
BENCHMARK(Redraw2D50Elements)->Arg(5)->Arg(12)->Unit(benchmark::kMillisecond);

void Frame3D50Elements(benchmark::State &state) {
  const ConstructionModel model = fullBox();
  const QSize picture(1200, 800);
  QImage image(picture, QImage::Format_RGB32);
  const ViewTurn turn{25, 15, 1.5};
  for (auto _ : state) {
    // The wire frame is rebuilt inside the loop, so the time covers building it as well as
    // painting it.
    const WireFrame frame = View3D(model, picture);
    QPainter painter(&image);
    paintWireFrame(painter, picture, frame, turn);
  }
}
BENCHMARK(Frame3D50Elements)->Unit(benchmark::kMillisecond);

} // namespace
