#include "measlink/ThsImport.h"

#include "base/NumberText.h"

namespace voxtrel {

std::vector<SheetRowValue> thsSheetValues(const QStringList &fields) {
  const std::optional<float> first = fields.isEmpty() ? std::nullopt : parseNumberText(fields.first().trimmed());
  if (!first || *first == 0)
    return {};
  std::vector<SheetRowValue> rows;
  for (qsizetype i = 0; i < fields.size() && i < qsizetype(kThsSheetRows.size()); ++i)
    rows.emplace_back(kThsSheetRows[i], fields[i].trimmed());
  return rows;
}

} // namespace voxtrel
