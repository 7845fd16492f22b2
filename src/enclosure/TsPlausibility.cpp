/*
 * Collects a note per T-S field for values the calculation accepts but that look wrong. The first
 * pass checks Qts against Qes and Qms. The second checks Vas, fs and Sd against the ranges of real
 * drivers. A field marked red is skipped in both passes.
 */
#include "enclosure/TsPlausibility.h"

#include "base/NumberText.h"
#include "base/TextCatalog.h"

#include <QLocale>

#include <cmath>

namespace voxtrel {
namespace {

// Numbers in the user's notation, without thousands separators.
QString number(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value);
}

} // namespace

TsTexts tsPlausibilityNotes(THSTyp ths, const TsMarks &marks) {
  TsTexts notes;
  const auto refused = [&marks](TsField field) { return marks[field] == FieldMark::Red; };
  if (ths.Qes > 0 && ths.Qms > 0 && ths.Qts > 0 && !refused(kTsQts) && !refused(kTsQes) && !refused(kTsQms)) {
    // Example: Qes 0.4 and Qms 4 give 0.364. A Qts of 0.40 then lies 10 % off, above the 5 %
    // tolerance, and gets the note.
    const double expected = double(ths.Qes) * ths.Qms / (double(ths.Qes) + ths.Qms);
    const double deviation = std::abs(ths.Qts - expected) / expected;
    if (deviation > kQtsTolerance)
      notes[kTsQts] = LookupText(QStringLiteral("Qes·Qms/(Qes+Qms) = %1 (%2 % off)"), 8255)
                          .arg(FormatFixed(2, float(expected)), number(std::round(deviation * 100)));
  }
  for (const TsRange &range : kTsRanges) {
    const double value = tsRecordField(ths, range.field);
    // Values at or below 0 and values inside the inclusive range get no note.
    if (refused(range.field) || value <= 0 || (value >= range.low && value <= range.high))
      continue;
    notes[range.field] = LookupText(QStringLiteral("unusual (drivers: %1–%2 %3)"), 8256)
                             .arg(number(range.low), number(range.high), QString::fromUtf8(range.unit));
  }
  return notes;
}

} // namespace voxtrel
