// The band list, editing and clearing bands, and the measurement shown with
// its bands.
#include "eq/EqBands.h"

#include "EqFixtures.h"
#include "diagram/Interpolation.h"
#include "eq/EqDisplay.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Builds a band with only f0, Q, Gain and Active set, storing Active as 1 or 0; every other field
// stays as a default-constructed EQBand has it.
EQBand band(int f0, float q, float gain, bool active) {
  EQBand b;
  b.f0 = f0;
  b.Q = q;
  b.Gain = gain;
  b.Active = active ? 1 : 0;
  return b;
}

// Each line shows the band number, On or Off padded to three characters, f0 zero-padded to five
// digits, Q padded to four characters with one decimal, and the gain with one decimal: 12.34 dB
// shows as 12.3, Q 0.04 as 00.0, and -0.04 dB as 0.0 with no minus sign.
TEST(BandListTest, LinesShowFrequencyQAndGain) {
  const LocaleGuard locale(LocaleGuard::us());
  EXPECT_EQ(bandListLine(1, band(1000, 2.5f, -3, true)), QStringLiteral("1<On > fo=01000Hz Q =02.5 Vu=-3.0dB"));
  EXPECT_EQ(bandListLine(2, band(63, 10, 12.34f, false)), QStringLiteral("2<Off> fo=00063Hz Q =10.0 Vu=12.3dB"));
  EXPECT_EQ(bandListLine(3, band(12500, 0.04f, -0.04f, true)), QStringLiteral("3<On > fo=12500Hz Q =00.0 Vu=0.0dB"));
  // A band with f0 0 or gain 0 gets the free text even while it is active, so either value alone
  // makes a band free.
  for (const EQBand &free : {band(0, 2, 3, true), band(1000, 2, 0, true)})
    EXPECT_EQ(bandListLine(4, free), QStringLiteral("EQ free: Set fo/Vu/Q value"));

  // This second guard sits over the US one, so the same band now shows commas as decimal
  // separators.
  const LocaleGuard german(LocaleGuard::german());
  EXPECT_EQ(bandListLine(1, band(1000, 2.5f, -3, true)), QStringLiteral("1<On > fo=01000Hz Q =02,5 Vu=-3,0dB"));
}

// ClearBands takes a one-based band number, so 3 clears Bands[2]; 0 clears every band.
TEST(BandListTest, ClearingOneBandKeepsItsFrequency) {
  EQSetup setup;
  for (EQBand &b : setup.Bands) {
    b = band(2000, 3, -4, true);
    // Comma expressions set the four region fields in one statement, so the checks below can see
    // that clearing resets them.
    b.RegionLow = 1500, b.RegionHigh = 2500, b.fLow = 1800, b.fHigh = 2200;
    b.Irregular = 1, b.Extreme = 91;
  }
  ClearBands(setup, 3);
  const EQBand &cleared = setup.Bands[2];
  EXPECT_EQ(cleared.f0, 2000);
  EXPECT_EQ(cleared.Gain, 0);
  EXPECT_EQ(cleared.Active, 0);
  EXPECT_EQ(cleared.RegionLow + cleared.RegionHigh + cleared.fLow + cleared.fHigh, 0);
  EXPECT_EQ(bandListLines(setup)[2], QStringLiteral("EQ free: Set fo/Vu/Q value"));
  // Band 2 was never cleared, so it still shows its own line rather than the free text.
  EXPECT_NE(bandListLines(setup)[1], bandListLines(setup)[2]) << "the others stay";

  // Clearing all bands also zeroes f0, which clearing a single band keeps; Q, Irregular and
  // Extreme survive both kinds of clear.
  ClearBands(setup, 0);
  for (const EQBand &b : setup.Bands) {
    EXPECT_EQ(b.f0, 0);
    EXPECT_EQ(b.Gain, 0);
    EXPECT_EQ(b.Q, 3) << "Q, Irregular and Extreme are kept";
    EXPECT_EQ(b.Irregular, 1);
    EXPECT_EQ(b.Extreme, 91);
  }
}

// Each setter returns an empty string when it takes the text and a message when it refuses. A
// comma is read as a decimal point even under the US locale. Frequencies must lie above 0 and not
// reach 20001, Q must lie above 0 and not reach 10.5, and gain may reach -15 but not 15.5.
TEST(BandEditTest, TypedValuesAreCheckedAndRefusalsChangeNothing) {
  const LocaleGuard locale(LocaleGuard::us());
  struct Case {
    QString (*set)(EQBand &, const QString &);
    const char *text;
    bool accepted;
  };
  for (const Case &c :
       {Case{setBandFrequency, "1000.4", true}, Case{setBandFrequency, "1000,6", true},
        Case{setBandFrequency, "abc", false}, Case{setBandFrequency, "0", false}, Case{setBandFrequency, "-50", false},
        Case{setBandFrequency, "20001", false}, Case{setBandQ, "2,5", true}, Case{setBandQ, "0", false},
        Case{setBandQ, "-1", false}, Case{setBandQ, "10.5", false}, Case{setBandGain, "-15", true},
        Case{setBandGain, "15.5", false}, Case{setBandGain, "x", false}}) {
    // A fresh band for each case lets a refusal be checked against the untouched values 500, 1 and
    // 2.
    EQBand b = band(500, 1, 2, true);
    const QString problem = c.set(b, QString::fromLatin1(c.text));
    EXPECT_EQ(problem.isEmpty(), c.accepted) << c.text;
    if (!c.accepted) {
      EXPECT_TRUE(b.f0 == 500 && b.Q == 1 && b.Gain == 2) << c.text;
    }
  }
  EQBand b = band(500, 1, 2, true);
  setBandFrequency(b, QStringLiteral("1000,6"));
  // 1000.6 Hz is rounded to the nearest whole hertz, giving 1001.
  EXPECT_EQ(b.f0, 1001) << "whole hertz";
  setBandQ(b, QStringLiteral("2.5"));
  EXPECT_EQ(b.Q, 2.5f);
}

// bandFromCursors checks in turn for curve data, a selected band and both cursors, recording one
// error for the first that is missing; the band stays inactive.
TEST(BandEditTest, BandFromCursorsNeedsCurveBandAndCursors) {
  recorder().clear();
  EqState state;
  EXPECT_FALSE(bandFromCursors(state, 100, 200));
  *state.WorkCurve = *evenCurve(100, 100, {0, 1, 2});
  // With data but no selected band, the second message is recorded.
  EXPECT_FALSE(bandFromCursors(state, 100, 200));
  state.selectedBand = 2;
  // A cursor at 0 counts as unset and gives the third message.
  EXPECT_FALSE(bandFromCursors(state, 0, 200));
  EXPECT_EQ(recorder().errors,
            (QStringList{QStringLiteral("No measurement data found! Import first a frequency response."),
                         QStringLiteral("Select first a EQ from the list"),
                         QStringLiteral("Set first with xy cursor 1 & 2 the range for the EQ calculation")}));
  EXPECT_EQ(state.band(2).Active, 0);
}

// 80 dB from 10 Hz to 24 kHz.
std::unique_ptr<tdata> flatMeasurement() {
  // 400 log-spaced points, all at 80 dB, so any change in the result comes from the bands.
  return measuredCurve(400, [](double) { return 80.0; });
}

// Only active bands with a usable Q and gain are applied: 1 kHz at +6 dB lifts the flat 80 dB to
// 86, and 8 kHz at -3 dB lowers it to 77.
TEST(ShowWithEqTest, AppliesTheActiveBandsToTheMeasurement) {
  EqState state;
  state.band(1) = band(1000, 2, 6, true);
  state.band(2) = band(4000, 2, -9, false); // off
  state.band(3) = band(250, -1, 6, true);   // no usable Q
  state.band(4) = band(8000, 1, -3, true);
  state.band(5) = band(120, 1, 1e30f, true); // from a damaged file
  ChannelStore store;
  ASSERT_TRUE(ShowWithEQ(state, *flatMeasurement(), store));

  const tdata &result = store.Data[kEqResultChannel];
  EXPECT_EQ(store.xykanal, kEqResultChannel);
  EXPECT_TRUE(result.DATAVISIBLE);
  EXPECT_FALSE(store.Data[kEqMeasurementChannel].DATAVISIBLE) << "only the result in view";
  // The result is laid on the band response grid, not on the 400 measured points.
  EXPECT_EQ(result.DATAxCount, bandResponseGrid().size());
  EXPECT_NEAR(GetyValuexTDATA(result, 1005), 86, 0.1);
  EXPECT_NEAR(GetyValuexTDATA(result, 4005), 80, 0.5) << "band 2 is off";
  EXPECT_NEAR(GetyValuexTDATA(result, 250), 80, 0.2) << "band 3 has no usable Q";
  EXPECT_NEAR(GetyValuexTDATA(result, 8005), 77, 0.2);
  EXPECT_NEAR(GetyValuexTDATA(result, 120), 80, 0.2) << "band 5 has no usable gain";
  // The work curve goes on from the result.
  EXPECT_EQ(state.WorkCurve->DATAxCount, result.DATAxCount);
  EXPECT_EQ(state.WorkCurve->DATAy[100], result.DATAy[100]);

  EXPECT_EQ(store.Longtxt, QStringLiteral("EQ manual"));
  // The range is set to 20 Hz to 20 kHz, and the target is the mean of the flat curve, 80 dB.
  EXPECT_EQ(state.setup.fStart, 20);
  EXPECT_EQ(state.setup.fStop, 20000);
  EXPECT_FLOAT_EQ(state.setup.TargetLevel, 80) << "the mean; nothing lies above it";
  // The target line is drawn from fStart to fStop, so its second x is 20000.
  EXPECT_EQ(store.Data[kEqTargetChannel].DATAx[1], 20000.0f);
  // The measurement channel keeps the 400 input points unchanged.
  EXPECT_EQ(store.Data[kEqMeasurementChannel].DATAxCount, 400u);
}

// With no active band the result keeps the measurement's own points, all 400 with the same x
// values.
TEST(ShowWithEqTest, WithoutBandsTheResultIsTheMeasurement) {
  EqState state;
  ChannelStore store;
  const auto measured = flatMeasurement();
  ASSERT_TRUE(ShowWithEQ(state, *measured, store));
  EXPECT_EQ(store.Data[kEqResultChannel].DATAxCount, 400u);
  EXPECT_EQ(store.Data[kEqResultChannel].DATAx[399], measured->DATAx[399]);

  recorder().clear();
  // A one-point curve is refused with one error, and the store keeps the earlier result.
  EXPECT_FALSE(ShowWithEQ(state, *curveOf({{100, 80}}), store));
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(store.Data[kEqResultChannel].DATAxCount, 400u) << "unchanged";
}

} // namespace
