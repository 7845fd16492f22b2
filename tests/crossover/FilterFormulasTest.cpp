/*
 * Tests FilterFormulas, which writes computed part values into grid cells found by name. It covers
 * low-, high- and band-pass ladders from the coefficients of the chosen characteristic, a level
 * divider, and RC and series-resonance impedance corrections. Each filter calculation names its
 * parts from counters that restart with each call and sets Wert, the shared inductor resistance in
 * Wert2, and G. Bad input produces one error and writes nothing. Grids carry only names, as the
 * assistant leaves them.
 */
#include "crossover/FilterFormulas.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// A grid whose first cells carry the given names, as the assistant leaves it.
tfwtype namedGrid(std::initializer_list<const char *> names) {
  tfwtype grid;
  int i = 0;
  for (const char *name : names)
    grid.cells[static_cast<size_t>(i++)].Name = QLatin1String(name);
  return grid;
}

// Looks a cell up by exact Name. A missing name fails the test and returns a static blank cell so
// the caller can keep reading.
const FWCell &named(const tfwtype &grid, const char *name) {
  for (const FWCell &cell : grid.cells)
    if (cell.Name == QLatin1String(name))
      return cell;
  static FWCell none;
  ADD_FAILURE() << "no cell " << name;
  return none;
}

class FilterFormulasTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  FilterFormulas formulas;
};

} // namespace

TEST_F(FilterFormulasTest, WorkedValues) {
  tfwtype grid = namedGrid({"L1", "C1", "R1", "R2", "R3", "C2", "L2", "C3", "R4"});
  formulas.CalcLowPass(2, 3000, 8, grid);
  // The expected values agree with 1.414·8/(2π·3000) = 0.6001 mH and 0.7071/(8·2π·3000) = 4.689
  // µF.
  EXPECT_NEAR(named(grid, "L1").Wert, 0.6001f, 5e-5);
  EXPECT_NEAR(named(grid, "C1").Wert, 4.689f, 5e-4);
  EXPECT_EQ(named(grid, "L1").G, 1);
  EXPECT_EQ(named(grid, "C1").G, 2);

  formulas.CalcLevelDivider(-6, 8, grid);
  // With k = 10^(-6/20) = 0.501, R1 = 8(1-k) = 3.99 and R2 = 8k/(1-k) = 8.04. R1 plus R2 in
  // parallel with 8 ohm gives 8 ohm again.
  EXPECT_NEAR(named(grid, "R1").Wert, 3.99f, 5e-3);
  EXPECT_NEAR(named(grid, "R2").Wert, 8.04f, 5e-3);
  EXPECT_EQ(named(grid, "R1").G, 5);
  EXPECT_EQ(named(grid, "R2").G, 6);

  // RC parts are R3 and C2, the series-resonance branch L2, C3 and R4.
  const CorrectionNumbers numbers{3, 2, 2, 3, 4};
  formulas.CalcImpedanceRC(6, 0.5f, numbers, grid);
  EXPECT_FLOAT_EQ(named(grid, "R3").Wert, 6);
  // C2 = Le/Re² = 0.5 mH / 36 = 13.89 µF, and R3 equals Re.
  EXPECT_NEAR(named(grid, "C2").Wert, 13.89f, 5e-3);
  EXPECT_EQ(named(grid, "R3").G, 7);
  EXPECT_EQ(named(grid, "C2").G, 8);

  formulas.CalcImpedanceLCR(6, 0.5f, 0.5f, 3, 40, numbers, grid);
  // The expected values agree with Re·Qec/(2π·fmc) = 11.94 mH, 1/(2π·fmc·Re·Qec) = 1326 µF, and
  // Re·Qec/Qmc = 1.
  EXPECT_NEAR(named(grid, "L2").Wert, 11.94f, 5e-3);
  EXPECT_NEAR(named(grid, "C3").Wert, 1326.f, 0.5);
  EXPECT_NEAR(named(grid, "R4").Wert, 1.0f, 1e-6);
  for (const char *name : {"L2", "C3", "R4"})
    EXPECT_EQ(named(grid, name).G, 9) << name;
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(FilterFormulasTest, EveryWrittenCellGetsTheInductorResistanceAndTheNumberingRestarts) {
  tfwtype grid = namedGrid({"L1", "C1", "L2", "C2", "L3", "R1", "R2"});
  formulas.SetInductorResistance(250);
  formulas.SetInductorResistance(-5); // ignored
  formulas.CalcLowPass(4, 2000, 4, grid);
  formulas.CalcLowPass(3, 2000, 4, grid); // starts again at L1, C1
  formulas.CalcLevelDivider(-3, 4, grid);
  const float l1 = named(grid, "L1").Wert;
  // The expected value is 1.5·4/(2π·2000), in mH.
  EXPECT_NEAR(l1, 1.5f * 4 / (2 * M_PI * 2000) * 1000, 1e-5) << "third-order g1, not the fourth-order one";
  EXPECT_NEAR(named(grid, "L2").Wert, 0.5f * 4 / (2 * M_PI * 2000) * 1000, 1e-5);
  EXPECT_EQ(named(grid, "L3").Wert, 0) << "a third inductor is never named in a third-order low-pass";
  for (const char *name : {"L1", "C1", "L2", "C2", "R1", "R2"})
    EXPECT_EQ(named(grid, name).Wert2, 250) << name;
  EXPECT_EQ(named(grid, "L3").Wert2, 0);
}

TEST_F(FilterFormulasTest, CharacteristicsSelectTheirCoefficients) {
  tfwtype grid = namedGrid({"L1"});
  formulas.CalcLowPass(1, 1000, 8, grid);
  const float butterworth = named(grid, "L1").Wert;
  // Each pair gives a characteristic and the ratio of its first-order L1 to the Butterworth one.
  // Characteristic 1 and the unknown 7 both give the Butterworth value.
  const std::pair<int, float> cases[] = {{2, 0.1526f}, {3, 0.3493f}, {4, 0.5088f}, {1, 1.0f}, {7, 1.0f}};
  for (const auto &[characteristic, g1] : cases) {
    formulas.SetFilterCharacteristic(characteristic);
    formulas.CalcLowPass(1, 1000, 8, grid);
    EXPECT_NEAR(named(grid, "L1").Wert, butterworth * g1, 1e-6) << characteristic;
  }
  formulas.SetFilterCharacteristic(7);
  EXPECT_FLOAT_EQ(formulas.coefficient(2, 2), 0.7071f) << "an unknown number leaves Butterworth";
  formulas.SetFilterCharacteristic(Characteristic::LinkwitzRiley);
  // Linkwitz-Riley uses its own table, with 2 for the first coefficient of order 2.
  EXPECT_FLOAT_EQ(formulas.coefficient(1, 2), 2);
  EXPECT_FLOAT_EQ(formulas.coefficient(4, 4), 0.3537f);
}

TEST_F(FilterFormulasTest, HighAndBandPassNameTheirPartsFromTheRunningCounters) {
  tfwtype grid = namedGrid({"C1", "L1", "C2", "L2"});
  formulas.CalcHighPass(3, 2000, 6, grid);
  const double w = 2 * M_PI * 2000;
  // At 6 ohm the capacitors take 1/(g·Z·ω) and the inductor Z/(g·ω), with g being 1.5, 1.3333 and
  // 0.5.
  EXPECT_NEAR(named(grid, "C1").Wert, 1e6 / (1.5 * 6 * w), 1e-3);
  EXPECT_NEAR(named(grid, "L1").Wert, 1e3 * 6 / (1.3333 * w), 1e-5);
  EXPECT_NEAR(named(grid, "C2").Wert, 1e6 / (0.5 * 6 * w), 1e-3);
  EXPECT_EQ(named(grid, "C2").G, 3);

  // The high-pass half uses f1 and Z1 for C1 and L2, and the low-pass half uses f2 and Z2 for L1
  // and C2. Each half numbers its G values from 1.
  formulas.CalcBandPass(2, 500, 4000, 6, 8, grid);
  const double w1 = 2 * M_PI * 500, w2 = 2 * M_PI * 4000;
  EXPECT_NEAR(named(grid, "C1").Wert, 1e6 / (1.414 * 6 * w1), 1e-2);
  EXPECT_NEAR(named(grid, "L1").Wert, 1e3 * 1.414 * 8 / w2, 1e-5);
  EXPECT_NEAR(named(grid, "C2").Wert, 1e6 * 0.7071 / (8 * w2), 1e-3);
  EXPECT_NEAR(named(grid, "L2").Wert, 1e3 * 6 / (0.7071 * w1), 1e-4);
  EXPECT_EQ(named(grid, "C1").G, 1);
  EXPECT_EQ(named(grid, "L1").G, 1);
  EXPECT_EQ(named(grid, "C2").G, 2);
  EXPECT_EQ(named(grid, "L2").G, 2);
}

TEST_F(FilterFormulasTest, RefusedCalculationsLeaveTheGridUntouched) {
  test::LocaleGuard german(test::LocaleGuard::german());
  const CorrectionNumbers numbers;
  struct Case {
    std::function<void(FilterFormulas &, tfwtype &)> run;
    const char *message;
  };
  // Each case expects its exact error text, with numbers in German format, and a grid left at
  // zero. Order 9 with f -1 reports the frequency, so the frequency is checked before the order.
  const Case cases[] = {
      {[](auto &f, auto &g) { f.CalcLowPass(2, 0, 8, g); }, "Abort low-pass calculation: fg or Z faulty"},
      {[](auto &f, auto &g) { f.CalcLowPass(9, -1, 8, g); }, "Abort low-pass calculation: fg or Z faulty"},
      {[](auto &f, auto &g) { f.CalcLowPass(5, 100, 8, g); }, "Abort low-pass calculation (N>Maximum), Order 5"},
      {[](auto &f, auto &g) { f.CalcHighPass(2, 100, 0, g); }, "Abort high-pass calculation: f1 or Z faulty."},
      {[](auto &f, auto &g) { f.CalcHighPass(6, 100, 8, g); }, "Abort high-pass calculation (N>Maximum), Order 6"},
      {[](auto &f, auto &g) { f.CalcBandPass(2, 500, 400, 8, 8, g); },
       "Abort calculation bandpass.\r\nCut-off frequency f1 or f2 faulty."},
      {[](auto &f, auto &g) { f.CalcBandPass(2, 400, 500, 8, -8, g); },
       "Abort calculation bandpass.\r\nImpedance Z faulty."},
      {[](auto &f, auto &g) { f.CalcLevelDivider(0, 8, g); },
       "Abort calculation level divider.\r\nAttentuation faulty  (0,00)dB"},
      {[](auto &f, auto &g) { f.CalcLevelDivider(-3, -2.5f, g); },
       "Abort calculation level divider.\r\nZ <= 0 Ohm, (-2,5)"},
      {[&](auto &f, auto &g) { f.CalcImpedanceRC(6, 0, numbers, g); },
       "Abort calculation impedance EQ (RC).\r\nParameter faulty Re and/or Le"},
      {[&](auto &f, auto &g) { f.CalcImpedanceLCR(6, 0.5f, 0.5f, 3, 0, numbers, g); },
       "Abort calculation impedance EQ (LCR)\r\nParameter faulty Re,Le,Qec,Qmc or fmc"},
  };
  for (const Case &c : cases) {
    tfwtype grid = namedGrid({"L1", "C1", "R1", "R2"});
    recorder().clear();
    c.run(formulas, grid);
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.message)});
    for (const FWCell &cell : grid.cells)
      EXPECT_TRUE(cell.Wert == 0 && cell.Wert2 == 0 && cell.G == 0) << c.message;
  }
  // Order 0 raises no error and writes nothing. AssignNamedValue with a name absent from the grid
  // is silent too.
  tfwtype grid = namedGrid({"L1"});
  recorder().clear();
  formulas.CalcLowPass(0, 1000, 8, grid);
  formulas.AssignNamedValue(FwType::Resistor, QStringLiteral("R9"), 5, grid, 1);
  EXPECT_TRUE(recorder().messages.isEmpty());
  EXPECT_EQ(named(grid, "L1").Wert, 0);
}
