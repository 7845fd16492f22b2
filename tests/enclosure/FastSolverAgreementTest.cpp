// The sweeps solve with the chain solver and fall back to the general nodal
// solver where it cannot go on; the general solver alone is the reference.
// Both must give the same curves for every box, probe and output, and refuse
// the same circuits with the same messages.
#include "ModelExampleDriver.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace voxtrel::test {
namespace {

enum class Output { Level, Excursion, AirSpeed, Step };

struct Case {
  const char *name;
  Box box;
  std::function<CircuitBuilder(const EnclosureSimulator &)> builder;
};

const Case kCases[] = {
    {"closed", Box::Closed, [](const EnclosureSimulator &s) { return s.closedCircuit(); }},
    {"vented radiated", Box::Vented,
     [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Radiated); }},
    {"vented cone", Box::Vented, [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Cone); }},
    {"vented port", Box::Vented, [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Port); }},
    {"tube radiated", Box::VentedTube,
     [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Radiated); }},
    {"tube cone", Box::VentedTube, [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Cone); }},
    {"tube port", Box::VentedTube, [](const EnclosureSimulator &s) { return s.ventedCircuit(VentedProbe::Port); }},
    {"passive radiated", Box::Passive,
     [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Radiated); }},
    {"passive cone", Box::Passive, [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Cone); }},
    {"passive radiator", Box::Passive,
     [](const EnclosureSimulator &s) { return s.passiveCircuit(PassiveProbe::Radiator); }},
};

bool run(EnclosureSimulator &sim, Output output, const CircuitBuilder &builder) {
  switch (output) {
  case Output::Level:
    return sim.SweepLevel(builder);
  case Output::Excursion:
    return sim.SweepExcursion(builder, sim.driver().Sd);
  case Output::AirSpeed:
    return sim.SweepAirSpeed(builder, sim.vented().Ap).has_value();
  case Output::Step:
    return sim.StepResponse(builder);
  }
  return false;
}

// A fast and a reference simulator with the same driver.
struct Pair {
  explicit Pair(const ExampleDriver &driver) {
    reference.useReferenceSolver(true);
    ok = driver.initInto(fast) && driver.initInto(reference);
  }
  EnclosureSimulator fast, reference;
  bool ok = false;
};

TEST(FastSolverAgreement, EveryBoxProbeAndOutput) {
  ExampleDriver woofer;
  woofer.Rg = 0.5f; // the source element and the voice-coil inductance take part
  woofer.Le = 0.8f;
  ExampleDriver smallDriver{80.0f, 3.2f, 2.5f, 0.6f, 50.0f, 3.0f, 2.0f, 0.1f, 20.0f, 0.0f};
  for (const ExampleDriver &driver : {woofer, smallDriver}) {
    Pair sims(driver);
    ASSERT_TRUE(sims.ok);
    for (const Case &c : kCases) {
      ASSERT_TRUE(initExampleBox(sims.fast, c.box));
      ASSERT_TRUE(initExampleBox(sims.reference, c.box));
      for (const Output output : {Output::Level, Output::Excursion, Output::AirSpeed, Output::Step}) {
        if (output == Output::AirSpeed && c.box != Box::Vented && c.box != Box::VentedTube)
          continue;
        SCOPED_TRACE(testing::Message() << c.name << ", output " << static_cast<int>(output) << ", fs " << driver.fs);
        ASSERT_TRUE(run(sims.fast, output, c.builder(sims.fast)));
        ASSERT_TRUE(run(sims.reference, output, c.builder(sims.reference)));
        const SimuResult &fast = sims.fast.result(), &reference = sims.reference.result();
        ASSERT_EQ(fast.count, reference.count);
        const int first = output == Output::Step ? 0 : 1;
        for (int i = first; i < fast.count; ++i) {
          ASSERT_EQ(fast.x[i], reference.x[i]);
          if (output == Output::Level) {
            ASSERT_NEAR(fast.value[i], reference.value[i], 1e-6) << reference.x[i] << " Hz";
            ASSERT_NEAR(std::remainder(fast.phase[i] - reference.phase[i], 360.0), 0.0, 1e-4)
                << reference.x[i] << " Hz";
          } else if (output == Output::Step) {
            ASSERT_NEAR(fast.value[i], reference.value[i], 1e-6) << reference.x[i] << " ms";
          } else {
            // 1e-6 dB as a ratio of magnitudes.
            ASSERT_NEAR(fast.value[i], reference.value[i], 1.2e-7 * std::abs(reference.value[i]))
                << reference.x[i] << " Hz";
          }
        }
      }
    }
  }
}

// Circuits without a solution: a port tube of no length (a non-finite
// admittance at every frequency), and a node whose conductance 1 - 64/f
// vanishes at 64 Hz, half way through the sweep (a singular matrix there,
// which also needs the reference's row exchange). Both solvers stop at the
// same frequency with the same message, keep the point count and leave the
// same points written before it.
TEST(FastSolverAgreement, RefusesTheSameCircuitsWithTheSameMessages) {
  const auto tubeOfNoLength = [](const EnclosureSimulator &s) {
    return [&s](CircuitTable &t) {
      s.ventedCircuit(VentedProbe::Radiated)(t);
      t.elements[18].value = 0.0;
    };
  };
  const auto vanishingConductance = [](const EnclosureSimulator &) {
    return [](CircuitTable &t) {
      t = CircuitTable{};
      t.nodeCount = 2;
      t.sourceIndex = 3;
      t.set(1, 1, 0, ElementKind::FrequencyResistor, -1.0 / 64.0); // conductance -64/f
      t.frequencyExponent = 1.0;
      t.setControlledSource(2, 1, 0, 2, 1.0);
      t.set(3, 0, 1, ElementKind::Resistor, 1.0); // source: conductance 1
      t.set(4, 0, 2, ElementKind::Resistor, 1.0); // probe
    };
  };
  struct Refusal {
    std::function<CircuitBuilder(const EnclosureSimulator &)> builder;
    Output output;
    int firstKept; // the first point left from the curve before
  };
  const Refusal refusals[] = {{tubeOfNoLength, Output::Level, 1},
                              {tubeOfNoLength, Output::Step, 1},
                              {vanishingConductance, Output::Level, 109}}; // 64 Hz
  for (const Refusal &refusal : refusals) {
    SCOPED_TRACE(static_cast<int>(refusal.output));
    Pair sims(ExampleDriver{});
    ASSERT_TRUE(sims.ok);
    std::array<QStringList, 2> messages;
    std::array<SimuResult, 2> results, before;
    int index = 0;
    for (EnclosureSimulator *sim : {&sims.fast, &sims.reference}) {
      ASSERT_TRUE(initExampleBox(*sim, Box::VentedTube));
      ASSERT_TRUE(sim->SweepLevel(sim->ventedCircuit(VentedProbe::Cone))); // a curve to be partly overwritten
      before[index] = sim->result();
      recorder().clear();
      EXPECT_FALSE(run(*sim, refusal.output, refusal.builder(*sim)));
      messages[index] = recorder().errors;
      results[index++] = sim->result();
    }
    EXPECT_EQ(messages[0], QStringList{QStringLiteral("General Circuit Error!")});
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(results[0].count, 1182);
    EXPECT_EQ(results[1].count, 1182);
    for (int i = 1; i < 1182; ++i) {
      ASSERT_EQ(results[0].x[i], results[1].x[i]) << i;
      ASSERT_NEAR(results[0].value[i], results[1].value[i], 1e-6) << i;
      for (int k = 0; k < 2; ++k)
        if (i >= refusal.firstKept)
          ASSERT_EQ(results[k].value[i], before[k].value[i]) << i;
        else
          ASSERT_NE(results[k].value[i], before[k].value[i]) << i;
    }
  }
}

} // namespace
} // namespace voxtrel::test
