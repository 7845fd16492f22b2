#include "measlink/ThsImport.h"

#include "app/NumberText.h"
#include "app/Prompter.h"
#include "app/TextCatalog.h"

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

bool importTsIntoSheet(const Pw5Link &link, const std::function<void(int row, const QString &value)> &setRow) {
  if (askQuestion(LookupText(QStringLiteral("Import T-S paramter to the selected driver?"), 762), Buttons::YesNo) !=
      Answer::Yes)
    return false;
  const QStringList fields = link.ImportPw5THS();
  if (fields.isEmpty()) {
    ShowErrorBox(LookupText(
        QStringLiteral("Audio Analyzer Pw5 not found. Note: Start the analyzer manually to import the measurement."), 763));
    return false;
  }
  const std::vector<SheetRowValue> rows = thsSheetValues(fields);
  if (rows.empty()) {
    ShowErrorBox(LookupText(QStringLiteral("No T-S data. Check the T-S measurement results in Pw5."), 764));
    return false;
  }
  for (const auto &[row, value] : rows)
    setRow(row, value);
  showInformation(LookupText(QStringLiteral("T-S data import done."), 765));
  return true;
}

} // namespace voxtrel
