#pragma once
// "Read Z": the driver's impedance at the assistant's cut-off frequencies,
// taken from an impedance simulation of the editor's driver model.
#include "crossover/CrossoverAssistant.h"

#include <QString>

namespace voxtrel {

struct ImpedanceReading {
  bool done = false;
  QString f1; // the f1 field as used ("1000" when it was empty or "0")
  QString z1; // two decimals in the current locale
  QString z2;
};

// Builds a first-order high-pass from the request (the kind and order of the
// request are not used), simulates the impedance of the driver, with the
// impedance correction when one is chosen, into channel 6 and reads it at f1
// (and f2 for a band-pass). Leaves an empty design and restores channel 6 and
// the current channel, whatever the outcome.
ImpedanceReading readDriverImpedance(AssistantRequest request, const QString &driverImpedanceText,
                                     CrossoverState &state, const QString &templateFolder, ChannelStore &channels);

} // namespace voxtrel
