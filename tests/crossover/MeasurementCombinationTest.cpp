/*
 * Tests Pw5Messung and the automatic import inside StartSimu, which both add a measurement to a
 * simulated curve. A callback answers with a flat curve. The fixture simulates an 8 Ohm resistor
 * before the 8 Ohm driver. The tests check which channels receive the measurement and the result,
 * the result's points and levels, and the error texts.
 */
#include "crossover/MeasurementCombination.h"
#include "crossover/NetworkSimulation.h"
#include "diagram/Interpolation.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// The measurement program's answer: a flat 85 dB from 10 Hz to 22 kHz.
bool flatMeasurement(int, tdata &target) {
  const float x[] = {10, 1000, 22000};
  for (int i = 0; i < 3; ++i) {
    target.DATAx[i] = x[i];
    target.DATAy[i] = 85;
  }
  target.DATAxCount = 3;
  return true;
}

class MeasurementCombinationTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  void simulateInto(int channel) {
    CrossoverDesign design;
    design.SetzeBauteil(1, 1, FwType::Resistor, 0);
    design.grid.at(1, 1).Wert = 8;
    design.grid.at(1, 1).G = 1; // halves the voltage: -6 dB
    SimulationRequest request;
    request.channel = channel;
    ASSERT_TRUE(StartSimu(design, request, *channels, store).done);
  }
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
  SimulationStore store;
};

} // namespace

TEST_F(MeasurementCombinationTest, ResultIsSimulationPlusMeasurementLessTheLevelOffset) {
  simulateInto(1);
  // The simulation is in channel 1; the measurement lands in channel 2 and the result in channel
  // 3, which becomes the selected xy channel.
  ASSERT_TRUE(Pw5Messung(1, 4, 1, QStringLiteral("2"), *channels, &flatMeasurement));
  EXPECT_EQ(channels->Data[2].DATASHORTTXT, QStringLiteral("Pw5 meas."));
  EXPECT_EQ(channels->Data[2].DATAxCount, 3u);
  const tdata &result = channels->Data[3];
  EXPECT_EQ(result.DATASHORTTXT, QStringLiteral("Result"));
  EXPECT_EQ(channels->xykanal, 3);
  // The step grows after passing 100, 1000 and 10000 Hz: 20..101 by 1,
  // 111..1001 by 10, 1101..10001 by 100, 10501..19501 by 500.
  ASSERT_EQ(result.DATAxCount, 82u + 90 + 90 + 19);
  EXPECT_EQ(result.DATAx[0], 20);
  EXPECT_EQ(result.DATAx[82], 111);
  EXPECT_EQ(result.DATAx[result.DATAxCount - 1], 19501);
  for (float f : {20.f, 555.f, 19501.f})
    EXPECT_NEAR(GetyValuexTDATA(result, f), -6.03f + 85 - 2, 0.01) << f;
}

TEST_F(MeasurementCombinationTest, ChannelsWrapAndFailuresAreReported) {
  // Nothing has been simulated yet, so the first call fails with the message asking to press
  // Calculation.
  EXPECT_FALSE(Pw5Messung(6, 1, 6, QStringLiteral("0"), *channels, &flatMeasurement));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("No simulation data available. Press first the button \"Calculation\" from the "
                                       "main menu.")});
  simulateInto(6);
  recorder().clear();
  // A failing callback leaves channel 5 empty, and the error names source channel 3.
  EXPECT_FALSE(Pw5Messung(6, 3, 5, QStringLiteral("0"), *channels, [](int, tdata &) { return false; }));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Can not read measurement data from Pw5, channel: 3.\r\n"
                                                          "Load first a measurement within Pw5 or change the source "
                                                          "channel.")});
  EXPECT_EQ(channels->Data[5].DATAxCount, 0u);

  // Starting from channel 6, the measurement and the result wrap round to channels 1 and 2, while
  // channel 6 keeps the simulation.
  ASSERT_TRUE(Pw5Messung(6, 1, 6, QStringLiteral("0"), *channels, &flatMeasurement));
  EXPECT_EQ(channels->Data[1].DATASHORTTXT, QStringLiteral("Pw5 meas."));
  EXPECT_EQ(channels->Data[2].DATASHORTTXT, QStringLiteral("Result"));
  EXPECT_EQ(channels->Data[6].DATASHORTTXT, QStringLiteral("Resp. filter"));
}

TEST_F(MeasurementCombinationTest, AutoImportCombinesAfterEverySimulation) {
  CrossoverDesign design;
  design.driverModel.SPL = QStringLiteral("1");
  SimulationRequest request;
  request.channel = 4;
  request.measurementChannel = 2;
  int asked = 0;
  request.autoImport = [&](int channel, tdata &target) {
    asked = channel;
    return flatMeasurement(channel, target);
  };
  ASSERT_TRUE(StartSimu(design, request, *channels, store).done);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(channels->Data[5].DATASHORTTXT, QStringLiteral("Pw5 meas."));
  // The level at 1 kHz is 1 dB from the SPL text, minus 0.014 dB from 20·log10(8/8.013), plus 85
  // dB, minus 1. The callback is asked for channel 2, and measurement and result follow the
  // simulation in channel 4 into channels 5 and 6.
  EXPECT_NEAR(GetyValuexTDATA(channels->Data[6], 1000), 1 - 0.014f + 85 - 1, 0.01);
}
