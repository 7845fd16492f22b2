/*
 * Edits the ways of a project: clearing a whole way or one item of it, counting drivers,
 * compacting and sorting the ways by driver size, and building the texts for the panel and the
 * overview. Each editing function sets Aenderungsflag when it changes the data. wayPanel supplies
 * the texts for both the way panel and the overview lines.
 */
#include "project/ProjectWays.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace voxtrel {

void ClearLspProjektWeg(ProjectData &data, int n) {
  LSPtyp &way = data.way(n);
  way.FWDatei.clear();
  way.Gehaeuse.Typ = ProjectEnclosure::None;
  // The designation becomes "?" rather than empty, so the way still counts for lastNamedWay and is
  // still written to the file. Dateiname and Boxdaten are kept.
  way.LSPBezeichnung = kNotSet;
  way.Wandler.Typ.clear();
  way.Gehaeuse.Volumen = 0;
  data.Aenderungsflag = true;
}

void clearWayDriver(ProjectData &data, int n) {
  LSPtyp &way = data.way(n);
  // Only the designation and the volume are cleared. The crossover file and the driver type stay.
  way.LSPBezeichnung = kNotSet;
  way.Gehaeuse.Volumen = 0;
  data.Aenderungsflag = true;
}

bool clearWayItem(ProjectData &data, int n, WayItem item) {
  LSPtyp &way = data.way(n);
  bool held = false;
  switch (item) {
  case WayItem::Driver:
    held = hasDriver(way);
    way.LSPBezeichnung = kNotSet;
    break;
  case WayItem::Volume:
    // A way counts as holding a volume even when only the Boxdaten text is present.
    held = way.Gehaeuse.Volumen != 0 || !way.Gehaeuse.Boxdaten.isEmpty();
    way.Gehaeuse.Volumen = 0;
    way.Gehaeuse.Boxdaten.clear();
    break;
  case WayItem::Crossover:
    held = isSet(way.FWDatei);
    way.FWDatei.clear();
    break;
  }
  // The flag is set only when something was there, so clearing an empty item does not mark the
  // project as changed.
  if (held)
    data.Aenderungsflag = true;
  return held;
}

int countDrivers(const ProjectData &data) {
  return static_cast<int>(std::count_if(data.ways.begin(), data.ways.end(), hasDriver));
}

bool rearrangeWays(ProjectData &data) {
  // The first pass moves each driver into the first empty way before it. With drivers in ways 2
  // and 4, way 1 takes way 2, then way 2 takes way 4, and each source way is cleared to "?".
  for (int i = 1; i < kProjectWays; ++i) {
    if (hasDriver(data.way(i)))
      continue;
    for (int j = i + 1; j <= kProjectWays; ++j) {
      if (hasDriver(data.way(j))) {
        data.way(i) = data.way(j);
        ClearLspProjektWeg(data, j);
        break;
      }
    }
  }

  std::vector<int> positions;
  std::vector<std::pair<float, LSPtyp>> drivers;
  for (int n = 1; n <= kProjectWays; ++n) {
    if (!hasDriver(data.way(n)))
      continue;
    // The sort key is dimension A parsed as a number. One unreadable A stops the function with a
    // message, but the compaction from the first pass stays.
    const std::optional<float> size = parseNumberText(data.way(n).Wandler.A);
    if (!size) {
      ShowErrorBox(LookupText(QStringLiteral("Error: Sort not possible!"), 8708));
      return false;
    }
    positions.push_back(n);
    drivers.emplace_back(*size, data.way(n));
  }
  // Ways are sorted smallest A first. stable_sort keeps the present order of drivers with equal
  // sizes.
  std::stable_sort(drivers.begin(), drivers.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  for (size_t k = 0; k < positions.size(); ++k)
    data.way(positions[k]) = drivers[k].second;

  // After compaction the drivers fill ways 1 to k, so wayCount becomes the number of drivers, or 1
  // when there are none.
  data.wayCount = positions.empty() ? 1 : positions.back();
  data.Aenderungsflag = true;
  return true;
}

WayPanel wayPanel(const LSPtyp &way) {
  WayPanel panel{};
  panel.driverSet = hasDriver(way);
  panel.driverLine = way.LSPBezeichnung.isEmpty() ? kNotSet : way.LSPBezeichnung;
  const bool radiator = isRadiator(way);
  if (radiator)
    panel.volumeLine = enclosureTypeName(ProjectEnclosure::Radiator);
  else if (needsNoVolume(way) || way.Gehaeuse.Volumen < 0.1f)
    panel.volumeLine = QStringLiteral("n/a");
  else
    panel.volumeLine = QStringLiteral("Vol(Ltr)=") + FormatFixed(2, way.Gehaeuse.Volumen) + QLatin1Char(',') +
                       enclosureTypeName(way.Gehaeuse.Typ) + QLatin1Char(',') + way.Gehaeuse.Boxdaten;
  panel.volumeButton = !radiator && !needsNoVolume(way);
  panel.crossoverButton = !radiator;
  // The crossover hint is the file reference shortened to 25 characters.
  panel.crossoverHint = ShortenPath(way.FWDatei, 25);
  panel.volumeSet = way.Gehaeuse.Volumen > 0;
  panel.crossoverSet = isSet(way.FWDatei);
  return panel;
}

QStringList overviewWayLines(const ProjectData &data) {
  QStringList lines;
  for (int n = 1; n <= kProjectWays; ++n) {
    const LSPtyp &way = data.way(n);
    // Way 1 is always listed. Later ways are listed only when they have a driver.
    if (n > 1 && !hasDriver(way))
      continue;
    const WayPanel panel = wayPanel(way);
    QString line = panel.driverLine + QStringLiteral(" | ") + panel.volumeLine + QStringLiteral(" | ");
    if (isSet(way.FWDatei))
      line += ShortenPath(way.FWDatei, 30);
    lines << line;
  }
  return lines;
}

} // namespace voxtrel
