// voxtrel-cli dcx: the DCX2496 relay from the command line.
#include "base/CsvText.h"
#include "base/Prompter.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "dsprelay/DcxCrossover.h"
#include "dsprelay/DcxEqTransfer.h"
#include "eq/EqSetupFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectPaths.h"

#include <cstdio>

namespace voxtrel::cli {
namespace {

constexpr const char *kUsage = "Usage: voxtrel-cli dcx check [--target N] [--target2 N]\n"
                               "       voxtrel-cli dcx send-xover WAY1.fwd [WAY2.fwd ...] [--yes]\n"
                               "       voxtrel-cli dcx send-xover PROJECT.pr [--yes]\n"
                               "       voxtrel-cli dcx send-eq FILE.eqs --target N [--target2 N] [--eq-on] [--yes]\n\n"
                               "Talks to the DCX2496 through the relay (127.0.0.1:49199;\n"
                               "VOXTREL_RELAY_HOST/PORT move it).\n"
                               "check: runs the device check and prints the device's link settings and\n"
                               "  the notes for the EQ targets as CSV. Targets: 0 Sum, 1..6 Out1..Out6,\n"
                               "  7..9 In A..In C; --target2 -1 is \"Off\".\n"
                               "send-xover: loads the crossover files of ways 1..5 (given one by one, or\n"
                               "  those of a project file), prints the check of every way and sends\n"
                               "  the filters. --yes confirms that the amplifier is\n"
                               "  off and that the device setup may change; without it nothing is sent.\n"
                               "send-eq: sends the nine bands of an EQ setup file to one or two targets\n"
                               "  (--target2 default -1 \"Off\"); --eq-on switches the bands on; --yes\n"
                               "  allows switching the input link off when the targets need it.\n";

// Messages to stderr; questions answered as --yes says.
class ConfirmingPrompter final : public Prompter {
public:
  // --yes alone decides every answer; nothing is read from the terminal.
  explicit ConfirmingPrompter(bool yes) : yes_(yes) {}
  void message(Severity, const QString &text) override { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }
  // Each question is echoed together with the answer given. Without --yes it is answered No, so
  // the operation stops there.
  Answer question(const QString &text, Buttons) override {
    std::fprintf(stderr, "%s %s\n", text.toLocal8Bit().constData(), yes_ ? "Yes" : "No (confirm with --yes)");
    return yes_ ? Answer::Yes : Answer::No;
  }

private:
  bool yes_;
};

// Accepts lowest..9, which is 0..9 for the first target and -1..9 for the second. An option with
// no default that is left unset gives an empty value, fails toInt and yields nullopt, so send-eq
// requires --target.
std::optional<int> target(const QCommandLineParser &parser, const QCommandLineOption &option, int lowest) {
  bool ok = false;
  const int value = parser.value(option).toInt(&ok);
  return ok && value >= lowest && value <= kDcxTargetInC ? std::optional<int>(value) : std::nullopt;
}

int runCheck(const QStringList &arguments) {
  QCommandLineParser parser;
  // When not given, the targets default to 7 and 8, that is In A and In B.
  const QCommandLineOption first(QStringLiteral("target"), QString(), QStringLiteral("N"), QStringLiteral("7"));
  const QCommandLineOption second(QStringLiteral("target2"), QString(), QStringLiteral("N"), QStringLiteral("8"));
  parser.addOptions({first, second});
  if (!parseOptions(parser, QStringLiteral("dcx check"), arguments))
    return 2;
  if (!parser.positionalArguments().isEmpty())
    return fail(QStringLiteral("dcx check: unexpected argument '%1'").arg(parser.positionalArguments().first()));
  const std::optional<int> firstTarget = target(parser, first, kDcxTargetSum);
  const std::optional<int> secondTarget = target(parser, second, kDcxTargetOff);
  if (!firstTarget || !secondTarget)
    return fail(QStringLiteral("dcx check: --target needs 0..9, --target2 -1..9"));

  // A default relay uses the default endpoint and hooks, so its pauses block and no progress is
  // shown.
  const DcxDeviceCheck check = DcxRelay().checkDevice(*firstTarget, *secondTarget);
  if (check.inputLinkMode < 0)
    return 2; // the check has said why
  std::printf("input_link_mode,output_configuration,input_note,output_note\n%d,%d,%s,%s\n", check.inputLinkMode,
              check.outputConfiguration, qPrintable(csvTextField(check.inputNote)),
              qPrintable(csvTextField(check.outputNote)));
  return 0;
}

int runSendCrossover(const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption yes(QStringLiteral("yes"));
  parser.addOption(yes);
  if (!parseOptions(parser, QStringLiteral("dcx send-xover"), arguments))
    return 2;
  const QStringList files = parser.positionalArguments();
  // Between 1 and kDcxWays arguments are accepted; the copy below relies on this upper bound.
  if (files.isEmpty() || files.size() > kDcxWays)
    return fail(QStringLiteral("dcx send-xover: give the crossover files of 1 to 5 ways, or a project file"));

  std::array<QString, kDcxWays> wayFiles;
  // A single argument ending in ".pr", in any case, is read as a project. Anything else, even one
  // .fwd file, is a way list where file i is way i. Ways left over stay empty, which the loader
  // treats as having no file.
  if (files.size() == 1 && files.first().endsWith(QLatin1String(".pr"), Qt::CaseInsensitive)) {
    ProjectData project;
    // Only a refused read stops here; any other read result goes on to resolve the way references.
    if (readProjectFile(files.first(), project) == ProjectRead::Refused)
      return 2;
    for (int n = 1; n <= kDcxWays; ++n)
      wayFiles[static_cast<size_t>(n - 1)] = resolveProjectReference(project.way(n).FWDatei, QString(), project);
  } else {
    std::copy(files.begin(), files.end(), wayFiles.begin());
  }
  // The prompter is installed before loading because both the loading and the sending may show
  // messages or ask questions.
  ConfirmingPrompter prompter(parser.isSet(yes));
  setPrompter(&prompter);
  DcxProject project;
  // The empty crossover folder is passed on for names that carry no folder.
  DCXLoadCrossoverProjectFiles(project, wayFiles, QString());
  // Crossover lines come first, then setup lines, and they are printed even when nothing is sent.
  for (const QString &line : project.crossoverLines + project.setupLines)
    std::printf("%s\n", line.toLocal8Bit().constData());
  // Nothing is sent unless at least one way loaded; a zero or negative error count skips
  // DCXFWSetting. The two EQ targets are fixed at In A and In B.
  const bool sent = project.wayCount > 0 && DCXFWSetting(DcxRelay(), project, kDcxTargetInA, kDcxTargetInA + 1);
  setPrompter(nullptr);
  // Exit status 0 means sent; every refusal or failure gives 2.
  return sent ? 0 : 2;
}

int runSendEq(const QStringList &arguments) {
  QCommandLineParser parser;
  const QCommandLineOption first(QStringLiteral("target"), QString(), QStringLiteral("N"));
  const QCommandLineOption second(QStringLiteral("target2"), QString(), QStringLiteral("N"), QStringLiteral("-1"));
  const QCommandLineOption eqOn(QStringLiteral("eq-on"));
  const QCommandLineOption yes(QStringLiteral("yes"));
  parser.addOptions({first, second, eqOn, yes});
  if (!parseOptions(parser, QStringLiteral("dcx send-eq"), arguments))
    return 2;
  const std::optional<int> firstTarget = target(parser, first, kDcxTargetSum);
  const std::optional<int> secondTarget = target(parser, second, kDcxTargetOff);
  // Exactly one EQ file is required, along with valid targets.
  if (parser.positionalArguments().size() != 1 || !firstTarget || !secondTarget)
    return fail(QStringLiteral("dcx send-eq: give one EQ file, --target 0..9 and optionally --target2 -1..9"));
  const EqSetupRead read = readEqSetupFile(parser.positionalArguments().first());
  // The reader's own error text is appended after the subcommand prefix.
  if (!read.ok())
    return fail(QStringLiteral("dcx send-eq: ") + read.error);

  ConfirmingPrompter prompter(parser.isSet(yes));
  setPrompter(&prompter);
  const DcxEqTransferResult result =
      transmitEqToDcx(DcxRelay(), read.setup, *firstTarget, *secondTarget, parser.isSet(eqOn));
  setPrompter(nullptr);
  return result.sent ? 0 : 2;
}

int runDcx(const QStringList &arguments) {
  // The first argument selects the subcommand and the rest is passed on. An empty list gives an
  // empty name and ends in failSubcommand.
  if (arguments.value(0) == QLatin1String("check"))
    return runCheck(arguments.mid(1));
  if (arguments.value(0) == QLatin1String("send-xover"))
    return runSendCrossover(arguments.mid(1));
  if (arguments.value(0) == QLatin1String("send-eq"))
    return runSendEq(arguments.mid(1));
  if (arguments.value(0) == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  return failSubcommand(QStringLiteral("dcx"), arguments.value(0), {"check", "send-xover", "send-eq"});
}

// A static object naming the subcommand "dcx", its one-line description and its entry point
// runDcx.
const Registration registration{"dcx", "check the DCX2496 relay, send crossovers and EQ bands", &runDcx};

} // namespace
} // namespace voxtrel::cli
