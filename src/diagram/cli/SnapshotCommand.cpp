// voxtrel-cli xy-snapshot: what an xy snapshot file holds, as CSV.
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "diagram/XySnapshotFile.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace voxtrel::cli {
namespace {

void listChannels(const ChannelStore &store) {
  CsvWriter csv;
  csv.header(
      {QStringLiteral("channel"), QStringLiteral("points"), QStringLiteral("first_x"), QStringLiteral("last_x")});
  for (int channel = 1; channel <= 6; ++channel) {
    const tdata &data = store.Data[channel];
    const uint32_t n = data.DATAxCount;
    csv.row({double(channel), double(n), n ? double(data.DATAx[0]) : 0.0, n ? double(data.DATAx[n - 1]) : 0.0});
  }
}

void printPoints(const tdata &data, CurveFormat format) {
  CsvWriter csv(stdout, format);
  csv.header({QStringLiteral("x"), QStringLiteral("y")});
  for (uint32_t i = 0; i < data.DATAxCount; ++i)
    csv.row({double(data.DATAx[i]), double(data.DATAy[i])});
}

// The first stored point that is not a finite number: channel and 1-based
// point, or nothing.
std::optional<std::pair<int, uint32_t>> firstNonFinitePoint(const ChannelStore &store, int only) {
  for (int channel = 1; channel <= 6; ++channel) {
    if (only != 0 && channel != only)
      continue;
    const tdata &data = store.Data[channel];
    for (uint32_t i = 0; i < data.DATAxCount; ++i)
      if (!std::isfinite(data.DATAx[i]) || !std::isfinite(data.DATAy[i]))
        return std::pair{channel, i + 1};
  }
  return std::nullopt;
}

int runSnapshot(const QStringList &arguments) {
  if (arguments == QStringList{QStringLiteral("--help")}) {
    std::printf("Usage: voxtrel-cli xy-snapshot FILE [--channel N [--format csv|frd]]\n\n"
                "Without --channel: channel,points,first_x,last_x for channels 1 to 6 of the\n"
                "diagram snapshot FILE. With --channel N (1..6): that channel's points as x,y,\n"
                "or with --format frd as the text of a frequency-response file.\n");
    return 0;
  }
  QCommandLineParser parser;
  parser.addOption(QCommandLineOption(QStringLiteral("channel"), QString(), QStringLiteral("N")));
  CurveFormat format = CurveFormat::Csv;
  if (!parseOptions(parser, QStringLiteral("xy-snapshot"), arguments, &format))
    return 2;
  if (parser.positionalArguments().size() != 1)
    return fail(QStringLiteral("xy-snapshot: give one snapshot file") + usageHint(QStringLiteral("xy-snapshot")));
  const QString file = parser.positionalArguments().first();
  const bool oneChannel = parser.isSet(QStringLiteral("channel"));
  int channel = 0;
  if (oneChannel) {
    bool ok = false;
    channel = parser.value(QStringLiteral("channel")).toInt(&ok);
    if (!ok || channel < 1 || channel > 6)
      return fail(QStringLiteral("xy-snapshot: --channel must be 1 to 6, not '%1'")
                      .arg(parser.value(QStringLiteral("channel"))));
  } else if (format == CurveFormat::Frd) {
    return fail(QStringLiteral("xy-snapshot: --format frd needs --channel N"));
  }
  auto store = std::make_unique<ChannelStore>();
  if (!readxy_to_file(*store, file))
    return fail(QStringLiteral("xy-snapshot: %1 is not an xy snapshot (%2 bytes) or cannot be read")
                    .arg(file)
                    .arg(kSnapshotSize));
  if (const auto bad = firstNonFinitePoint(*store, channel))
    return fail(QStringLiteral("xy-snapshot: %1: channel %2, point %3 is not a finite number")
                    .arg(file)
                    .arg(bad->first)
                    .arg(bad->second));
  if (oneChannel)
    printPoints(store->Data[channel], format);
  else
    listChannels(*store);
  return 0;
}

const Registration registration{"xy-snapshot", "list or print the channels of a diagram snapshot file", &runSnapshot};

} // namespace
} // namespace voxtrel::cli
