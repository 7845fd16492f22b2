#include "diagram/Interpolation.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace voxtrel;

namespace {

// A channel and its work copy with the same points.
struct Curve {
  std::unique_ptr<tdata> channel = std::make_unique<tdata>();
  std::unique_ptr<TMessdatentyp> work = std::make_unique<TMessdatentyp>();

  Curve(std::initializer_list<std::pair<float, float>> points) {
    for (const auto &[x, y] : points)
      add(x, y);
  }
  void add(float x, float y) {
    const uint32_t i = channel->DATAxCount++;
    channel->DATAx[i] = work->x[i] = x;
    channel->DATAy[i] = work->y[i] = y;
    work->eintraege = channel->DATAxCount;
  }
};

struct InterpolationCase {
  const char *what;
  float arg;
  bool ymode;
  float channelResult; // GetyValuexTDATA
  float workResult;    // GetyValuex
};

class InterpolationTest : public testing::TestWithParam<InterpolationCase> {};

// Points (100, 10), (200, 20), (400, 0).
TEST_P(InterpolationTest, MarksAndLineSegments) {
  const Curve curve{{100, 10}, {200, 20}, {400, 0}};
  const InterpolationCase &c = GetParam();
  EXPECT_FLOAT_EQ(GetyValuexTDATA(*curve.channel, c.arg, c.ymode), c.channelResult) << c.what;
  EXPECT_FLOAT_EQ(GetyValuex(*curve.work, c.arg, c.ymode), c.workResult) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolationTest,
                         testing::Values(InterpolationCase{"negative x", -1, false, kNoValue, 0},
                                         InterpolationCase{"left of the first point: flat / nothing", 50, false, 10, 0},
                                         InterpolationCase{"exactly the first point", 100, false, 10, 10},
                                         InterpolationCase{"between points", 150, false, 15, 15},
                                         InterpolationCase{"exactly a stored point", 200, false, 20, 20},
                                         InterpolationCase{"falling segment", 300, false, 10, 10},
                                         InterpolationCase{"exactly the last point", 400, false, 0, 0},
                                         InterpolationCase{"beyond the last point", 400.5f, false, kNoValue, 0},
                                         // ymode searches the y values for the first one at or above the argument.
                                         InterpolationCase{"ymode on the rising segment", 15, true, 150, 150},
                                         InterpolationCase{"ymode below the first y", 5, true, 10, 0},
                                         InterpolationCase{"ymode above every y", 25, true, kNoValue, 0}),
                         [](const testing::TestParamInfo<InterpolationCase> &info) {
                           return "case" + std::to_string(info.index);
                         });

TEST(InterpolationEdgeTest, FewerThanTwoPointsGiveZero) {
  const Curve empty{};
  const Curve single{{100, 42}};
  for (const Curve *curve : {&empty, &single}) {
    EXPECT_EQ(GetyValuexTDATA(*curve->channel, 100), 0.0f);
    EXPECT_EQ(GetyValuex(*curve->work, 100), 0.0f);
    EXPECT_EQ(GetyValuexTDATA(*curve->channel, -5), 0.0f);
  }
}

TEST(InterpolationEdgeTest, EqualXUsesTheTinySlope) {
  // A vertical step at x = 100: reading x for a y inside the step meets two
  // points with the same x, where the slope 1e-8 stands in.
  const Curve step{{50, 0}, {100, 0}, {100, 10}, {200, 10}};
  EXPECT_NEAR(GetyValuex(*step.work, 10, true), 100.0f, 1e-3f);
  EXPECT_NEAR(GetyValuex(*step.work, 5, true), 100.0 - 5e8, 50.0);
}

TEST(InterpolationEdgeTest, OnlyTheValidPointsCount) {
  Curve curve{{100, 10}, {200, 20}};
  curve.channel->DATAx[2] = 300; // stale point beyond the count
  curve.channel->DATAy[2] = 30;
  EXPECT_EQ(GetyValuexTDATA(*curve.channel, 250), kNoValue);
}

// The moving index must give bit-identical results to the scan from the
// start, also for curves whose x do not ascend and for queries that go back.
TEST(CurveSamplerTest, MatchesTheScanFromTheStart) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-20, 120);
  for (const bool ascending : {true, false}) {
    Curve curve{};
    float x = 1;
    for (int i = 0; i < 2000; ++i) {
      x = ascending ? x * 1.004f : value(random) * 10;
      curve.add(x, value(random));
    }
    CurveSampler onWork(*curve.work);
    CurveSampler onChannel(*curve.channel);
    float query = 0.5f;
    for (int i = 0; i < 5000; ++i) {
      query = i % 500 == 499 ? value(random) : query * 1.0013f; // now and then a jump back
      ASSERT_EQ(onWork(query), GetyValuex(*curve.work, query)) << "query " << query << " ascending " << ascending;
      ASSERT_EQ(onChannel(query), GetyValuexTDATA(*curve.channel, query))
          << "query " << query << " ascending " << ascending;
    }
  }
}

} // namespace
