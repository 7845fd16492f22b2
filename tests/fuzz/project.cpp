// Project files (.pr).
#include "FuzzSupport.h"
#include "project/ProjectFile.h"

#include <cmath>

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  ProjectData project;
  // The result of the read is not checked: the limits below must hold even for input the reader
  // refuses.
  LeseProjekt(fuzz::bytesOf(data, size), project);
  fuzz::require(project.notes.size() <= kProjectNoteLines, "at most ten note lines");
  fuzz::require(project.costs.size() <= kProjectCostRowsRead, "at most a hundred cost rows");
  // Of each way, only the enclosure volume is checked for being finite.
  for (const LSPtyp &way : project.ways)
    fuzz::require(std::isfinite(way.Gehaeuse.Volumen), "volumes are numbers");

  // What was read is written and read again alike (volumes keep one decimal).
  ProjectData again;
  // The project is written with projectFileBytes and read into a fresh ProjectData, so loss in
  // either direction shows up.
  LeseProjekt(projectFileBytes(project), again);
  // Ways are compared only up to lastNamedWay, and only by designation, crossover file and
  // enclosure kind.
  for (int n = 1; n <= lastNamedWay(project); ++n) {
    fuzz::require(again.way(n).LSPBezeichnung == project.way(n).LSPBezeichnung, "designations survive a save");
    fuzz::require(again.way(n).FWDatei == project.way(n).FWDatei, "crossover files survive a save");
    fuzz::require(again.way(n).Gehaeuse.Typ == project.way(n).Gehaeuse.Typ, "enclosure kinds survive a save");
  }
  // Notes and cost rows are compared whole, so their count and order must both survive.
  fuzz::require(again.notes == project.notes, "notes survive a save");
  fuzz::require(again.costs == project.costs, "cost rows survive a save");
  return 0;
}
