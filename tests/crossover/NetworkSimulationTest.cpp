/*
 * Tests StartSimu, the shared frequency sweep, and the sums made by AddKomplexAmpl and
 * ZeigeSummenFrequenzganz. The fixture runs each design into a ChannelStore and a SimulationStore
 * while the recorder collects messages and errors. Designs are grids of parts placed with
 * SetzeBauteil, whose G field gives the branch. The checks cover levels, phases, impedances, axis
 * settings, one warning for branches the ladder cannot hold, refused driver models, and runs that
 * have no finite or solvable result.
 */
#include "crossover/NetworkSimulation.h"
#include "crossover/FilterFormulas.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <tuple>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// A 2nd-order Butterworth low-pass for 3000 Hz and 8 Ohm, placed by hand.
CrossoverDesign lowPass3000() {
  CrossoverDesign design;
  design.SetzeBauteil(1, 1, FwType::AirInductor, 0);
  design.SetzeBauteil(2, 3, FwType::Capacitor, 1);
  design.SetzeBauteil(3, 3, FwType::Driver, 1);
  // Every cell is named by cellName before CalcLowPass fills in the part values for order 2, 3000
  // Hz and 8 Ohm.
  for (FWCell &cell : design.grid.cells)
    cell.Name = cellName(cell);
  FilterFormulas formulas;
  formulas.CalcLowPass(2, 3000, 8, design.grid);
  return design;
}

// Only exact sweep frequencies such as 1001 or 3001 are found; any other value fails the test and
// returns 0.
float levelAt(const tdata &channel, float f) {
  for (uint32_t i = 0; i < channel.DATAxCount; ++i)
    if (channel.DATAx[i] == f)
      return channel.DATAy[i];
  ADD_FAILURE() << "no point at " << f;
  return 0;
}

class NetworkSimulationTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  SimulationOutcome simulate(const CrossoverDesign &design, SimulationRequest request = {}) {
    // The request is taken by value, so every field a test leaves unset keeps its default.
    return StartSimu(design, request, *channels, store);
  }
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
  SimulationStore store;
};

} // namespace

TEST_F(NetworkSimulationTest, SweepHas363PointsWith101And111Adjacent) {
  // The count fits steps of 1 up to 101, steps of 10 up to 1001, and steps of 100 up to 20101: 82
  // + 90 + 191 = 363.
  const std::vector<double> &f = sweepFrequencies();
  ASSERT_EQ(f.size(), 363u);
  EXPECT_EQ(f.front(), 20);
  EXPECT_EQ(f.back(), 20101);
  const auto at101 = std::find(f.begin(), f.end(), 101.0);
  ASSERT_NE(at101, f.end());
  EXPECT_EQ(*(at101 + 1), 111);
  EXPECT_EQ(*(std::find(f.begin(), f.end(), 1001.0) + 1), 1101);
}

TEST_F(NetworkSimulationTest, EmptyGridLosesOnlyTheDefaultSeriesResistance) {
  CrossoverDesign design;
  // The SPL text uses a decimal comma and must be read as 2.5.
  design.driverModel.SPL = QStringLiteral("2,5");
  int redraws = 0;
  channels->redrawListeners.push_back([&] { ++redraws; });
  SimulationRequest request;
  request.channel = 3;
  ASSERT_TRUE(simulate(design, request).done);
  const tdata &channel = channels->Data[3];
  ASSERT_EQ(channel.DATAxCount, 363u);
  for (uint32_t i = 0; i < channel.DATAxCount; ++i)
    ASSERT_NEAR(channel.DATAy[i], 2.5f + 20 * std::log10(8 / 8.013), 1e-3) << channel.DATAx[i];
  EXPECT_EQ(channel.DATASHORTTXT, QStringLiteral("Resp. filter"));
  EXPECT_TRUE(channel.DATAVISIBLE);
  EXPECT_EQ(channels->xykanal, 3);
  EXPECT_TRUE(channels->xAchse.LOGMODE);
  // Without autoY, the axis runs from SPL - 40 to SPL + 10, here -37.5 to 12.5, and the listener
  // fires exactly once.
  EXPECT_FLOAT_EQ(channels->YAchse[1].MIN, -37.5f);
  EXPECT_FLOAT_EQ(channels->YAchse[1].MAX, 12.5f);
  EXPECT_EQ(channels->YAchse[1].INFO, QStringLiteral("Vu/dB"));
  EXPECT_EQ(redraws, 1);
}

TEST_F(NetworkSimulationTest, ButterworthLowPassIntoEightOhms) {
  ASSERT_TRUE(simulate(lowPass3000()).done);
  const tdata &channel = channels->Data[1];
  // At 3001 Hz the level is about -3 dB at the cut-off, less the 0.014 dB loss. At 10001 Hz,
  // 40·log10(10001/3000) = 20.9 dB of roll-off gives about -21 dB.
  EXPECT_NEAR(levelAt(channel, 1001), -0.17f, 0.02);
  EXPECT_NEAR(levelAt(channel, 3001), -3.07f, 0.03);
  EXPECT_NEAR(levelAt(channel, 10001), -21.0f, 0.2);
  EXPECT_NEAR(store.PhaseData[1][0], 0, 1) << "in phase far below the cut-off";
  // -180 + atan(1.414 x / (x^2 - 1)) at x = 20101/3000, shown in the range -90..270
  EXPECT_NEAR(store.PhaseData[1][362], 192.2, 0.5);
}

TEST_F(NetworkSimulationTest, AutoYFitsTheAxisToTheCurveAfterTheRunAndTheSum) {
  CrossoverDesign design = lowPass3000();
  design.driverModel.SPL = QStringLiteral("88");
  SimulationRequest request;
  ASSERT_TRUE(simulate(design, request).done);
  // 88 - 40 = 48 and 88 + 10 = 98.
  EXPECT_EQ(channels->YAchse[1].MIN, 48) << "without Auto y the axis runs from the level offset - 40";
  EXPECT_EQ(channels->YAchse[1].MAX, 98);
  int redraws = 0;
  channels->redrawListeners.push_back([&] { ++redraws; });
  request.autoY = true;
  ASSERT_TRUE(simulate(design, request).done);
  const tdata &curve = channels->Data[1];
  const float lowest = *std::min_element(curve.DATAy.begin(), curve.DATAy.begin() + curve.DATAxCount);
  const float highest = *std::max_element(curve.DATAy.begin(), curve.DATAy.begin() + curve.DATAxCount);
  const tachse &y = channels->YAchse[1];
  EXPECT_LE(y.MIN, lowest);
  // With autoY, the limits must enclose the curve, differ from the offset range, and be followed
  // by a second redraw.
  EXPECT_NE(y.MIN, 48) << "the diagram's own fit, not the offset's range";
  EXPECT_GE(y.MAX, highest);
  EXPECT_EQ(redraws, 2) << "drawn once more after rescaling";

  channels->YAchse[1].MIN = -10;
  AddKomplexAmpl(*channels, store, true);
  // The sum is run with the autoY flag, so it refits the axis: MIN must end no higher than 6 dB
  // above the curve's lowest level.
  EXPECT_LE(channels->YAchse[1].MIN, lowest + 6);
}

TEST_F(NetworkSimulationTest, ImpedanceOutputAndItsOptions) {
  CrossoverDesign design;
  SimulationRequest request;
  request.output = SimulationOutput::Impedance;
  ASSERT_TRUE(simulate(design, request).done);
  // 8 * 10000 / 10008 = 7.9936; the single-precision solve carries a few
  // thousandths of an Ohm with it.
  constexpr float kDriverAlone = 7.993f, kSolveTolerance = 3e-3f;
  // The first design is empty, so all 363 stored impedances equal the driver alone in parallel
  // with 10 kOhm.
  EXPECT_NEAR(channels->Data[1].DATAy[100], kDriverAlone, kSolveTolerance);
  EXPECT_EQ(channels->Data[1].DATASHORTTXT, QStringLiteral("Z Impedance"));
  EXPECT_EQ(store.impedanceCount, 363);
  EXPECT_NEAR(store.impedance[362], kDriverAlone, kSolveTolerance);
  EXPECT_FLOAT_EQ(channels->YAchse[1].MAX, 100);

  // The filter changes nothing in either option (the RC/RLC option keeps only
  // the corrections); an RC network across the driver does, unless asked for
  // the driver alone.
  design = lowPass3000();
  design.SetzeBauteil(4, 3, FwType::Resistor, 1);
  design.grid.at(4, 3).Wert = 8;
  design.grid.at(4, 3).G = 7;
  design.SetzeBauteil(4, 4, FwType::Capacitor, 1);
  design.grid.at(4, 4).Wert = 20;
  design.grid.at(4, 4).G = 8;
  ASSERT_TRUE(simulate(design, request).done);
  // At 20101 Hz the 20 µF has about 0.4 Ohm of reactance, which pulls the level under 6 Ohm.
  // DriverOnly must then give 7.993 Ohm at all 363 points.
  EXPECT_LT(channels->Data[1].DATAy[362], 6.f) << "8 Ohm + 20 µF in parallel at 20 kHz";
  request.impedanceOption = ImpedanceOption::DriverOnly;
  ASSERT_TRUE(simulate(design, request).done);
  for (uint32_t i = 0; i < 363; ++i)
    ASSERT_NEAR(channels->Data[1].DATAy[i], kDriverAlone, kSolveTolerance);
}

// A Zobel network (R 6 Ohm, C 10 uF) across an 8 Ohm driver with a
// series-resonance branch behind its resistor: R 1 Ohm, L 2 mH with 300 mOhm
// wire, C 50 uF, all three in branch 9. The impedance at the driver follows
// the closed form of that network at every frequency, the resistor and the
// wire resistance adding up in the branch.
TEST_F(NetworkSimulationTest, CorrectionNetworksGiveTheirClosedFormImpedance) {
  CrossoverDesign design;
  const auto place = [&](int x, int y, uint8_t type, double value, int branch) {
    design.SetzeBauteil(x, y, type, 0);
    design.grid.at(x, y).Wert = value;
    design.grid.at(x, y).G = branch;
  };
  place(5, 1, FwType::Resistor, 6, 7);
  place(5, 2, FwType::Capacitor, 10, 8);
  place(6, 1, FwType::Resistor, 1, 9);
  place(6, 2, FwType::Capacitor, 50, 9);
  place(6, 3, FwType::AirInductor, 2, 9);
  // Wert2 of 300 on the inductor enters the closed form below as 0.3 Ohm of wire resistance.
  design.grid.at(6, 3).Wert2 = 300;
  SimulationRequest request;
  request.output = SimulationOutput::Impedance;
  ASSERT_TRUE(simulate(design, request).done);

  using Z = std::complex<double>;
  const tdata &z = channels->Data[1];
  for (uint32_t i = 0; i < z.DATAxCount; ++i) {
    const double w = 2 * M_PI * z.DATAx[i];
    const Z resonance = 1.0 + 0.3 + Z(0, w * 2e-3) + 1.0 / Z(0, w * 50e-6);
    const Z zobel = 6.0 + 1.0 / (Z(0, w * 10e-6) + 1.0 / resonance);
    const Z atDriver = 1.0 / (1.0 / 8.0 + 1.0 / zobel);
    // The reading is |Z| in parallel with 10 kOhm; for example, a plain 8 Ohm reads 8·10000/10008
    // = 7.9936.
    const double expected = std::abs(atDriver) * 10000 / std::abs(10000.0 + atDriver); // the 10 kOhm source
    ASSERT_NEAR(z.DATAy[i], expected, 5e-4 * expected) << z.DATAx[i] << " Hz";         // single-precision solve
  }
}

TEST_F(NetworkSimulationTest, PolarityTurnsThePhaseAndBranchZeroReplacesTheGenerator) {
  CrossoverDesign design;
  // Polung = 1 turns the phase at 20 Hz to 180 degrees. The 8 Ohm resistor in branch 0 sits where
  // the generator's resistance would be, giving 20·log10(8/16) = -6.02 dB.
  design.basis.Polung = 1;
  design.SetzeBauteil(1, 1, FwType::Resistor, 0);
  design.grid.at(1, 1).Wert = 8;
  design.grid.at(1, 1).G = 0;
  ASSERT_TRUE(simulate(design).done);
  EXPECT_NEAR(channels->Data[1].DATAy[0], -6.02f, 0.01);
  EXPECT_NEAR(store.PhaseData[1][0], 180, 1e-3);
}

TEST_F(NetworkSimulationTest, BranchesBeyondTheLadderAreLeftOutWithOneWarning) {
  CrossoverDesign design;
  for (int x : {2, 5}) {
    design.SetzeBauteil(x, 1, FwType::Resistor, 0);
    design.grid.at(x, 1).Wert = 100;
    // The resistors sit in branches 11 and 12, beyond the ladder. One warning must list both as
    // name (x/y, branch), and the level must equal the empty grid's -0.014 dB.
    design.grid.at(x, 1).G = 12;
  }
  design.grid.at(2, 1).G = 11;
  ASSERT_TRUE(simulate(design).done);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages[0].contains(QStringLiteral("R1 (2/1, 11), R2 (5/1, 12)")))
      << recorder().messages[0].toStdString();
  EXPECT_NEAR(channels->Data[1].DATAy[0], 20 * std::log10(8 / 8.013), 1e-3);
}

TEST_F(NetworkSimulationTest, RefusedDriverModelsLeaveTheChannelUnchanged) {
  struct Case {
    const char *r, *re, *zres, *fres, *qms, *z3;
    int typ;
    const char *message;
  };
  const Case cases[] = {
      {"acht", "6", "40", "30", "3", "20", 0, "Abort:Missing or faulty Z value."},
      {"0", "6", "40", "30", "3", "20", 1,
       "Error Z value: Z simulation not possible. Check driver T-S parameter or use the \"R\" model!"},
      {"8", "0", "40", "30", "3", "20", 1,
       "Error \"Re\" value. Simulation not possible. Check driver T-S parameter or use the \"R\" model!"},
      {"8", "6", "-1", "30", "3", "20", 1,
       "Error \"Zres\" value. Simulation not possible. Check driver T-S parameter or use the \"R\" model!"},
      {"8", "6", "40", "0", "3", "20", 1,
       "Error \"fres\" value. Simulation not possible. Check loudspeaker T-S parameter or use the \"R\" model!"},
      {"8", "6", "40", "30", "0", "20", 1,
       "Error \"Qms\" value. Simulation not possible. Check loudspeaker T-S parameter or use the \"R\" model!"},
      {"8", "6", "x", "30", "3", "20", 1,
       "Abort:Error in data Re, Zres, fres or Qms. Check the values/T-S data in the loudspeaker database or use the "
       "\"R\" Z model."},
      {"8", "6", "40", "30", "3", "", 1, "Abort:Z value table empty. Check row 3"},
      {"8", "6", "40", "30", "3", "zwanzig", 1, "Abort: Error in Z value table. Check the data."},
  };
  // Each case spoils one entry: R for type 0, and for type 1 Re, Zres, fres, Qms or the third Z
  // table value. Each must give exactly its own error and leave channel 1 empty.
  for (const Case &c : cases) {
    CrossoverDesign design;
    DriverModelTexts &m = design.driverModel;
    m = {QLatin1String(c.r),
         QLatin1String(c.re),
         QLatin1String(c.qms),
         QLatin1String(c.zres),
         QLatin1String(c.fres),
         c.typ,
         QStringLiteral("0"),
         {"500", "10000", "20000"},
         {"2", "10", QLatin1String(c.z3)},
         {},
         {}};
    recorder().clear();
    EXPECT_FALSE(simulate(design).done);
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(channels->Data[1].DATAxCount, 0u);
  }
}

TEST_F(NetworkSimulationTest, ZModelShowsTheResonancePeakAndTheRisingTop) {
  CrossoverDesign design;
  design.driverModel = {QStringLiteral("8"),
                        QStringLiteral("6"),
                        QStringLiteral("3"),
                        QStringLiteral("40"),
                        QStringLiteral("50"),
                        1,
                        QStringLiteral("0"),
                        {"500", "10000", "20000"},
                        {"2", "10", "20"},
                        {},
                        {}};
  SimulationRequest request;
  request.output = SimulationOutput::Impedance;
  request.impedanceOption = ImpedanceOption::DriverOnly;
  ASSERT_TRUE(simulate(design, request).done);
  const tdata &z = channels->Data[1];
  const auto measured = [](double ohm) { return ohm * 10000 / (10000 + ohm); }; // through the 10 kOhm source
  // 50 Hz is the fres text, where the model must read Zres = 40 Ohm, seen through 10 kOhm as
  // 40·10000/10040 = 39.84.
  EXPECT_NEAR(levelAt(z, 50), measured(40), 0.05) << "Zres at fres";
  EXPECT_GT(levelAt(z, 301), measured(7.2)) << "1.2 Re plus what is left of the resonance";
  EXPECT_LT(levelAt(z, 301), measured(8));
  EXPECT_GT(levelAt(z, 10001), 11);
  EXPECT_GT(levelAt(z, 20101), levelAt(z, 10001));
}

TEST_F(NetworkSimulationTest, SumAddsWaysWithTheirPhases) {
  const CrossoverDesign design = lowPass3000();
  for (int channel : {1, 2}) {
    SimulationRequest request;
    request.channel = channel;
    ASSERT_TRUE(simulate(design, request).done);
  }
  channels->Data[3].DATAxCount = 1; // a single point takes no part
  channels->Data[3].DATAy[0] = 50;
  AddKomplexAmpl(*channels, store);
  const tdata &sum = channels->Data[6];
  ASSERT_EQ(sum.DATAxCount, 363u);
  for (uint32_t i = 0; i < sum.DATAxCount; ++i)
    ASSERT_NEAR(sum.DATAy[i], channels->Data[1].DATAy[i] + 6.0206f, 1e-3) << sum.DATAx[i];
  EXPECT_EQ(sum.DATAy[363], -999) << "beyond the sum nothing";
  EXPECT_EQ(sum.DATASHORTTXT, QStringLiteral("Sum "));
  EXPECT_EQ(channels->xykanal, 6);

  // A way with inverted polarity cancels its twin.
  CrossoverDesign inverted = design;
  inverted.basis.Polung = 1;
  SimulationRequest second;
  second.channel = 2;
  ASSERT_TRUE(simulate(inverted, second).done);
  // Channel 2 now holds the same filter with Polung = 1, so the recomputed sum in channel 6 must
  // fall below -60 dB at 20 Hz.
  ASSERT_TRUE(ZeigeSummenFrequenzganz(design, {}, *channels, store).done);
  EXPECT_LT(channels->Data[6].DATAy[0], -60);

  // Exact twins in opposite phase leave silence, not minus infinity.
  channels->Data[2] = channels->Data[1];
  store.PhaseData[2] = store.PhaseData[1];
  for (float &phase : store.PhaseData[2])
    phase += 180;
  // Point 0 is 0 dB in both channels with phases 0 and 180, and channels 3 to 5 are emptied. Only
  // an exact cancellation remains, and its level must still be a finite number.
  channels->Data[1].DATAy[0] = channels->Data[2].DATAy[0] = 0;
  store.PhaseData[1][0] = 0;
  store.PhaseData[2][0] = 180;
  for (int way : {3, 4, 5})
    channels->Data[way].DATAxCount = 0;
  AddKomplexAmpl(*channels, store);
  EXPECT_TRUE(std::isfinite(channels->Data[6].DATAy[0])) << channels->Data[6].DATAy[0];
}

TEST_F(NetworkSimulationTest, BranchOfNoImpedanceWritesNothing) {
  // An inductor of 0 mH and 0 Ohm (branch 2) has an infinite admittance:
  // the network has no numbers to give.
  CrossoverDesign design;
  design.SetzeBauteil(2, 3, FwType::AirInductor, 1);
  design.grid.at(2, 3).G = 2;
  design.grid.at(2, 3).Wert = 0;
  design.grid.at(2, 3).Wert2 = 0;
  design.SetzeBauteil(3, 3, FwType::Driver, 1);
  // One point and a phase of 12 are left in channel 1; a refused run must leave both as they were.
  channels->Data[1].DATAxCount = 1; // what the channel held before
  store.PhaseData[1][0] = 12;
  EXPECT_FALSE(simulate(design).done);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("The simulation has no finite result at 20 Hz.")))
      << qPrintable(recorder().errors[0]);
  EXPECT_EQ(channels->Data[1].DATAxCount, 1u);
  EXPECT_EQ(store.PhaseData[1][0], 12);
}

TEST_F(NetworkSimulationTest, SingularNetworkIsReportedOnceAndTheSweepGoesOn) {
  // Source and filter cut off on both sides of nodes 1 and 2.
  CrossoverDesign design;
  // Each tuple holds x, part type, value and a branch from 0 to 3, all placed in row 1.
  const std::tuple<int, uint8_t, float, uint8_t> parts[] = {{1, FwType::Resistor, 1e13f, 0},
                                                            {2, FwType::Capacitor, 0, 1},
                                                            {3, FwType::Resistor, 1e7f, 2},
                                                            {4, FwType::Capacitor, 0, 3}};
  for (const auto &[x, type, value, branch] : parts) {
    design.SetzeBauteil(x, 1, type, 0);
    design.grid.at(x, 1).Wert = value;
    design.grid.at(x, 1).G = branch;
  }
  EXPECT_TRUE(simulate(design).done);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Gauss Fehler")});
  EXPECT_EQ(channels->Data[1].DATAxCount, 363u);
  // Nothing reaches the driver: the silence level, not minus infinity.
  EXPECT_EQ(channels->Data[1].DATAy[0], -140.0f);
}
