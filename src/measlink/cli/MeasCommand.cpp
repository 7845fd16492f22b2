// voxtrel-cli meas: the measurement program's data from the command line.
#include "base/CsvText.h"
#include "base/TextCatalog.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "diagram/FrdFile.h"
#include "measlink/Pw5Link.h"
#include "measlink/ThsImport.h"

#include <QHash>

#include <cstdio>
#include <memory>

namespace voxtrel::cli {
namespace {

// This text is printed only for "meas --help". The argument errors in runMeas instead append
// usageHint for "meas".
constexpr const char *kUsage = "Usage: voxtrel-cli meas import --channel N [-o OUT.frd | --format csv|frd]\n"
                               "       voxtrel-cli meas ths\n"
                               "       voxtrel-cli meas remote measure|acoustic|electric|impedance|fft|busy\n\n"
                               "Talks to the running measurement program (127.0.0.1:49198;\n"
                               "VOXTREL_MEAS_HOST/PORT move it).\n"
                               "import: fetches xy channel N (1..6) into an FRD file (frequency, level) or,\n"
                               "  without -o, prints it (as CSV, or with --format frd as the text of a\n"
                               "  frequency-response file).\n"
                               "ths: prints the T-S results with the driver sheet rows they fill.\n"
                               "remote: starts a measurement or switches the program's display; prints\n"
                               "  the program's reply (\"BUSY\" when it is busy).\n";

// Names of the T-S reply's fields, in reply order.
const std::array<const char *, 12> kThsFieldNames{"Vas", "Qts", "Qes", "Qms", "fs", "Nref",
                                                  "BL",  "Cms", "Mms", "SPL", "SD", "Re"};

// Used when the T-S import returns no fields or a remote command gets an empty reply, which is
// taken to mean the program is not answering.
int programNotFound() {
  return fail(LookupText(
      QStringLiteral("Audio Analyzer Pw5 not found. Note: Start the analyzer manually to import the measurement."),
      763));
}

int runImport(const QStringList &arguments) {
  QCommandLineParser parser;
  CurveFormat format = CurveFormat::Csv;
  const QCommandLineOption channel(QStringLiteral("channel"), QString(), QStringLiteral("N"));
  const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                  QStringLiteral("file"));
  parser.addOptions({channel, output});
  // parseOptions also reads --format into `format`, which stays Csv when the option is absent. A
  // parse failure exits with 2.
  if (!parseOptions(parser, QStringLiteral("meas import"), arguments, &format))
    return 2;
  bool ok = false;
  // A missing --channel gives an empty value, so toInt sets ok to false. For example, "--channel
  // 7" parses but fails the 1..6 range check.
  const int number = parser.value(channel).toInt(&ok);
  if (!ok || number < 1 || number > 6)
    return fail(QStringLiteral("meas import: --channel needs a channel number 1..6"));

  auto curve = std::make_unique<tdata>();
  // An empty result is never written: a failed import stops here with the channel's error text.
  if (!Pw5Link().ImportPw5buPw5(number, *curve))
    return fail(measurementChannelUnreadableText(number));
  if (parser.isSet(output)) {
    // The curve is named after its channel only on the file path; the printed CSV carries no name.
    curve->DATASHORTTXT = QStringLiteral("Pw5 channel %1").arg(number);
    // The points are checked before any write, so a curve that cannot be stored gives an error
    // instead of a file.
    if (const QString unreadable = unreadableFrdPoints(*curve); !unreadable.isEmpty())
      return fail(QStringLiteral("meas import: the measured curve cannot be saved as a frequency-response file: %1")
                      .arg(unreadable));
    const QString error = writeFrdFile(parser.value(output), *curve);
    if (!error.isEmpty())
      return failOutput(QStringLiteral("meas import: %1").arg(error));
    return 0;
  }
  CsvWriter csv(stdout, format);
  csv.header({QStringLiteral("frequency"), QStringLiteral("level")});
  // Prints one row per point, from DATAx and DATAy, for the first DATAxCount points.
  for (uint32_t i = 0; i < curve->DATAxCount; ++i)
    csv.row({curve->DATAx[i], curve->DATAy[i]});
  return 0;
}

int runThs() {
  const QStringList fields = Pw5Link().ImportPw5THS();
  if (fields.isEmpty())
    return programNotFound();
  // An empty row list means the program answered but gave no usable T-S values; this case has its
  // own message, separate from programNotFound.
  const std::vector<SheetRowValue> rows = thsSheetValues(fields);
  if (rows.empty())
    return fail(LookupText(QStringLiteral("No T-S data. Check the T-S measurement results in Pw5."), 764));
  std::printf("field,sheet_row,value\n");
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("%s,%d,%s\n", kThsFieldNames[i], rows[i].first, csvTextField(rows[i].second).toUtf8().constData());
  return 0;
}

int runRemote(const QString &name) {
  // Built once on the first call. An unknown name is rejected before any connection is made.
  static const QHash<QString, QString> commands{
      {QStringLiteral("measure"), pw5::kMeasure},   {QStringLiteral("acoustic"), pw5::kAcoustic},
      {QStringLiteral("electric"), pw5::kElectric}, {QStringLiteral("impedance"), pw5::kImpedance},
      {QStringLiteral("fft"), pw5::kFft},           {QStringLiteral("busy"), pw5::kBusyQuery}};
  if (!commands.contains(name))
    return fail(
        QStringLiteral("meas remote: unknown command '%1' (measure, acoustic, electric, impedance, fft or busy)")
            .arg(name));
  const LineReply reply = Pw5Link().exchange(commands.value(name));
  if (reply.text.isEmpty())
    return programNotFound();
  std::printf("%s\n", qPrintable(reply.text));
  return 0;
}

int runMeas(const QStringList &arguments) {
  const QString action = arguments.value(0);
  if (action == QLatin1String("import"))
    return runImport(arguments.mid(1));
  // The extra-argument check has to come before the plain "ths" branch, or the extra argument
  // would be silently ignored.
  if (action == QLatin1String("ths") && arguments.size() > 1)
    return fail(QStringLiteral("meas ths: unexpected argument '%1'").arg(arguments[1]) +
                usageHint(QStringLiteral("meas")));
  if (action == QLatin1String("ths"))
    return runThs();
  // The "remote" checks need exactly two arguments. For example, "remote fft" has size 2 and
  // reaches runRemote("fft"); "remote" alone has size 1 and fails; "remote fft x" has size 3 and
  // fails on 'x'.
  if (action == QLatin1String("remote") && arguments.size() > 2)
    return fail(QStringLiteral("meas remote: unexpected argument '%1'").arg(arguments[2]) +
                usageHint(QStringLiteral("meas")));
  if (action == QLatin1String("remote") && arguments.size() < 2)
    return fail(QStringLiteral("meas remote: give one of measure, acoustic, electric, impedance, fft or busy") +
                usageHint(QStringLiteral("meas")));
  if (action == QLatin1String("remote"))
    return runRemote(arguments[1]);
  if (action == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  // This branch also covers an empty argument list: value(0) gives an empty action, which matches
  // none of the branches.
  return failSubcommand(QStringLiteral("meas"), action, {"import", "ths", "remote"});
}

// Ties the "meas" command name and its one-line description to runMeas.
const Registration registration{"meas", "fetch curves and T-S data from the measurement program", &runMeas};

} // namespace
} // namespace voxtrel::cli
