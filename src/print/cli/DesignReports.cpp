// `voxtrel-cli print xover|geh|project`: the crossover editor's, the
// construction editor's and the project window's printouts as PDF files.
#include "app/AppState.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "construction/GehFile.h"
#include "crossover/CrossoverFiles.h"
#include "crossover/FwdFile.h"
#include "crossover/NetworkSimulation.h"
#include "drivers/DriverDatabase.h"
#include "print/ConstructionReport.h"
#include "print/CrossoverReport.h"
#include "print/ProjectReport.h"
#include "print/cli/PrintCommand.h"
#include "project/Project.h"

#include <QFileInfo>
#include <QHash>

#include <memory>
#include <optional>
#include <utility>

namespace voxtrel::cli {
namespace {

// The report's file and its page switches (none given: every page).
struct Chosen {
  // The single positional word, which must name an existing file.
  QString file;
  // An OR of the page bits of the switches given.
  unsigned pages = 0;
  // Taken from the split arguments as they are.
  QHash<QString, QString> values; // the options with a value the report takes besides
};

constexpr const char *kXoverUsage = "xover FILE.fwd [--schematic] [--parts] [--simulation] -o OUT.pdf\n"
                                    "               the crossover editor's pages (no page switch: every page)";
constexpr const char *kGehUsage =
    "geh FILE.geh [--front] [--rear] [--bom] -o OUT.pdf\n"
    "               the enclosure's views and bill of materials (no page switch: every page)";
constexpr const char *kProjectUsage =
    "project FILE.pr [--overview] [--crossover] [--enclosure] [--db FILE] -o OUT.pdf\n"
    "               the project overview, every way's crossover and the enclosure";

// Parses a report's words. A true result from splitArguments ends here with no Chosen. Exactly one
// file word is required, and that file must exist. With no switch given, pages becomes the OR of
// every switch's bits.
std::optional<Chosen> choose(const char *command, const char *usage, const QStringList &arguments,
                             const std::vector<std::pair<const char *, unsigned>> &switches,
                             const QStringList &valued = {}) {
  QStringList switchNames;
  unsigned every = 0;
  for (const auto &[name, page] : switches) {
    switchNames << QStringLiteral("--") + QLatin1String(name);
    every |= page;
  }
  CommandArguments split;
  if (splitArguments(arguments, command, usage, switchNames, valued, split))
    return std::nullopt;
  if (split.words.size() != 1) {
    fail(QStringLiteral("%1: give one file, not '%2'").arg(QLatin1String(command), split.words.join(' ')));
    return std::nullopt;
  }
  Chosen chosen{split.words.first(), 0, split.values};
  if (!QFileInfo(chosen.file).isFile()) {
    fail(QStringLiteral("%1: no such file: %2").arg(QLatin1String(command), chosen.file));
    return std::nullopt;
  }
  for (const auto &[name, page] : switches)
    if (split.has(QStringLiteral("--") + QLatin1String(name)))
      chosen.pages |= page;
  if (chosen.pages == 0)
    chosen.pages = every;
  return chosen;
}

// The number digits come from the crossover editor's settings, so the CLI prints values as the
// editor shows them.
ValueDigits editorDigits() {
  const CrossoverEditorSettings &s = appState().settings.crossover;
  return {s.digit0, s.digit1, s.digit10, s.digit100};
}

int printXover(const QStringList &arguments) {
  ReportArguments report;
  if (const QString problem = takeReportArguments(arguments, report); !problem.isEmpty())
    return fail(QStringLiteral("print xover: ") + problem);
  const std::optional<Chosen> chosen = choose("print xover", kXoverUsage, report.rest,
                                              {{"schematic", CrossoverPages::Schematic},
                                               {"parts", CrossoverPages::PartsList},
                                               {"simulation", CrossoverPages::Simulation}});
  // Usage errors from choose end with exit code 2; the other errors go through fail().
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  auto design = std::make_unique<CrossoverDesign>();
  if (!ReadFwdFile(chosen->file, *design))
    return fail(QStringLiteral("print xover: %1 is no crossover file").arg(chosen->file));
  // The design's numbers are registered before any simulation or printing uses them.
  design->registerAllNumbers();
  // The simulation page shows the design's response as the editor's
  // "Simulation" draws it into channel 1.
  auto channels = std::make_unique<ChannelStore>();
  if (chosen->pages & CrossoverPages::Simulation) {
    auto store = std::make_unique<SimulationStore>();
    SimulationRequest request;
    // Only the Y autoscale setting is taken from the editor; the rest of the request keeps its
    // defaults.
    request.autoY = appState().settings.crossover.simuYAuto;
    if (!StartSimu(*design, request, *channels, *store).done)
      return fail(QStringLiteral("print xover: %1 cannot be simulated").arg(chosen->file));
  }
  const CrossoverPrint print{*design, chosen->file,  editorDigits(), appState().settings.system.currency,
                             legend,  channels.get()};
  return writeReport(report.output, editorCaption(chosen->file),
                     [&](PrintJob &job) { return printCrossover(job, print, chosen->pages); });
}

int printGeh(const QStringList &arguments) {
  ReportArguments report;
  if (const QString problem = takeReportArguments(arguments, report); !problem.isEmpty())
    return fail(QStringLiteral("print geh: ") + problem);
  const std::optional<Chosen> chosen =
      choose("print geh", kGehUsage, report.rest,
             {{"front", ConstructionPages::Front}, {"rear", ConstructionPages::Rear}, {"bom", ConstructionPages::Bom}});
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  auto model = std::make_unique<ConstructionModel>();
  // Any read result other than Read counts as not an enclosure file.
  if (GehFileOPen(chosen->file, *model) != GehReadResult::Read)
    return fail(QStringLiteral("print geh: %1 is no enclosure file").arg(chosen->file));
  // The print divisor comes from the construction editor's settings.
  const ConstructionPrint print{*model, chosen->file, appState().settings.construction.printDivisor, legend};
  // The PDF's title is the file name without its directory.
  return writeReport(report.output, QFileInfo(chosen->file).fileName(),
                     [&](PrintJob &job) { return printConstruction(job, print, chosen->pages); });
}

int printProjectFile(const QStringList &arguments) {
  ReportArguments report;
  if (const QString problem = takeReportArguments(arguments, report); !problem.isEmpty())
    return fail(QStringLiteral("print project: ") + problem);
  // --db is the only option here that takes a value; choose passes it on through values.
  const QString db = QStringLiteral("--db");
  const std::optional<Chosen> chosen = choose("print project", kProjectUsage, report.rest,
                                              {{"overview", ProjectPages::Overview},
                                               {"crossover", ProjectPages::Crossovers | ProjectPages::PartsLists},
                                               {"enclosure", ProjectPages::Enclosure}},
                                              {db});
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  // Without --db, the default driver database file is used.
  const QString database = chosen->values.value(db, defaultDriverDatabaseFile());
  DriverStore drivers;
  // The existence check comes first, so a missing path fails before open is tried, with a hint to
  // give --db.
  if (!QFileInfo(database).isFile() || !drivers.open(database))
    return fail(
        QStringLiteral("print project: cannot open the driver database %1 (give it with --db FILE)").arg(database));
  Project project;
  ProjectContext context;
  // The currency from settings goes into the project and is reused for the overview's cost line
  // and for the print.
  context.currency = appState().settings.system.currency;
  project.setContext(context);
  project.setDriverStore(&drivers);
  if (!project.open(chosen->file))
    return fail(QStringLiteral("print project: %1 is no project file").arg(chosen->file));
  // The result can be 0, for example with --crossover alone when no way has a crossover file. That
  // is reported as an error rather than writing an empty PDF.
  const unsigned pages = printableProjectPages(project, chosen->pages);
  if (pages == 0)
    return fail(QStringLiteral("print project: %1 has no crossover or enclosure file to print").arg(chosen->file));
  const ProjectPrint print{project, context.currency, editorDigits(), appState().settings.construction.printDivisor,
                           legend};
  // The PDF title is the overview's info line, "Project: " followed by the file name.
  return writeReport(report.output, projectOverview(project.data(), context.currency).info,
                     [&](PrintJob &job) { return printProject(job, print, pages); });
}

// These three objects register their kinds with the print command's table through the PrintKind
// constructor.
const PrintKind xover{"xover", kXoverUsage, &printXover};
const PrintKind geh{"geh", kGehUsage, &printGeh};
const PrintKind project{"project", kProjectUsage, &printProjectFile};

} // namespace
} // namespace voxtrel::cli
