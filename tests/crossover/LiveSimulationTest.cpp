/*
 * Checks that a live simulation only repeats a run it has already made. A rerun fails before the
 * first run. After a part value changes, it reuses the first run's channel and settings and does
 * not ask for the measurement again. A refused rerun ends the live state.
 */
#include "crossover/LiveSimulation.h"

#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;

TEST(LiveSimulationTest, AChangedValueIsSimulatedAgainWithTheSameSettings) {
  auto design = std::make_unique<CrossoverDesign>();
  design->SetzeBauteil(1, 1, FwType::Resistor, 0);
  design->grid.at(1, 1).Wert = 8;
  design->grid.at(1, 1).G = 1;
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  LiveSimulation live;
  EXPECT_FALSE(live.rerun(*design, *channels, *store).done) << "nothing before the first run";

  int imports = 0;
  SimulationRequest request;
  request.channel = 4;
  request.autoImport = [&](int, tdata &) { return ++imports, false; };
  ASSERT_TRUE(live.run(*design, request, *channels, *store).done);
  EXPECT_NEAR(channels->Data[4].DATAy[0], -6.02, 0.01) << "8 ohm in series with the 8 ohm driver";
  // Tripling the resistor to 24 Ohm leaves the driver 8/32 of the voltage: 20·log10(0.25) = -12.04
  // dB.
  design->grid.at(1, 1).Wert = 24;
  ASSERT_TRUE(live.rerun(*design, *channels, *store).done);
  EXPECT_NEAR(channels->Data[4].DATAy[0], -12.04, 0.01);
  EXPECT_EQ(imports, 1) << "the measurement is fetched only by the first run";

  design->driverModel.R = QStringLiteral("kein Wert");
  voxtrel::test::recorder().clear();
  EXPECT_FALSE(live.rerun(*design, *channels, *store).done);
  EXPECT_FALSE(live.hasRun()) << "a refused run stops the live updates until the next simulation";
}
