#pragma once
// The calculator's simulation: runs the acoustic model of the page's box in
// the chosen mode and writes the curve, its limit line, names and axes into
// the diagram's channel store.
#include "diagram/Tdata.h"
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"
#include "enclosure/LspGehBasic.h"

namespace voxtrel {

struct SimulationTarget {
  int channel = 1;        // 1..6
  QString radiatorVolume; // the volume of this run (radiator page only)
};

// Refused input shows its message and returns false with the store
// untouched. On success the store holds the new curve and StdDaten() has run.
// `maxAirSpeed` (m/s) is the limit line of the port air-velocity mode.
bool GehSimulation(CalculatorFields &fields, LSPtyp &driver, EnclosureSimulator &simulator, ChannelStore &channels,
                   int maxAirSpeed, const SimulationTarget &target);

} // namespace voxtrel
