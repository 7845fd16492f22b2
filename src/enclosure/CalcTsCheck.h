#pragma once
// The check of the Thiele-Small fields that every enclosure calculation runs
// first: each readable value goes into the working record, each field gets a
// mark that the window shows as its background colour.
#include "drivers/LspTyp.h"

#include <QString>

#include <array>

namespace voxtrel {

// In the order the check reads them.
enum TsField { kTsQts, kTsVas, kTsFs, kTsQes, kTsQms, kTsSd, kTsXmax, kTsRe, kTsPower, kTsLe, kTsFieldCount };

enum class FieldMark { Normal, Red, Yellow };

using TsTexts = std::array<QString, kTsFieldCount>;
using TsMarks = std::array<FieldMark, kTsFieldCount>;

struct TsCheck {
  // A value <= 0 (Qes, Qms and Xmax excepted) or an unreadable text: no
  // calculation may run.
  bool blocked = false;
  // Qes or Qms <= 0: the volume formulas still work, the driver model does not.
  bool qFactorInvalid = false;
  TsMarks marks{};
};

// The value of the record that a field holds.
float &tsRecordField(THSTyp &ths, TsField field);

// Decimals with which each field is read.
int tsFieldDigits(TsField field);

TsCheck SetTHSParameter(const TsTexts &texts, THSTyp &ths);

// A message that refuses a calculation, followed by the names of the fields
// marked red, so that the user knows which to correct.
QString withRedTsFields(const QString &message, const TsMarks &marks);

} // namespace voxtrel
