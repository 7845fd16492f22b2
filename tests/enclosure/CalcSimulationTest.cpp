/*
 * Runs EnclosureCalculator end to end. The fixture copies the woofer fields into the calculator
 * and sends results to channel 3 of a ChannelStore. The tests then read back curves, axes,
 * captions and limit lines. CalcGeh runs the page's calculation and then simulates, while
 * GehSimulation simulates from the fields as they stand. Both must leave the diagram untouched
 * when they refuse. The series-resistor Qts adjustment is checked on both the fields and the
 * driver record.
 */
#include "CalcFixture.h"
#include "enclosure/EnclosureCalculator.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

class CalcSimulationTest : public voxtrel::test::CalcFixture {
protected:
  // The calculator holds its own copy of the fields, so the tests change fields() and not the
  // fixture's f.
  void SetUp() override {
    CalcFixture::SetUp();
    calc.fields = f;
    calc.fields.outputChannel = 3;
  }

  CalculatorFields &fields() { return calc.fields; }
  // This is channel 3, the output channel set in SetUp.
  const tdata &output() const { return store->Data[3]; }

  CalculatorSettings settings;
  // store is declared before calc, so it already exists when calc takes a reference to it.
  std::unique_ptr<ChannelStore> store = std::make_unique<ChannelStore>();
  EnclosureCalculator calc{driver, *store, settings};
};

TEST_F(CalcSimulationTest, ClosedLevelFillsTheOutputChannelFromTwentyHertz) {
  int redraws = 0;
  store->redrawListeners.push_back([&] { ++redraws; });
  fields().basis = ClosedBasis::NetVolume;
  fields().netVolume = QStringLiteral("20");
  // Joining the recorded errors into the failure text lets a refusal explain itself.
  ASSERT_TRUE(calc.CalcGeh()) << recorder().errors.join('\n').toStdString();

  // The damping material makes 20 litres act as 24.23 litres.
  EXPECT_NEAR(calc.simulator().closed().volume.factor, 1.2114, 1e-4);
  EXPECT_NEAR(calc.simulator().closed().volume.litres, 24.23, 0.01);

  EXPECT_EQ(store->xykanal, 3);
  EXPECT_EQ(output().DATAxCount, 1161u) << "the grid's points from 20 Hz on";
  EXPECT_FLOAT_EQ(output().DATAx[0], 20);
  EXPECT_TRUE(output().DATAVISIBLE);
  EXPECT_EQ(output().DATASHORTTXT, "Sealed 20l");
  EXPECT_EQ(store->Longtxt, "Driver: Example woofer 8");
  EXPECT_TRUE(store->xAchse.LOGMODE);
  EXPECT_EQ(store->YAchse[1].INFO, "dB");
  EXPECT_FALSE(store->Intervall[1].DATAVISIBLE) << "a level has no limit line";
  // Each successful simulation notifies the redraw listeners exactly once.
  EXPECT_EQ(redraws, 1);
  // Far above the box resonance the driver works at its reference efficiency.
  EXPECT_NEAR(output().DATAy[output().DATAxCount - 400], 0, 1.0);
  EXPECT_FALSE(fields().maxSpl.isEmpty());
}

// Mode 2 on the vented page plots cone excursion, with the 5 mm Xmax drawn as a magenta limit
// line. Mode 3 plots air speed and puts the limit setting into the second limit value.
TEST_F(CalcSimulationTest, ExcursionAndAirSpeedDrawTheirLimitLines) {
  fields().page = EnclosurePage::Vented;
  fields().mode = 2;
  ASSERT_TRUE(calc.CalcGeh());
  EXPECT_TRUE(store->Intervall[1].DATAVISIBLE);
  EXPECT_FLOAT_EQ(store->Intervall[1].DATAy[0], 5) << "Xmax";
  EXPECT_EQ(store->Intervall[1].DATACOLOR, storedColor(255, 0, 255));
  EXPECT_EQ(output().DATASHORTTXT, "Excursion@100W");
  EXPECT_EQ(store->Longtxt, "Driver: Example woofer 8 (for power from T-S parameter)");
  EXPECT_EQ(store->YAchse[1].INFO, "");

  fields().mode = 3;
  // GehSimulation is enough here, because CalcGeh has already left the vented tuning in the
  // fields.
  ASSERT_TRUE(calc.GehSimulation());
  EXPECT_FLOAT_EQ(store->Intervall[1].DATAy[1], 20) << "the air-speed limit setting";
  EXPECT_EQ(output().DATASHORTTXT, "Air speed@100W");
  EXPECT_EQ(store->YAchse[1].INFO, "m/s");
  const float peak = *std::max_element(output().DATAy.begin(), output().DATAy.begin() + output().DATAxCount);
  EXPECT_GT(peak, 0);
}

// Mode 1 is the step response: 501 points on a linear axis from 0 to 100 ms, with the largest
// magnitude reaching 100 %.
TEST_F(CalcSimulationTest, StepResponseTakesEveryPointOnALinearTimeAxis) {
  fields().mode = 1;
  ASSERT_TRUE(calc.CalcGeh());
  EXPECT_EQ(output().DATAxCount, 501u);
  EXPECT_FLOAT_EQ(output().DATAx[0], 0);
  EXPECT_NEAR(output().DATAx[500], 100, 1e-3);
  float peak = 0;
  for (uint32_t i = 0; i < output().DATAxCount; ++i)
    peak = std::max(peak, std::fabs(output().DATAy[i]));
  EXPECT_NEAR(peak, 100, 1e-3);
  EXPECT_FALSE(store->xAchse.LOGMODE);
  EXPECT_EQ(store->xAchse.INFO, "ms");
  EXPECT_EQ(store->YAchse[1].INFO, "%");
  EXPECT_EQ(output().DATASHORTTXT, "Step response");
}

// The runs for 10 l with step 8 fill channels 1 to 6 with 8 to 48 l. The simulator is left holding
// the last run's 48 l.
TEST_F(CalcSimulationTest, RadiatorStepRunsFillChannelsOneToSix) {
  fields().page = EnclosurePage::Radiator;
  fields().radiatorName = QStringLiteral("Example radiator 10");
  fields().fsp = QStringLiteral("20");
  fields().mmp = QStringLiteral("120");
  fields().qmp = QStringLiteral("8");
  fields().sdp = QStringLiteral("330");
  fields().xpmax = QStringLiteral("12");
  fields().radiatorVolume = QStringLiteral("10");
  fields().volumeStep = 8;
  ASSERT_TRUE(calc.CalcGeh()) << recorder().errors.join('\n').toStdString();
  for (int channel = 1; channel <= 6; ++channel) {
    EXPECT_EQ(store->Data[channel].DATASHORTTXT, QStringLiteral(" Vol.: %1l").arg(8 * channel));
    EXPECT_EQ(store->Data[channel].DATAxCount, 1161u);
  }
  EXPECT_EQ(store->Longtxt, "Driver: Example woofer 8, Radiator: Example radiator 10");
  EXPECT_FLOAT_EQ(calc.simulator().passive().Vb, 48);
}

// A 1 Ω resistor in series with Re = 6 Ω lowers the level by 10·log10(7/6) ≈ 0.67 dB. The record
// notes the 1 Ω.
TEST_F(CalcSimulationTest, SeriesResistorLowersTheMaximumLevel) {
  ASSERT_TRUE(calc.CalcGeh());
  const double without = calc.simulator().driver().SPLmax;
  EXPECT_EQ(fields().maxSpl, QString::number(without, 'f', 1));
  ASSERT_TRUE(calc.setQtsAdjustment(true));
  ASSERT_TRUE(calc.CalcGeh());
  EXPECT_NEAR(calc.simulator().driver().SPLmax, without - 10 * std::log10(7.0 / 6.0), 1e-3);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.QtsKorrekturR, 1);
}

// Each refusal starts again from the fixture fields in excursion mode, so no earlier state can
// hide the failure. The message names the offending parameter after a line break.
TEST_F(CalcSimulationTest, RefusedSimulationLeavesTheDiagramUntouched) {
  ASSERT_TRUE(calc.CalcGeh());
  const QString name = output().DATASHORTTXT;
  const uint32_t count = output().DATAxCount;
  int redraws = 0;
  store->redrawListeners.push_back([&] { ++redraws; });

  struct Case {
    TsField field;
    const char *value;
    const char *message;
  } cases[] = {
      {kTsQes, "0", "Qes and Qms must be greater than 0. Correct the red tagged T-S parameter.\r\nQes"},
      {kTsQms, "-2", "Qes and Qms must be greater than 0. Correct the red tagged T-S parameter.\r\nQms"},
      {kTsRe, "0", "Calculation not possible! Check red tagged T-S parameter.\r\nRe"},
  };
  for (const Case &c : cases) {
    calc.fields = f;
    calc.fields.outputChannel = 3;
    calc.fields.mode = 2;
    calc.fields.netVolume = QStringLiteral("13.5");
    calc.fields.ts[c.field] = QString::fromUtf8(c.value);
    recorder().clear();
    EXPECT_FALSE(calc.GehSimulation());
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.message)});
  }
  // An empty net volume is refused and written back as "0".
  calc.fields = f;
  calc.fields.netVolume = QString();
  EXPECT_FALSE(calc.GehSimulation());
  EXPECT_EQ(recorder().errors.last(), "Volume invalid!)");
  EXPECT_EQ(calc.fields.netVolume, "0");

  // None of the refusals redrew the diagram or changed the curve or the limit line left by the
  // first run.
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(output().DATASHORTTXT, name);
  EXPECT_EQ(output().DATAxCount, count);
  EXPECT_FALSE(store->Intervall[1].DATAVISIBLE);
}

TEST_F(CalcSimulationTest, VentedBoxWithoutTuningCannotBeSimulated) {
  fields().page = EnclosurePage::Vented;
  ASSERT_TRUE(calc.CalcGeh());
  // A tuning of 0 counts as no calculation, so the simulation asks for the calculation first.
  fields().tuning = QStringLiteral("0");
  recorder().clear();
  EXPECT_FALSE(calc.GehSimulation());
  EXPECT_EQ(recorder().errors, QStringList{"Execute first the calculation!"});
}

// With the resistor on, Qts 0.35 becomes 0.40. A non-number Re is then replaced by the last good
// value, shown with one decimal, and the adjustment stays on.
TEST_F(CalcSimulationTest, NewReRepeatsTheQtsAdjustmentAndBadReIsRestored) {
  ASSERT_TRUE(calc.setQtsAdjustment(true));
  EXPECT_EQ(fields().ts[kTsQts], "0.40");
  fields().ts[kTsRe] = QStringLiteral("4");
  calc.reChanged();
  // Qes' = 5·0.4/4 = 0.5; Qts' = 0.5·2.8/3.3 = 0.4242.
  EXPECT_EQ(fields().ts[kTsQts], "0.4242");
  EXPECT_FLOAT_EQ(driver.THS.Re, 4);

  fields().ts[kTsRe] = QStringLiteral("four");
  calc.reChanged();
  EXPECT_EQ(fields().ts[kTsRe], "4.0");
  EXPECT_TRUE(fields().qtsAdjustActive);
}

// Turning the adjustment on after a closed box asks once whether to recalculate. On Yes, the
// volume is computed again for Qts 0.40.
TEST_F(CalcSimulationTest, AdjustmentAfterAClosedBoxOffersToRecalculateIt) {
  ASSERT_TRUE(calc.CalcGeh());
  const QString before = fields().netVolume;
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(calc.setQtsAdjustment(true));
  EXPECT_EQ(recorder().questions.size(), 1);
  EXPECT_NE(fields().netVolume, before) << "recalculated with Qts 0.40";
  EXPECT_EQ(fields().netVolume, "19.6"); // 50/((0.707/0.4)² − 1)/1.2
}
