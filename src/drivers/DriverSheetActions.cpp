/*
 * Derives driver parameters from values already on the driver sheet, or from a value typed into an
 * input box, and offers each result for acceptance. Every calculation follows the same path. It
 * reads and checks its inputs, and shows an error box and stops when one is missing or faulty. It
 * then formats the result with a fixed number of decimals and hands it to confirmAndWrite, which
 * writes the sheet row only on Yes. runSheetCalculation picks the calculation, and its boolean
 * tells the caller whether the sheet was changed.
 */
#include "drivers/DriverSheetActions.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

namespace voxtrel {
namespace {

using Row = DriverSheet::Row;

// Any answer but Yes leaves the sheet untouched and returns false, so the caller sees no change.
bool confirmAndWrite(DriverSheet &sheet, int row, const QString &value, const QString &question) {
  if (askQuestion(question, Buttons::YesNo) != Answer::Yes)
    return false;
  sheet.setValue(row, value);
  return true;
}

// Maps an absent reading and any value at or below zero to 0, so callers test "missing" and "not
// positive" with one comparison against 0.
float positive(const std::optional<float> &value) { return value && *value > 0 ? *value : 0.0f; }

bool qts(DriverSheet &sheet) {
  const float qms = positive(sheet.number(Row::Qms, 5));
  const float qes = positive(sheet.number(Row::Qes, 5));
  // Both factors must be positive before calcQts is called; either one missing stops the
  // calculation with the error box.
  if (qms == 0 || qes == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Parameter Qes or Qms missing"), 753));
    return false;
  }
  const QString value = FormatFixed(3, calcQts(qms, qes));
  return confirmAndWrite(sheet, Row::Qts, value, LookupText(QStringLiteral("Use calculated Qts? "), 749) + value);
}

bool ebp(DriverSheet &sheet) {
  const float fs = positive(sheet.number(Row::Fs, 1));
  const float qes = positive(sheet.number(Row::Qes, 5));
  if (fs == 0 || qes == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Parameter Qes or fs missing."), 779));
    return false;
  }
  const QString value = FormatFixed(1, calcEbp(fs, qes));
  return confirmAndWrite(sheet, Row::Ebp, value,
                         LookupText(QStringLiteral("Accept EBP(Hz) "), 747) + value + QLatin1Char('?'));
}

bool nref(DriverSheet &sheet) {
  const float vas = positive(sheet.number(Row::Vas, 2));
  const float qes = positive(sheet.number(Row::Qes, 5));
  const float fs = positive(sheet.number(Row::Fs, 1));
  if (vas == 0 || qes == 0 || fs == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Parameter fs, Qes or Vas missing"), 753));
    return false;
  }
  const QString value = FormatFixed(3, calcNref(fs, vas, qes));
  // Accepting writes the Nref row, yet the result of confirmAndWrite is dropped, so the function
  // returns false whatever the answer.
  confirmAndWrite(sheet, Row::Nref, value,
                  LookupText(QStringLiteral("Accept Nref(%) "), 748) + value + QLatin1Char('?'));
  return false; // the efficiency is informative: it does not mark the record changed
}

bool spl(DriverSheet &sheet) {
  // Reads the row that the Nref calculation writes, so SPL can follow an accepted Nref.
  const float nrefPercent = positive(sheet.number(Row::Nref, 4));
  if (nrefPercent == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Parameter \"Nref\" missing"), 754));
    return false;
  }
  const QString value = FormatFixed(1, calcSpl(nrefPercent));
  return confirmAndWrite(sheet, Row::Spl, value,
                         LookupText(QStringLiteral("Accept SPL(dB) "), 752) + value + QLatin1Char('?'));
}

bool sd(DriverSheet &sheet, const InputBox &input) {
  const std::optional<QString> typed = input(
      sheet.value(Row::Type), LookupText(QStringLiteral("Inner effective diaph. diameter in cm without bead !"), 751));
  if (!typed)
    return false;
  // The typed diameter is normalised first; a result equal to kErrorText means the text was not a
  // number and stops the calculation.
  const QString normalized = NormalizeNumberText(*typed, 2);
  if (normalized == kErrorText) {
    ShowErrorBox(LookupText(QStringLiteral("Value faulty"), 780));
    return false;
  }
  // The type row picks the formula: a type that starts with "M" in either case after trimming,
  // such as "MID130", is passed to calcSd as midrange.
  const bool midrange = sheet.value(Row::Type).trimmed().startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
  const QString value = FormatFixed(1, calcSd(numberFromNormalized(normalized), midrange));
  return confirmAndWrite(sheet, Row::Sd, value,
                         LookupText(QStringLiteral("Accept Sd(cm2) "), 750) + value + QLatin1Char('?'));
}

bool cms(DriverSheet &sheet) {
  const QString value = CalcCms(sheet.value(Row::Fs), sheet.value(Row::Mms));
  // CalcCms works on the raw row texts, and a result of exactly "0" is taken as failure; that text
  // never reaches the sheet.
  if (value == QLatin1String("0")) {
    ShowErrorBox(LookupText(QStringLiteral("Mms or fs wrong!"), 788));
    return false;
  }
  return confirmAndWrite(sheet, Row::Cms, value,
                         LookupText(QStringLiteral("Take over Cms "), 5100) + value + QStringLiteral(" mm/N?"));
}

bool le(DriverSheet &sheet, const InputBox &input) {
  const std::optional<QString> typed =
      input(LookupText(QStringLiteral("Read from Z chart impedance at 10kHz"), 790), QStringLiteral("Z@10kHz="));
  if (!typed)
    return false;
  const std::optional<float> z = parseNumberText(*typed);
  // The typed impedance must parse and be above zero.
  if (!z || *z <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Z input wrong"), 5101));
    return false;
  }
  const std::optional<float> re = sheet.number(Row::Re, 2);
  // The check is made only when Re can be read; with no readable Re the impedance goes on to
  // CalcLe unchecked.
  if (re && *re > *z) {
    ShowErrorBox(LookupText(QStringLiteral("Error: Z > Re expected!"), 792));
    return false;
  }
  // The force factor takes no part in the formula, but an editor without a
  // readable BL has no trustworthy electrical data: end without a result.
  const QString value = CalcLe(*typed, sheet.value(Row::Re), sheet.value(Row::Bl));
  // A result of "0" ends the calculation silently, with nothing written.
  if (value == QLatin1String("0"))
    return false;
  return confirmAndWrite(sheet, Row::Le, value, LookupText(QStringLiteral("Input Le(mH)? "), 791) + value);
}

bool qms(DriverSheet &sheet, const InputBox &input) {
  // CalcQms is handed the input box along with the row texts; a result of "0" ends without
  // writing.
  const QString value = CalcQms(sheet.value(Row::Zres), sheet.value(Row::Fs), sheet.value(Row::Re),
                                sheet.value(Row::Qts), sheet.value(Row::Qes), input);
  if (value == QLatin1String("0"))
    return false;
  return confirmAndWrite(sheet, Row::Qms, value, LookupText(QStringLiteral("Input Qms? "), 789) + value);
}

} // namespace

bool runSheetCalculation(DriverSheet &sheet, SheetCalculation calculation, const InputBox &input) {
  switch (calculation) {
  case SheetCalculation::Qts:
    return qts(sheet);
  case SheetCalculation::Ebp:
    return ebp(sheet);
  case SheetCalculation::Nref:
    return nref(sheet);
  case SheetCalculation::Spl:
    return spl(sheet);
  case SheetCalculation::Sd:
    return sd(sheet, input);
  case SheetCalculation::Cms:
    return cms(sheet);
  case SheetCalculation::Le:
    return le(sheet, input);
  case SheetCalculation::Qms:
    return qms(sheet, input);
  }
  // Reached only for a value outside the enumeration, which counts as no change.
  return false;
}

} // namespace voxtrel
