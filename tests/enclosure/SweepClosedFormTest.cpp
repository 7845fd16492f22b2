// The sweeps against the same equivalent circuits evaluated in closed form
// (impedances combined in series and parallel, no nodal solver), and against
// the textbook alignments when the box losses are negligible.
#include "ModelExampleDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

namespace voxtrel::test {
namespace {

using Complex = std::complex<double>;
constexpr double kRho = 1.204, kC = 343.0, kPref = 2e-5, kTwoPi = 2.0 * std::numbers::pi;

Complex parallel(Complex a, Complex b) { return a * b / (a + b); }

// Impedances of one frequency.
struct Jw {
  double w;
  Complex L(double v) const { return {0.0, w * v}; }              // mass / inductor
  Complex C(double v) const { return 1.0 / Complex(0.0, w * v); } // compliance / capacitor
};

enum class Output { Radiated, Cone, Opening }; // opening: port or radiator

struct BoxLoad {
  Complex total;   // everything behind the cone (node 7 to ground)
  Complex air;     // Cab + Rab (the radiated probe's branch)
  Complex opening; // Rap + the port or radiator behind it
};

BoxLoad boxLoad(const EnclosureSimulator &sim, Box box, double f) {
  const Jw jw{kTwoPi * f};
  BoxLoad load;
  switch (box) {
  case Box::Closed: {
    const ClosedBoxModel &b = sim.closed();
    load.air = jw.C(b.volume.Cab) + b.Rab;
    load.total = parallel(load.air, b.Ral);
    return load;
  }
  case Box::Vented:
  case Box::VentedTube: {
    const VentedBoxModel &b = sim.vented();
    load.air = jw.C(b.volume.Cab) + b.Rab;
    Complex port = jw.L(b.Map);
    if (box == Box::VentedTube) {
      // Pi section of the tube, across it the loss Rpar, closed by the
      // radiation resistance and the end mass.
      const double kl = jw.w * b.lineLength / kC;
      const Complex series = parallel(1.0 / Complex(0.0, -1.0 / (b.Z0 * std::sin(kl))), b.Rpar);
      const Complex shunt = 1.0 / Complex(0.0, std::tan(kl / 2.0) / b.Z0);
      const Complex end = b.radiationValue * f * f + jw.L(b.Mend);
      port = parallel(shunt, series + parallel(shunt, end));
    }
    load.opening = b.Rap + port;
    load.total = parallel(parallel(load.air, b.Ral), load.opening);
    return load;
  }
  case Box::Passive: {
    const PassiveBoxModel &b = sim.passive();
    load.air = jw.C(b.volume.Cab) + b.Rab;
    load.opening = b.Rap + jw.L(b.Map) + jw.C(b.Cap);
    load.total = parallel(parallel(load.air, b.Ral), load.opening);
    return load;
  }
  }
  return load;
}

// The circuit's output (probe voltage for the unit source) in closed form.
Complex closedFormOutput(const EnclosureSimulator &sim, Box box, Output output, double f) {
  const DriverModel &d = sim.driver();
  const Jw jw{kTwoPi * f};
  const auto &e = d.chain;
  const BoxLoad load = boxLoad(sim, box, f);
  const Complex mech = jw.L(d.Mas) + jw.C(d.Cas) + d.Ras + load.total;
  // Node 3: voice coil (k/Re, Le/k), the small series pair and the moving system.
  const Complex z3 = parallel(parallel(parallel(e[7], jw.C(e[8])), jw.C(e[9]) + e[10]), mech);
  const Complex z2 = parallel(parallel(jw.C(e[4]), e[5]), jw.L(e[6]) + z3);
  const Complex z1 = parallel(parallel(parallel(d.RgA, jw.C(e[1])), e[2]), jw.L(e[3]) + z2);
  const Complex v1 = z1 / d.RgA; // the unit source is a current of 1/RgA
  const Complex v2 = v1 * z2 / (jw.L(e[3]) + z2);
  const Complex v3 = v2 * z3 / (jw.L(e[6]) + z3);
  const Complex cone = v3 / mech;
  const Complex v7 = cone * load.total;
  switch (output) {
  case Output::Cone:
    return cone;
  case Output::Opening:
    return -v7 / load.opening; // sensed from the port side towards the box
  case Output::Radiated:
    break;
  }
  return v7 / load.air;
}

double wrapDegrees(double a) { return std::remainder(a, 360.0); }

struct SweepCase {
  const char *name;
  Box box;
  Output output;
  std::function<CircuitBuilder(const EnclosureSimulator &)> builder;
};

class SweepClosedForm : public testing::Test {
protected:
  void SetUp() override {
    ExampleDriver d;
    d.Rg = 0.5f; // a series resistor, so that the source element matters
    d.Le = 0.8f; // and a voice-coil inductance, so that element 8 matters
    ASSERT_TRUE(d.initInto(sim));
  }
  bool initBox(Box box) { return initExampleBox(sim, box); }
  EnclosureSimulator sim;
};

TEST_F(SweepClosedForm, LevelAndPhaseOfEveryBoxAndProbe) {
  const SweepCase cases[] = {
      {"closed", Box::Closed, Output::Radiated, [](const EnclosureSimulator &s) { return s.closedCircuit(); }},
      {"vented radiated", Box::Vented, Output::Radiated,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Radiated); }},
      {"vented cone", Box::Vented, Output::Cone,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Cone); }},
      {"vented port", Box::Vented, Output::Opening,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Port); }},
      {"tube port radiated", Box::VentedTube, Output::Radiated,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Radiated); }},
      {"tube port cone", Box::VentedTube, Output::Cone,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Cone); }},
      {"tube port port", Box::VentedTube, Output::Opening,
       [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Port); }},
      {"passive radiated", Box::Passive, Output::Radiated,
       [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Radiated); }},
      {"passive cone", Box::Passive, Output::Cone,
       [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Cone); }},
      {"passive radiator", Box::Passive, Output::Opening,
       [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Radiator); }},
  };
  for (const SweepCase &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(initBox(c.box));
    ASSERT_TRUE(sim.SweepLevel(c.builder(sim)));
    const SimuResult &r = sim.result();
    ASSERT_EQ(r.count, 1182);
    const double G = kRho / kPref * sim.driver().DriveScale;
    double worstDb = 0.0, worstDeg = 0.0, worstDbAt = 0.0, worstDegAt = 0.0;
    for (int i = 1; i < r.count; ++i) {
      const double f = r.x[i];
      const Complex P = Complex(0.0, f * G) * closedFormOutput(sim, c.box, c.output, f);
      const double db = std::abs(20.0 * std::log10(std::abs(P)) - sim.driver().SPLmax - r.value[i]);
      const double deg = std::abs(wrapDegrees(std::arg(P) * 180.0 / std::numbers::pi - r.phase[i]));
      if (db > worstDb) {
        worstDb = db;
        worstDbAt = f;
      }
      if (deg > worstDeg) {
        worstDeg = deg;
        worstDegAt = f;
      }
    }
    EXPECT_LT(worstDb, 0.01) << "at " << worstDbAt << " Hz";
    EXPECT_LT(worstDeg, 0.1) << "at " << worstDegAt << " Hz";
  }
}

// Excursion and air speed are the probe's volume velocity over the area:
// sqrt(2) |U| / (omega A) and sqrt(2) |U| / A at the rated power.
TEST_F(SweepClosedForm, ExcursionAndAirSpeed) {
  ASSERT_TRUE(initBox(Box::Vented));
  const double scale = sim.driver().DriveScale;
  const double Sd = sim.driver().Sd, Ap = sim.vented().Ap;

  ASSERT_TRUE(sim.SweepExcursion(sim.ventedCircuit(VentedProbe::Cone), Sd));
  for (const int i : {1, 60, 400, 1181}) {
    const double f = sim.result().x[i];
    const double U = std::abs(closedFormOutput(sim, Box::Vented, Output::Cone, f)) * scale;
    const double mm = std::numbers::sqrt2 * U / (kTwoPi * f * Sd) * 1000.0;
    EXPECT_NEAR(sim.result().value[i], mm, 1e-6 * mm);
  }
  const std::optional<double> largest = sim.SweepAirSpeed(sim.ventedCircuit(VentedProbe::Port), Ap);
  ASSERT_TRUE(largest.has_value());
  double expectedLargest = 0.0;
  for (int i = 1; i < sim.result().count; ++i) {
    const double f = sim.result().x[i];
    const double v =
        std::numbers::sqrt2 * std::abs(closedFormOutput(sim, Box::Vented, Output::Opening, f)) * scale / Ap;
    EXPECT_NEAR(sim.result().value[i], v, 1e-6 * v);
    expectedLargest = std::max(expectedLargest, v);
  }
  EXPECT_NEAR(*largest, expectedLargest, 1e-6 * expectedLargest);
}

TEST_F(SweepClosedForm, GridOf1181Points) {
  ASSERT_TRUE(initBox(Box::Closed));
  SimuResult &before = const_cast<SimuResult &>(sim.result());
  before.x[0] = -1.0; // index 0 belongs to nobody in a sweep
  ASSERT_TRUE(sim.SweepLevel(sim.closedCircuit()));
  const SimuResult &r = sim.result();
  EXPECT_EQ(r.count, 1182);
  EXPECT_EQ(r.x[0], -1.0);
  struct Point {
    int index;
    double f;
  };
  for (const Point p : {Point{1, 10.0},
                        {2, 10.5},
                        {181, 100.0},
                        {182, 100.5},
                        {183, 101.5},
                        {1082, 1000.5},
                        {1083, 1010.5},
                        {1181, 1990.5}})
    EXPECT_EQ(r.x[p.index], p.f) << "index " << p.index;
  for (int i = 2; i < r.count; ++i)
    ASSERT_GT(r.x[i], r.x[i - 1]);
}

// With negligible losses the closed box is the second-order high-pass of
// fc = fs sqrt(1 + Vas/Vb) and Qtc = Qts sqrt(1 + Vas/Vb), flat at 0 dB.
TEST(SweepTextbook, SealedSecondOrderHighPass) {
  EnclosureSimulator sim;
  const ExampleDriver d;
  ASSERT_TRUE(d.initInto(sim));
  const double Vb = 30.0;
  ASSERT_TRUE(sim.InitClosedBox(static_cast<float>(Vb), kNegligibleLosses));
  ASSERT_TRUE(sim.SweepLevel(sim.closedCircuit()));
  const double ratio = std::sqrt(1.0 + d.Vas / Vb);
  const double fc = d.fs * ratio, Qtc = d.Qts() * ratio;
  const SimuResult &r = sim.result();
  for (int i = 1; i < r.count; ++i) {
    const Complex s(0.0, r.x[i] / fc);
    const Complex H = s * s / (s * s + s / Qtc + 1.0);
    ASSERT_NEAR(r.value[i], 20.0 * std::log10(std::abs(H)), 0.01) << r.x[i] << " Hz";
    ASSERT_NEAR(wrapDegrees(r.phase[i] - std::arg(H) * 180.0 / std::numbers::pi), 0.0, 0.1) << r.x[i] << " Hz";
  }
}

// With negligible losses the vented box is the fourth-order high-pass
//   s^4 Tb^2 Ts^2 / (s^4 Tb^2 Ts^2 + s^3 Tb^2 Ts/Qts + s^2 ((a+1) Tb^2 + Ts^2) + s Ts/Qts + 1)
// with Ts = 1/(2 pi fs), Tb = 1/(2 pi fb), a = Vas/Vb.
TEST(SweepTextbook, VentedFourthOrderAlignment) {
  EnclosureSimulator sim;
  const ExampleDriver d;
  ASSERT_TRUE(d.initInto(sim));
  const double Vb = 60.0, fb = 28.0;
  ASSERT_TRUE(sim.InitVentedBox(10.0f, static_cast<float>(Vb), static_cast<float>(fb), false, kNegligibleLosses));
  ASSERT_TRUE(sim.SweepLevel(sim.ventedCircuit(VentedProbe::Radiated)));
  const double Ts = 1.0 / (kTwoPi * d.fs), Tb = 1.0 / (kTwoPi * fb), a = d.Vas / Vb, Qts = d.Qts();
  const SimuResult &r = sim.result();
  for (int i = 1; i < r.count; ++i) {
    const Complex s(0.0, kTwoPi * r.x[i]);
    const Complex s2 = s * s, s4 = s2 * s2;
    const Complex H = s4 * Tb * Tb * Ts * Ts /
                      (s4 * Tb * Tb * Ts * Ts + s2 * s * Tb * Tb * Ts / Qts + s2 * ((a + 1.0) * Tb * Tb + Ts * Ts) +
                       s * Ts / Qts + 1.0);
    ASSERT_NEAR(r.value[i], 20.0 * std::log10(std::abs(H)), 0.01) << r.x[i] << " Hz";
    ASSERT_NEAR(wrapDegrees(r.phase[i] - std::arg(H) * 180.0 / std::numbers::pi), 0.0, 0.1) << r.x[i] << " Hz";
  }
}

} // namespace
} // namespace voxtrel::test
