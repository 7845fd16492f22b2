// voxtrel-cli dcx: the DCX2496 relay from the command line.
#include "cli/CliCommand.h"
#include "measlink/DcxRelay.h"

#include <QCommandLineParser>

#include <cstdio>

namespace voxtrel::cli {
namespace {

// Printed to stdout for --help and to stderr for any other unknown use.
constexpr const char *kUsage =
    "Usage: voxtrel-cli dcx check [--target N] [--target2 N]\n\n"
    "Runs the DCX2496 device check through the relay (127.0.0.1:49199;\n"
    "VOXTREL_RELAY_HOST/PORT move it). Targets: 0 Sum, 1..6 Out1..Out6,\n"
    "7..9 In A..In C; --target2 -1 is \"Off\". Prints the device's link\n"
    "settings and the notes for the EQ targets as CSV.\n";

// Reads the option (default 7 for --target, 8 for --target2) and accepts it only within
// lowest..kDcxTargetInC. For example, "--target 10" or "--target x" gives nullopt.
std::optional<int> target(const QCommandLineParser &parser, const QCommandLineOption &option, int lowest) {
  bool ok = false;
  const int value = parser.value(option).toInt(&ok);
  return ok && value >= lowest && value <= kDcxTargetInC ? std::optional<int>(value) : std::nullopt;
}

// Makes a CSV field: a"b becomes "a""b".
QString quoted(QString text) { return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

int runCheck(const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption first(QStringLiteral("target"), QString(), QStringLiteral("N"), QStringLiteral("7"));
  const QCommandLineOption second(QStringLiteral("target2"), QString(), QStringLiteral("N"), QStringLiteral("8"));
  parser.addOptions({first, second});
  // "dcx" is put first because QCommandLineParser takes the first element as the program name.
  if (!parser.parse(QStringList{QStringLiteral("dcx")} + arguments))
    return fail(parser.errorText());
  const std::optional<int> firstTarget = target(parser, first, kDcxTargetSum);
  const std::optional<int> secondTarget = target(parser, second, kDcxTargetOff);
  if (!firstTarget || !secondTarget)
    return fail(QStringLiteral("dcx check: --target needs 0..9, --target2 -1..9"));

  const DcxDeviceCheck check = DcxRelay().checkDevice(*firstTarget, *secondTarget);
  // A negative input link mode marks a failed check; it exits with 2 without printing anything
  // more.
  if (check.inputLinkMode < 0)
    return 2; // the check has said why
  std::printf("input_link_mode,output_configuration,input_note,output_note\n%d,%d,%s,%s\n", check.inputLinkMode,
              check.outputConfiguration, qPrintable(quoted(check.inputNote)), qPrintable(quoted(check.outputNote)));
  return 0;
}

// "check" passes the remaining arguments on. "--help" prints the usage to stdout and returns 0;
// anything else, including no argument, prints it to stderr and returns 2.
int runDcx(const QStringList &arguments) {
  if (arguments.value(0) == QLatin1String("check"))
    return runCheck(arguments.mid(1));
  if (arguments.value(0) == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}

// Registers the subcommand name, its one-line description and its handler.
const Registration registration{"dcx", "check the DCX2496 relay and device", &runDcx};

} // namespace
} // namespace voxtrel::cli
