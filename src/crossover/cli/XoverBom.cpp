/*
 * Implements `xover bom`: it reads a crossover file, can let the Realizer swap in articles from a
 * component database with their prices, and writes the bill of materials as CSV. runXoverBom
 * parses the options and reads the design while an ErrorCountingPrompter counts reported errors.
 * It realizes only after that, because realizeWith changes the design's values before
 * billOfMaterials groups the grid cells into rows. Prices are kept per cell in one flat array,
 * summed per row, and followed by a total row.
 */
#include "app/AppState.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "components/ComponentStore.h"
#include "crossover/BillOfMaterials.h"
#include "crossover/FwdFile.h"
#include "crossover/Realizer.h"
#include "crossover/cli/XoverCommands.h"

#include <QFileInfo>

#include <memory>

namespace voxtrel::cli {
namespace {

const QString kCommand = QStringLiteral("xover bom");

// The search depth, accuracy and thresholds come from the application's crossover settings, so the
// command realizes the design with the same parameters those settings give.
RealizerSettings realizerSettings() {
  const CrossoverEditorSettings &s = appState().settings.crossover;
  return {s.searchDepth, float(s.searchAccuracyPercent), s.inductorThreshold, s.capacitorThreshold};
}

// The Realizer's choices replace the values; every price lands in `prices`.
bool realizeWith(const QString &partsFile, CrossoverDesign &design, CellPrices &prices) {
  // The existence check comes before open, so a missing path gets its own message pointing at
  // --parts instead of a database error.
  if (!QFileInfo::exists(partsFile)) {
    fail(kCommand + QStringLiteral(": no component database at %1 (see --parts)").arg(partsFile));
    return false;
  }
  ComponentStore store;
  if (!store.open(partsFile)) {
    fail(kCommand + QStringLiteral(": %1 is no component database (%2)").arg(partsFile, store.lastError()));
    return false;
  }
  // Every article outside the trash, whoever added it.
  const std::optional<std::vector<RealizerArticle>> articles = loadRealizerArticles(store, {});
  // No article list means the command ends with exit code 2; this function prints no message of
  // its own for that case.
  if (!articles)
    return false;
  realize(design, *articles, realizerSettings(), {}, &prices);
  return true;
}

} // namespace

int runXoverBom(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.addOption(QCommandLineOption(QStringLiteral("realize")));
  parser.addOption(QCommandLineOption(QStringLiteral("parts"), QString(), QStringLiteral("file")));
  if (!parseOptions(parser, kCommand, arguments))
    return 2;
  if (parser.positionalArguments().size() != 1)
    return fail(kCommand + QStringLiteral(": give one crossover file"));
  ErrorCountingPrompter prompter;
  auto design = std::make_unique<CrossoverDesign>();
  if (!ReadFwdFile(parser.positionalArguments().first(), *design) || prompter.errors > 0)
    return fail(kCommand + QStringLiteral(": the crossover file could not be read"));
  design->registerAllNumbers();

  const bool realizing = parser.isSet(QStringLiteral("realize"));
  // Zero-initialised, so cells the Realizer gives no price add nothing to a row's sum.
  CellPrices prices{};
  if (realizing) {
    const QString parts =
        parser.isSet(QStringLiteral("parts")) ? parser.value(QStringLiteral("parts")) : defaultComponentFile();
    if (!realizeWith(parts, *design, prices))
      return 2;
  }

  CsvWriter csv;
  QStringList header{"row", "component", "value", "unit", "quantity", "note"};
  if (realizing)
    header << QStringLiteral("price");
  csv.header(header);
  double total = 0;
  for (const PartsListRow &row : billOfMaterials(design->grid)) {
    QStringList fields{
        QString::number(row.number),        row.names,
        QString::number(row.value, 'g', 7), design->grid.at(row.cells.front().x(), row.cells.front().y()).Einheit,
        QString::number(row.quantity),      row.notes};
    if (realizing) {
      double price = 0;
      for (const QPoint &cell : row.cells)
        price += prices[static_cast<size_t>(cell.x() - 1) * kFwRows + static_cast<size_t>(cell.y() - 1)];
      total += price;
      fields << csvNumber(price);
    }
    csv.textRow(fields);
  }
  if (realizing)
    csv.textRow({QString(), QStringLiteral("total"), QString(), QString(), QString(), QString(), csvNumber(total)});
  return 0;
}

} // namespace voxtrel::cli
