#pragma once
// Qts adjustment: a resistor Rg in series with the voice coil (cable,
// crossover inductor) raises the electrical Q and with it the total Q.
#include "enclosure/EnclosureCalculatorFields.h"

#include <optional>

namespace voxtrel {

// Qes' = (Rg + Re)·Qes/Re, Qts' = Qes'·Qms/(Qes' + Qms).
float adjustedQts(float re, float qes, float qms, float rg);

// Rg with 2 decimals; nullopt (after the message) when unreadable or negative.
std::optional<float> readSeriesResistor(const QString &text);

// The summary value QtsKorrekturR: Rg while the adjustment is active, else 0.
float qtsCorrectionResistor(const CalculatorFields &fields);

// Switching the adjustment on: checks Re and the T-S fields, then writes the
// adjusted Qts into the record and the Qts field. False (after its message)
// when the adjustment cannot be made; the caller then switches it off.
bool applyQtsAdjustment(CalculatorFields &fields, THSTyp &ths);

} // namespace voxtrel
