#pragma once
// The ladder network as a SPICE netlist, so that a general circuit
// simulator can check (and race) the crossover simulation.
#include "crossover/LadderNetwork.h"

#include <QString>

namespace voxtrel {

// A 1 V AC source, every branch with its R, L and C (a series branch as a
// chain, a parallel branch as C beside R + L) and the driver as a
// resistance: the "R" driver model. The output is V(4), the driver's node.
QString ladderNetlist(const LadderNetwork &ladder, double driverResistance, const QString &title);

} // namespace voxtrel
