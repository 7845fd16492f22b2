#pragma once
// The closed box: volume, net volume and system resonance from the driver's
// Thiele-Small data, by one of three givens (Q total, net volume, resonance).
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

namespace voxtrel {

// The damping (stuffing) makes the box act larger: V = (1 + p/100)·Vn with
// the percentage p, 0 while damping is off; nullopt when p is unreadable.
std::optional<float> closedDampingPercent(const CalculatorFields &fields);

// Fills the result fields and the record's enclosure summary. On refused
// input it shows the message and returns false with results and summary as
// they were (the T-S check has stored the readable T-S values).
bool CalcGeschlossen(CalculatorFields &fields, LSPtyp &driver);

} // namespace voxtrel
