// The EQ wizard: regions where the curve leaves the target, the bands set
// against them, and whole runs on measured curves.
#include "eq/EqWizard.h"

#include "EqFixtures.h"
#include "diagram/Interpolation.h"
#include "eq/EqBands.h"
#include "eq/EqCurve.h"
#include "eq/EqDisplay.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// A state whose work curve has the levels at 100, 200, ... Hz, target 0 dB,
// hysteresis 1 dB, range over the whole curve.
EqState stateWith(const std::vector<float> &levels, float target = 0) {
  EqState state;
  *state.WorkCurve = *evenCurve(100, 100, levels);
  state.setup.fStart = 100;
  state.setup.fStop = 100 * int(levels.size());
  state.setup.Hysteresis = 1;
  state.setup.LevelWindow = 10;
  state.setup.TargetLevel = target;
  return state;
}

// A peak from 200 to 700 Hz and a dip from 700 to 1200 Hz around 0 dB.
const std::vector<float> kPeakThenDip{-0.5f, 0.5f, 3, 5, 3, 0.5f, -0.5f, -3, -4, -2, -0.5f, 0.5f, 0.5f};

TEST(FindRegionsTest, PeaksAndDipsBecomeRegions) {
  EqState state = stateWith(kPeakThenDip);
  EXPECT_EQ(FindRegions(state, 1, false), 2);
  EXPECT_EQ(state.boundaries, (QList<RegionBoundary>{{true, 200}, {false, 700}, {true, 700}, {false, 1200}}));
  EXPECT_EQ(state.band(1).RegionLow, 200);
  EXPECT_EQ(state.band(1).RegionHigh, 700);
  EXPECT_EQ(state.band(2).RegionLow, 700);
  EXPECT_EQ(state.band(2).RegionHigh, 1200);

  state.band(4) = {};
  EXPECT_EQ(FindRegions(state, 4, false), 5) << "later passes fill the bands from the band counter on";
  EXPECT_EQ(state.band(4).RegionLow, 200);
}

TEST(FindRegionsTest, ARegionStillOpenAtTheEndIsNoBand) {
  std::vector<float> levels = kPeakThenDip;
  levels.insert(levels.end(), {3, 5, 6});
  EqState state = stateWith(levels);
  EXPECT_EQ(FindRegions(state, 1, false), 2);
  EXPECT_EQ(state.boundaries.size(), 5);
  EXPECT_EQ(state.band(3).RegionLow, 1300) << "the open region is written, but not counted";
}

TEST(FindRegionsTest, MoreThanNineRegionsOverwriteBandNine) {
  std::vector<float> levels{-0.5f};
  for (int hump = 0; hump < 11; ++hump)
    levels.insert(levels.end(), {0.5f, 3, 0.5f, -0.5f});
  levels.push_back(-0.5f); // the last point closes no region
  EqState state = stateWith(levels);
  EXPECT_EQ(FindRegions(state, 1, false), 9);
  EXPECT_EQ(state.band(8).RegionLow, 100 + 100 * (1 + 4 * 7));
  EXPECT_EQ(state.band(9).RegionLow, 100 + 100 * (1 + 4 * 10)) << "the eleventh region";
  EXPECT_EQ(state.band(9).RegionHigh, 100 + 100 * (4 + 4 * 10));
}

TEST(FindRegionsTest, ARangeBelowTheCurveIsReported) {
  recorder().clear();
  EqState state = stateWith(kPeakThenDip);
  state.setup.fStop = 50;
  EXPECT_EQ(FindRegions(state, 1, false), 0);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Error: xy Cursor fstart/fstop!")});
}

struct EstimateCase {
  const char *what;
  float scale;               // frequencies of the levels below times this
  std::vector<float> levels; // at 100, 200, ... Hz; the last point closes no region
  int f0, fLow, fHigh;
  float gain, q;
  bool irregular;
};

class EstimateBandsTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateBandsTest, CentreEdgesGainAndQ) {
  const EstimateCase &c = GetParam();
  EqState state = stateWith(c.levels);
  for (uint32_t i = 0; i < state.WorkCurve->DATAxCount; ++i)
    state.WorkCurve->DATAx[i] *= c.scale;
  state.setup.fStop = int(100 * c.scale * float(c.levels.size()));
  ASSERT_EQ(FindRegions(state, 1, false), 1);
  EstimateBands(state, 1);
  const EQBand &band = state.band(1);
  EXPECT_EQ(band.f0, c.f0);
  EXPECT_EQ(band.fLow, c.fLow);
  EXPECT_EQ(band.fHigh, c.fHigh);
  EXPECT_FLOAT_EQ(band.Gain, c.gain);
  EXPECT_FLOAT_EQ(band.Q, c.q);
  EXPECT_EQ(band.Irregular, c.irregular);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, EstimateBandsTest,
    testing::Values(
        // Edges 3 dB below the top; the band takes the peak back.
        EstimateCase{"peak", 1, {-0.5f, 0.5f, 3, 5, 0.5f, -0.5f, -0.5f}, 400, 300, 400, -5, 4, false},
        EstimateCase{"dip", 1, {0.5f, -0.5f, -3, -5, -0.5f, 0.5f, 0.5f}, 400, 300, 400, 5, 4, false},
        EstimateCase{"limited", 10, {-0.5f, 0.5f, 18, 20, 0.5f, -0.5f, -0.5f}, 4000, 3000, 4000, -15, 4, false},
        EstimateCase{"narrow", 1, {-0.5f, 0.5f, 5, 20, 0.5f, -0.5f, -0.5f}, 0, 400, 400, 0, 0, false},
        // Two humps, the first one taken as the extreme far off the middle:
        // a broad band over the mean deviation between the edges.
        EstimateCase{
            "two humps", 1, {-0.5f, 0.5f, 5, 1.5f, 5, 0.5f, -0.5f, -0.5f}, 387, 300, 500, -5.75f, 387.0f / 200, true}),
    [](const testing::TestParamInfo<EstimateCase> &info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(EstimateBandsTest, QIsLimitedToTen) {
  // 10 Hz from edge to edge at 4 kHz.
  EqState state;
  *state.WorkCurve = *curveOf({{3900, -0.5f}, {3990, 0.5f}, {3995, 3}, {4000, 5}, {4005, 0.5f}, {4010, -0.5f}});
  state.setup.TargetLevel = 0;
  state.band(1).RegionLow = 3990;
  state.band(1).RegionHigh = 4010;
  EstimateBands(state, 1);
  EXPECT_EQ(state.band(1).f0, 4000);
  EXPECT_FLOAT_EQ(state.band(1).Q, 10) << "4000 / (4000 - 3995) = 800";
}

TEST(EstimateBandsTest, ABroadBandWithoutWidthIsLeftFreeAndSaid) {
  recorder().clear();
  EqState state = stateWith({0, 0, 0, 4, 4}, 2); // the segment from 300 Hz (0 dB) to 400 Hz (4 dB)
  state.selectedBand = 3;
  ASSERT_TRUE(bandFromCursors(state, 390, 310));
  const EQBand &band = state.band(3);
  EXPECT_EQ(band.RegionLow, 310);
  EXPECT_EQ(band.RegionHigh, 390);
  EXPECT_TRUE(band.Irregular) << "the extreme sits at the upper end";
  EXPECT_EQ(band.f0, 0);
  EXPECT_EQ(band.Gain, 0);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages[0].startsWith(QStringLiteral("Band 3 is left free")));
}

// A measured box: 85 dB, rolling off below 60 Hz, a 6 dB hump at 1 kHz, a
// 5 dB dip at 4 kHz and a tweeter 3 dB louder from 6 kHz on.
double measuredBox(double f) {
  const double rollOff = f < 60 ? 12 * std::log2(f / 60) : 0;
  const double tweeter = 3 / (1 + std::pow(6000 / f, 8));
  return 85 + rollOff + hump(f, 1000, 6, 0.3) + hump(f, 4000, -5, 0.25) + tweeter;
}

TEST(AutoEqTest, CorrectsHumpAndDipOfAMeasurement) {
  recorder().clear();
  const auto measured = measuredCurve(2000, measuredBox);
  EqState state;
  ChannelStore store;
  int passes = 0;
  const int last = runAutoEq(state, *measured, AutoEqRange{}, store, [&] { ++passes; });
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
  ASSERT_GE(last, 2);
  EXPECT_GE(passes, 2) << "a last pass finds nothing new";
  EXPECT_EQ(state.BandCounter, last + 1);

  const auto bandNear = [&](double f) -> const EQBand * {
    for (const EQBand &band : state.setup.Bands)
      if (band.f0 > 0 && std::abs(std::log2(band.f0 / f)) < 0.15)
        return &band;
    return nullptr;
  };
  const EQBand *atHump = bandNear(1000), *atDip = bandNear(4000);
  ASSERT_NE(atHump, nullptr);
  ASSERT_NE(atDip, nullptr);
  EXPECT_LT(atHump->Gain, -2);
  EXPECT_GT(atDip->Gain, 2);
  EXPECT_TRUE(atHump->Active && atDip->Active);

  // Channel 1 holds the corrected curve, near the target at both places. (Each
  // pass takes the target from the corrected curve, so it ends above 85 dB.)
  const tdata &result = store.Data[kEqResultChannel];
  EXPECT_EQ(store.xykanal, kEqResultChannel);
  EXPECT_EQ(result.DATASHORTTXT, QStringLiteral("Result"));
  const float target = state.setup.TargetLevel;
  for (const float f : {1005.0f, 4005.0f}) {
    const double before = std::abs(measuredBox(f) - target);
    const double after = std::abs(GetyValuexTDATA(result, f) - target);
    EXPECT_LT(after, 1.5) << f << " Hz";
    EXPECT_LT(after, before / 2) << f << " Hz";
  }
  EXPECT_EQ(store.Data[kEqMeasurementChannel].DATAxCount, 2000u);
  EXPECT_EQ(store.Data[kEqMeasurementChannel].DATASHORTTXT, QStringLiteral("Pw5 Import"));
  const tdata &targetLine = store.Data[kEqTargetChannel];
  ASSERT_EQ(targetLine.DATAxCount, 2u);
  EXPECT_EQ(targetLine.DATAx[0], float(state.setup.fStart));
  EXPECT_EQ(targetLine.DATAy[1], target);
  EXPECT_GT(state.setup.fStart, 60) << "the automatic range starts above the roll-off";
  EXPECT_EQ(store.Longtxt, QStringLiteral("Auto EQ fstart=%1 fstop=%2").arg(state.setup.fStart).arg(state.setup.fStop));
  EXPECT_EQ(state.setup.Hysteresis, 1.0f);
  EXPECT_EQ(state.setup.LevelWindow, 10);
}

TEST(AutoEqTest, AFlatCurveGetsNoBand) {
  recorder().clear();
  const auto flat = measuredCurve(500, [](double) { return 80.0; });
  EqState state;
  state.band(2).f0 = 1000; // cleared by the run
  state.band(2).Gain = 3;
  ChannelStore store;
  EXPECT_EQ(runAutoEq(state, *flat, AutoEqRange{}, store), 0);
  EXPECT_EQ(state.band(2).f0, 0);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Can not calculate an EQ")));
}

TEST(AutoEqTest, BadInputChangesNothing) {
  const auto measured = measuredCurve(500, measuredBox);
  const auto single = curveOf({{100, 80}});
  struct Case {
    const char *what;
    const tdata &curve;
    AutoEqRange range;
  };
  for (const Case &c : {Case{"one point", *single, {}}, Case{"range upside down", *measured, {5000, 1000, false}},
                        Case{"range beyond 20 kHz", *measured, {100, 30000, false}}}) {
    recorder().clear();
    EqState state;
    state.band(1).f0 = 1234;
    ChannelStore store;
    EXPECT_EQ(runAutoEq(state, c.curve, c.range, store), 0) << c.what;
    EXPECT_EQ(recorder().errors.size(), 1) << c.what;
    EXPECT_EQ(state.band(1).f0, 1234) << c.what;
    EXPECT_EQ(store.Data[kEqMeasurementChannel].DATAxCount, 0u) << c.what;
  }
}

} // namespace
