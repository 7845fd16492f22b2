// `voxtrel-cli box calc closed|vented|tl ...`: the enclosure calculator's
// formulas without a window; the results as one CSV row.
#include "enclosure/cli/BoxCalc.h"

#include "base/NumberText.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "enclosure/CalcClosed.h"
#include "enclosure/CalcTransmission.h"
#include "enclosure/CalcVented.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace voxtrel::cli {
namespace {

// Printed for --help. The defaults in brackets match the fallbacks in runClosed, runVented and
// runTransmission.
const char *const kUsage = "Usage: voxtrel-cli box calc closed|vented|tl OPTIONS\n\n"
                           "Driver: --qts --vas litres --fs Hz (closed, vented); --sd cm2 --name TEXT\n"
                           "        --driver-width mm (tl). Values a formula does not use may be left out.\n"
                           "closed: [--qtc Q (0.707)] [--damping percent (20), 0 = no damping]\n"
                           "        [--vn litres | --fr Hz]   calculate from the net volume or the resonance\n"
                           "        -> volume_l,net_volume_l,fr_hz,qtc\n"
                           "vented: [--port-d cm (10) | --port-h cm --port-w cm | --port-area cm2]\n"
                           "        [--vb litres]             a volume of your own instead of the aligned one\n"
                           "        -> volume_l,port_area_cm2,port_length_cm,f3_hz,fb_hz,ripple_db\n"
                           "tl:     --line-fs Hz [--thickness mm (19)] [--rf (0.8)] [--vf (0.15)] [--c m/s (343)]\n"
                           "        -> outside_width_cm,exit_area_cm2,behind_area_cm2,exit_depth_cm,\n"
                           "           behind_depth_cm,min_depth_cm,line_length_m\n\n"
                           "Numbers take a decimal point or comma. Refused input: the calculator's\n"
                           "message on stderr and exit code 2.\n";

// Option names without their dashes. The driver options among them reach the T-S fields through
// kDriverOptions.
const QStringList kOptions{"qts",     "vas",       "fs",     "qes",    "qms",       "sd",      "re",
                           "xmax",    "power",     "le",     "name",   "qtc",       "damping", "vn",
                           "fr",      "port-d",    "port-h", "port-w", "port-area", "vb",      "driver-width",
                           "line-fs", "thickness", "rf",     "vf",     "c"};

// Reads the arguments as --name value pairs and stops at the first problem: a word without the
// dashes, an unknown name, or a last option with no value. A value is taken as it stands even if
// it starts with --, so in --qts --vas the Qts text becomes "--vas". A repeated option keeps its
// last value, because insert replaces.
std::optional<QString> parseOptions(const QStringList &args, QHash<QString, QString> &values) {
  for (int i = 0; i < args.size(); ++i) {
    const QString name = args[i].mid(2);
    if (!args[i].startsWith(QLatin1String("--")) || !kOptions.contains(name))
      return QStringLiteral("box calc: unknown option %1").arg(args[i]) + usageHint(QStringLiteral("box"));
    if (i + 1 >= args.size())
      return QStringLiteral("box calc: %1 needs a value").arg(args[i]);
    values.insert(name, args[++i]);
  }
  return std::nullopt;
}

// badDriverValue and fillDriver both walk this table in the same order.
const std::pair<TsField, const char *> kDriverOptions[] = {
    {kTsQts, "qts"}, {kTsVas, "vas"},   {kTsFs, "fs"}, {kTsQes, "qes"},     {kTsQms, "qms"},
    {kTsSd, "sd"},   {kTsXmax, "xmax"}, {kTsRe, "re"}, {kTsPower, "power"}, {kTsLe, "le"}};

// The calculator refuses a T-S value that is no number or not above 0 (Xmax
// may be anything) by the red fields of its window; here the option is named.
std::optional<QString> badDriverValue(const QString &command, const QHash<QString, QString> &v) {
  // Only the options given are checked, and the first bad one in table order is named. For
  // example, --fs 0 under closed gives "box calc closed: --fs needs a number above 0, not '0'".
  for (const auto &[field, name] : kDriverOptions) {
    const QString option = QString::fromLatin1(name);
    if (!v.contains(option))
      continue;
    const std::optional<float> value = parseNumberText(v.value(option));
    if (!value || (field != kTsXmax && *value <= 0))
      return QStringLiteral("%1: --%2 needs a number%3, not '%4'")
          .arg(command, option, field == kTsXmax ? QString() : QStringLiteral(" above 0"), v.value(option));
  }
  return std::nullopt;
}

// The T-S fields; values a formula does not need stand at 1 so that the
// check of the fields lets them pass.
void fillDriver(const QHash<QString, QString> &v, CalculatorFields &f) {
  for (const auto &[field, name] : kDriverOptions)
    f.ts[field] = v.value(QLatin1String(name), QStringLiteral("1"));
  // With no --name, the name is "driver".
  f.driverName = v.value(QStringLiteral("name"), QStringLiteral("driver"));
}

// The number in a result text such as "20.42cm" or "Line area at exit= 132cm2":
// the first number after the label. The texts carry no group separators.
double resultNumber(const QString &text) {
  // Matches leading spaces, an optional minus, digits, and an optional decimal part with a point
  // or a comma.
  static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(-?[0-9]+(?:[.,][0-9]+)?)"));
  // The search starts after the last '='. With no '=' lastIndexOf gives -1, so the whole text is
  // searched: "20.42cm" yields 20.42, and "Line area at exit= 132cm2" yields 132.
  const QRegularExpressionMatch match = leadingNumber.match(text.mid(text.lastIndexOf('=') + 1));
  // A text with no leading number, such as an empty field, gives 0 in the row.
  return match.hasMatch() ? match.captured(1).replace(',', '.').toDouble() : 0;
}

// Writes one header line and one data row, each text reduced to its number in the header's order.
void printRow(const QStringList &header, const QStringList &texts) {
  CsvWriter csv;
  csv.header(header);
  std::vector<double> row;
  for (const QString &text : texts)
    row.push_back(resultNumber(text));
  csv.row(row);
}

int runClosed(const QHash<QString, QString> &v, CalculatorFields &f) {
  // Falls back to the defaults of the usage text. A damping of 0 switches damping off. A damping
  // text that is no number counts as on, through value_or(1).
  f.qTotal = v.value(QStringLiteral("qtc"), QStringLiteral("0.707"));
  f.dampingPercent = v.value(QStringLiteral("damping"), QStringLiteral("20"));
  f.dampingActive = parseNumberText(f.dampingPercent).value_or(1) != 0;
  // --vn or --fr picks the basis. With neither, the basis that CalculatorFields starts with is
  // kept.
  if (v.contains(QStringLiteral("vn")) && v.contains(QStringLiteral("fr")))
    return fail(QStringLiteral("box calc closed: give --vn or --fr, not both"));
  if (v.contains(QStringLiteral("vn"))) {
    f.basis = ClosedBasis::NetVolume;
    f.netVolume = v.value(QStringLiteral("vn"));
  } else if (v.contains(QStringLiteral("fr"))) {
    f.basis = ClosedBasis::Resonance;
    f.resonance = v.value(QStringLiteral("fr"));
  }
  LSPtyp driver;
  // A refused input gives exit code 2. On success the row is printed from the texts left in f.
  if (!CalcGeschlossen(f, driver))
    return 2;
  printRow({"volume_l", "net_volume_l", "fr_hz", "qtc"}, {f.closedVolume, f.netVolume, f.resonance, f.qTotal});
  return 0;
}

int runVented(const QHash<QString, QString> &v, CalculatorFields &f) {
  // The port shape is taken in this order: --port-area first, then --port-h/--port-w, then the
  // diameter. Giving only one of height or width leaves the other empty.
  if (v.contains(QStringLiteral("port-area"))) {
    f.shape = PortShape::Area;
    f.portArea = v.value(QStringLiteral("port-area"));
  } else if (v.contains(QStringLiteral("port-h")) || v.contains(QStringLiteral("port-w"))) {
    f.shape = PortShape::Square;
    f.portHeight = v.value(QStringLiteral("port-h"));
    f.portWidth = v.value(QStringLiteral("port-w"));
  } else {
    f.portDiameter = v.value(QStringLiteral("port-d"), QStringLiteral("10"));
  }
  // inputVolume makes the calculation use --vb instead of an aligned volume. Without --vb,
  // ventedVolume starts empty and the printed volume comes from the calculation.
  f.inputVolume = v.contains(QStringLiteral("vb"));
  f.ventedVolume = v.value(QStringLiteral("vb"));
  LSPtyp driver;
  if (!CalcBassreflex(f, driver))
    return 2;
  printRow({"volume_l", "port_area_cm2", "port_length_cm", "f3_hz", "fb_hz", "ripple_db"},
           {f.ventedVolume, f.portArea, f.portLength, f.lowCutoff, f.tuning, f.ripple});
  return 0;
}

int runTransmission(const QHash<QString, QString> &v, CalculatorFields &f) {
  // This replaces the "1" that fillDriver put in Sd, so with no --sd the field is empty.
  f.ts[kTsSd] = v.value(QStringLiteral("sd"));
  f.driverWidth = v.value(QStringLiteral("driver-width"));
  f.thickness = v.value(QStringLiteral("thickness"), QStringLiteral("19"));
  f.lineFs = v.value(QStringLiteral("line-fs"));
  f.rf = v.value(QStringLiteral("rf"), QStringLiteral("0.8"));
  f.vf = v.value(QStringLiteral("vf"), QStringLiteral("0.15"));
  // Parsed here because CalcTransmission takes an int: 343.9 is truncated to 343.
  const std::optional<float> c = parseNumberText(v.value(QStringLiteral("c"), QStringLiteral("343")));
  if (!c)
    return fail(QStringLiteral("box calc tl: --c needs a number"));
  if (!CalcTransmission(f, static_cast<int>(*c)))
    return 2;
  printRow({"outside_width_cm", "exit_area_cm2", "behind_area_cm2", "exit_depth_cm", "behind_depth_cm", "min_depth_cm",
            "line_length_m"},
           {f.outsideWidth, f.exitAreaText, f.behindAreaText, f.exitDepthText, f.behindDepthText, f.minDepthText,
            f.lineLengthText});
  return 0;
}

} // namespace

int runBoxCalc(const QStringList &arguments) {
  // --help is only recognised as the first word. Anywhere else, parseOptions refuses it as an
  // unknown option.
  if (arguments.value(0) == QLatin1String("--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  using Calculation = int (*)(const QHash<QString, QString> &, CalculatorFields &);
  // The first word picks a calculation, and its options are parsed from the second word on.
  const std::pair<const char *, Calculation> calculations[] = {
      {"closed", &runClosed}, {"vented", &runVented}, {"tl", &runTransmission}};
  const QString type = arguments.value(0);
  for (const auto &[name, calculate] : calculations) {
    if (type != QLatin1String(name))
      continue;
    QHash<QString, QString> values;
    // Parsing, then the driver-value check, each return through fail before any field is filled or
    // anything is calculated.
    if (const std::optional<QString> problem = parseOptions(arguments.mid(1), values))
      return fail(*problem);
    if (const std::optional<QString> problem = badDriverValue(QStringLiteral("box calc ") + type, values))
      return fail(*problem);
    CalculatorFields fields;
    fillDriver(values, fields);
    return calculate(values, fields);
  }
  // Reached when no name matched, including an empty argument list.
  return failSubcommand(QStringLiteral("box calc"), type, {"closed", "vented", "tl"});
}

} // namespace voxtrel::cli
