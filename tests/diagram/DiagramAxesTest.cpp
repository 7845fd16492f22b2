/*
 * Exercises the diagram axis functions on a fresh ChannelStore per test: the colour scheme,
 * automatic y scaling, the full x range in decades, stepping, the y field setters, the x setting
 * checks, zoom to cursors and the y1/y2 switch. setCurve gives yautostart and xAchseAufMax visible
 * points to scan. The expectations rely on the store starting with a log x axis of 20 .. 20000 Hz
 * over 3 lines and y1 at 0 .. 100.
 */
#include "diagram/DiagramAxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace voxtrel {
namespace {

class DiagramAxesTest : public testing::Test {
protected:
  ChannelStore &store() { return *store_; }

  // A visible curve on y1 with points (x_i, y_i).
  void setCurve(int channel, const std::vector<std::pair<float, float>> &points) {
    // Points are written from index 0 and DATAxCount limits them, so points left by an earlier,
    // longer call stay in the arrays but are not counted.
    tdata &c = store().Data[channel];
    for (size_t i = 0; i < points.size(); ++i) {
      c.DATAx[i] = points[i].first;
      c.DATAy[i] = points[i].second;
    }
    c.DATAxCount = static_cast<uint32_t>(points.size());
    c.DATAVISIBLE = true;
    // Mode 1 puts the curve on y1; the tests set DATAMODE to 2 for y2.
    c.DATAMODE = 1;
  }

  std::unique_ptr<ChannelStore> store_ = std::make_unique<ChannelStore>();
};

TEST_F(DiagramAxesTest, AxisTextsFollowTheColourScheme) {
  applySchemeToAxes(store());
  EXPECT_EQ(store().xAchse.TXTCOLOR, storedColor(0, 0, 0));
  // With boXYFarbeInvert set, the text colour of the x, y1 and y2 axes flips from black to white.
  store().boXYFarbeInvert = true;
  applySchemeToAxes(store());
  for (const tachse *axis : {&store().xAchse, &store().YAchse[1], &store().YAchse[2]})
    EXPECT_EQ(axis->TXTCOLOR, storedColor(255, 255, 255));
}

// Every expected minimum here is the multiple of ten at or below low minus 5 (76 gives 70, 10
// gives 0, -3.2 gives -10). The span from that minimum to high then rises to the next listed span
// above it: 12.7 - (-10) = 22.7 becomes 50, so max is -10 + 50 = 40. From 500 on, the maximum is
// high itself.
TEST_F(DiagramAxesTest, AutoScaleSnapsToTensAndTheNextSpan) {
  const struct {
    float low, high, min, max;
  } cases[] = {
      {-3.2f, 12.7f, -10, 40}, // span 22.7 -> 50
      {10, 50, 0, 75},         // span exactly 50 -> 75
      {76, 180, 70, 195},      // span 110 -> 125
      {0, 300, -10, 490},      // span 310 -> 500
      {-100, 700, -110, 700},  // span 810 >= 500: the maximum itself
  };
  for (const auto &c : cases) {
    setCurve(1, {{20, c.low}, {2000, c.high}});
    ASSERT_TRUE(yautostart(store()));
    EXPECT_EQ(store().YAchse[1].MIN, c.min) << c.low;
    EXPECT_EQ(store().YAchse[1].MAX, c.max) << c.low;
  }
}

// Channel 2 is current and on y2, so only the visible mode-2 channels 2 and 4 count. Their lowest
// y, 74, gives 60; the span up to 95 is 35 and rises to 50, hence 110. Hidden channel 3 and
// channel 1 on y1 are left out.
TEST_F(DiagramAxesTest, AutoScaleTakesTheVisibleCurvesOfTheCurrentAxis) {
  setCurve(1, {{20, 60}, {2000, 70}});
  setCurve(2, {{20, 81}, {2000, 95}});
  setCurve(3, {{20, -300}, {2000, 900}});
  store().Data[3].DATAVISIBLE = false; // hidden curves do not count
  setCurve(4, {{20, 74}, {2000, 80}});
  store().Data[2].DATAMODE = 2;
  store().Data[4].DATAMODE = 2;
  store().xykanal = 2;
  ASSERT_TRUE(yautostart(store()));
  EXPECT_EQ(store().YAchse[2].MIN, 60) << "only the curves of the right axis count";
  EXPECT_EQ(store().YAchse[2].MAX, 110);
  EXPECT_EQ(store().YAchse[1].MAX, 100); // y1 untouched
  EXPECT_EQ(store().YAchse[1].MIN, 0);

  store().xykanal = 5; // empty current channel: nothing happens
  // Channel 5 has no points, so yautostart returns false and the axes stay as they were.
  EXPECT_FALSE(yautostart(store()));
  EXPECT_EQ(store().YAchse[1].MIN, 0);
}

// The minimum is the first x raised to at least 20, and MAX is the last x. Lines counts the
// decades between them, rounded up: 20 .. 25000 is 3.1 decades, so 4. The linear run at the end
// keeps 5 as its minimum.
TEST_F(DiagramAxesTest, FullXRangeInWholeDecades) {
  const struct {
    float first, last;
    float min;
    int lines;
  } cases[] = {
      {20, 20000, 20, 3},                           // exactly three decades
      {5, 20000, 20, 3},                            // raised to 20 Hz
      {20, 25000, 20, 4},                           // a bit more than three decades: four, from 20 Hz
      {100, 1000, 100, 1}, {15000, 18000, 1500, 2}, // one decade above 10 kHz: two, starting ten times lower
      {1, 200000, 20, 4},
  };
  for (const auto &c : cases) {
    setCurve(1, {{c.first, 1}, {c.last, 2}});
    ASSERT_TRUE(xAchseAufMax(store()));
    EXPECT_EQ(store().xAchse.MIN, c.min) << c.first << ".." << c.last;
    EXPECT_EQ(store().xAchse.Lines, c.lines) << c.first << ".." << c.last;
    EXPECT_EQ(store().xAchse.MAX, c.last);
  }
  store().xAchse.LOGMODE = false;
  setCurve(1, {{5, 1}, {300, 2}});
  ASSERT_TRUE(xAchseAufMax(store()));
  EXPECT_EQ(store().xAchse.MIN, 5);
  EXPECT_EQ(store().xAchse.MAX, 300);
}

// Factor 2 doubles both ends (20 .. 20000, 40 .. 40000, 80 .. 80000). The third step falls back to
// the default range, and halving 20 gives 10, which is below 15 and also ends at 20.
TEST_F(DiagramAxesTest, XPlusThreeTimesReturnsToTheDefaultRange) {
  tachse &x = store().xAchse;
  xStep(x, 2);
  EXPECT_EQ(x.MIN, 40);
  xStep(x, 2);
  EXPECT_EQ(x.MIN, 80);
  EXPECT_EQ(x.MAX, 80000);
  xStep(x, 2); // 160 x 1000 exceeds 80000
  EXPECT_EQ(x.MIN, 20);
  EXPECT_EQ(x.MAX, 20000);
  xStep(x, 0.5); // 10 Hz is below 15: back to 20
  EXPECT_EQ(x.MIN, 20);
}

// On a linear axis a step moves both ends by 50, and it is skipped when MIN would drop below 0.
TEST_F(DiagramAxesTest, LinearXStepsBy50AndNotBelowZero) {
  tachse &x = store().xAchse;
  ASSERT_TRUE(applyXAxisSetting(x, false, 3, 30, 500));
  xStep(x, 0.5);
  EXPECT_EQ(x.MIN, 30); // 30 - 50 < 0
  xStep(x, 2);
  EXPECT_EQ(x.MIN, 80);
  EXPECT_EQ(x.MAX, 550);
  xStep(x, 0.5);
  EXPECT_EQ(x.MIN, 30);
}

// Each setter pushes the other end away when the two come too close, both times to exactly 10
// apart here. yStep then shifts the current y axis, y1 here, by 5 at both ends.
TEST_F(DiagramAxesTest, YFieldsPushEachOtherApart) {
  tachse &y = store().YAchse[1]; // 0 .. 100
  setYMax(y, 5);
  EXPECT_EQ(y.MAX, 5);
  EXPECT_EQ(y.MIN, -5);
  setYMin(y, 20);
  EXPECT_EQ(y.MIN, 20);
  EXPECT_EQ(y.MAX, 30);
  setYMax(y, 60); // far enough: min stays
  EXPECT_EQ(y.MIN, 20);
  yStep(store(), 5);
  EXPECT_EQ(y.MIN, 25);
  EXPECT_EQ(y.MAX, 65);
}

// A log setting fails without a minimum, a linear one without both ends, and a failure leaves the
// axis untouched. A log minimum of 0 becomes 10, with 4 lines where 9 were asked for.
TEST_F(DiagramAxesTest, XSettingNeedsItsFields) {
  tachse &x = store().xAchse;
  EXPECT_FALSE(applyXAxisSetting(x, true, 2, std::nullopt, std::nullopt));
  EXPECT_FALSE(applyXAxisSetting(x, false, 2, 100, std::nullopt));
  EXPECT_EQ(x.MIN, 20);
  EXPECT_TRUE(x.LOGMODE);
  ASSERT_TRUE(applyXAxisSetting(x, true, 2, 100, std::nullopt));
  EXPECT_EQ(x.MIN, 100);
  EXPECT_EQ(x.Lines, 2);
  ASSERT_TRUE(applyXAxisSetting(x, true, 9, 0, std::nullopt)); // log axis cannot start at 0
  EXPECT_EQ(x.MIN, 10);
  EXPECT_EQ(x.Lines, 4);
}

// zoomX accepts the ends in either order. 100 .. 2000 is 1.3 decades, and its rest of 0.3, above
// 0.1, adds a line; 1000 .. 1050 keeps one line.
TEST_F(DiagramAxesTest, ZoomToCursors) {
  tachse &x = store().xAchse;
  zoomX(x, 2000, 100); // 1.3 decades: rest 0.3 > 0.1 -> 2
  EXPECT_EQ(x.MIN, 100);
  EXPECT_EQ(x.MAX, 2000);
  EXPECT_EQ(x.Lines, 2);
  zoomX(x, 10, 10); // lower raised to 20, equal ends: upper 20 kHz
  EXPECT_EQ(x.MIN, 20);
  EXPECT_EQ(x.MAX, 20000);
  EXPECT_EQ(x.Lines, 3);
  zoomX(x, 1000, 1050);
  EXPECT_EQ(x.Lines, 1);
  zoomY(store().YAchse[1], 80, 60);
  EXPECT_EQ(store().YAchse[1].MIN, 60);
  EXPECT_EQ(store().YAchse[1].MAX, 80);
}

// toggleYAxis moves the current channel between modes 1 and 2, and on the way to 2 it switches y2
// on.
TEST_F(DiagramAxesTest, Y1Y2SwitchesTheCurrentChannelAndShowsY2) {
  store().YAchse[2].ACHSEOFF = true;
  store().xykanal = 3;
  toggleYAxis(store());
  EXPECT_EQ(store().Data[3].DATAMODE, 2);
  EXPECT_FALSE(store().YAchse[2].ACHSEOFF);
  EXPECT_EQ(currentYAxisIndex(store()), 2);
  toggleYAxis(store());
  EXPECT_EQ(store().Data[3].DATAMODE, 1);
}

} // namespace
} // namespace voxtrel
