#include "construction/ConstructionFixture.h"
#include "construction/GehDrawing.h"

#include <QImage>
#include <QPainter>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

const QColor kBackground(240, 240, 240);
const QColor kPanel(192, 192, 192);

QImage side(const ConstructionModel &model, const DrawingOptions &options) {
  const GehDrawing drawing(model, options);
  QImage image(drawing.size(), QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  drawing.paint(painter);
  painter.end();
  return image.copy(QRect(drawing.sideOrigin(), drawing.sideSize()));
}

TEST(GehDimensionsTest, DimensionViewShowsOnlyThePanelShownWithDriversAsCutOuts) {
  ConstructionModel model = box(60, 20, 30, 2.0f, QStringLiteral("EX-MDF-19"));
  ElementTyp port = element(GehType::BassReflexPort, 10, 40, 7, 9, 14);
  port.Front = kRearPanel;
  model.setElement(1, port);
  model.setElement(2, element(GehType::ConeRound, 10, 20, 15, 21, 8));
  DrawingOptions options;
  options.faktor = 5;
  const auto at = [](const QImage &image, float depth, float y) {
    return image.pixelColor(int(18 + depth * 5), int(18 + y * 5));
  };
  // Dark pixels of the port cut-out's top and bottom edges, across the rear
  // panel (0 to 2 cm) at 40 -/+ 3.5 cm.
  const auto portOutline = [](const QImage &image) {
    int dark = 0;
    for (const int y : {200, 201, 235, 236})
      for (int x = 19; x < 28; ++x)
        dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    return dark;
  };

  options.dimensions = true;
  const QImage front = side(model, options);
  EXPECT_EQ(portOutline(front), 0);             // the rear port is left out
  EXPECT_EQ(at(front, 30.3f, 20), kBackground); // the driver has no flange, only its cut-out
  EXPECT_EQ(at(front, 25, 20), Qt::white);      // and no body inside

  options.rear = true;
  const QImage rear = side(model, options);
  EXPECT_EQ(at(rear, 29, 20), kPanel); // now the driver is left out
  EXPECT_GT(portOutline(rear), 5);     // and the port's cut-out shows

  // The height's dimension line runs down the left margin of the front
  // drawing.
  const GehDrawing drawing(model, options);
  QImage image(drawing.size(), QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  drawing.paint(painter);
  painter.end();
  EXPECT_EQ(image.pixelColor(9, 18 + 5), QColor(0, 0, 255));
}

} // namespace
