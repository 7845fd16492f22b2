#include "enclosure/EnclosureCalculatorFields.h"

namespace voxtrel {

TsCheck checkTsFields(CalculatorFields &fields, THSTyp &ths) {
  const TsCheck check = SetTHSParameter(fields.ts, ths);
  fields.tsMarks = check.marks;
  return check;
}

} // namespace voxtrel
