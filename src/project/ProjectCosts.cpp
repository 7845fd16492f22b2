/*
 * Builds the project's cost table, whose rows hold a text, a pieces or amount column and a total
 * column. Kostenberechnung rebuilds the calculated part in order: a dated header, one row per way
 * crossover, the crossover total, the enclosure total, one row per driver, then the "Driver total"
 * row. Rows the user added after "Driver total" are carried over. That row is the boundary
 * lastCalculatedRow finds, and the insert and remove functions respect it. Missing or unreadable
 * files are reported during the calculation, and their cost counts as 0.
 */
#include "project/ProjectCosts.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "construction/GehFile.h"
#include "project/ProjectCrossover.h"
#include "project/ProjectDrivers.h"
#include "project/ProjectPaths.h"

#include <QFileInfo>
#include <QLocale>

namespace voxtrel {
namespace {

// A row matches as the boundary when its text is either this untranslated text or the current
// catalog text.
const QString kDriverTotal = QStringLiteral("Driver total");

// Amounts are written with two decimals.
QString amount(float value) { return FormatFixed(2, value); }

// A cell that does not parse counts as 0.
float cellValue(const QString &cell) { return parseNumberText(cell).value_or(0.0f); }

bool isDriverTotal(const QString &cell) { return cell == kDriverTotal || cell == LookupText(kDriverTotal, 437); }

// Each way with a crossover reference adds a row whose amount sits in the pieces column. The total
// column stays empty, so costTotal counts only the "X-Over total" row. A missing file gives 0.00.
// A cost without a value or with the "<Issue>" mark is reported but still used.
float crossoverCosts(ProjectData &data, const CostSources &sources) {
  float sum = 0;
  for (int n = 1; n <= kProjectWays; ++n) {
    const QString reference = data.way(n).FWDatei;
    if (!isSet(reference))
      continue;
    const QString path = resolveProjectReference(reference, sources.context.crossoverFolder, data);
    float cost = 0;
    if (!QFileInfo::exists(path)) {
      ShowErrorBox(LookupText(QStringLiteral("Cost calculation: Crossover file not found: "), 443) + path);
    } else {
      const std::optional<CrossoverSummary> summary = readCrossoverSummary(path);
      const StoredCost stored = parseStoredCost(summary ? summary->Preis : QString());
      cost = stored.value.value_or(0.0f);
      if (!stored.value || !stored.complete)
        ShowErrorBox(LookupText(QStringLiteral("Cost calculation incomplete. Execute the \"Realizer\" function and "
                                               "store the result into: "),
                                442) +
                     path);
    }
    data.costs << CostRow{LookupText(QStringLiteral("X-Over"), 515) + QLatin1Char(' ') +
                              ShortenPath(bareFileName(reference), 30),
                          amount(cost), QString()};
    sum += cost;
  }
  return sum;
}

// Gives 0 when no enclosure file is set, when it is missing, or when it cannot be read. Unlike
// crossovers, an incomplete cost gives no message here.
float enclosureCost(const ProjectData &data, const CostSources &sources) {
  if (!isSet(data.enclosureFile))
    return 0;
  const QString path = resolveProjectReference(data.enclosureFile, sources.context.enclosureFolder, data);
  if (!QFileInfo::exists(path)) {
    ShowErrorBox(LookupText(QStringLiteral("Cost calculation: Enclosure file not found! "), 445) + path);
    return 0;
  }
  const std::optional<QString> text = readEnclosureCostText(path);
  if (!text) {
    ShowErrorBox(LookupText(QStringLiteral("Cost calculation: Enclosure file can not be read! "), 8710) + path);
    return 0;
  }
  // The stored cost may carry the "<Issue>" mark of its calculation.
  return parseStoredCost(*text).value.value_or(0.0f);
}

} // namespace

// For example, "12.50 <Issue>" loses its mark, gets complete set to false, and "12.50" is parsed.
StoredCost parseStoredCost(const QString &text) {
  static const QString issueMark = QStringLiteral("<Issue>");
  QString number = text.trimmed();
  StoredCost cost;
  if (number.endsWith(issueMark)) {
    number.chop(issueMark.size());
    cost.complete = false;
  }
  cost.value = parseNumberText(number.trimmed());
  return cost;
}

// The read is bounded by kMaxGehFileBytes. Anything other than a clean Read gives nullopt.
// Otherwise the result is the box's wood price text.
std::optional<QString> readEnclosureCostText(const QString &path) {
  const voxtrel::FileBytes file = readFileBounded(path, kMaxGehFileBytes);
  ConstructionModel model;
  if (!file.ok() || readGehBytes(file.bytes, model) != GehReadResult::Read)
    return std::nullopt;
  return model.box.Holzpreis;
}

// User rows after "Driver total" are kept, up to kMaxKeptUserRows, with their pieces column
// emptied. When no boundary row exists, lastCalculatedRow gives 0 and nothing is kept.
void Kostenberechnung(ProjectData &data, const CostSources &sources) {
  QList<CostRow> kept;
  const int driverTotal = lastCalculatedRow(data);
  if (driverTotal > 0)
    for (int row = driverTotal + 1; row < data.costs.size() && kept.size() < kMaxKeptUserRows; ++row)
      kept << CostRow{data.costs[row].text, QString(), data.costs[row].total};
  data.costs.clear();

  data.costs << CostRow{LookupText(QStringLiteral("Calculation from "), 440) +
                            QLocale().toString(sources.today, QStringLiteral("yyyy, dd. MMM")),
                        LookupText(QStringLiteral("pcs."), 438), LookupText(QStringLiteral("Total"), 439)};
  const float crossovers = crossoverCosts(data, sources);
  data.costs << CostRow{LookupText(QStringLiteral("X-Over total"), 444), QString(), amount(crossovers)};
  data.costs << CostRow{LookupText(QStringLiteral("Enclosure total"), 446), QString(),
                        amount(enclosureCost(data, sources))};

  // A driver the database does not know is priced at 0.
  float drivers = 0;
  for (const LSPtyp &way : data.ways) {
    if (!hasDriver(way))
      continue;
    const std::optional<ProjectDriver> stored = lookUpProjectDriver(sources.drivers, way.LSPBezeichnung);
    const float price = stored ? stored->price : 0.0f;
    data.costs << CostRow{LookupText(QStringLiteral("Driver: "), 447) + way.LSPBezeichnung, amount(price), QString()};
    drivers += price;
  }
  data.costs << CostRow{LookupText(kDriverTotal, 437), QString(), amount(drivers)};
  data.costs << kept;
}

int lastCalculatedRow(const ProjectData &data) {
  for (int row = 0; row < data.costs.size(); ++row)
    if (isDriverTotal(data.costs[row].text))
      return row;
  return 0;
}

// More than one row is needed, meaning a calculation has run, and the table must stay below
// kMaxCostRows.
bool insertCostRow(ProjectData &data) {
  if (data.costs.size() <= 1) {
    ShowErrorBox(LookupText(QStringLiteral("Start first the cost calculation!"), 487));
    return false;
  }
  if (data.costs.size() >= kMaxCostRows) {
    ShowErrorBox(LookupText(QStringLiteral("No further input allowed."), 488));
    return false;
  }
  data.costs << CostRow{};
  return true;
}

// The user is asked first. Only then is a calculated row refused: with "Driver total" at row 6, 8
// rows allow removal, but 7 rows do not.
bool removeCostRow(ProjectData &data) {
  if (data.costs.isEmpty())
    return false;
  const CostRow &last = data.costs.back();
  if (askQuestion(LookupText(QStringLiteral("Removes the last table row."), 426) + QLatin1Char('\n') + last.text +
                  QLatin1Char('/') + last.total) == Answer::No)
    return false;
  if (data.costs.size() - 1 <= lastCalculatedRow(data))
    return false;
  data.costs.removeLast();
  return true;
}

// Row 0 is skipped because its total cell holds the header label. For example, crossover total 40,
// enclosure total 120, driver total 200 and one user total of 15 give 375.
float costTotal(const ProjectData &data) {
  float total = 0;
  for (int row = 1; row < data.costs.size(); ++row)
    total += cellValue(data.costs[row].total);
  return total;
}

QString costTotalText(const ProjectData &data, const QString &currency) {
  return LookupText(QStringLiteral("Total for a single loudspeaker box "), 8709) + amount(costTotal(data)) +
         QLatin1Char(' ') + currency;
}

} // namespace voxtrel
