#pragma once
// Live design: once a simulation has run, every change of a value runs it
// again with the same settings, so that the curve follows each edit.
#include "crossover/NetworkSimulation.h"

#include <optional>

namespace voxtrel {

class LiveSimulation {
public:
  // Runs the simulation and remembers how (when it succeeded).
  SimulationOutcome run(const CrossoverDesign &design, const SimulationRequest &request, ChannelStore &channels,
                        SimulationStore &store);
  // Runs the last successful simulation again; nothing before the first. The
  // measurement program is not asked again: its curve has not changed.
  SimulationOutcome rerun(const CrossoverDesign &design, ChannelStore &channels, SimulationStore &store);
  bool hasRun() const { return last_.has_value(); }
  // After "New" or opening another file the old curve no longer belongs to the design.
  void forget() { last_.reset(); }

private:
  std::optional<SimulationRequest> last_;
};

} // namespace voxtrel
