// The simulation as the editor runs it, and a whole assistant build with its
// simulation, as one click on "Schematic" does.
#include "base/Paths.h"
#include "base/Prompter.h"
#include "crossover/CrossoverAssistant.h"
#include "crossover/FwdFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// A fourth-order band pass from 400 to 3000 with a level divider and both correction networks; the
// values are strings with decimal commas, as the assistant's fields take them.
AssistantRequest bandPassWithCorrections() {
  AssistantRequest r;
  r.kind = FwKind::BandPass;
  r.order = 4;
  r.f1 = QStringLiteral("400");
  r.f2 = QStringLiteral("3000");
  r.z1 = QStringLiteral("6,5");
  r.levelDivider = true;
  r.correction = ImpedanceCorrection::RCAndLCR;
  r.re = QStringLiteral("5,6");
  r.le = QStringLiteral("0,4");
  r.qec = QStringLiteral("0,5");
  r.qmc = QStringLiteral("3");
  r.fmc = QStringLiteral("45");
  return r;
}

// A path fixed at build time by the VOXTREL_SOURCE_DATA_DIR macro, handed to buildCrossover and
// runAssistant as their template folder.
QString templateFolder() { return QStringLiteral(VOXTREL_SOURCE_DATA_DIR); }

void BM_ResponseSimulation363Points(benchmark::State &state) {
  auto xover = std::make_unique<CrossoverState>();
  auto channels = std::make_unique<ChannelStore>();
  // Built once before the loop, so only StartSimu is timed.
  buildCrossover(bandPassWithCorrections(), *xover, templateFolder());
  // Assigned after the build, so it replaces whatever driver model buildCrossover left in the
  // design.
  xover->design.driverModel = {QStringLiteral("8"),
                               QStringLiteral("5,6"),
                               QStringLiteral("3"),
                               QStringLiteral("40"),
                               QStringLiteral("45"),
                               1,
                               QStringLiteral("0"),
                               {"500", "10000", "20000"},
                               {"2", "10", "20"},
                               {},
                               {}};
  SimulationRequest request;
  // Arg 0 or 1 picks the solver, so both runs simulate the same design.
  request.referenceSolver = state.range(0) != 0;
  for (auto _ : state) {
    const SimulationOutcome outcome = StartSimu(xover->design, request, *channels, xover->simulation);
    benchmark::DoNotOptimize(outcome);
  }
}
// reference:1 solves with SolveGauss at every frequency, for comparison.
BENCHMARK(BM_ResponseSimulation363Points)->ArgName("reference")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The tweeter way of a two-way crossover (third-order high-pass at 3 kHz,
// level divider, RC network) into 8 ohms: the circuit that
// bench/vs-ngspice.sh hands to ngspice as well.
void BM_TweeterWayResponse(benchmark::State &state) {
  auto design = std::make_unique<CrossoverDesign>();
  // A file that cannot be read skips the benchmark before its loop starts; VOXTREL_BENCH_DIR is
  // fixed at build time.
  if (!ReadFwdFile(QStringLiteral(VOXTREL_BENCH_DIR "/crossover/tweeter-way.fwd"), *design)) {
    state.SkipWithError("bench/crossover/tweeter-way.fwd not readable");
    return;
  }
  auto channels = std::make_unique<ChannelStore>();
  SimulationStore store;
  SimulationRequest request;
  request.referenceSolver = state.range(0) != 0;
  for (auto _ : state) {
    const SimulationOutcome outcome = StartSimu(*design, request, *channels, store);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_TweeterWayResponse)->ArgName("reference")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AssistantDesignWithSimulation(benchmark::State &state) {
  auto xover = std::make_unique<CrossoverState>();
  auto channels = std::make_unique<ChannelStore>();
  const AssistantRequest request = bandPassWithCorrections();
  for (auto _ : state) {
    // Empties channel 1 before every build, so each iteration finds the store as the first one
    // did.
    channels->Data[1].DATAxCount = 0;
    // One call times the whole build together with its simulation.
    const AssistantOutcome outcome = runAssistant(request, *xover, templateFolder(), *channels);
    if (!outcome.built)
      state.SkipWithError("build refused");
  }
}
BENCHMARK(BM_AssistantDesignWithSimulation)->Unit(benchmark::kMicrosecond);

} // namespace
