// One level sweep, one excursion sweep and one step response of each box type
// (the work behind one simulation in the calculator), with the chain solver
// and, for comparison in the same run, with the general solver alone.
#include "enclosure/LspGehBasic.h"

#include <benchmark/benchmark.h>

namespace {

using voxtrel::EnclosureSimulator;

enum Box { Closed, Vented, VentedTube, Passive };

// A typical 8-inch woofer in a box of each kind.
void setUp(EnclosureSimulator &sim, Box box) {
  sim.InitDriverModel(30.0f, 6.0f, 4.0f, 0.4f, 220.0f, 50.0f, 5.0f, 1e-9f, 100.0f, 0.0f);
  switch (box) {
  case Closed:
    sim.InitClosedBox(30.0f);
    break;
  case Vented:
  case VentedTube:
    sim.InitVentedBox(7.0f, 50.0f, 35.0f, box == VentedTube);
    break;
  case Passive:
    sim.InitPassiveBox(13.7f, 260.0f, 14.0f, 333.0f, 22.0f, 40.0f);
    break;
  }
}

voxtrel::CircuitBuilder radiated(const EnclosureSimulator &sim, Box box) {
  switch (box) {
  case Closed:
    return sim.closedCircuit();
  case Vented:
  case VentedTube:
    return sim.ventedCircuit(voxtrel::VentedProbe::Radiated);
  case Passive:
    break;
  }
  return sim.passiveCircuit(voxtrel::PassiveProbe::Radiated);
}

voxtrel::CircuitBuilder cone(const EnclosureSimulator &sim, Box box) {
  switch (box) {
  case Vented:
  case VentedTube:
    return sim.ventedCircuit(voxtrel::VentedProbe::Cone);
  case Passive:
    return sim.passiveCircuit(voxtrel::PassiveProbe::Cone);
  case Closed:
    break;
  }
  return sim.closedCircuit();
}

// Runs `run` on a simulator set up with the box of the benchmark's argument
// (second argument 1: the general solver at every frequency, the reference).
template <typename Run> void measure(benchmark::State &state, Run run) {
  EnclosureSimulator sim;
  const Box box = static_cast<Box>(state.range(0));
  setUp(sim, box);
  sim.useReferenceSolver(state.range(1) != 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(run(sim, box));
}

void BM_LevelSweep(benchmark::State &state) {
  measure(state, [](EnclosureSimulator &sim, Box box) { return sim.SweepLevel(radiated(sim, box)); });
}

void BM_ExcursionSweep(benchmark::State &state) {
  measure(state, [](EnclosureSimulator &sim, Box box) { return sim.SweepExcursion(cone(sim, box), sim.driver().Sd); });
}

void BM_StepResponse(benchmark::State &state) {
  measure(state, [](EnclosureSimulator &sim, Box box) { return sim.StepResponse(radiated(sim, box)); });
}

void boxes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"box", "reference"})
      ->ArgsProduct({{Closed, Vented, VentedTube, Passive}, {0, 1}})
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LevelSweep)->Apply(boxes);
BENCHMARK(BM_ExcursionSweep)->Apply(boxes);
BENCHMARK(BM_StepResponse)->Apply(boxes);

} // namespace
