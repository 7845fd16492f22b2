// voxtrel-cli smooth / channel: the diagram's smoothing and channel arithmetic
// on frequency-response text files.
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "diagram/ChannelArithmetic.h"
#include "diagram/ChannelOps.h"
#include "diagram/FrdFile.h"
#include "diagram/Smoothing.h"

#include <QFileInfo>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace voxtrel::cli {
namespace {

// Channel slots in the command's own store: the two inputs in 1 and 2, and the arithmetic result
// in 3.
constexpr int kFirst = 1, kSecond = 2, kResult = 3;

// Reads an FRD file into a channel; the reason on failure.
QString load(ChannelStore &store, int channel, const QString &fileName) {
  // The channel is named after the file's base name; callers treat an empty returned error as
  // success.
  const FrdReadResult read = readFrdFile(fileName);
  if (read.ok())
    writeChannel(store, channel, read.curve.frequency, read.curve.value, QFileInfo(fileName).completeBaseName());
  return read.error;
}

// Checks that the channel can be stored as a frequency-response file before writing it, then
// prints one CSV row with the point counts before and after.
int save(const ChannelStore &store, int channel, const QString &fileName, uint32_t pointsIn) {
  if (const QString unreadable = unreadableFrdPoints(store.Data[channel]); !unreadable.isEmpty())
    return fail(QStringLiteral("the result cannot be saved as a frequency-response file: %1").arg(unreadable));
  const QString error = writeFrdFile(fileName, store.Data[channel]);
  if (!error.isEmpty())
    return failOutput(error);
  CsvWriter csv;
  csv.header({QStringLiteral("points_in"), QStringLiteral("points_out")});
  csv.row({double(pointsIn), double(store.Data[channel].DATAxCount)});
  return 0;
}

// The options and the files of a command that takes one option with a value
// and a fixed number of files; nullopt after a message.
std::optional<QStringList> filesAndOption(const QStringList &args, const QString &command, const QString &option,
                                          const QString &usage, qsizetype files, QString &value) {
  // Takes exactly one option with a value, which is required, and exactly `files` positional
  // arguments; any other input prints a message and returns nullopt, and the callers then exit
  // with 2.
  QCommandLineParser parser;
  parser.addOption(QCommandLineOption(option, QString(), QStringLiteral("value")));
  if (!parseOptions(parser, command, args))
    return std::nullopt;
  if (!parser.isSet(option) || parser.positionalArguments().size() != files) {
    fail(command + QStringLiteral(": give ") + usage + usageHint(command));
    return std::nullopt;
  }
  value = parser.value(option);
  return parser.positionalArguments();
}

int runSmooth(const QStringList &args) {
  // Help is printed only when --help is the single argument.
  if (args == QStringList{QStringLiteral("--help")}) {
    std::printf("Usage: voxtrel-cli smooth --fraction N IN OUT\n\n"
                "Smooths the curve of the frequency-response file IN by 1/N octave (N 1..100,\n"
                "the diagram offers 3, 6, 9, 12, 16, 32) and writes it to OUT as a\n"
                "frequency-response file. IN may be any curve the command line prints\n"
                "(CSV or --format frd). Prints points_in,points_out.\n");
    return 0;
  }
  QString fractionText;
  const std::optional<QStringList> files = filesAndOption(args, QStringLiteral("smooth"), QStringLiteral("fraction"),
                                                          QStringLiteral("--fraction N, IN and OUT"), 2, fractionText);
  if (!files)
    return 2;
  bool ok = false;
  const int fraction = fractionText.toInt(&ok);
  // Any N from 1 to 100 is accepted, more than the diagram's list offers, and unlike smoothproc no
  // logarithmic x axis is asked for.
  if (!ok || fraction < 1 || fraction > 100)
    return fail(QStringLiteral("smooth: --fraction must be a whole number from 1 to 100, not '%1'").arg(fractionText));
  // A ChannelStore holds ten tdata of two 32768-float arrays each, about 2.5 MB, so it lives on
  // the heap.
  auto store = std::make_unique<ChannelStore>();
  if (const QString error = load(*store, kFirst, files->at(0)); !error.isEmpty())
    return fail(error);
  tdata &curve = store->Data[kFirst];
  // Taken before smoothing, which rewrites DATAxCount.
  const uint32_t pointsIn = curve.DATAxCount;
  // With N = 3 and a first point at 20 Hz, the step is 20/9 ≈ 2.22, the samples lie at 20, 22.22
  // and 24.44, and the output x is their mean, 22.22. The next window starts at 26.67, a factor 1
  // + 1/3 higher. False means fewer than 2 points or a first x not above 0.
  if (!smoothing(curve, fraction))
    return fail(QStringLiteral("smooth: %1: every frequency must be above 0 Hz").arg(files->at(0)));
  return save(*store, kFirst, files->at(1), pointsIn);
}

int runChannel(const QStringList &args) {
  if (args == QStringList{QStringLiteral("--help")}) {
    std::printf("Usage: voxtrel-cli channel --op add-db|sub-db|add-lin|sub-lin|average A B OUT\n\n"
                "Combines the frequency-response files A and B on A's frequencies and writes\n"
                "the result to OUT: dB levels added or subtracted as amplitudes (-140 dB where\n"
                "nothing is left), plain sums and differences, or the mean (read at whole Hz).\n"
                "Prints points_in,points_out.\n");
    return 0;
  }
  QString name;
  const std::optional<QStringList> files = filesAndOption(args, QStringLiteral("channel"), QStringLiteral("op"),
                                                          QStringLiteral("--op OPERATION, A, B and OUT"), 3, name);
  if (!files)
    return 2;
  // Names match exactly, case included; any other name ends with a message listing all five.
  static const std::map<QString, ChannelOperation> operations = {
      {QStringLiteral("add-db"), ChannelOperation::AddDb},
      {QStringLiteral("sub-db"), ChannelOperation::SubtractDb},
      {QStringLiteral("add-lin"), ChannelOperation::AddLin},
      {QStringLiteral("sub-lin"), ChannelOperation::SubtractLin},
      {QStringLiteral("average"), ChannelOperation::Average}};
  const auto operation = operations.find(name);
  if (operation == operations.end())
    return fail(
        QStringLiteral("channel: unknown operation '%1' (add-db, sub-db, add-lin, sub-lin or average)").arg(name));
  auto store = std::make_unique<ChannelStore>();
  // Stops at the first file that fails, so B is not read when A cannot be.
  for (const auto &[channel, fileName] : {std::pair{kFirst, files->at(0)}, std::pair{kSecond, files->at(1)}})
    if (const QString error = load(*store, channel, fileName); !error.isEmpty())
      return fail(error);
  // Average gets the field text "12" where the other operations get channel 1; channel 2 is the
  // second operand and channel 3 the result.
  const ChannelFields fields{operation->second == ChannelOperation::Average ? QStringLiteral("12")
                                                                            : QString::number(kFirst),
                             QString::number(kSecond), QString::number(kResult)};
  // A failed operation exits with 2, and no message is printed by this function.
  if (!executeChannelOperation(*store, operation->second, fields))
    return 2;
  // The result curve takes the operation's name, such as "sub-db".
  store->Data[kResult].DATASHORTTXT = name;
  // points_in reports A's point count.
  return save(*store, kResult, files->at(2), store->Data[kFirst].DATAxCount);
}

// Each registration binds a command word and its one-line description to its run function.
const Registration smoothRegistration{"smooth", "smooth a frequency-response file by a fraction of an octave",
                                      &runSmooth};
const Registration channelRegistration{"channel", "add, subtract or average two frequency-response files", &runChannel};

} // namespace
} // namespace voxtrel::cli
