#include "diagram/PlotRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace voxtrel {
namespace {

const PlotFrame kFrame = PlotFrame::forArea(800, 500);

std::unique_ptr<tdata> curve(const std::vector<std::pair<float, float>> &points) {
  auto c = std::make_unique<tdata>();
  for (size_t i = 0; i < points.size(); ++i) {
    c->DATAx[i] = points[i].first;
    c->DATAy[i] = points[i].second;
  }
  c->DATAxCount = static_cast<uint32_t>(points.size());
  return c;
}

tachse axis(bool log, float min, float max, int lines) {
  tachse a;
  a.LOGMODE = log;
  a.MIN = min;
  a.MAX = max;
  a.Lines = static_cast<uint8_t>(lines);
  return a;
}

TEST(PlotCurve, PointsInOnePixelColumnMerge) {
  const tachse y = axis(false, 0, 100, 10);
  // 1000, 1001, 1002 Hz share a column on a 3-decade axis 719 pixels wide.
  const auto c = curve({{500, 50}, {1000, 20}, {1001, 90}, {1002, 40}, {50000, 50}});
  const QPolygon log = mapCurve(*c, kFrame, axis(true, 20, 20000, 3), y);
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[1].y(), GetyLIN(kFrame, y, 90)); // the highest point of the column
  // Linear axis 0 .. 7190000: 10000 units per pixel, the last point of a column wins.
  const QPolygon lin = mapCurve(*c, kFrame, axis(false, 0, 7190000, 10), y);
  ASSERT_EQ(lin.size(), 2); // 500 .. 1002 in column 41, 50000 in column 46
  EXPECT_EQ(lin[0].y(), GetyLIN(kFrame, y, 40));
  EXPECT_EQ(lin[1].x(), kFrame.Startx + 5);
}

TEST(PlotCurve, CurveEntersFromTheLeftEdgeAndClampsAtTheRight) {
  const tachse x = axis(true, 100, 100000, 2); // 100 Hz .. 10 kHz
  const tachse y = axis(false, 0, 100, 10);
  const auto c = curve({{10, 0}, {50, 30}, {90, 60}, {1000, 50}, {30000, 150}, {40000, -20}});
  const QPolygon points = mapCurve(*c, kFrame, x, y);
  ASSERT_EQ(points.size(), 3);
  EXPECT_EQ(points[0], QPoint(kFrame.Startx, GetyLIN(kFrame, y, 60))); // from 90 Hz on
  EXPECT_EQ(points[2], QPoint(kFrame.Stoppx, kFrame.Starty));          // 150 clamps to the top
  EXPECT_TRUE(mapCurve(*curve({}), kFrame, x, y).isEmpty());
}

// The drawing loop maps whole runs of points at once; every point must still
// land where the plain mapping puts it.
TEST(PlotCurve, FastMappingEqualsThePlainMapping) {
  auto c = std::make_unique<tdata>();
  c->DATAxCount = kMaxPoints;
  for (int i = 0; i < kMaxPoints; ++i) {
    c->DATAx[i] = static_cast<float>(5 * std::pow(5000.0, static_cast<double>(i) / kMaxPoints));
    c->DATAy[i] = static_cast<float>(50 + 40 * std::sin(i * 0.37));
  }
  const tachse y = axis(false, 20, 80, 10);
  for (const tachse &x :
       {axis(true, 20, 0, 3), axis(true, 31.5f, 0, 2), axis(false, 0, 20000, 10), axis(false, 1000, 1719, 10)}) {
    QPolygon expected;
    int start = 0;
    while (start + 1 < kMaxPoints && c->DATAx[start + 1] <= x.MIN)
      ++start;
    for (int i = start; i < kMaxPoints; ++i) {
      const QPoint p(GetXPixel(kFrame, x, c->DATAx[i]), GetyLIN(kFrame, y, c->DATAy[i]));
      if (!expected.isEmpty() && expected.last().x() == p.x())
        expected.last().setY(x.LOGMODE ? std::min(expected.last().y(), p.y()) : p.y());
      else
        expected.append(p);
    }
    EXPECT_EQ(mapCurve(*c, kFrame, x, y), expected) << x.MIN << (x.LOGMODE ? " log" : " lin");
  }
}

} // namespace
} // namespace voxtrel
