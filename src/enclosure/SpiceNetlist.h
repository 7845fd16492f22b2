#pragma once
// The equivalent circuit of an enclosure as a SPICE netlist, so that a
// general circuit simulator can check (and race) the models.
#include "enclosure/CircuitTable.h"

#include <QString>

#include <optional>

namespace voxtrel {

// Resistors, inductors, capacitors, the controlled source (a VCCS), the
// source (an AC current source of 1/value beside its resistor) and the tube
// (a lossless line). The frequency-dependent resistor has no SPICE element:
// nullopt then. The output is the voltage of the node named in the first
// comment line ("* output V(n)"; the probe always sits between the
// reference and that node).
std::optional<QString> spiceNetlist(const CircuitTable &table, const QString &title);

} // namespace voxtrel
