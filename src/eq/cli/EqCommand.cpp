// voxtrel-cli eq: one EQ band on a measured curve, the EQ wizard, and the
// bands of an EQ setup file.
#include "base/NumberText.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "diagram/ChannelOps.h"
#include "diagram/FrdFile.h"
#include "eq/BandResponse.h"
#include "eq/EqBands.h"
#include "eq/EqCurve.h"
#include "eq/EqDisplay.h"
#include "eq/EqSetupFile.h"
#include "eq/EqWizard.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace voxtrel::cli {
namespace {

// Printed unchanged by runEq, with exit code 0, when the first argument after eq is --help; no
// check reads its limits from this text.
constexpr const char *kUsage =
    "Usage: voxtrel-cli eq band --f0 HZ --q Q --gain DB [--type 0..9] IN.frd OUT.frd\n"
    "       voxtrel-cli eq auto IN.frd [--target DB] [--from HZ] [--to HZ] -o SETUP.eqs [--apply OUT.frd]\n"
    "       voxtrel-cli eq show [--range] SETUP.eqs\n\n"
    "band: applies one band to the frequency response IN and writes OUT: a sine of\n"
    "  every grid frequency (20 Hz to 20 kHz) runs one second through the band's\n"
    "  biquad and its level is added to IN. f0 10..20000 Hz, Q 0.1..10 as entered\n"
    "  (the filter uses 0.82 x Q), gain -15..15 dB; type 6 peaking (default),\n"
    "  0 low-pass, 1 high-pass, 2 and 3 band-pass, 4 notch, 5 all-pass, 7 low\n"
    "  shelf, 8 high shelf, 9 peaking variant. Prints frequency,level_db,band_db (read back\n"
    "  as a curve, the level).\n"
    "auto: runs the EQ wizard on IN and saves the nine bands to SETUP; --apply\n"
    "  also writes the corrected curve. --target moves the target level the\n"
    "  wizard finds by -5..5 dB. Without --from/--to the range is found from the\n"
    "  curve within 100 Hz..20 kHz; with them it is taken as given. Prints the\n"
    "  bands as 'show' does.\n"
    "show: prints the nine bands of an EQ setup file as CSV; --range prints its\n"
    "  range, level window, hysteresis and target instead.\n";

// runAuto rejects only an absolute offset above this, so -5 and 5 themselves are accepted.
constexpr float kMaxTargetOffset = 5; // dB, as far as the window's slider goes

// A float as its shortest text gives it, so 0.1f prints as 0.1.
double shortest(float value) {
  // to_chars without a precision writes the shortest text that reads back as the same float, and
  // strtod then gives the double nearest that text rather than the float's exact binary value; 32
  // bytes hold any such text plus the terminator written below, which strtod needs in order to
  // stop.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// Returns nullopt when parseNumberText rejects the option's text; runBand turns that into NaN for
// its problem checks, and runAuto into an error message.
std::optional<double> number(const QCommandLineParser &parser, const QCommandLineOption &option) {
  const std::optional<float> value = parseNumberText(parser.value(option));
  return value ? std::optional<double>(*value) : std::nullopt;
}

// An FRD file as a curve the EQ can work on; the reason on failure.
QString readCurve(const QString &fileName, tdata &curve) {
  // Returns an empty string on success; a read error comes back as is, while a problem
  // eqCurveProblem finds in the copied curve is prefixed with the file name.
  const FrdReadResult read = readFrdFile(fileName);
  if (!read.ok())
    return read.error;
  // Points beyond kMaxPoints are dropped without a message.
  const size_t n = std::min(read.curve.frequency.size(), size_t(kMaxPoints));
  std::copy_n(read.curve.frequency.begin(), n, curve.DATAx.begin());
  std::copy_n(read.curve.value.begin(), n, curve.DATAy.begin());
  curve.DATAxCount = uint32_t(n);
  // completeBaseName keeps all but the last suffix, so "room.left.frd" names the curve
  // "room.left"; runBand and runAuto append " EQ" to this name for the curve they write.
  curve.DATASHORTTXT = QFileInfo(fileName).completeBaseName();
  const QString problem = eqCurveProblem(curve);
  return problem.isEmpty() ? QString() : fileName + QStringLiteral(": ") + problem;
}

// Writes one CSV row per band, numbered 1..kEqBands although Bands is indexed from 0; Q, gain and
// extreme go through shortest so that they print as they were entered.
void printBands(const EQSetup &setup) {
  CsvWriter csv;
  csv.header({QStringLiteral("band"), QStringLiteral("active"), QStringLiteral("f0"), QStringLiteral("q"),
              QStringLiteral("gain"), QStringLiteral("region_low"), QStringLiteral("region_high"),
              QStringLiteral("f_low"), QStringLiteral("f_high"), QStringLiteral("irregular"),
              QStringLiteral("extreme")});
  for (int n = 1; n <= kEqBands; ++n) {
    const EQBand &band = setup.Bands[size_t(n - 1)];
    csv.row({double(n), double(band.Active), double(band.f0), shortest(band.Q), shortest(band.Gain),
             double(band.RegionLow), double(band.RegionHigh), double(band.fLow), double(band.fHigh),
             double(band.Irregular), shortest(band.Extreme)});
  }
}

// Exit codes: 2 when the option parser rejects the arguments, otherwise what fail returns for a
// missing or invalid value, and 0 after OUT is written and the CSV printed.
int runBand(const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption f0(QStringLiteral("f0"), QString(), QStringLiteral("HZ"));
  const QCommandLineOption q(QStringLiteral("q"), QString(), QStringLiteral("Q"));
  const QCommandLineOption gain(QStringLiteral("gain"), QString(), QStringLiteral("DB"));
  const QCommandLineOption type(QStringLiteral("type"), QString(), QStringLiteral("N"), QStringLiteral("6"));
  parser.addOptions({f0, q, gain, type});
  if (!parseOptions(parser, QStringLiteral("eq band"), arguments))
    return 2;
  if (parser.positionalArguments().size() != 2 || !parser.isSet(f0) || !parser.isSet(q) || !parser.isSet(gain))
    return fail(QStringLiteral("eq band: give --f0, --q, --gain, the input and the output file"));
  // The centre frequency is rounded to whole hertz before it is checked, so 99.6 is taken as 100;
  // a missing or unparsable number becomes NaN and is left to the problem checks.
  const double frequency = std::round(number(parser, f0).value_or(std::nan("")));
  const double quality = number(parser, q).value_or(std::nan(""));
  const double level = number(parser, gain).value_or(std::nan(""));
  for (const QString &problem : {bandFrequencyProblem(frequency), bandQProblem(quality), bandGainProblem(level)})
    if (!problem.isEmpty())
      return fail(QStringLiteral("eq band: ") + problem);
  bool ok = false;
  // toInt accepts only integer text, so "6.0" or "peak" fail here just as a number outside
  // 0..FilterType::Last does.
  const int filterType = parser.value(type).toInt(&ok);
  if (!ok || filterType < 0 || filterType > FilterType::Last)
    return fail(QStringLiteral("eq band: --type needs a filter type 0..9"));

  auto curve = std::make_unique<tdata>();
  if (const QString error = readCurve(parser.positionalArguments()[0], *curve); !error.isEmpty())
    return fail(error);
  const BandFilter band{float(frequency), float(quality), float(level), filterType};
  auto result = std::make_unique<tdata>();
  BandResponse(*curve, band, *result);
  result->DATASHORTTXT = curve->DATASHORTTXT + QStringLiteral(" EQ");
  if (const QString error = writeFrdFile(parser.positionalArguments()[1], *result); !error.isEmpty())
    return fail(error);

  // One level per grid frequency, matched to the written points by the lookup below.
  const std::vector<double> levels = bandLevels(band);
  CsvWriter csv;
  csv.header({QStringLiteral("frequency"), QStringLiteral("level_db"), QStringLiteral("band_db")});
  const std::span<const float> grid = bandResponseGrid();
  // Each written point is looked up in the grid by exact float equality; a point that is not found
  // gives k equal to the grid size and, like any index past the levels, prints band_db 0.
  for (uint32_t i = 0; i < result->DATAxCount; ++i) {
    const size_t k = size_t(std::find(grid.begin(), grid.end(), result->DATAx[i]) - grid.begin());
    csv.row({double(result->DATAx[i]), shortest(result->DATAy[i]), k < levels.size() ? levels[k] : 0.0});
  }
  return 0;
}

// Exit codes as in runBand; --target defaults to 0 and the range to 100..20000 Hz.
int runAuto(const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption target(QStringLiteral("target"), QString(), QStringLiteral("DB"), QStringLiteral("0"));
  const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("HZ"), QStringLiteral("100"));
  const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("HZ"), QStringLiteral("20000"));
  const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                  QStringLiteral("SETUP.eqs"));
  const QCommandLineOption apply(QStringLiteral("apply"), QString(), QStringLiteral("OUT.frd"));
  parser.addOptions({target, from, to, output, apply});
  if (!parseOptions(parser, QStringLiteral("eq auto"), arguments))
    return 2;
  if (parser.positionalArguments().size() != 1 || !parser.isSet(output))
    return fail(QStringLiteral("eq auto: give the input file and -o SETUP.eqs"));
  const std::optional<double> offset = number(parser, target);
  if (!offset || std::abs(*offset) > kMaxTargetOffset)
    return fail(QStringLiteral("eq auto: --target needs a number from -5 to 5 (dB)"));
  const std::optional<double> fmin = number(parser, from), fmax = number(parser, to);
  if (!fmin || !fmax)
    return fail(QStringLiteral("eq auto: --from and --to need numbers (Hz)"));
  // The range counts as automatic only when neither bound was given; with just --from 200 the
  // wizard gets 200..20000 as given, the other bound taken from its default. Both bounds are
  // rounded to whole hertz.
  const AutoEqRange range{int(std::lround(*fmin)), int(std::lround(*fmax)), !parser.isSet(from) && !parser.isSet(to),
                          float(*offset)};
  if (const QString problem = autoEqRangeProblem(range); !problem.isEmpty())
    return fail(QStringLiteral("eq auto: ") + problem);

  auto measured = std::make_unique<tdata>();
  if (const QString error = readCurve(parser.positionalArguments()[0], *measured); !error.isEmpty())
    return fail(error);
  auto store = std::make_unique<ChannelStore>();
  EqState state;
  if (runAutoEq(state, *measured, range, *store) == 0)
    return 2; // the wizard has said why
  // The setup file is written before the --apply curve, so a failed apply still leaves SETUP on
  // disk while the command returns the failure.
  if (const QString error = writeEqSetupFile(parser.value(output), state.setup); !error.isEmpty())
    return fail(error);
  if (parser.isSet(apply)) {
    // The corrected curve is taken from kEqResultChannel of the store that runAutoEq worked on;
    // only its name changes before it is written.
    tdata &result = store->Data[kEqResultChannel];
    result.DATASHORTTXT = measured->DATASHORTTXT + QStringLiteral(" EQ");
    if (const QString error = writeFrdFile(parser.value(apply), result); !error.isEmpty())
      return fail(error);
  }
  printBands(state.setup);
  return 0;
}

int runShow(const QStringList &arguments) {
  QCommandLineParser parser;
  // --range is a flag without a value; without it the band table is printed, as eq auto does.
  const QCommandLineOption range(QStringLiteral("range"));
  parser.addOption(range);
  if (!parseOptions(parser, QStringLiteral("eq show"), arguments))
    return 2;
  if (parser.positionalArguments().size() != 1)
    return fail(QStringLiteral("eq show: give one EQ setup file"));
  const EqSetupRead read = readEqSetupFile(parser.positionalArguments().first());
  if (!read.ok())
    return fail(read.error);
  if (!parser.isSet(range)) {
    printBands(read.setup);
    return 0;
  }
  CsvWriter csv;
  csv.header({QStringLiteral("f_start"), QStringLiteral("f_stop"), QStringLiteral("level_window"),
              QStringLiteral("hysteresis"), QStringLiteral("target_level")});
  // fStart, fStop and the level window are printed by a plain cast, hysteresis and target through
  // shortest.
  csv.row({double(read.setup.fStart), double(read.setup.fStop), double(read.setup.LevelWindow),
           shortest(read.setup.Hysteresis), shortest(read.setup.TargetLevel)});
  return 0;
}

int runEq(const QStringList &arguments) {
  // value(0) yields an empty string when nothing follows eq, which falls through to
  // failSubcommand; --help counts only as the first argument.
  const QString sub = arguments.value(0);
  if (sub == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  // mid(1) drops the subcommand word before the subcommand's own parser sees the rest.
  if (sub == QLatin1String("band"))
    return runBand(arguments.mid(1));
  if (sub == QLatin1String("auto"))
    return runAuto(arguments.mid(1));
  if (sub == QLatin1String("show"))
    return runShow(arguments.mid(1));
  return failSubcommand(QStringLiteral("eq"), sub, {"band", "auto", "show"});
}

// Pairs the command word "eq" and its one-line summary with runEq as the entry point.
const Registration registration{"eq", "apply an EQ band, run the EQ wizard, show an EQ setup file", &runEq};

} // namespace
} // namespace voxtrel::cli
