#pragma once
// The assistant's checks while the user fills in its pages: which impedance
// correction the entered driver values allow, and whether a page may be left.
#include "crossover/CrossoverAssistant.h"

namespace voxtrel {

// The correction the user gets after choosing `requested`: missing Qec, Qmc
// or fmc fall back to RC and missing Re or Le to none, unless the user wants
// to add the values by hand (asked).
ImpedanceCorrection confirmCorrection(ImpedanceCorrection requested, const AssistantRequest &fields);

struct PageCheck {
  bool allowed = true;
  int showTab = -1; // the page to go back to
  QString message;  // shown in one message when not allowed
};

// Checks the cut-off frequencies before a page after the first is shown, and
// the impedances as well before the last page.
PageCheck checkPageChange(int newTab, const AssistantRequest &fields);

} // namespace voxtrel
