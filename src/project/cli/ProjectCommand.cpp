// voxtrel-cli project: look into a project file, review it, price it and sum
// its crossovers without the workbench.
#include "base/CsvText.h"
#include "base/NumberText.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "crossover/NetworkSimulation.h"
#include "diagram/FrdFile.h"
#include "drivers/DriverDatabase.h"
#include "project/Project.h"
#include "project/ProjectCosts.h"
#include "project/ProjectCrossover.h"
#include "project/ProjectDrivers.h"
#include "project/ProjectFile.h"
#include "project/ProjectPaths.h"
#include "project/ProjectReview.h"
#include "project/ProjectSum.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdio>
#include <memory>

namespace voxtrel::cli {
namespace {

constexpr const char *kUsage = "Usage: voxtrel-cli project show FILE.pr [--db FILE] [--json]\n"
                               "       voxtrel-cli project check FILE.pr [--db FILE] [--ways N]\n"
                               "       voxtrel-cli project cost FILE.pr [--db FILE] [--currency TEXT]\n"
                               "       voxtrel-cli project sum FILE.pr [-o OUT.frd | --format csv|frd]\n\n"
                               "show:  the ways (driver, type, volume, enclosure, crossover file and its corner\n"
                               "       frequencies) as CSV, or the whole project with --json; with --db every\n"
                               "       driver is looked up in the driver database (column in_database).\n"
                               "check: opens the project as the workbench does and prints the review's findings.\n"
                               "       --ways is the number of ways chosen (default: the drivers found).\n"
                               "cost:  opens the project and prints its cost table (text,amount,total) and the\n"
                               "       total for one box; missing files are reported on stderr.\n"
                               "sum:   simulates every way's crossover with its driver model and adds them with\n"
                               "       their phases; writes OUT.frd, or prints f,level_db,phase_deg (as CSV,\n"
                               "       or with --format frd as the text of a frequency-response file).\n\n"
                               "Files without a folder are looked up in the project's folder, else beside the\n"
                               "project file. --db defaults to the workbench's driver database.\n";

// Writes the raw bytes to stdout without text conversion, so the UTF-8 from toUtf8 reaches the
// output unchanged.
void print(const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout); }

// A stored single-precision value by its shortest text.
QString csvFloat(float value) {
  // std::to_chars without a format gives the shortest text that reads back as the same float; 32
  // characters is more than a float needs.
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return QString::fromLatin1(text, end.ptr - text);
}

// An amount of the cost table as the CSV convention writes numbers.
QString csvAmount(const QString &cell) {
  // An empty cell stays empty. A cell that parses as a number is rewritten in the CSV number form,
  // and any other text is quoted as a text field.
  if (cell.isEmpty())
    return cell;
  const std::optional<float> value = parseNumberText(cell);
  return value ? csvFloat(*value) : csvTextField(cell);
}

// ways stays 0 when --ways is not given, and openProject then keeps the number of ways stored in
// the file.
struct Options {
  QString file;
  QString database;
  bool json = false;
  int ways = 0;
  QString output;
  QString currency = QStringLiteral("EUR");
  CurveFormat format = CurveFormat::Csv;
};

// All options are accepted by every subcommand; each run function reads only the ones it needs.
std::optional<Options> parse(const QString &command, const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption db(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption json(QStringLiteral("json"));
  const QCommandLineOption ways(QStringLiteral("ways"), QString(), QStringLiteral("N"));
  const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption currency(QStringLiteral("currency"), QString(), QStringLiteral("TEXT"));
  parser.addOptions({db, json, ways, output, currency});
  // Only the sum prints a curve.
  CurveFormat format = CurveFormat::Csv;
  // Passing a format pointer only for "sum" lets parseOptions accept --format there alone; the
  // other subcommands keep the CSV default.
  if (!parseOptions(parser, QStringLiteral("project ") + command, arguments,
                    command == QLatin1String("sum") ? &format : nullptr))
    return std::nullopt;
  // Exactly one positional argument, the project file, is required; none or several fail with the
  // same message.
  if (parser.positionalArguments().size() != 1) {
    fail(QStringLiteral("project %1: give one project file").arg(command));
    return std::nullopt;
  }
  Options options;
  options.format = format;
  options.file = parser.positionalArguments().first();
  // Without --db the workbench's default database file is used.
  options.database = parser.isSet(db) ? parser.value(db) : defaultDriverDatabaseFile();
  options.json = parser.isSet(json);
  options.output = parser.value(output);
  if (parser.isSet(currency))
    options.currency = parser.value(currency);
  if (parser.isSet(ways)) {
    bool ok = false;
    options.ways = parser.value(ways).toInt(&ok);
    // The value must parse as an integer between 1 and kProjectWays; "abc", 0 and 6 are all
    // refused.
    if (!ok || options.ways < 1 || options.ways > kProjectWays) {
      fail(QStringLiteral("project %1: --ways needs 1..5").arg(command));
      return std::nullopt;
    }
  }
  return options;
}

// The project as the workbench opens it, with the drivers of the database.
struct OpenedProject {
  // drivers is declared before project, so project is destroyed first. project holds a pointer to
  // drivers (setDriverStore), and the object lives on the heap, so that address stays valid when
  // the unique_ptr is moved.
  DriverStore drivers;
  Project project;
};

std::unique_ptr<OpenedProject> openProject(const Options &options) {
  auto opened = std::make_unique<OpenedProject>();
  // Unlike show, these subcommands refuse to run without a database file that exists and opens.
  if (!QFileInfo(options.database).isFile() || !opened->drivers.open(options.database)) {
    fail(QStringLiteral("cannot open the driver database %1 (give it with --db FILE)").arg(options.database));
    return nullptr;
  }
  ProjectContext context;
  context.currency = options.currency;
  opened->project.setContext(context);
  opened->project.setDriverStore(&opened->drivers);
  // A project that does not open yields nullptr without a message here; the caller returns exit
  // code 2.
  if (!opened->project.open(options.file))
    return nullptr;
  // --ways overrides the stored number of ways after loading, so check reviews the project with
  // the chosen count.
  if (options.ways > 0)
    opened->project.data().wayCount = options.ways;
  return opened;
}

// Reads the file directly rather than through Project, so it works without a driver database;
// without one, every driver reports in_database 0.
int show(const Options &options) {
  ProjectData data;
  // Only a refused read stops; any other read result still lists whatever was loaded.
  if (readProjectFile(options.file, data) == ProjectRead::Refused)
    return 2;
  std::unique_ptr<DriverStore> drivers;
  if (QFileInfo(options.database).isFile()) {
    drivers = std::make_unique<DriverStore>();
    // The result of open is not checked; a database that fails to open is still passed to the
    // lookup.
    drivers->open(options.database);
  }

  QJsonArray ways;
  QByteArray csv = "way,driver,type,in_database,volume_l,enclosure,enclosure_info,crossover,crossover_found,corner\n";
  for (int n = 1; n <= lastNamedWay(data); ++n) {
    const LSPtyp &way = data.way(n);
    const bool known = hasDriver(way) && lookUpProjectDriver(drivers.get(), way.LSPBezeichnung).has_value();
    const QString crossover = resolveProjectReference(way.FWDatei, QString(), data);
    // A crossover counts as found only when the way names one and the resolved path is an existing
    // file; only then is its summary read for the corner frequencies.
    const bool crossoverFound = isSet(way.FWDatei) && QFileInfo(crossover).isFile();
    const std::optional<CrossoverSummary> summary = crossoverFound ? readCrossoverSummary(crossover) : std::nullopt;
    const QString corner = summary ? crossoverCornerText(*summary) : QString();
    const QString enclosure =
        way.Gehaeuse.Typ == ProjectEnclosure::None ? QString() : enclosureTypeName(way.Gehaeuse.Typ);
    ways.append(QJsonObject{{"way", n},
                            {"driver", way.LSPBezeichnung},
                            {"type", way.Wandler.Typ},
                            {"inDatabase", known},
                            {"volume", csvFloat(way.Gehaeuse.Volumen).toDouble()},
                            {"enclosure", enclosure},
                            {"enclosureInfo", way.Gehaeuse.Boxdaten},
                            {"crossover", way.FWDatei},
                            {"crossoverFound", crossoverFound},
                            {"corner", corner}});
    const QStringList fields{QString::number(n),
                             csvTextField(way.LSPBezeichnung),
                             csvTextField(way.Wandler.Typ),
                             known ? QStringLiteral("1") : QStringLiteral("0"),
                             csvFloat(way.Gehaeuse.Volumen),
                             csvTextField(enclosure),
                             csvTextField(way.Gehaeuse.Boxdaten),
                             csvTextField(way.FWDatei),
                             crossoverFound ? QStringLiteral("1") : QStringLiteral("0"),
                             csvTextField(corner)};
    csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  // CSV is the default. With --json the CSV built above is discarded and the whole project, costs
  // included, is printed instead.
  if (!options.json) {
    print(csv);
    return 0;
  }
  QJsonArray costs;
  for (const CostRow &row : data.costs)
    costs.append(QJsonArray{row.text, row.amount, row.total});
  print(QJsonDocument(QJsonObject{{"file", options.file},
                                  {"ways", ways},
                                  {"enclosureFile", data.enclosureFile},
                                  {"measurementFile", data.measurementFile},
                                  {"eqLeft", data.eqLeft},
                                  {"eqRight", data.eqRight},
                                  {"folder", data.folder},
                                  {"notes", QJsonArray::fromStringList(data.notes)},
                                  {"costs", costs}})
            .toJson());
  return 0;
}

int check(const Options &options) {
  const std::unique_ptr<OpenedProject> opened = openProject(options);
  if (!opened)
    return 2;
  QByteArray out = "finding\n";
  // Each finding becomes one quoted CSV line under the single header "finding".
  for (const QString &line : reviewProject(opened->project.data()))
    out += csvTextField(line).toUtf8() + '\n';
  print(out);
  return 0;
}

int cost(const Options &options) {
  const std::unique_ptr<OpenedProject> opened = openProject(options);
  if (!opened)
    return 2;
  const ProjectData &data = opened->project.data();
  QByteArray out = "text,amount,total\n";
  // Starts at index 1, so the first cost row is never printed.
  for (int row = 1; row < data.costs.size(); ++row) {
    const CostRow &cells = data.costs[row];
    out += (csvTextField(cells.text) + QLatin1Char(',') + csvAmount(cells.amount) + QLatin1Char(',') +
            csvAmount(cells.total))
               .toUtf8() +
           '\n';
  }
  // The closing line leaves the amount column empty and puts costTotal in the total column,
  // labelled with the chosen currency.
  out += csvTextField(QStringLiteral("Total for a single loudspeaker box (%1)").arg(options.currency)).toUtf8() + ",," +
         csvFloat(costTotal(data)).toUtf8() + '\n';
  print(out);
  return 0;
}

int sum(const Options &options) {
  ProjectData data;
  if (readProjectFile(options.file, data) == ProjectRead::Refused)
    return 2;
  // Every way is taken into account, whatever number of ways the file stores.
  data.wayCount = kProjectWays;
  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  // Uses a default ProjectContext, not the workbench settings; a failed sum exits with code 2.
  if (!sumProjectCrossovers(data, ProjectContext(), *channels, *store))
    return 2;
  // The summed curve is read from channel index 6, and its phase from index 6 of the simulation
  // store.
  const tdata &total = channels->Data[6];
  if (!options.output.isEmpty()) {
    const QString error = writeFrdFile(options.output, total);
    // With -o the curve is written as a frequency-response file and nothing goes to stdout; a
    // write error becomes the exit code through fail.
    return error.isEmpty() ? 0 : fail(QStringLiteral("project sum: ") + error);
  }
  CsvWriter csv(stdout, options.format);
  csv.header({"f", "level_db", "phase_deg"});
  // One row per point of the summed curve: frequency, level in dB and phase in degrees, as CSV or
  // in frd text form.
  for (uint32_t i = 0; i < total.DATAxCount; ++i)
    csv.row({total.DATAx[i], total.DATAy[i], store->PhaseData[6][i]});
  return 0;
}

int runProject(const QStringList &arguments) {
  // value(0) yields an empty string when no argument is given, and that falls through to
  // failSubcommand.
  const QString sub = arguments.value(0);
  if (sub == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  using Runner = int (*)(const Options &);
  // The table maps each subcommand name to its run function; the first match parses the remaining
  // arguments and runs.
  const std::pair<const char *, Runner> runners[] = {
      {"show", &show}, {"check", &check}, {"cost", &cost}, {"sum", &sum}};
  for (const auto &[name, run] : runners) {
    if (sub != QLatin1String(name))
      continue;
    const std::optional<Options> options = parse(sub, arguments.mid(1));
    // Exit code 2 for bad options, otherwise the run function's code.
    return options ? run(*options) : 2;
  }
  return failSubcommand(QStringLiteral("project"), sub, {"show", "check", "cost", "sum"});
}

// A namespace-scope object, so it is constructed during static initialization with the command
// name, its one-line description and its entry function.
const Registration registration{"project", "show, review, price and sum a project file", &runProject};

} // namespace
} // namespace voxtrel::cli
