/*
 * Simulates the crossover of each way into that way's diagram channel and then adds the channels
 * up. waysWithCrossover picks the ways whose crossover file exists. sumProjectCrossovers first
 * clears channels 1 to 6, then runs StartSimu for each picked way, and finally calls
 * AddKomplexAmpl to sum the channels.
 */
#include "project/ProjectSum.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/FwdFile.h"
#include "diagram/ChannelOps.h"
#include "project/ProjectPaths.h"

#include <QFileInfo>

#include <memory>

namespace voxtrel {

std::vector<int> waysWithCrossover(const ProjectData &data, const ProjectContext &context) {
  std::vector<int> ways;
  // std::min keeps a wayCount above five from indexing past the array.
  for (int n = 1; n <= std::min(data.wayCount, kProjectWays); ++n) {
    const LSPtyp &way = data.way(n);
    // Requiring at least two characters skips "?" and one-letter designations.
    if (way.LSPBezeichnung.size() >= 2 && isSet(way.FWDatei) &&
        QFileInfo(resolveProjectReference(way.FWDatei, context.crossoverFolder, data)).isFile())
      ways.push_back(n);
  }
  return ways;
}

bool sumProjectCrossovers(const ProjectData &data, const ProjectContext &context, ChannelStore &channels,
                          SimulationStore &store) {
  const std::vector<int> ways = waysWithCrossover(data, context);
  if (ways.empty()) {
    ShowErrorBox(LookupText(QStringLiteral("No X-Over found in project"), 8711));
    return false;
  }
  for (int channel = 1; channel <= 6; ++channel)
    del(channels, channel);
  // A single design is allocated and reused for every way. It is reset before each read, so no
  // values carry over from the previous way.
  const auto design = std::make_unique<CrossoverDesign>();
  for (const int n : ways) {
    const LSPtyp &way = data.way(n);
    *design = CrossoverDesign();
    // A way whose file cannot be read is skipped without a message. The function still sums the
    // other ways and returns true.
    if (!ReadFwdFile(resolveProjectReference(way.FWDatei, context.crossoverFolder, data), *design))
      continue;
    SimulationRequest request;
    request.channel = n;
    // A channel gets its name only when its simulation has finished.
    if (StartSimu(*design, request, channels, store).done)
      channels.Data[static_cast<size_t>(n)].DATASHORTTXT = way.LSPBezeichnung.left(18);
  }
  // The diagram title is the project file's name without its folder, and it is empty for a project
  // that was never saved.
  channels.Longtxt = QFileInfo(data.ProjektDatei).fileName();
  AddKomplexAmpl(channels, store);
  return true;
}

} // namespace voxtrel
