/*
 * Applies a series resistor Rg to Qts. applyQtsAdjustment checks Re, then the T-S fields, then Rg,
 * and stops at the first message. Only after all three pass does it overwrite Qts in both the
 * record and the field. qtsCorrectionResistor supplies the Rg that the summaries store.
 */
#include "enclosure/CalcQtsAdjust.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcNumbers.h"

namespace voxtrel {

float adjustedQts(float re, float qes, float qms, float rg) {
  // Example: Re 6, Qes 0.4, Qms 4 and Rg 0.6 give Qes' = 0.44 and Qts' = 1.76/4.44 ≈ 0.396. With
  // Rg 0 the result is the plain Qes·Qms/(Qes + Qms).
  const float qesSeries = (rg + re) * qes / re;
  return qesSeries * qms / (qesSeries + qms);
}

std::optional<float> readSeriesResistor(const QString &text) {
  const std::optional<float> rg = readField(text, 2);
  if (!rg || *rg < 0) {
    ShowErrorBox(LookupText(QStringLiteral("Rg input wrong!"), 5350));
    return std::nullopt;
  }
  return rg;
}

float qtsCorrectionResistor(const CalculatorFields &fields) {
  if (!fields.qtsAdjustActive)
    return 0;
  // An unreadable Rg counts as 0 here, with no message.
  return readField(fields.rg, 2).value_or(0);
}

bool applyQtsAdjustment(CalculatorFields &fields, THSTyp &ths) {
  const std::optional<float> re = readDriverField(fields.ts[kTsRe], 2);
  if (!re || *re <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Re input wrong!"), 1062));
    return false;
  }
  if (!checkTsForModel(
          fields, ths,
          LookupText(QStringLiteral("Calculation not possible!\nCheck the red tagged T-S parameter"), 1056)))
    return false;
  const std::optional<float> rg = readSeriesResistor(fields.rg);
  if (!rg)
    return false;
  ths.Qts = adjustedQts(ths.Re, ths.Qes, ths.Qms, *rg);
  // The field shows 2 significant digits, while the record keeps the full value.
  fields.ts[kTsQts] = FormatSignificant(2, ths.Qts);
  return true;
}

} // namespace voxtrel
