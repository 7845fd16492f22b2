#include "construction/WireFrame.h"
#include "construction/ConstructionFixture.h"

#include <QImage>
#include <QPainter>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class WireFrameTest : public ConstructionTest {};

const QSize kPicture(800, 600);

TEST_F(WireFrameTest, EmptyModelIsAxesAndBox) {
  const WireFrame frame = View3D(box(50, 20, 30, 2), kPicture);
  ASSERT_EQ(frame.lines().size(), 3u + 16u);
  // Axes: 2 units scaled by 400, dash-dot, from the origin moved 20 - cy in y.
  const Line3D &x = frame.lines()[0];
  EXPECT_EQ(std::make_tuple(x.xa, x.ya, x.za, x.xb, x.yb, x.zb), std::make_tuple(0.0, -280.0, 0.0, 800.0, -280.0, 0.0));
  EXPECT_EQ(x.style, 1);
  // The rear face at z = D, 4 units per cm.
  EXPECT_EQ(frame.lines()[7].za, 120.0);
  EXPECT_EQ(frame.dropped(), 0);
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(WireFrameTest, FortySubEnclosuresKeepTheFirstFiveHundredLines) {
  ConstructionModel model = box(200, 60, 40, 2);
  for (int slot = 1; slot <= 40; ++slot)
    model.setElement(slot, midrange(30, 4.0f * slot, 3, 0.1f, 0.5f));
  const WireFrame frame = View3D(model, kPicture);
  EXPECT_EQ(frame.lines().size(), 500u);
  EXPECT_EQ(frame.dropped(), 19 + 40 * 16 - 500);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("GEHDES/line: max arraysize achieved (159)")});
}

TEST_F(WireFrameTest, ElementsStandOnTheirPanel) {
  ConstructionModel model = box(50, 20, 30, 2);
  ElementTyp square = element(GehType::TweeterSquare2, 6, 10, 4, 10, 3);
  square.E = 8;
  model.setElement(1, square);
  model.setElement(2, limiter(20, 2));
  ElementTyp port = element(GehType::BassReflexPort, 10, 40, 7, 9, 14);
  port.Front = kRearPanel;
  model.setElement(3, port);
  model.setElement(4, element(GehType::CutoutRectangle, 2, 2, 5, 5)); // not drawn
  const WireFrame frame = View3D(model, kPicture);
  ASSERT_EQ(frame.lines().size(), 19u + 4 + 4 + 8);
  const double lift = 20 - 300;
  // The square cut-out: lower left corner at (X - A/2, H - Y - E/2).
  const Line3D &cutout = frame.lines()[19];
  EXPECT_EQ(std::make_tuple(cutout.xa, cutout.ya, cutout.za), std::make_tuple(4.0 * 4, 36.0 * 4 + lift, 0.0));
  // The limiter plate at H - Y across the whole depth.
  EXPECT_EQ(frame.lines()[23].ya, 30.0 * 4 + lift);
  EXPECT_EQ(frame.lines()[24].zb, 30.0 * 4);
  // The rear port on the rear face.
  EXPECT_EQ(frame.lines()[27].za, 30.0 * 4);
}

TEST_F(WireFrameTest, ProjectionIsCentralPerspectiveUntilTurned) {
  const WireFrame frame = View3D(box(50, 20, 30, 2), kPicture);
  QImage image(kPicture, QImage::Format_RGB32);
  QPainter painter(&image);
  paintWireFrame(painter, kPicture, frame);
  painter.end();
  // The front face's lower left corner: (cx, cy + 280); the lower right corner
  // of the rear face, 1000 + 120 away, comes nearer the centre.
  EXPECT_NE(image.pixelColor(400, 580), Qt::white);
  EXPECT_NE(image.pixelColor(400 + int(std::round(1000.0 * 80 / 1120)), 300 + int(std::round(1000.0 * 280 / 1120))),
            Qt::white);
  EXPECT_EQ(image.pixelColor(600, 100), Qt::white);

  // Turned half round, the box shows its other side; zoomed in past the eye,
  // nothing breaks.
  for (const ViewTurn &turn : {ViewTurn{180, 0, 1}, ViewTurn{30, 20, 50}}) {
    QImage turned(kPicture, QImage::Format_RGB32);
    QPainter turnedPainter(&turned);
    paintWireFrame(turnedPainter, kPicture, frame, turn);
    turnedPainter.end();
    EXPECT_NE(turned, image);
  }
}

} // namespace
