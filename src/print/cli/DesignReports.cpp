// `voxtrel-cli print xover|geh|project`: the crossover editor's, the
// construction editor's and the project window's printouts as PDF files.
#include "app/AppState.h"
#include "cli/CliCommand.h"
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

#include <memory>
#include <optional>
#include <utility>

namespace voxtrel::cli {
namespace {

// The report's file and its page switches (none given: every page).
struct Chosen {
  QString file;
  unsigned pages = 0;
  QStringList options; // "--name value" pairs the report takes besides
};

std::optional<Chosen> choose(const QString &kind, const QStringList &arguments,
                             const std::vector<std::pair<const char *, unsigned>> &switches,
                             const QStringList &valueOptions = {}) {
  Chosen chosen;
  unsigned every = 0;
  for (const auto &[name, page] : switches)
    every |= page;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString &arg = arguments[i];
    bool known = false;
    for (const auto &[name, page] : switches)
      if (arg == QLatin1String("--") + QLatin1String(name)) {
        chosen.pages |= page;
        known = true;
      }
    if (known)
      continue;
    if (valueOptions.contains(arg) && i + 1 < arguments.size()) {
      chosen.options << arg << arguments[++i];
    } else if (arg.startsWith(QLatin1Char('-')) || !chosen.file.isEmpty()) {
      fail(QStringLiteral("print %1: unexpected argument %2").arg(kind, arg));
      return std::nullopt;
    } else {
      chosen.file = arg;
    }
  }
  if (chosen.file.isEmpty() || !QFileInfo(chosen.file).isFile()) {
    fail(QStringLiteral("print %1: no such file: %2").arg(kind, chosen.file));
    return std::nullopt;
  }
  if (chosen.pages == 0)
    chosen.pages = every;
  return chosen;
}

ValueDigits editorDigits() {
  const CrossoverEditorSettings &s = appState().settings.crossover;
  return {s.digit0, s.digit1, s.digit10, s.digit100};
}

int printXover(const QStringList &arguments) {
  ReportArguments report;
  if (const QString problem = takeReportArguments(arguments, report); !problem.isEmpty())
    return fail(QStringLiteral("print xover: ") + problem);
  const std::optional<Chosen> chosen = choose(QStringLiteral("xover"), report.rest,
                                              {{"schematic", CrossoverPages::Schematic},
                                               {"parts", CrossoverPages::PartsList},
                                               {"simulation", CrossoverPages::Simulation}});
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  auto design = std::make_unique<CrossoverDesign>();
  if (!ReadFwdFile(chosen->file, *design))
    return fail(QStringLiteral("print xover: %1 is no crossover file").arg(chosen->file));
  design->registerAllNumbers();
  // The simulation page shows the design's response as the editor's
  // "Simulation" draws it into channel 1.
  auto channels = std::make_unique<ChannelStore>();
  if (chosen->pages & CrossoverPages::Simulation) {
    auto store = std::make_unique<SimulationStore>();
    SimulationRequest request;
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
      choose(QStringLiteral("geh"), report.rest,
             {{"front", ConstructionPages::Front}, {"rear", ConstructionPages::Rear}, {"bom", ConstructionPages::Bom}});
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  auto model = std::make_unique<ConstructionModel>();
  if (GehFileOPen(chosen->file, *model) != GehReadResult::Read)
    return fail(QStringLiteral("print geh: %1 is no enclosure file").arg(chosen->file));
  const ConstructionPrint print{*model, chosen->file, appState().settings.construction.printDivisor, legend};
  return writeReport(report.output, QFileInfo(chosen->file).fileName(),
                     [&](PrintJob &job) { return printConstruction(job, print, chosen->pages); });
}

int printProjectFile(const QStringList &arguments) {
  ReportArguments report;
  if (const QString problem = takeReportArguments(arguments, report); !problem.isEmpty())
    return fail(QStringLiteral("print project: ") + problem);
  const QString db = QStringLiteral("--db");
  const std::optional<Chosen> chosen = choose(QStringLiteral("project"), report.rest,
                                              {{"overview", ProjectPages::Overview},
                                               {"crossover", ProjectPages::Crossovers | ProjectPages::PartsLists},
                                               {"enclosure", ProjectPages::Enclosure}},
                                              {db});
  if (!chosen)
    return 2;
  const TLegendeText legend = reportLegend(report);
  const QString database = chosen->options.size() == 2 ? chosen->options[1] : defaultDriverDatabaseFile();
  DriverStore drivers;
  if (!QFileInfo(database).isFile() || !drivers.open(database))
    return fail(
        QStringLiteral("print project: cannot open the driver database %1 (give it with --db FILE)").arg(database));
  Project project;
  ProjectContext context;
  context.currency = appState().settings.system.currency;
  project.setContext(context);
  project.setDriverStore(&drivers);
  if (!project.open(chosen->file))
    return fail(QStringLiteral("print project: %1 is no project file").arg(chosen->file));
  const unsigned pages = printableProjectPages(project, chosen->pages);
  if (pages == 0)
    return fail(QStringLiteral("print project: %1 has no crossover or enclosure file to print").arg(chosen->file));
  const ProjectPrint print{project, context.currency, editorDigits(), appState().settings.construction.printDivisor,
                           legend};
  return writeReport(report.output, projectOverview(project.data(), context.currency).info,
                     [&](PrintJob &job) { return printProject(job, print, pages); });
}

const PrintKind xover{"xover",
                      "xover FILE.fwd [--schematic] [--parts] [--simulation] -o OUT.pdf\n"
                      "               the crossover editor's pages (no page switch: every page)",
                      &printXover};
const PrintKind geh{"geh",
                    "geh FILE.geh [--front] [--rear] [--bom] -o OUT.pdf\n"
                    "               the enclosure's views and bill of materials (no page switch: every page)",
                    &printGeh};
const PrintKind project{"project",
                        "project FILE.pr [--overview] [--crossover] [--enclosure] [--db FILE] -o OUT.pdf\n"
                        "               the project overview, every way's crossover and the enclosure",
                        &printProjectFile};

} // namespace
} // namespace voxtrel::cli
