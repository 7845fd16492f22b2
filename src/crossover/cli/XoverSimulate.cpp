/*
 * Implements `xover sim` and `xover sum`. sim reads a design and overrides its driver model from
 * the options. It expands each number option into a list of values and runs one simulation per
 * combination in runBatch. Each run works on its own copy of the design, and printBatch prints the
 * results in combination order. --netlist instead prints a SPICE netlist of the response ladder
 * for a single resistive driver. sum loads one to five curves into channels 1 to 5, lets
 * AddKomplexAmpl add them with phase into channel 6, and prints that channel.
 */
#include "base/NumberText.h"
#include "cli/Batch.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "crossover/FwdFile.h"
#include "crossover/LadderNetlist.h"
#include "crossover/NetworkSimulation.h"
#include "crossover/cli/XoverCommands.h"
#include "diagram/ChannelUnits.h"
#include "diagram/FrdFile.h"

#include <cmath>
#include <memory>

namespace voxtrel::cli {
namespace {

// The options that take ranges and lists, and the texts they set.
QString *driverText(DriverModelTexts &model, const QString &option) {
  // A name missing from this table gives nullptr. simulateRun dereferences the result for every
  // combination value, and applyDriverModel adds only names from kNumberOptions, all of which are
  // listed here.
  const std::pair<const char *, QString *> texts[] = {{"r", &model.R},       {"re", &model.Re},   {"zres", &model.Zres},
                                                      {"fres", &model.fres}, {"qms", &model.Qms}, {"spl", &model.SPL}};
  for (const auto &[name, target] : texts)
    if (option == QLatin1String(name))
      return target;
  return nullptr;
}
// This list must name the same six options as driverText's table.
const char *const kNumberOptions[] = {"r", "re", "zres", "fres", "qms", "spl"};

// The driver model from the options; what is not given stays as the file
// has it. The number options go into `combinations`.
bool applyDriverModel(const QCommandLineParser &parser, DriverModelTexts &model, Combinations &combinations) {
  if (parser.isSet(QStringLiteral("model"))) {
    const QString name = parser.value(QStringLiteral("model")).toLower();
    const QStringList names{QStringLiteral("r"), QStringLiteral("z"), QStringLiteral("m")};
    if (!names.contains(name)) {
      fail(QStringLiteral("xover sim: --model must be r, z or m"));
      return false;
    }
    // Typ is the position in the list, so r gives 0, z 1 and m 2; the name is lowercased first, so
    // "R" is accepted too.
    model.Typ = static_cast<int>(names.indexOf(name));
  }
  for (const char *option : kNumberOptions) {
    const QString name = QString::fromLatin1(option);
    if (!parser.isSet(name))
      continue;
    QString problem;
    // The expanded values are not written into `model` here; simulateRun sets them for each run
    // from its combination.
    const std::optional<QStringList> values = expandValues(parser.value(name), &problem);
    if (!values) {
      fail(QStringLiteral("xover sim: --%1: %2").arg(name, problem));
      return false;
    }
    combinations.add(name, *values);
  }
  // The frd and zma paths replace the file's paths only when the option is given.
  for (const auto &[option, target] : {std::pair{"frd", &model.frdFile}, std::pair{"zma", &model.zmaFile}})
    if (parser.isSet(QString::fromLatin1(option)))
      *target = parser.value(QString::fromLatin1(option));
  if (parser.isSet(QStringLiteral("table"))) {
    const QStringList rows = parser.value(QStringLiteral("table")).split(QLatin1Char(','));
    // The table must have exactly kImpedanceTableRows comma-separated rows. Each F:Z entry is kept
    // as text and is not checked as a number here.
    if (rows.size() != kImpedanceTableRows) {
      fail(QStringLiteral("xover sim: --table needs three rows F:Z,F:Z,F:Z"));
      return false;
    }
    for (int r = 0; r < kImpedanceTableRows; ++r) {
      const QStringList pair = rows[r].split(QLatin1Char(':'));
      if (pair.size() != 2) {
        fail(QStringLiteral("xover sim: table row '%1' is not F:Z").arg(rows[r]));
        return false;
      }
      model.tableF[r] = pair[0];
      model.tableZ[r] = pair[1];
    }
  }
  return true;
}

std::optional<SimulationRequest> readRequest(const QCommandLineParser &parser) {
  SimulationRequest request;
  // Defaults are response output and the rc impedance option; any other word for either is
  // rejected.
  const QString output =
      parser.isSet(QStringLiteral("output")) ? parser.value(QStringLiteral("output")) : QStringLiteral("response");
  const QString option =
      parser.isSet(QStringLiteral("zoption")) ? parser.value(QStringLiteral("zoption")) : QStringLiteral("rc");
  if (output != QLatin1String("response") && output != QLatin1String("impedance")) {
    fail(QStringLiteral("xover sim: --output must be response or impedance"));
    return std::nullopt;
  }
  if (option != QLatin1String("rc") && option != QLatin1String("driver")) {
    fail(QStringLiteral("xover sim: --zoption must be rc or driver"));
    return std::nullopt;
  }
  request.output = output == QLatin1String("impedance") ? SimulationOutput::Impedance : SimulationOutput::Response;
  request.impedanceOption =
      option == QLatin1String("driver") ? ImpedanceOption::DriverOnly : ImpedanceOption::WithCorrection;
  return request;
}

// Rows are written only for the first DATAxCount points; `phase` must hold at least that many
// entries.
QByteArray channelRows(const tdata &channel, const std::vector<float> &phase, CurveFormat format) {
  QByteArray rows;
  CsvWriter csv(&rows, format);
  for (uint32_t i = 0; i < channel.DATAxCount; ++i)
    csv.row({channel.DATAx[i], channel.DATAy[i], phase[i]});
  return rows;
}

// One run: the design with the run's driver values, simulated into channel 1.
RunResult simulateRun(const CrossoverDesign &design, const SimulationRequest &request,
                      const std::vector<std::pair<QString, QString>> &values, CurveFormat format) {
  // Each run gets a fresh copy so concurrent runs never write into the shared design.
  auto run = std::make_unique<CrossoverDesign>(design);
  for (const auto &[option, text] : values)
    *driverText(run->driverModel, option) = text;
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  const SimulationOutcome outcome = StartSimu(*run, request, *channels, *store);
  if (!outcome.done)
    return {}; // the simulation has shown its message
  if (!outcome.splValid)
    return failedRun(QStringLiteral("xover sim: the level offset is not a number"));
  // The result is read from channel 1 and its phase array, where the simulation writes this run.
  return {true, channelRows(channels->Data[1], store->PhaseData[1], format), {}};
}

// A level response with its phase: a file as `xover sim` prints it, or a
// frequency-response file with a phase column.
std::optional<FrdCurve> readCurve(const QString &path) {
  FrdReadResult read = readFrdFile(path);
  if (!read.ok()) {
    fail(QStringLiteral("xover sum: ") + read.error);
    return std::nullopt;
  }
  // Empty units are accepted, but a curve must have a phase column, and any unit it names must be
  // dB and Hz.
  if (read.curve.phase.empty() || (!read.curve.yUnit.isEmpty() && read.curve.yUnit != kUnitDb) ||
      (!read.curve.xUnit.isEmpty() && read.curve.xUnit != kUnitHz)) {
    fail(QStringLiteral("xover sum: %1 is not f,level_db,phase_deg (a level in dB with its phase)").arg(path));
    return std::nullopt;
  }
  return std::move(read.curve);
}

// The response's ladder as a SPICE netlist; level_db = 20 log10 |V(4)| + SPL.
int printNetlist(const CrossoverDesign &design, const SimulationRequest &request, const Combinations &combinations) {
  const std::optional<float> r = parseNumberText(design.driverModel.R);
  // All four conditions must hold: response output, the R model (Typ 0), exactly one combination,
  // and a readable R value.
  if (request.output != SimulationOutput::Response || design.driverModel.Typ != 0 || combinations.count() != 1 || !r)
    return fail(QStringLiteral("xover sim: --netlist needs the response, the R driver model and single values"));
  LadderNetwork ladder;
  SetzeSimuDaten(kResponseRg, design.grid, ladder);
  std::printf("%s* level_db = 20 log10 |V| + SPL\n* SPL %s\n",
              qPrintable(ladderNetlist(ladder, *r, QStringLiteral("voxtrel-cli xover sim"))),
              qPrintable(csvNumber(parseNumberText(design.driverModel.SPL).value_or(0.0f))));
  return 0;
}

} // namespace

int runXoverSim(const QStringList &arguments) {
  QStringList args = arguments;
  // takeJobs is given a modifiable copy of the arguments, not the caller's const list.
  const std::optional<int> jobs = takeJobs(args, QStringLiteral("xover sim"));
  if (!jobs)
    return 2;
  CurveFormat format = CurveFormat::Csv;
  QCommandLineParser parser;
  for (const char *name :
       {"output", "zoption", "model", "r", "re", "zres", "fres", "qms", "table", "spl", "frd", "zma"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  parser.addOption(QCommandLineOption(QStringLiteral("netlist")));
  if (!parseOptions(parser, QStringLiteral("xover sim"), args, &format))
    return 2;
  if (parser.positionalArguments().size() != 1)
    return fail(QStringLiteral("xover sim: give one crossover file"));
  const std::optional<SimulationRequest> request = readRequest(parser);
  if (!request)
    return 2;

  auto design = std::make_unique<CrossoverDesign>();
  {
    // The prompter is unset when this block ends, so it counts only messages from reading the
    // file.
    ErrorCountingPrompter prompter;
    if (!ReadFwdFile(parser.positionalArguments().first(), *design) || prompter.errors > 0)
      return fail(QStringLiteral("xover sim: the crossover file could not be read"));
  }
  Combinations combinations;
  // Applied after reading the file, so the options override the driver values the file holds.
  if (!applyDriverModel(parser, design->driverModel, combinations))
    return 2;
  // --netlist is handled before fitsFormat, so --format has no effect on it.
  if (parser.isSet(QStringLiteral("netlist")))
    return printNetlist(*design, *request, combinations);
  if (!fitsFormat(combinations, format, QStringLiteral("xover sim")))
    return 2;
  // The lambda is called once for each combination index; all runs read the same design and
  // request and write only their own copies.
  const std::vector<RunResult> results = runBatch(combinations.count(), *jobs, [&](size_t i) {
    return simulateRun(*design, *request, combinations.values(i), format);
  });
  return printBatch({"f", request->output == SimulationOutput::Impedance ? "ohm" : "level_db", "phase_deg"},
                    combinations, results, format);
}

int runXoverSum(const QStringList &options) {
  QCommandLineParser parser;
  CurveFormat format = CurveFormat::Csv;
  if (!parseOptions(parser, QStringLiteral("xover sum"), options, &format))
    return 2;
  const QStringList arguments = parser.positionalArguments();
  // At most five curves, because channels 1 to 5 hold the inputs and channel 6 receives the sum.
  if (arguments.isEmpty() || arguments.size() > 5)
    return fail(QStringLiteral("xover sum: give one to five curves (as xover sim prints them)"));
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  std::vector<float> sweep;
  for (int k = 1; k <= arguments.size(); ++k) {
    const std::optional<FrdCurve> curve = readCurve(arguments[k - 1]);
    if (!curve)
      return 2;
    // Sweeps are compared as exact float vectors. Each curve is compared with the previous one,
    // which already matched the first.
    if (k > 1 && curve->frequency != sweep)
      return fail(
          QStringLiteral("xover sum: %1 has another frequency sweep than %2").arg(arguments[k - 1], arguments[0]));
    sweep = curve->frequency;
    tdata &channel = channels->Data[static_cast<size_t>(k)];
    std::copy(curve->frequency.begin(), curve->frequency.end(), channel.DATAx.begin());
    std::copy(curve->value.begin(), curve->value.end(), channel.DATAy.begin());
    std::copy(curve->phase.begin(), curve->phase.end(), store->PhaseData[static_cast<size_t>(k)].begin());
    channel.DATAxCount = static_cast<uint32_t>(curve->frequency.size());
  }
  AddKomplexAmpl(*channels, *store);
  const tdata &sum = channels->Data[6];
  // Any non-finite level or phase aborts before anything is printed, so no partial CSV is written.
  for (uint32_t i = 0; i < sum.DATAxCount; ++i)
    if (!std::isfinite(sum.DATAy[i]) || !std::isfinite(store->PhaseData[6][i]))
      return fail(QStringLiteral("xover sum: the sum at %1 Hz is beyond any number").arg(double(sum.DATAx[i])));
  CsvWriter csv(stdout, format);
  csv.header({"f", "level_db", "phase_deg"});
  for (uint32_t i = 0; i < sum.DATAxCount; ++i)
    csv.row({sum.DATAx[i], sum.DATAy[i], store->PhaseData[6][i]});
  return 0;
}

} // namespace voxtrel::cli
