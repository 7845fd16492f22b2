/*
 * Keeps the request of the last successful StartSimu so that rerun can replay it; a failed replay
 * forgets it.
 */
#include "crossover/LiveSimulation.h"

namespace voxtrel {

SimulationOutcome LiveSimulation::run(const CrossoverDesign &design, const SimulationRequest &request,
                                      ChannelStore &channels, SimulationStore &store) {
  const SimulationOutcome outcome = StartSimu(design, request, channels, store);
  if (outcome.done) {
    last_ = request;
    // Replays skip the measurement import because autoImport is cleared in the stored copy.
    last_->autoImport = nullptr;
  }
  return outcome;
}

SimulationOutcome LiveSimulation::rerun(const CrossoverDesign &design, ChannelStore &channels, SimulationStore &store) {
  if (!last_)
    return {};
  const SimulationOutcome outcome = StartSimu(design, *last_, channels, store);
  if (!outcome.done)
    last_.reset();
  return outcome;
}

} // namespace voxtrel
