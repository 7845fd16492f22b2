// `voxtrel-cli print calc DRIVER ... -o OUT.pdf`: the enclosure calculator's
// report for a driver of the driver database, calculated as the window does.
#include "app/AppState.h"
#include "base/NumberText.h"
#include "cli/CliCommand.h"
#include "diagram/Tdata.h"
#include "drivers/DriverRecord.h"
#include "drivers/DriverStore.h"
#include "drivers/DriverTypes.h"
#include "enclosure/EnclosureCalculator.h"
#include "print/CalculatorReport.h"
#include "print/PrintJob.h"
#include "print/cli/PrintCommand.h"

#include <QFileInfo>
#include <QHash>

#include <memory>

namespace voxtrel::cli {
namespace {

// Looks up the record by name and loads it, with the basket shape index taken from the "korbform"
// column. An unknown name gives nullopt.
std::optional<LSPtyp> storedDriver(DriverStore &store, const QString &name) {
  const std::optional<DriverColumns> row = store.recordNamed(name);
  if (!row)
    return std::nullopt;
  LSPtyp driver;
  loadDriverRecord(driver, *row, basketShapeIndex(row->value(QStringLiteral("korbform")).toString()));
  return driver;
}

// Maps the --type words to the calculator's pages. Any other word is rejected below.
const QHash<QString, EnclosurePage> kTypes{{QStringLiteral("closed"), EnclosurePage::Sealed},
                                           {QStringLiteral("vented"), EnclosurePage::Vented},
                                           {QStringLiteral("radiator"), EnclosurePage::Radiator},
                                           {QStringLiteral("tl"), EnclosurePage::TransmissionLine}};

// A number option goes into its field as typed, as into the window; empty
// when it is no number.
QString numberField(const QString &text) { return parseNumberText(text) ? text : QString(); }

int printCalc(const QStringList &arguments) {
  ReportArguments report;
  if (const QString error = takeReportArguments(arguments, report); !error.isEmpty())
    return fail(QStringLiteral("print calc: ") + error);
  QHash<QString, QString> options;
  QString name;
  // Each of these options takes the next word as its value. One given as the last word, any other
  // "--" word, or a second bare word all end in the error branch.
  static const QStringList kValueOptions{"db", "type", "qtc", "damping", "vb", "port-d", "radiator", "rv", "line-fs"};
  for (int i = 0; i < report.rest.size(); ++i) {
    const QString &arg = report.rest[i];
    if (arg.startsWith(QLatin1String("--")) && kValueOptions.contains(arg.mid(2)) && i + 1 < report.rest.size())
      options.insert(arg.mid(2), report.rest[++i]);
    else if (!arg.startsWith(QLatin1String("--")) && name.isEmpty())
      name = arg;
    else
      return fail(QStringLiteral("print calc: unexpected argument '%1' (see print --help)").arg(arg));
  }
  // Without --type, a closed box is calculated.
  const QString type = options.value(QStringLiteral("type"), QStringLiteral("closed"));
  if (name.isEmpty() || !kTypes.contains(type))
    return fail(QStringLiteral("print calc: name a driver and a --type of closed, vented, radiator or tl"));
  // --radiator, --db and --type are left out of this check, because they are names, not numbers.
  for (const char *number : {"qtc", "damping", "vb", "port-d", "rv", "line-fs"})
    if (options.contains(QLatin1String(number)) && numberField(options.value(QLatin1String(number))).isEmpty())
      return fail(QStringLiteral("print calc: --%1 needs a number").arg(QLatin1String(number)));

  const TLegendeText legend = reportLegend(report);
  // Without --db, the database file from the settings is used.
  const QString file = options.value(QStringLiteral("db"), appState().settings.database.driverFile);
  DriverStore store;
  if (!QFileInfo(file).isFile() || !store.open(file))
    return fail(QStringLiteral("print calc: cannot open the driver database ") + file);
  std::optional<LSPtyp> driver = storedDriver(store, name);
  if (!driver)
    return fail(QStringLiteral("print calc: driver not found: ") + name);

  CalculatorSettings settings;
  auto channels = std::make_unique<ChannelStore>();
  EnclosureCalculator calc(*driver, *channels, settings);
  // The working driver is shown before any field is set, so the options below override what it
  // fills in.
  calc.showWorkingDriver();
  CalculatorFields &f = calc.fields;
  f.page = kTypes.value(type);
  if (options.contains(QStringLiteral("qtc")))
    f.qTotal = numberField(options.value(QStringLiteral("qtc")));
  if (options.contains(QStringLiteral("damping"))) {
    f.dampingPercent = numberField(options.value(QStringLiteral("damping")));
    // A damping of 0 or less leaves damping off but keeps the typed value in its field.
    f.dampingActive = parseNumberText(f.dampingPercent).value_or(0) > 0;
  }
  if (options.contains(QStringLiteral("vb"))) {
    // Giving --vb turns on the typed-volume input along with the volume itself.
    f.inputVolume = true;
    f.ventedVolume = numberField(options.value(QStringLiteral("vb")));
  }
  if (options.contains(QStringLiteral("port-d")))
    f.portDiameter = numberField(options.value(QStringLiteral("port-d")));
  if (options.contains(QStringLiteral("line-fs")))
    f.lineFs = numberField(options.value(QStringLiteral("line-fs")));
  // Only the radiator page needs a second driver. A missing --radiator looks up an empty name,
  // which fails with the same message as an unknown one.
  if (f.page == EnclosurePage::Radiator) {
    const std::optional<LSPtyp> radiator = storedDriver(store, options.value(QStringLiteral("radiator")));
    if (!radiator)
      return fail(QStringLiteral("print calc: a radiator box needs --radiator NAME of a driver in the database"));
    takeRadiatorFields(f, *radiator);
    // Without --rv, the radiator volume is "20".
    f.radiatorVolume = numberField(options.value(QStringLiteral("rv"), QStringLiteral("20")));
  }
  // A false result from CalcGeh ends the command before any PDF is started.
  if (!calc.CalcGeh())
    return fail(QStringLiteral("print calc: the calculator refused the input (see above)"));

  CalculatorPrint print;
  print.legend = legend;
  // The report's diagram draws from the channels the calculator filled.
  print.diagram = channels.get();
  return writeReport(report.output, name,
                     [&](PrintJob &job) { return printCalculatorReport(job, calc.fields, print); });
}

// Registers "calc" with the print command when the program starts.
const PrintKind kind{
    "calc",
    "calc DRIVER [--db FILE] [--type closed|vented|radiator|tl] [--qtc Q] [--damping PERCENT]\n"
    "               [--vb LITRES] [--port-d CM] [--radiator NAME --rv LITRES] [--line-fs HZ] -o OUT.pdf\n"
    "               the enclosure calculator's report (and its diagram) for a stored driver",
    &printCalc};

} // namespace
} // namespace voxtrel::cli
