/*
 * Checks fractional-octave smoothing of one channel and the diagram action built on it. The
 * fixture fills channel 2 with a log-spaced ramp whose y equals x, so each averaged point shows
 * its own window in plain numbers. smoothproc acts on the channel named by xykanal and talks to
 * the user only through the recording prompter.
 */
#include "diagram/Smoothing.h"

#include "diagram/ChannelOps.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

class SmoothingTest : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    // 20 Hz to 20 kHz in 500 log-spaced points with y = x, so that every
    // interpolated sample equals its own frequency.
    std::vector<float> x(500);
    for (int i = 0; i < 500; ++i)
      x[i] = i == 499 ? 20000.0f : 20.0f * std::pow(10.0f, 3.0f * float(i) / 499.0f);
    x[0] = 20.0f;
    writeChannel(store, 2, x, x, QStringLiteral("ramp"));
  }

  std::unique_ptr<ChannelStore> owner = std::make_unique<ChannelStore>();
  ChannelStore &store = *owner;
  // Binds to channel 2 of the store, which relies on owner being declared, and so built, first.
  tdata &ramp = store.Data[2];
};

TEST_F(SmoothingTest, ThirdOctaveWindowsGrowByFourThirds) {
  ASSERT_TRUE(smoothing(ramp, 3));
  // Windows start at 20, 26.67, 35.56, 47.41 Hz; each point is the mean of
  // its three samples f, f + f/9, f + 2f/9.
  const float expected[] = {22.2222f, 29.6296f, 39.5062f, 52.6749f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(ramp.DATAx[k], expected[k], 1e-3f) << k;
    EXPECT_NEAR(ramp.DATAy[k], expected[k], 1e-3f) << k;
  }
  // Windows start below 20000 - 20000 / 3: 23 of them, then the last point.
  ASSERT_EQ(ramp.DATAxCount, 24u);
  EXPECT_EQ(ramp.DATAx[23], 20000.0f);
  EXPECT_EQ(ramp.DATAy[23], 20000.0f);
  EXPECT_LT(ramp.DATAx[22], 20000.0f * 2 / 3 * (1 + 2.0f / 9));
}

TEST_F(SmoothingTest, CurvesThatCannotBeSmoothedStayAsTheyAre) {
  for (const float first : {0.0f, -10.0f, NAN}) {
    // Each trial works on a copy, so ramp stays intact for the next first value.
    auto curve = std::make_unique<tdata>(ramp);
    curve->DATAx[0] = first;
    EXPECT_FALSE(smoothing(*curve, 12)) << first;
    EXPECT_EQ(curve->DATAxCount, 500u);
    EXPECT_EQ(curve->DATAx[1], ramp.DATAx[1]);
  }
  ramp.DATAxCount = 1;
  EXPECT_FALSE(smoothing(ramp, 12));

  // 1000 to 1100 Hz is narrower than a 1/3-octave window (which would reach
  // 1222 Hz, past the last point): nothing to average.
  ramp.DATAxCount = 2;
  ramp.DATAx[0] = 1000;
  ramp.DATAx[1] = 1100;
  // Returns true even though nothing is averaged, and both points stay as they were.
  EXPECT_TRUE(smoothing(ramp, 3));
  EXPECT_EQ(ramp.DATAxCount, 2u);
  EXPECT_EQ(ramp.DATAx[1], 1100.0f);
}

TEST_F(SmoothingTest, DiagramActionNeedsALogAxisAndAsksToApply) {
  store.xykanal = 2;
  store.xAchse.LOGMODE = false;
  EXPECT_EQ(smoothproc(store, 4), SmoothingOutcome::NothingDone);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Only \"x log\" mode")});
  EXPECT_EQ(ramp.DATAxCount, 500u);

  store.xAchse.LOGMODE = true;
  recorder().clear();
  const auto before = std::make_unique<tdata>(ramp);
  // Answering No must leave the channel unchanged bit for bit. The call after it queues no answer
  // and applies the smoothing.
  recorder().answerNext(Answer::No);
  EXPECT_EQ(smoothproc(store, 4), SmoothingOutcome::Declined);
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Apply change? Channel: 2")});
  EXPECT_EQ(ramp.DATAxCount, 500u);
  EXPECT_EQ(ramp.DATAx, before->DATAx);
  EXPECT_EQ(ramp.DATAy, before->DATAy);

  EXPECT_EQ(smoothproc(store, 4), SmoothingOutcome::Applied);
  EXPECT_LT(ramp.DATAxCount, 500u);
  EXPECT_EQ(smoothproc(store, 0), SmoothingOutcome::NothingDone); // "off"
}

TEST_F(SmoothingTest, RefusedCurveIsReported) {
  ramp.DATAx[0] = 0;
  store.xykanal = 2;
  EXPECT_EQ(smoothproc(store, 1, false), SmoothingOutcome::NothingDone);
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.front().contains(QStringLiteral("above 0")));
}

TEST(SmoothingListTest, OffersTheDiagramsFractions) {
  EXPECT_EQ(smoothingListItems(),
            (QStringList{QStringLiteral("off"), QStringLiteral("1/3"), QStringLiteral("1/6"), QStringLiteral("1/9"),
                         QStringLiteral("1/12"), QStringLiteral("1/16"), QStringLiteral("1/32")}));
  EXPECT_EQ(smoothingFraction(4), 12);
  // Index 7 lies past the seven entries 0 .. 6 and gives 0, the same as "off".
  EXPECT_EQ(smoothingFraction(7), 0);
}

} // namespace
