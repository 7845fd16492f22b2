/*
 * Implements `xover design`: it turns command-line options into an AssistantRequest, lets the
 * crossover assistant build a design, writes it as a .fwd file and prints its parts as CSV.
 * readRequest checks kind and the ranges of order, characteristic and way, then the required and
 * numeric options, then the impedance correction. Each failure message names the offending option.
 * The number options stay as text in the request. Building runs under an ErrorCountingPrompter, so
 * any error the assistant reports stops the write.
 */
#include "base/NumberText.h"
#include "base/Paths.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "crossover/CrossoverAssistant.h"
#include "crossover/CrossoverEditorSettings.h"
#include "crossover/FwdFile.h"
#include "crossover/cli/XoverCommands.h"

#include <algorithm>
#include <memory>

namespace voxtrel::cli {
namespace {

const QString kCommand = QStringLiteral("xover design");

// Only these exact lowercase words match; anything else, including an absent --kind (empty text),
// gives nullopt.
std::optional<uint8_t> kindOf(const QString &text) {
  if (text == QLatin1String("high"))
    return FwKind::HighPass;
  if (text == QLatin1String("low"))
    return FwKind::LowPass;
  if (text == QLatin1String("band"))
    return FwKind::BandPass;
  return std::nullopt;
}

QString valueOr(const QCommandLineParser &parser, const char *name, const char *fallback) {
  const QString option = QString::fromLatin1(name);
  return parser.isSet(option) ? parser.value(option) : QString::fromLatin1(fallback);
}

// Both bounds are inclusive; text that toInt cannot read fails, and so does "5" for an order range
// of 1..4.
std::optional<int> wholeNumber(const QString &text, int lowest, int highest) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// The assistant's own checks name the fields and tabs of its window; the
// command line checks its number options first and names them.
bool numberOption(const QCommandLineParser &parser, const QString &name, bool positive) {
  // With positive set, "0" or "-3" fails and the message adds " above 0"; --lpad is checked
  // without it, so zero and negative attenuations pass.
  const QString text = parser.value(name);
  const std::optional<float> value = parseNumberText(text);
  if (value && (!positive || *value > 0))
    return true;
  fail(kCommand + QStringLiteral(": --%1 needs a number%2, not '%3'")
                      .arg(name, positive ? QStringLiteral(" above 0") : QString(), text));
  return false;
}

// Fills the correction fields from "--rc RE,LE" or "--lcr RE,LE,QEC,QMC,FMC".
bool readCorrection(const QCommandLineParser &parser, AssistantRequest &request) {
  const bool rc = parser.isSet(QStringLiteral("rc"));
  const bool lcr = parser.isSet(QStringLiteral("lcr"));
  if (rc && lcr) {
    fail(kCommand + QStringLiteral(": give either --rc or --lcr"));
    return false;
  }
  if (!rc && !lcr)
    return true;
  const QString option = rc ? QStringLiteral("rc") : QStringLiteral("lcr");
  const QString form = rc ? QStringLiteral("RE,LE") : QStringLiteral("RE,LE,QEC,QMC,FMC");
  const QStringList values = parser.value(option).split(QLatin1Char(','));
  const bool numbers = std::all_of(values.begin(), values.end(),
                                   [](const QString &value) { return parseNumberText(value).has_value(); });
  // The expected field count is the commas in the form plus one: 2 for RE,LE and 5 for the --lcr
  // form. Values are checked as numbers here but stored as the given text.
  if (values.size() != form.count(QLatin1Char(',')) + 1 || !numbers) {
    fail(kCommand + QStringLiteral(": --%1 needs %2 (numbers with a decimal point), not '%3'")
                        .arg(option, form, parser.value(option)));
    return false;
  }
  // --lcr also fills the three LCR fields, while --rc sets only RE and LE.
  request.correction = rc ? ImpedanceCorrection::RC : ImpedanceCorrection::RCAndLCR;
  request.re = values[0];
  request.le = values[1];
  if (lcr) {
    request.qec = values[2];
    request.qmc = values[3];
    request.fmc = values[4];
  }
  return true;
}

std::optional<AssistantRequest> readRequest(const QCommandLineParser &parser) {
  AssistantRequest request;
  const std::optional<uint8_t> kind = kindOf(parser.value(QStringLiteral("kind")));
  const std::optional<int> order = wholeNumber(parser.value(QStringLiteral("order")), 1, 4);
  // When not given, characteristic defaults to 0 and way to 1, and both are range-checked like the
  // given values.
  const std::optional<int> characteristic = wholeNumber(valueOr(parser, "characteristic", "0"), 0, 5);
  const std::optional<int> way = wholeNumber(valueOr(parser, "way", "1"), 1, 5);
  // Kind is reported before the range errors, so a run with several bad options reports only the
  // kind problem.
  if (!kind) {
    fail(kCommand + QStringLiteral(": --kind must be high, low or band"));
    return std::nullopt;
  }
  if (!order || !characteristic || !way) {
    fail(kCommand + QStringLiteral(": --order must be 1..4, --characteristic 0..5 and --way 1..5"));
    return std::nullopt;
  }
  const bool bandPass = *kind == FwKind::BandPass;
  if (!parser.isSet(QStringLiteral("f1")) || !parser.isSet(QStringLiteral("z1")) ||
      (bandPass && !parser.isSet(QStringLiteral("f2")))) {
    fail(kCommand + QStringLiteral(": --f1 and --z1 are needed, and --f2 for a band-pass"));
    return std::nullopt;
  }
  for (const char *name : {"f1", "z1", "f2", "z2", "lpad"}) {
    const QString option = QString::fromLatin1(name);
    // f2 and z2 are number-checked only for a band-pass; for other kinds their text is still
    // copied into the request unchecked.
    const bool used = option == QLatin1String("f2") || option == QLatin1String("z2") ? bandPass : true;
    if (used && parser.isSet(option) && !numberOption(parser, option, option != QLatin1String("lpad")))
      return std::nullopt;
  }
  request.kind = *kind;
  request.order = *order;
  request.characteristic = *characteristic;
  request.way = *way;
  request.f1 = parser.value(QStringLiteral("f1"));
  request.f2 = parser.value(QStringLiteral("f2"));
  request.z1 = parser.value(QStringLiteral("z1"));
  request.z2 = parser.value(QStringLiteral("z2"));
  if (parser.isSet(QStringLiteral("lpad"))) {
    request.levelDivider = true;
    request.attenuation = parser.value(QStringLiteral("lpad"));
  }
  // The command line reads no user settings: the editor's default thresholds.
  const CrossoverEditorSettings settings;
  request.inductorThreshold = settings.inductorThreshold;
  request.capacitorThreshold = settings.capacitorThreshold;
  if (!readCorrection(parser, request))
    return std::nullopt;
  return request;
}

void printParts(const tfwtype &grid) {
  CsvWriter csv;
  csv.header({"x", "y", "type", "index", "value", "value2", "branch"});
  // Rows form the outer loop and columns the inner one, both 1-based. Only type codes from
  // FwType::Resistor to FwType::Electrolytic are printed, so no other cell type appears in the
  // output.
  for (int y = 1; y <= kFwRows; ++y)
    for (int x = 1; x <= kFwColumns; ++x) {
      const FWCell &cell = grid.at(x, y);
      if (cell.Bauteil >= FwType::Resistor && cell.Bauteil <= FwType::Electrolytic)
        csv.row(
            {double(x), double(y), double(cell.Bauteil), double(cell.Index), cell.Wert, cell.Wert2, double(cell.G)});
    }
}

} // namespace

int runXoverDesign(const QStringList &arguments) {
  QCommandLineParser parser;
  for (const char *name : {"kind", "order", "characteristic", "f1", "f2", "z1", "z2", "lpad", "rc", "lcr", "way"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                      QStringLiteral("file")));
  if (!parseOptions(parser, kCommand, arguments))
    return 2;
  // -o is checked before anything else in the request, so a missing output file is reported first.
  if (!parser.isSet(QStringLiteral("o")))
    return fail(kCommand + QStringLiteral(": -o FILE.fwd is needed"));
  const std::optional<AssistantRequest> request = readRequest(parser);
  if (!request)
    return 2;

  ErrorCountingPrompter prompter;
  auto state = std::make_unique<CrossoverState>();
  // The build fails if built is false or if any error was reported during the build; in both cases
  // no file is written.
  if (!buildCrossover(*request, *state, programFolder()).built || prompter.errors > 0)
    return fail(kCommand + QStringLiteral(": no crossover written"));
  if (!WriteFwdFile(parser.value(QStringLiteral("o")), state->design))
    return 1; // the message names the file and the reason
  // Parts are printed only after the file has been written.
  printParts(state->design.grid);
  return 0;
}

} // namespace voxtrel::cli
