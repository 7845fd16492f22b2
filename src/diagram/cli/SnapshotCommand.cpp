// voxtrel-cli xy-snapshot: what an xy snapshot file holds, as CSV.
#include "cli/CliCommand.h"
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

void printPoints(const tdata &data) {
  CsvWriter csv;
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

int runSnapshot(const QStringList &args) {
  if (args.contains(QStringLiteral("--help"))) {
    std::printf("Usage: voxtrel-cli xy-snapshot FILE [--channel N]\n"
                "Without --channel: channel,points,first_x,last_x for channels 1 to 6 of the\n"
                "diagram snapshot FILE. With --channel N (1..6): that channel's points as x,y.\n");
    return 0;
  }
  const bool oneChannel = args.size() == 3 && args[1] == QStringLiteral("--channel");
  if (args.size() != 1 && !oneChannel)
    return fail(QStringLiteral("xy-snapshot: usage: xy-snapshot FILE [--channel N]"));
  int channel = 0;
  if (oneChannel) {
    bool ok = false;
    channel = args[2].toInt(&ok);
    if (!ok || channel < 1 || channel > 6)
      return fail(QStringLiteral("xy-snapshot: --channel must be 1 to 6, not '%1'").arg(args[2]));
  }
  auto store = std::make_unique<ChannelStore>();
  if (!readxy_to_file(*store, args[0]))
    return fail(QStringLiteral("xy-snapshot: %1 is not an xy snapshot (%2 bytes) or cannot be read")
                    .arg(args[0])
                    .arg(kSnapshotSize));
  if (const auto bad = firstNonFinitePoint(*store, channel))
    return fail(QStringLiteral("xy-snapshot: %1: channel %2, point %3 is not a finite number")
                    .arg(args[0])
                    .arg(bad->first)
                    .arg(bad->second));
  if (oneChannel)
    printPoints(store->Data[channel]);
  else
    listChannels(*store);
  return 0;
}

const Registration registration{"xy-snapshot", "list or print the channels of a diagram snapshot file", &runSnapshot};

} // namespace
} // namespace voxtrel::cli
