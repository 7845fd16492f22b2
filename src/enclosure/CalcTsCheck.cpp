/*
 * Checks the Thiele-Small field texts and copies their values into a THSTyp record, one field at a
 * time in TsField order. tsRecordField gives each field its record member, and tsFieldDigits gives
 * the precision it is read with. SetTHSParameter combines the two and collects a mark for each
 * field. withRedTsFields turns the red marks into a list of names appended to a refusal message.
 */
#include "enclosure/CalcTsCheck.h"

#include "base/TextCatalog.h"
#include "enclosure/CalcNumbers.h"

#include <QStringList>

namespace voxtrel {
namespace {

// kTsLe, and any value the switch does not match, falls through to "Le".
QString fieldName(TsField field) {
  switch (field) {
  case kTsQts:
    return QStringLiteral("Qts");
  case kTsVas:
    return QStringLiteral("Vas");
  case kTsFs:
    return QStringLiteral("fs");
  case kTsQes:
    return QStringLiteral("Qes");
  case kTsQms:
    return QStringLiteral("Qms");
  case kTsSd:
    return QStringLiteral("Sd");
  case kTsXmax:
    return QStringLiteral("Xmax");
  case kTsRe:
    return QStringLiteral("Re");
  case kTsPower:
    return LookupText(QStringLiteral("Power"), 5372);
  case kTsLe:
  case kTsFieldCount:
    break;
  }
  return QStringLiteral("Le");
}

} // namespace

// Returns a reference so that the check writes straight into the record. Any unmatched value,
// kTsFieldCount included, yields ths.Le.
float &tsRecordField(THSTyp &ths, TsField field) {
  switch (field) {
  case kTsQts:
    return ths.Qts;
  case kTsVas:
    return ths.Vas;
  case kTsFs:
    return ths.fms;
  case kTsQes:
    return ths.Qes;
  case kTsQms:
    return ths.Qms;
  case kTsSd:
    return ths.SD;
  case kTsXmax:
    return ths.Xmax;
  case kTsRe:
    return ths.Re;
  case kTsPower:
    return ths.Power_Sinus;
  case kTsLe:
  case kTsFieldCount:
    break;
  }
  return ths.Le;
}

QString withRedTsFields(const QString &message, const TsMarks &marks) {
  QStringList red;
  for (int i = 0; i < kTsFieldCount; ++i)
    if (marks[i] == FieldMark::Red)
      red << fieldName(static_cast<TsField>(i));
  // Example: with Qts and Sd red, the result is the message, a CR-LF line break, then "Qts, Sd".
  // With no red field the message is returned unchanged.
  return red.isEmpty() ? message : message + QStringLiteral("\r\n") + red.join(QStringLiteral(", "));
}

int tsFieldDigits(TsField field) {
  switch (field) {
  case kTsVas:
  case kTsSd:
  case kTsPower:
    return 1;
  case kTsFs:
    return 0;
  case kTsXmax:
  case kTsRe:
    return 2;
  default:
    return 3;
  }
}

TsCheck SetTHSParameter(const TsTexts &texts, THSTyp &ths) {
  TsCheck check;
  for (int i = 0; i < kTsFieldCount; ++i) {
    const auto field = static_cast<TsField>(i);
    const std::optional<float> value = readDriverField(texts[i], tsFieldDigits(field));
    // An unreadable text stops the check at once. Only this field is marked red, and the fields
    // after it keep their record values and Normal marks.
    if (!value) {
      check.marks[i] = FieldMark::Red;
      check.blocked = true;
      return check;
    }
    // The value is stored even when it is <= 0, before its mark is decided.
    tsRecordField(ths, field) = *value;
    if (*value > 0)
      continue;
    // An Xmax of 0 or less only warns with yellow and blocks nothing.
    if (field == kTsXmax) {
      check.marks[i] = FieldMark::Yellow;
    } else {
      check.marks[i] = FieldMark::Red;
      // Qes or Qms <= 0 marks the field red but sets qFactorInvalid instead of blocked, so the
      // loop goes on.
      if (field == kTsQes || field == kTsQms)
        check.qFactorInvalid = true;
      else
        check.blocked = true;
    }
  }
  return check;
}

} // namespace voxtrel
