#pragma once
// The calculation actions of the driver editor: each reads its inputs from the
// sheet, shows the result for confirmation and writes it on Yes.
#include "drivers/DriverCalc.h"
#include "drivers/DriverSheet.h"

namespace voxtrel {

enum class SheetCalculation { Qts, Ebp, Nref, Spl, Sd, Cms, Le, Qms };

// Returns true when an accepted result marks the record changed (every
// calculation but Nref). Input boxes (Sd, Le, Qms) are asked through `input`.
bool runSheetCalculation(DriverSheet &sheet, SheetCalculation calculation, const InputBox &input);

} // namespace voxtrel
