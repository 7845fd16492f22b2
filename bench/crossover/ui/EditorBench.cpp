// The crossover editor's canvas and live design: drawing the full 78-cell
// schematic, and one value change up to the redrawn simulated curve (the
// value stored as one undoable step, the simulation, the diagram painted).
#include "crossover/CrossoverAssistant.h"
#include "crossover/InfoLine.h"
#include "crossover/SchematicEditor.h"
#include "crossover/SchematicRenderer.h"
#include "diagram/PlotRenderer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// Every cell occupied: 8 components of each class, drivers and wires, some marked.
std::unique_ptr<CrossoverDesign> fullGrid() {
  auto design = std::make_unique<CrossoverDesign>();
  const uint8_t types[] = {FwType::Resistor, FwType::AirInductor, FwType::Capacitor, FwType::Line,
                           FwType::TPiece,   FwType::Corner,      FwType::Junction,  FwType::Driver};
  int counts[3] = {};
  // Fills column by column, with x = i / kFwRows + 1 and y = i % kFwRows + 1, so every row of a
  // column is used before the next column starts.
  for (int i = 0; i < kFwCells; ++i) {
    const int x = i / kFwRows + 1, y = i % kFwRows + 1;
    uint8_t type = types[i % 8];
    const int cls =
        type == FwType::Resistor ? 0 : (type == FwType::AirInductor ? 1 : (type == FwType::Capacitor ? 2 : -1));
    // counts tracks resistors, inductors and capacitors separately; once a class passes
    // kMaxNumbered, its further cells get a line instead.
    if (cls >= 0 && ++counts[cls] > kMaxNumbered)
      type = FwType::Line;
    // The last argument cycles 0 to 3. Wert below is 0.47 · (i + 1), and every eleventh cell,
    // starting with the first, is marked.
    design->SetzeBauteil(x, y, type, static_cast<uint8_t>(i % 4));
    design->grid.at(x, y).Wert = 0.47f * static_cast<float>(i + 1);
    design->grid.at(x, y).Markiert = i % 11 == 0;
  }
  design->basis.fu = 2500;
  design->basis.Zu = 8;
  design->basis.Lsp_Name = QStringLiteral("W 200");
  return design;
}

void BM_DrawFullSchematic(benchmark::State &state) {
  const std::unique_ptr<CrossoverDesign> design = fullGrid();
  SchematicView view;
  view.infoLine = infoLine(*design);
  // The argument is a percentage: 100 gives scale 1.0 and 200 gives 2.0. The image is
  // kSchematicSize times that, and the painter is scaled by the same factor so the schematic fills
  // it.
  const qreal scale = state.range(0) / 100.0;
  QImage image((QSizeF(kSchematicSize) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintSchematic(painter, *design, view);
  }
}
BENCHMARK(BM_DrawFullSchematic)->ArgName("scale%")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ValueChangeToRedrawnCurve(benchmark::State &state) {
  auto xover = std::make_unique<CrossoverState>();
  auto channels = std::make_unique<ChannelStore>();
  AssistantRequest request;
  request.kind = FwKind::BandPass;
  request.order = 4;
  request.f1 = QStringLiteral("400");
  request.f2 = QStringLiteral("3000");
  request.z1 = QStringLiteral("8");
  request.levelDivider = true;
  buildCrossover(request, *xover, QStringLiteral(VOXTREL_SOURCE_DATA_DIR));
  SchematicEditor editor(xover->design);
  QPoint inductor;
  // Scans columns, then rows, and keeps the last inductor found.
  for (int x = 1; x <= kFwColumns; ++x)
    for (int y = 1; y <= kFwRows; ++y)
      if (isInductor(xover->design.grid.at(x, y).Bauteil))
        inductor = QPoint(x, y);
  float value = 1;
  // Replaces the value dialog with an answer that needs no window. The value climbs 1.00, 1.01 …
  // and returns to 1 once past 2, so each change stores a different value.
  editor.setValueDialog([&](const ValueRequest &) {
    value = value > 2 ? 1 : value + 0.01f;
    return std::optional<ValueAnswer>(ValueAnswer{QString::number(value), QStringLiteral("100"), 0, {}, std::nullopt});
  });
  QImage diagram(1200, 700, QImage::Format_ARGB32_Premultiplied);
  SimulationRequest simulation;
  simulation.autoY = true;
  // Each iteration runs the steps of one edit in order: store the value, simulate, then paint the
  // curve from the channels.
  for (auto _ : state) {
    editor.changeValue(inductor.x(), inductor.y());
    StartSimu(xover->design, simulation, *channels, xover->simulation);
    QPainter painter(&diagram);
    paintDiagram(painter, diagram.size(), *channels);
  }
}
BENCHMARK(BM_ValueChangeToRedrawnCurve)->Unit(benchmark::kMillisecond);

} // namespace
