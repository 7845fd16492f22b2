#include "measlink/ThsImport.h"

#include "base/NumberText.h"

#include <algorithm>

namespace voxtrel {

std::vector<SheetRowValue> thsSheetValues(const QStringList &fields) {
  const std::optional<float> first = fields.isEmpty() ? std::nullopt : parseNumberText(fields.first().trimmed());
  if (!first || *first == 0)
    return {};
  // Every T-S field is a number; a field longer than any number is a bad reply.
  const qsizetype used = std::min<qsizetype>(fields.size(), qsizetype(kThsSheetRows.size()));
  for (qsizetype i = 0; i < used; ++i)
    if (fields[i].trimmed().size() > kMaxThsFieldChars)
      return {};
  std::vector<SheetRowValue> rows;
  for (qsizetype i = 0; i < fields.size() && i < qsizetype(kThsSheetRows.size()); ++i)
    rows.emplace_back(kThsSheetRows[i], fields[i].trimmed());
  return rows;
}

} // namespace voxtrel
