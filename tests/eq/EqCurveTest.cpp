// Reading the work curve: point search, mean, target and automatic range.
#include "eq/EqCurve.h"

#include "EqFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// On points at 100 to 400 Hz the result is one more than the zero-based index of the first point
// at or above the frequency, and never more than the point count of 4, so 50 Hz gives 1 and 1000
// Hz gives 4.
TEST(EqCurveTest, IndexOfFrequencySearchesAllButTheLastPoint) {
  const auto curve = evenCurve(100, 100, {1, 2, 3, 4}); // 100..400 Hz
  EXPECT_EQ(IndexOfFrequency(*curve, 50), 1);
  EXPECT_EQ(IndexOfFrequency(*curve, 100), 1);
  EXPECT_EQ(IndexOfFrequency(*curve, 150), 2);
  EXPECT_EQ(IndexOfFrequency(*curve, 300), 3);
  EXPECT_EQ(IndexOfFrequency(*curve, 350), 4);
  EXPECT_EQ(IndexOfFrequency(*curve, 1000), 4);

  // The mean includes both ends: 100 to 300 Hz averages 1, 2 and 3, while 150 Hz begins at the 200
  // Hz point.
  EXPECT_DOUBLE_EQ(MeanLevel(*curve, 100, 300), 2);
  EXPECT_DOUBLE_EQ(MeanLevel(*curve, 150, 1000), 3);
  EXPECT_DOUBLE_EQ(MeanLevel(*curve, 300, 100), 0) << "an empty run";
}

// The levels 0 to 19 all lie in the range; the target rises to 13.5, above which only 14 to 19
// remain, 6 of 20.
TEST(EqCurveTest, RaiseTargetLeavesAboutAThirdAbove) {
  std::vector<float> levels;
  for (int i = 0; i < 20; ++i)
    levels.push_back(float(i));
  const auto curve = evenCurve(100, 100, levels);
  EQSetup setup;
  setup.fStart = 100;
  setup.fStop = 2000;
  setup.TargetLevel = 0.5f;
  RaiseTarget(*curve, setup);
  EXPECT_FLOAT_EQ(setup.TargetLevel, 13.5f); // 6 of 20 points above

  setup.TargetLevel = 30; // nothing above: stays
  RaiseTarget(*curve, setup);
  EXPECT_FLOAT_EQ(setup.TargetLevel, 30);
}

TEST(EqCurveTest, RangeLimitFindsWhereTheCurveComesNearTheTarget) {
  // Rising from 60 dB, flat at 85, falling above 10 kHz.
  const auto rising =
      curveOf({{20, 60}, {50, 72}, {100, 80}, {1000, 85}, {10000, 85}, {15000, 78}, {20000, 70}, {22000, 60}});
  EQSetup setup;
  setup.TargetLevel = 85;
  setup.LevelWindow = 10;
  // With the target at 85 and a window of 10, the lowest point inside 75 to 95 dB is 100 Hz, since
  // 72 dB at 50 Hz is outside.
  EXPECT_EQ(RangeLimit(*rising, setup, true), 100);
  EXPECT_EQ(RangeLimit(*rising, setup, false), 15000) << "20 kHz itself is not taken";

  // Starting above the target the curve must fall into the window.
  const auto falling = curveOf({{20, 100}, {100, 96}, {1000, 90}, {20000, 99}});
  // Falling from 100 dB, 1000 Hz at 90 dB is the first point inside the window, and from above 20
  // kHz at 99 dB is outside, so both limits meet at 1000.
  EXPECT_EQ(RangeLimit(*falling, setup, true), 1000);
  EXPECT_EQ(RangeLimit(*falling, setup, false), 1000);

  const auto far = curveOf({{20, 40}, {20000, 50}});
  // -1 comes back when no point ever enters the window, and also when the curve starts right at
  // the target.
  EXPECT_EQ(RangeLimit(*far, setup, true), -1);
  const auto atTarget = curveOf({{20, 85}, {20000, 80}});
  EXPECT_EQ(RangeLimit(*atTarget, setup, true), -1);
}

// Positions in the messages count from 1, so a falling x at the third point gives "gap at point
// 3"; a level of -20 dB is still usable.
TEST(EqCurveTest, CurvesTheEqCannotWorkOn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char *what;
    std::vector<std::pair<float, float>> points;
    const char *problem; // part of the message; empty: usable
  };
  for (const Case &c :
       {Case{"one point", {{100, 80}}, "fewer than two points"},
        Case{"falling x", {{100, 80}, {200, 81}, {150, 82}}, "gap at point 3"},
        Case{"repeated x", {{100, 80}, {100, 81}}, "gap at point 2"},
        Case{"no-value mark", {{100, 80}, {200, 99999}}, "gap at point 2"},
        Case{"not a number", {{100, nan}, {200, 80}}, "gap at point 1"}, Case{"usable", {{100, 80}, {200, -20}}, ""}}) {
    const QString problem = eqCurveProblem(*curveOf(c.points));
    if (*c.problem) {
      EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << c.what << ": " << qPrintable(problem);
    } else {
      EXPECT_TRUE(problem.isEmpty()) << c.what;
    }
  }
}

} // namespace
