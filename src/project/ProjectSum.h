#pragma once
// "Freq. response": every way's crossover simulated with its driver into the
// way's diagram channel, then all of them added with their phases into
// channel 6.
#include "crossover/NetworkSimulation.h"
#include "diagram/Tdata.h"
#include "project/ProjectContext.h"
#include "project/ProjectData.h"

namespace voxtrel {

// The ways (1 to the number of ways) whose crossover file exists and whose
// designation has at least 2 characters.
std::vector<int> waysWithCrossover(const ProjectData &data, const ProjectContext &context);

// Empties channels 1 to 6, simulates each way n of waysWithCrossover() into
// channel n (named by the first 18 characters of its designation), sums them
// into channel 6 and titles the diagram with the project file. False after
// "No X-Over found in project" when there is no way to simulate.
bool sumProjectCrossovers(const ProjectData &data, const ProjectContext &context, ChannelStore &channels,
                          SimulationStore &store);

} // namespace voxtrel
