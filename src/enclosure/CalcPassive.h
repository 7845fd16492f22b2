#pragma once
// The passive-radiator box: the radiator's data, the summary and the volumes
// that the simulation runs with.
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

#include <QStringList>

#include <optional>

namespace voxtrel {

struct RadiatorData {
  float fsp = 0; // Hz
  float mmp = 0; // g
  float qmp = 0;
  float sdp = 0;   // cm²
  float xpmax = 0; // mm
};

// The radiator fields as the model takes them; nullopt after the message
// when one is unreadable or out of range.
std::optional<RadiatorData> readRadiator(const CalculatorFields &fields);

// Without a step one run at the typed volume. With a step o: six runs o
// apart, from V − 2·o (from o when that would not be positive).
std::vector<float> radiatorRunVolumes(float volume, int step);

// Checks the radiator and the volume and writes the summary. Returns the
// volume texts of the runs, or an empty list after a message.
QStringList preparePassiveRuns(CalculatorFields &fields, LSPtyp &driver);

} // namespace voxtrel
