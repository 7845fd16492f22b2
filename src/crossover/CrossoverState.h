#pragma once
// The crossover that the editor works on, shared by the whole program: its
// design (grid, header, driver model), the formulas' settings and what the
// simulation keeps beside the channels.
#include "crossover/FilterFormulas.h"
#include "crossover/FwModel.h"
#include "crossover/NetworkSimulation.h"

namespace voxtrel {

struct CrossoverState {
  CrossoverDesign design;
  FilterFormulas formulas;
  SimulationStore simulation;
};

} // namespace voxtrel
