// Box models: damping, refusal of values that give no box, and the tuning
// that each model must produce physically.
#include "ModelExampleDriver.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace voxtrel::test {
namespace {

class ModelBox : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(ExampleDriver{}.initInto(sim)); }

  // Frequency of the smallest value of the last sweep between lo and hi Hz.
  double frequencyOfMinimum(double lo, double hi) const {
    const SimuResult &r = sim.result();
    int best = 0;
    for (int i = 1; i < r.count; ++i)
      if (r.x[i] >= lo && r.x[i] <= hi && (best == 0 || r.value[i] < r.value[best]))
        best = i;
    return r.x[best];
  }

  EnclosureSimulator sim;
};

TEST_F(ModelBox, DampingEnlargesTheVolume) {
  ASSERT_TRUE(sim.InitClosedBox(20.0f)); // QA 5
  EXPECT_NEAR(sim.closed().volume.factor, 1.2114, 5e-5);
  EXPECT_NEAR(sim.closed().volume.litres, 24.23, 0.005);
  ASSERT_TRUE(sim.InitVentedBox(10.0f, 20.0f, 40.0f, false)); // QA 80
  EXPECT_NEAR(sim.vented().volume.factor, 1.0174, 5e-5);
  ASSERT_TRUE(sim.InitPassiveBox(13.7f, 260.0f, 14.0f, 333.0f, 22.0f, 20.0f));
  EXPECT_NEAR(sim.passive().volume.factor, 1.0174, 5e-5);
}

TEST_F(ModelBox, InitsRefuseValuesThatGiveNoBox) {
  struct Case {
    const char *name;
    std::function<bool(EnclosureSimulator &)> init;
  };
  const Case cases[] = {
      {"closed Vb 0", [](EnclosureSimulator &s) { return s.InitClosedBox(0.0f); }},
      {"closed Vb negative", [](EnclosureSimulator &s) { return s.InitClosedBox(-5.0f); }},
      {"closed QA 0",
       [](EnclosureSimulator &s) {
         return s.InitClosedBox(20.0f, {0.0f, 30.0f, 0.0f});
       }},
      {"vented fb 0", [](EnclosureSimulator &s) { return s.InitVentedBox(10.0f, 50.0f, 0.0f, false); }},
      {"vented port 0", [](EnclosureSimulator &s) { return s.InitVentedBox(0.0f, 50.0f, 35.0f, true); }},
      {"vented Vb 0", [](EnclosureSimulator &s) { return s.InitVentedBox(10.0f, 0.0f, 35.0f, false); }},
      {"passive fsp 0", [](EnclosureSimulator &s) { return s.InitPassiveBox(0.0f, 260, 14, 333, 22, 40); }},
      {"passive mass 0", [](EnclosureSimulator &s) { return s.InitPassiveBox(13.7f, 0, 14, 333, 22, 40); }},
      {"passive Qmp 0", [](EnclosureSimulator &s) { return s.InitPassiveBox(13.7f, 260, 0, 333, 22, 40); }},
      {"passive area 0", [](EnclosureSimulator &s) { return s.InitPassiveBox(13.7f, 260, 14, 0, 22, 40); }},
  };
  recorder().clear();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.init(sim));
  }
  EXPECT_TRUE(recorder().messages.isEmpty()); // the caller words the message
  EXPECT_FALSE(sim.closed().valid);
  EXPECT_FALSE(sim.vented().valid);
  EXPECT_FALSE(sim.passive().valid);
}

TEST_F(ModelBox, ReinitStartsFromTheDefaults) {
  ASSERT_TRUE(sim.InitVentedBox(10.0f, 50.0f, 35.0f, false, kNegligibleLosses));
  ASSERT_TRUE(sim.InitVentedBox(10.0f, 50.0f, 35.0f, false));
  EXPECT_EQ(sim.vented().QA, 80.0f);
  EXPECT_EQ(sim.vented().QL, 15.0f);
  EXPECT_EQ(sim.vented().QP, 80.0f);
  EXPECT_EQ(sim.vented().n, 1);
}

// The cone of a vented box stands almost still at the tuning frequency,
// whether the port is a lumped mass or a resonating tube.
TEST_F(ModelBox, VentedConeExcursionDipsAtTheTuning) {
  for (const bool portResonance : {false, true}) {
    SCOPED_TRACE(portResonance ? "tube port" : "lumped port");
    ASSERT_TRUE(sim.InitVentedBox(7.0f, 50.0f, 35.0f, portResonance));
    ASSERT_TRUE(sim.SweepExcursion(sim.ventedCircuit(VentedProbe::Cone), sim.driver().Sd));
    EXPECT_NEAR(frequencyOfMinimum(15.0, 80.0), 35.0, 1.0);
  }
}

// The tube keeps the port's total air mass: line mass plus end mass give Map
// (nearly exactly for a short port, where arctan x ~ x).
TEST_F(ModelBox, TubePortKeepsTheAirMass) {
  ASSERT_TRUE(sim.InitVentedBox(5.0f, 50.0f, 35.0f, true));
  const VentedBoxModel &v = sim.vented();
  EXPECT_GT(v.lineLength, 0.0);
  EXPECT_NEAR(1.204 * v.lineLength / v.Ap + v.Mend, v.Map, 0.01 * v.Map);
}

TEST_F(ModelBox, PassiveConeExcursionDipsAtTheRadiatorTuning) {
  ASSERT_TRUE(sim.InitPassiveBox(13.7f, 260.0f, 14.0f, 333.0f, 22.0f, 40.0f));
  ASSERT_TRUE(sim.SweepExcursion(sim.passiveCircuit(PassiveProbe::Cone), sim.driver().Sd));
  EXPECT_GT(sim.passive().fp, 20.0);
  EXPECT_NEAR(frequencyOfMinimum(10.0, 80.0), sim.passive().fp, 1.0);
}

} // namespace
} // namespace voxtrel::test
