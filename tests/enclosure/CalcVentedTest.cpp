/*
 * Checks the vented-box calculation. The free formulas for port length and ripple are tested on
 * their own. CalcBassreflex either derives volume, tuning and cutoff from the T-S data or takes a
 * typed volume. It then sizes a round, square or typed-area port and writes a summary into the
 * driver's enclosure record. Refused inputs must leave the earlier results and that summary
 * unchanged.
 */
#include "enclosure/CalcVented.h"
#include "CalcFixture.h"

using namespace voxtrel;
using CalcVentedTest = voxtrel::test::CalcFixture;

TEST(CalcVentedFormulas, PortLengthOfTenCentimetreRoundPort) {
  // 29830·78.54/(50·1600) − √78.54 = 29.286 − 8.862.
  EXPECT_NEAR(ventedPortLength(78.54, 50, 40), 20.42, 0.005);
}

TEST(CalcVentedFormulas, RippleIsZeroNearTheAlignedVolumeAndFloorsWithoutRealValue) {
  // The volume 50/1.02·(1/(2.6·0.4))^(1/−0.28) gives a ripple of 0. A Qts of zero or below has no
  // real power and yields the floor of −200.
  EXPECT_NEAR(ventedRipple(0.4, 50, 50 / 1.02 * std::pow(1 / (2.6 * 0.4), 1 / -0.28)), 0, 1e-9);
  EXPECT_EQ(ventedRipple(0, 50, 40), -200);
  EXPECT_EQ(ventedRipple(-0.4, 50, 40), -200);
}

TEST_F(CalcVentedTest, ComputedVolumeTuningAndRoundPort) {
  f.ts[kTsQts] = QStringLiteral("0.4");
  ASSERT_TRUE(CalcBassreflex(f, driver));
  // V = 15·50·0.4^2.87 = 54.07; fb = 0.42·30/0.4^0.9 = 28.72; f3 = 0.26·30/0.4^1.4 = 28.10.
  EXPECT_EQ(f.ventedVolume, "54.1");
  EXPECT_EQ(f.tuning, "28.7");
  EXPECT_EQ(f.lowCutoff, "28.1");
  EXPECT_EQ(f.portArea, "78.54");
  // The expected length uses the unrounded tuning but the shown 54.1 l.
  const double length = ventedPortLength(78.5398, 54.1, 0.42 * 30 / std::pow(0.4, 0.9));
  EXPECT_EQ(f.portLength, QString::number(length, 'f', 2) + "cm");
  EXPECT_EQ(driver.Gehaeuse.Typ, 1);
  EXPECT_NEAR(driver.Gehaeuse.Volumen, 54.07f, 0.01f);
  // For a round port, f1 holds the 10 cm diameter. For a square port, f1 and f2 hold height and
  // width.
  EXPECT_FLOAT_EQ(driver.Gehaeuse.f1, 10);
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "Round d=10cm , l=" + f.portLength);
}

TEST_F(CalcVentedTest, TypedVolumeGivesTuningCutoffAndRipple) {
  f.inputVolume = true;
  f.ventedVolume = QStringLiteral("50");
  f.shape = PortShape::Square;
  f.portHeight = QStringLiteral("5");
  f.portWidth = QStringLiteral("12");
  ASSERT_TRUE(CalcBassreflex(f, driver));
  EXPECT_EQ(f.ventedVolume, "50") << "the typed volume stays as typed";
  EXPECT_EQ(f.lowCutoff, "30.0"); // √(50/50)·30
  EXPECT_EQ(f.tuning, "30.0");    // (50/50)^0.32·30
  EXPECT_EQ(f.ripple, QString::number(ventedRipple(0.35, 50, 50), 'f', 1) + "dB");
  EXPECT_EQ(f.portArea, "60.00");
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "Square, (cm) HxW=5x12l=" + f.portLength);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.f1, 5);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.f2, 12);
}

TEST_F(CalcVentedTest, TypedAreaIsUsedAsItIs) {
  f.shape = PortShape::Area;
  f.portArea = QStringLiteral("50");
  ASSERT_TRUE(CalcBassreflex(f, driver));
  EXPECT_EQ(f.portArea, "50");
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "Area, area(cm2)=50.00, l=:" + f.portLength);
}

// A zero port diameter, a typed volume of 0 and a negative Vas each fail with their own message,
// in that order.
TEST_F(CalcVentedTest, RefusalsKeepResultsAndSummary) {
  ASSERT_TRUE(CalcBassreflex(f, driver));
  const CalculatorFields before = f;
  const GehaeuseTyp summary = driver.Gehaeuse;

  f.portDiameter = QStringLiteral("0");
  EXPECT_FALSE(CalcBassreflex(f, driver));
  f.portDiameter = QStringLiteral("10");
  f.inputVolume = true;
  f.ventedVolume = QStringLiteral("0");
  EXPECT_FALSE(CalcBassreflex(f, driver));
  f.inputVolume = false;
  f.ts[kTsVas] = QStringLiteral("-3");
  EXPECT_FALSE(CalcBassreflex(f, driver));

  EXPECT_EQ(errors(),
            QStringList({"Port size input wrong!", "Volume invalid!)",
                         "Calculation not possible (T-S data error)! Correct red tagged T-S parameter.\r\nVas"}));
  EXPECT_EQ(f.portLength, before.portLength);
  EXPECT_EQ(f.tuning, before.tuning);
  EXPECT_EQ(driver.Gehaeuse, summary);
}
