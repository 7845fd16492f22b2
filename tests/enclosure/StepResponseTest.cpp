// The step response: its fixed time axis, its normalisation, and its shape
// against the analytic step of the second-order high-pass.
#include "ModelExampleDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace voxtrel::test {
namespace {

TEST(StepResponse, FiveHundredOnePointsOverHundredMsPeakingAt100) {
  EnclosureSimulator sim;
  ASSERT_TRUE(ExampleDriver{}.initInto(sim));
  ASSERT_TRUE(sim.InitClosedBox(30.0f));
  ASSERT_TRUE(sim.InitVentedBox(7.0f, 50.0f, 35.0f, true));
  ASSERT_TRUE(sim.InitPassiveBox(13.7f, 260.0f, 14.0f, 333.0f, 22.0f, 40.0f));
  for (const CircuitBuilder &builder :
       {sim.closedCircuit(), sim.ventedCircuit(VentedProbe::Radiated), sim.passiveCircuit(PassiveProbe::Radiated)}) {
    ASSERT_TRUE(sim.StepResponse(builder));
    const SimuResult &r = sim.result();
    ASSERT_EQ(r.count, 501);
    double peak = 0.0;
    for (int k = 0; k < r.count; ++k) {
      EXPECT_DOUBLE_EQ(r.x[k], 0.2 * k);
      peak = std::max(peak, std::abs(r.value[k]));
    }
    EXPECT_EQ(r.x[500], 100.0);
    EXPECT_NEAR(peak, 100.0, 1e-9);
  }
}

// A lossless closed box steps like s^2/(s^2 + s wc/Q + wc^2):
// e^(-z wc t) (cos wd t - z wc/wd sin wd t), starting at +100 %.
TEST(StepResponse, SealedBoxFollowsTheAnalyticStep) {
  EnclosureSimulator sim;
  const ExampleDriver d;
  ASSERT_TRUE(d.initInto(sim));
  const double Vb = 30.0;
  ASSERT_TRUE(sim.InitClosedBox(static_cast<float>(Vb), kNegligibleLosses));
  ASSERT_TRUE(sim.StepResponse(sim.closedCircuit()));
  const double ratio = std::sqrt(1.0 + d.Vas / Vb);
  const double wc = 2.0 * std::numbers::pi * d.fs * ratio, zeta = 1.0 / (2.0 * d.Qts() * ratio);
  ASSERT_LT(zeta, 1.0);
  const double wd = wc * std::sqrt(1.0 - zeta * zeta);
  const SimuResult &r = sim.result();
  double worst = 0.0;
  for (int k = 0; k < r.count; ++k) {
    const double t = r.x[k] / 1000.0;
    const double expected = 100.0 * std::exp(-zeta * wc * t) * (std::cos(wd * t) - zeta * wc / wd * std::sin(wd * t));
    worst = std::max(worst, std::abs(r.value[k] - expected));
  }
  EXPECT_LT(worst, 1.0);
}

} // namespace
} // namespace voxtrel::test
