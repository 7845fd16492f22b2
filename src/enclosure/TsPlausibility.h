#pragma once
// T-S values that the calculation accepts but that contradict each other or
// that no real driver has: mostly a value typed in the wrong unit or with a
// digit too many. The calculator notes them beside the field and calculates
// all the same.
#include "drivers/LspTyp.h"
#include "enclosure/CalcTsCheck.h"

namespace voxtrel {

// How far Qts may lie from Qes·Qms/(Qes+Qms): data sheets round all three.
inline constexpr double kQtsTolerance = 0.05;

// What drivers have, from micro drivers to the largest subwoofers.
struct TsRange {
  TsField field;
  double low;
  double high;
  const char *unit;
};
inline constexpr TsRange kTsRanges[] = {{kTsVas, 0.001, 5000, "l"}, {kTsFs, 5, 5000, "Hz"}, {kTsSd, 0.5, 5000, "cm²"}};

// A note per field, empty where nothing is unusual. Fields the T-S check
// refused (marked red) get no note: their mark says more.
TsTexts tsPlausibilityNotes(THSTyp ths, const TsMarks &marks);

} // namespace voxtrel
