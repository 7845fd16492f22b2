#include "construction/GehDrawing.h"
#include "construction/ConstructionFixture.h"

#include <QImage>
#include <QPainter>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

const QColor kBackground(240, 240, 240);

QImage drawn(const ConstructionModel &model, const DrawingOptions &options, bool side = false) {
  const GehDrawing drawing(model, options);
  QImage image(side ? drawing.sideSize() : drawing.frontSize(), QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  side ? drawing.paintSide(painter) : drawing.paintFront(painter);
  return image;
}

TEST(GehDrawingTest, ScaleIsTheZoomOrTheLargestThatFits) {
  EXPECT_EQ(drawingScale({800, 600}, 0, 100, 20, 30, false, 12), 12);
  // Height: (600 - 18) / 100 = 5 pixels per cm; width would allow 12.
  EXPECT_EQ(drawingScale({800, 600}, 0, 100, 20, 30, true, 12), 5);
  // A wide box: (800 - 114) / (100 + 40) = 4, less 1; raised again while
  // the height has room for one more.
  EXPECT_EQ(drawingScale({800, 600}, 0, 40, 100, 40, true, 12), 4);
  EXPECT_EQ(drawingScale({100, 100}, 0, 100, 20, 30, true, 12), std::nullopt);
  EXPECT_EQ(drawingScale({800, 600}, 0, 100, 20, 30, false, 0), std::nullopt);
}

TEST(GehDrawingTest, ModelCentimetresLieAtMarginPlusFaktorPixels) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, element(GehType::CutoutRound, 10, 50, 6));
  model.setElement(2, element(GehType::CutoutRound, 10, 80, 6));
  model.currentSlot = 2;
  DrawingOptions options;
  options.faktor = 12;
  const QImage image = drawn(model, options);
  ASSERT_EQ(image.size(), QSize(20 * 12 + 36, 100 * 12 + 36));
  EXPECT_EQ(image.pixelColor(258, 300), Qt::black);            // outer right edge at 18 + 20 * 12
  EXPECT_EQ(image.pixelColor(259, 300), kBackground);          // outside the box
  EXPECT_EQ(image.pixelColor(30, 300), QColor(192, 192, 192)); // panel, 2.2 cm = 26 pixels wide
  EXPECT_EQ(image.pixelColor(46, 300), Qt::white);             // inside
  // Reference points carry a marker: yellow, the current element aqua.
  EXPECT_EQ(image.pixelColor(18 + 120, 18 + 600), QColor(255, 255, 0));
  EXPECT_EQ(image.pixelColor(18 + 120, 18 + 960), QColor(0, 255, 255));
  // The round cut-out shows the window's colour.
  EXPECT_EQ(image.pixelColor(18 + 120 + 20, 18 + 600), kBackground);
}

TEST(GehDrawingTest, SideDrawingShowsFrontPartsRightAndRearPartsLeft) {
  ConstructionModel model = box(60, 20, 30, 2.0f);
  ElementTyp port = element(GehType::BassReflexPort, 10, 40, 7, 9, 14);
  port.Front = kRearPanel;
  model.setElement(1, port);
  model.setElement(2, element(GehType::ConeRound, 10, 20, 15, 21, 8));
  DrawingOptions options;
  options.faktor = 5;
  const QImage side = drawn(model, options, true);
  const auto at = [&](float depth, float y) { return side.pixelColor(int(18 + depth * 5), int(18 + y * 5)); };
  EXPECT_EQ(at(1, 40), Qt::white);              // the port's tube through the rear panel
  EXPECT_EQ(at(29, 40), QColor(192, 192, 192)); // the front panel there is whole
  EXPECT_EQ(at(29, 20), Qt::white);             // the driver's body through the front panel
  EXPECT_EQ(at(30.3f, 20), Qt::white);          // its flange outside
  EXPECT_EQ(at(1, 20), QColor(192, 192, 192));
}

} // namespace
