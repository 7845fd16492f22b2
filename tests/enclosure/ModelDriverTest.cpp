// Driver model: derived level figures, the series resistor, and refusal of
// T-S values that cannot form a model.
#include "ModelExampleDriver.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voxtrel::test {
namespace {

TEST(ModelDriver, ReferenceEfficiencyAndLevels) {
  EnclosureSimulator sim;
  ExampleDriver d;
  ASSERT_TRUE(d.initInto(sim));
  // eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes) = 4 pi^2 * 27000 * 0.05 / (343^3 * 0.4) = 0.0033018
  EXPECT_NEAR(sim.driver().eta0, 0.0033018, 1e-6);
  // 10 log10(eta0) + 112.16 dB (one acoustic watt at 1 m in half space)
  EXPECT_NEAR(sim.driver().SPL1W, 10.0 * std::log10(0.0033018) + 112.16, 0.01);
  EXPECT_NEAR(sim.driver().SPLmax, sim.driver().SPL1W + 20.0, 1e-9); // 100 W
  EXPECT_FLOAT_EQ(sim.driver().Sd, 0.022f);
  EXPECT_FLOAT_EQ(sim.driver().Vas, 0.05f);
  EXPECT_FLOAT_EQ(sim.driver().Xmax, 0.005f);
}

TEST(ModelDriver, SeriesResistorLowersLevelAndFeedsTheSource) {
  EnclosureSimulator none, withRg;
  ExampleDriver d;
  ASSERT_TRUE(d.initInto(none));
  d.Rg = 1.0f;
  ASSERT_TRUE(d.initInto(withRg));
  EXPECT_NEAR(none.driver().SPL1W - withRg.driver().SPL1W, 10.0 * std::log10((6.0 + 1.0) / 6.0), 1e-6);
  EXPECT_FLOAT_EQ(none.driver().Rg, 1e-6f);

  // The source element is Rg carried into the acoustic domain: (Bl/Sd)^2 / Rg.
  ASSERT_TRUE(withRg.InitClosedBox(30.0f));
  withRg.closedCircuit()(withRg.circuit());
  const CircuitTable &t = withRg.circuit();
  const double k = std::pow(withRg.driver().Bl / withRg.driver().Sd, 2);
  EXPECT_EQ(t.elements[t.sourceIndex].a, 0);
  EXPECT_EQ(t.elements[t.sourceIndex].b, 1);
  EXPECT_NEAR(t.elements[t.sourceIndex].value, k / 1.0, k * 1e-6);
}

TEST(ModelDriver, RefusesValuesThatGiveNoModel) {
  struct Case {
    const char *name;
    float ExampleDriver::*field;
    float value;
    const char *messagePart;
  };
  const Case cases[] = {
      {"Qes zero", &ExampleDriver::Qes, 0.0f, "Qes and Qms"},
      {"Qms negative", &ExampleDriver::Qms, -2.0f, "Qes and Qms"},
      {"Qes NaN", &ExampleDriver::Qes, NAN, "Qes and Qms"},
      {"fs zero", &ExampleDriver::fs, 0.0f, "fs, Re, Sd"},
      {"Sd zero", &ExampleDriver::Sd, 0.0f, "fs, Re, Sd"},
      {"Vas negative", &ExampleDriver::Vas, -1.0f, "fs, Re, Sd"},
      {"Re zero", &ExampleDriver::Re, 0.0f, "fs, Re, Sd"},
      {"power zero", &ExampleDriver::P, 0.0f, "fs, Re, Sd"},
      {"Rg negative", &ExampleDriver::Rg, -1.0f, "fs, Re, Sd"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EnclosureSimulator sim;
    ASSERT_TRUE(ExampleDriver{}.initInto(sim));
    ASSERT_TRUE(sim.InitClosedBox(30.0f));
    ASSERT_TRUE(sim.SweepLevel(sim.closedCircuit()));
    const SimuResult before = sim.result();

    ExampleDriver bad;
    bad.*c.field = c.value;
    recorder().clear();
    EXPECT_FALSE(bad.initInto(sim));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors.first().contains(QString::fromLatin1(c.messagePart)))
        << recorder().errors.first().toStdString();
    EXPECT_FALSE(sim.driver().valid);

    // No box and no curve from an invalid driver: the last result stays.
    EXPECT_FALSE(sim.InitClosedBox(30.0f));
    EXPECT_FALSE(sim.SweepLevel(sim.closedCircuit()));
    EXPECT_FALSE(sim.StepResponse(sim.closedCircuit()));
    EXPECT_EQ(sim.result().count, before.count);
    EXPECT_EQ(sim.result().value, before.value);
    EXPECT_EQ(recorder().errors.size(), 1);
  }
}

} // namespace
} // namespace voxtrel::test
