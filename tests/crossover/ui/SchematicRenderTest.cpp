// The painted schematic, read back pixel by pixel. With VOXTREL_SCREENSHOTS
// set to a folder the pictures are also saved there to look at.
#include "crossover/CrossoverAssistant.h"
#include "crossover/InfoLine.h"
#include "crossover/SchematicRenderer.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;

namespace {

// Saves the image only when VOXTREL_SCREENSHOTS is set, as name.png in that folder; otherwise the
// tests just read pixels.
void keepScreenshot(const QImage &image, const QString &name) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (!folder.isEmpty())
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The image is kSchematicSize times scale, and the painter is scaled by the same factor, so
// paintSchematic always draws in schematic pixels and a point (x, y) lands at (x·scale, y·scale)
// in the image.
QImage render(const CrossoverDesign &design, const SchematicView &view, qreal scale = 1) {
  QImage image((QSizeF(kSchematicSize) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.scale(scale, scale);
  paintSchematic(painter, design, view);
  return image;
}

// Whether a pixel near (x, y) (in schematic pixels, at scale) has a colour close to `color`.
bool hasColourNear(const QImage &image, QPointF at, const QColor &color, qreal scale = 1, int radius = 2) {
  // Scans a (2·radius+1)² square around the scaled point, so radius 0 tests a single pixel; each
  // channel must differ by less than 60, so anti-aliased edges still count.
  const QPoint centre = (at * scale).toPoint();
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy) {
      const QColor c = image.pixelColor(centre + QPoint(dx, dy));
      if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
          std::abs(c.blue() - color.blue()) < 60)
        return true;
    }
  return false;
}

// Builds a second-order low-pass at 3000 Hz on 8 Ω, with RC correction and a level divider,
// through the real assistant, then copies the design out of the throwaway state.
std::unique_ptr<CrossoverDesign> woofer() {
  auto state = std::make_unique<CrossoverState>();
  AssistantRequest request;
  request.kind = FwKind::LowPass;
  request.order = 2;
  request.f1 = QStringLiteral("3000");
  request.z1 = QStringLiteral("8");
  request.correction = ImpedanceCorrection::RC;
  request.re = QStringLiteral("6");
  request.le = QStringLiteral("0,5");
  request.levelDivider = true;
  // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions that
  // return void.
  EXPECT_TRUE(buildCrossover(request, *state, QStringLiteral(VOXTREL_SOURCE_DATA_DIR)).built);
  // The name is set after the build so that the info line has a driver name to show.
  state->design.basis.Lsp_Name = QStringLiteral("W 200");
  return std::make_unique<CrossoverDesign>(state->design);
}

} // namespace

// The expected points put the centre of cell (x, y) at (55x, 55y): R1 at (2,1) centres on (110,
// 55), so its leads are sought 27 pixels to each side at 83 and 137, and the point 28 pixels below
// must stay empty.
TEST(SchematicRenderTest, LeadsMeetAtTheCellEdgesInEveryRotationAndScale) {
  CrossoverDesign design;
  design.SetzeBauteil(2, 1, FwType::Resistor, 0);  // horizontal: leads left and right
  design.SetzeBauteil(4, 3, FwType::Capacitor, 1); // upright: leads top and bottom
  design.SetzeBauteil(6, 6, FwType::Corner, 1);    // joins top and left
  design.SetzeBauteil(8, 6, FwType::TPiece, 2);    // stem up
  // The checks assume the default view paints on black, hence the palette for a black background.
  const SchematicPalette palette = SchematicPalette::forBackground(Qt::black);
  // Both scales must give the same hits, since render maps every probe point through the same
  // factor.
  for (const qreal scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = render(design, SchematicView{}, scale);
    keepScreenshot(image, QStringLiteral("schematic-leads-%1x").arg(scale));
    EXPECT_TRUE(hasColourNear(image, {83, 55}, palette.ink, scale)) << "right lead of R1";
    EXPECT_TRUE(hasColourNear(image, {137, 55}, palette.ink, scale)) << "left lead of R1";
    EXPECT_FALSE(hasColourNear(image, {110, 83}, palette.ink, scale)) << "nothing below R1";
    EXPECT_TRUE(hasColourNear(image, {220, 138}, palette.ink, scale)) << "top lead of C1";
    EXPECT_TRUE(hasColourNear(image, {220, 191}, palette.ink, scale)) << "bottom lead of C1";
    EXPECT_FALSE(hasColourNear(image, {195, 165}, palette.ink, scale)) << "no lead to the left of C1";
    EXPECT_TRUE(hasColourNear(image, {330, 305}, palette.ink, scale)) << "corner's upper arm";
    EXPECT_TRUE(hasColourNear(image, {305, 330}, palette.ink, scale)) << "corner's left arm";
    EXPECT_FALSE(hasColourNear(image, {355, 330}, palette.ink, scale)) << "corner has no right arm";
    EXPECT_TRUE(hasColourNear(image, {440, 305}, palette.ink, scale)) << "T-piece's stem up";
    EXPECT_FALSE(hasColourNear(image, {440, 355}, palette.ink, scale)) << "no stem down";
    // Radius 0 checks the exact dot pixel at the centre of empty cell (7, 3); cell (5, 3), just
    // right of C1, must show no dot.
    EXPECT_TRUE(hasColourNear(image, {385, 165}, palette.emptyCell, scale, 0)) << "an empty cell's dot";
    EXPECT_FALSE(hasColourNear(image, {275, 165}, palette.emptyCell, scale, 0))
        << "no dot right after C1's value, where it would read as part of it";
  }
}

TEST(SchematicRenderTest, LabelsMarksAndInfoLineUseThePalette) {
  const std::unique_ptr<CrossoverDesign> design = woofer();
  // Marks cell (1,1), where the woofer build puts L1, so that its X is drawn.
  design->grid.at(1, 1).Markiert = 1;
  SchematicView view;
  view.infoLine = infoLine(*design);
  // The pointer over cell (5,5) frames the cell around centre (275, 275); the probe below sits 15
  // pixels left of that centre.
  view.hover = QPoint(5, 5);
  const QImage dark = render(*design, view);
  keepScreenshot(dark, QStringLiteral("schematic-woofer-dark"));
  const SchematicPalette palette = SchematicPalette::forBackground(Qt::black);
  // Wider radii (6, 8, 4) allow for marks and text whose pixels do not fall on the exact probe
  // point.
  EXPECT_TRUE(hasColourNear(dark, {55, 55}, palette.marked, 1, 6)) << "the X of the marked L1";
  EXPECT_TRUE(hasColourNear(dark, {40, 12}, palette.info, 1, 8)) << "the info line";
  EXPECT_TRUE(hasColourNear(dark, {275 - 15, 275}, palette.hover, 1, 4)) << "the frame of the cell under the pointer";

  // A light background switches the palette, so the same probes now expect the light palette's
  // colours, at double scale.
  view.background = QColor(0xF4, 0xF1, 0xE8);
  const QImage light = render(*design, view, 2);
  keepScreenshot(light, QStringLiteral("schematic-woofer-light-2x"));
  const SchematicPalette lightPalette = SchematicPalette::forBackground(view.background);
  EXPECT_TRUE(hasColourNear(light, {40, 12}, lightPalette.info, 2, 8)) << "dark text on a light background";
  EXPECT_TRUE(hasColourNear(light, {110, 55}, lightPalette.ink, 2));
}
