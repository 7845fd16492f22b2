#include "base/SafeFile.h"
#include "cli/CliCommand.h"
#include "cli/CsvWriter.h"
#include "crossover/FwdFile.h"
#include "crossover/NetworkSimulation.h"
#include "crossover/cli/XoverCommands.h"

#include <cmath>
#include <memory>

namespace voxtrel::cli {
namespace {

// The driver model from the options; what is not given stays as the file has it.
bool applyDriverModel(const QCommandLineParser &parser, DriverModelTexts &model) {
  if (parser.isSet(QStringLiteral("model"))) {
    const QString name = parser.value(QStringLiteral("model")).toLower();
    const QStringList names{QStringLiteral("r"), QStringLiteral("z"), QStringLiteral("m")};
    if (!names.contains(name)) {
      fail(QStringLiteral("xover sim: --model must be r, z or m"));
      return false;
    }
    model.Typ = static_cast<int>(names.indexOf(name));
  }
  const std::pair<const char *, QString *> texts[] = {
      {"r", &model.R},     {"re", &model.Re},   {"zres", &model.Zres},   {"fres", &model.fres},
      {"qms", &model.Qms}, {"spl", &model.SPL}, {"frd", &model.frdFile}, {"zma", &model.zmaFile}};
  for (const auto &[option, target] : texts)
    if (parser.isSet(QString::fromLatin1(option)))
      *target = parser.value(QString::fromLatin1(option));
  if (parser.isSet(QStringLiteral("table"))) {
    const QStringList rows = parser.value(QStringLiteral("table")).split(QLatin1Char(','));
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

void printChannel(const tdata &channel, const std::vector<float> &phase, const char *valueColumn) {
  CsvWriter csv;
  csv.header({"f", valueColumn, "phase_deg"});
  for (uint32_t i = 0; i < channel.DATAxCount; ++i)
    csv.row({channel.DATAx[i], channel.DATAy[i], phase[i]});
}

struct CurveFile {
  std::vector<float> x, y, phase;
};

// A curve as `xover sim` prints it: a header line, then f,value,phase rows
// of finite numbers with ascending frequencies.
std::optional<CurveFile> readCurve(const QString &path) {
  // 32768 rows of three numbers: well under 2 MB.
  const FileBytes file = readFileBounded(path, 8 * 1024 * 1024);
  if (!file.ok()) {
    fail(QStringLiteral("xover sum: ") + file.error);
    return std::nullopt;
  }
  CurveFile curve;
  const QList<QByteArray> lines = file.bytes.split('\n');
  for (qsizetype index = 1; index < lines.size(); ++index) {
    const QString line = QString::fromUtf8(lines[index]).trimmed();
    if (line.isEmpty())
      continue;
    const QStringList fields = line.split(QLatin1Char(','));
    bool ok[3] = {false, false, false};
    float values[3] = {0, 0, 0};
    for (int i = 0; i < 3 && fields.size() == 3; ++i) {
      values[i] = fields[i].toFloat(&ok[i]);
      ok[i] = ok[i] && std::isfinite(values[i]);
    }
    const bool ascending = curve.x.empty() || values[0] > curve.x.back();
    if (!ok[0] || !ok[1] || !ok[2] || !ascending || curve.x.size() >= static_cast<size_t>(kMaxPoints)) {
      fail(QStringLiteral("xover sum: %1 line %2 is not f,level_db,phase_deg (finite numbers, f ascending)")
               .arg(path)
               .arg(index + 1));
      return std::nullopt;
    }
    curve.x.push_back(values[0]);
    curve.y.push_back(values[1]);
    curve.phase.push_back(values[2]);
  }
  return curve;
}

} // namespace

int runXoverSim(const QStringList &arguments) {
  QCommandLineParser parser;
  for (const char *name :
       {"output", "zoption", "model", "r", "re", "zres", "fres", "qms", "table", "spl", "frd", "zma"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  if (!parseOptions(parser, QStringLiteral("xover sim"), arguments))
    return 2;
  if (parser.positionalArguments().size() != 1)
    return fail(QStringLiteral("xover sim: give one crossover file"));
  const std::optional<SimulationRequest> request = readRequest(parser);
  if (!request)
    return 2;

  ErrorCountingPrompter prompter;
  auto design = std::make_unique<CrossoverDesign>();
  if (!ReadFwdFile(parser.positionalArguments().first(), *design) || prompter.errors > 0)
    return fail(QStringLiteral("xover sim: the crossover file could not be read"));
  if (!applyDriverModel(parser, design->driverModel))
    return 2;
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  const SimulationOutcome outcome = StartSimu(*design, *request, *channels, *store);
  if (!outcome.done)
    return 2;
  if (!outcome.splValid)
    return fail(QStringLiteral("xover sim: the level offset is not a number"));
  printChannel(channels->Data[1], store->PhaseData[1],
               request->output == SimulationOutput::Impedance ? "ohm" : "level_db");
  return 0;
}

int runXoverSum(const QStringList &arguments) {
  if (arguments.isEmpty() || arguments.size() > 5)
    return fail(QStringLiteral("xover sum: give one to five curves (CSV of xover sim)"));
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  std::vector<float> sweep;
  for (int k = 1; k <= arguments.size(); ++k) {
    const std::optional<CurveFile> curve = readCurve(arguments[k - 1]);
    if (!curve)
      return 2;
    if (k > 1 && curve->x != sweep)
      return fail(
          QStringLiteral("xover sum: %1 has another frequency sweep than %2").arg(arguments[k - 1], arguments[0]));
    sweep = curve->x;
    tdata &channel = channels->Data[static_cast<size_t>(k)];
    std::copy(curve->x.begin(), curve->x.end(), channel.DATAx.begin());
    std::copy(curve->y.begin(), curve->y.end(), channel.DATAy.begin());
    std::copy(curve->phase.begin(), curve->phase.end(), store->PhaseData[static_cast<size_t>(k)].begin());
    channel.DATAxCount = static_cast<uint32_t>(curve->x.size());
  }
  AddKomplexAmpl(*channels, *store);
  const tdata &sum = channels->Data[6];
  for (uint32_t i = 0; i < sum.DATAxCount; ++i)
    if (!std::isfinite(sum.DATAy[i]) || !std::isfinite(store->PhaseData[6][i]))
      return fail(QStringLiteral("xover sum: the sum at %1 Hz is beyond any number").arg(double(sum.DATAx[i])));
  printChannel(sum, store->PhaseData[6], "level_db");
  return 0;
}

} // namespace voxtrel::cli
