#pragma once
// Operations on the ways of a project: clearing, compacting and sorting, and
// what the way panels show.
#include "project/ProjectData.h"

#include <QString>

namespace voxtrel {

// `ClearLspProjektWeg`: no crossover file, no enclosure, driver "?", no type
// text, volume 0. The project counts as changed.
void ClearLspProjektWeg(ProjectData &data, int n);

// The data part of `ClearDriver` (the way's clear button): driver "?" and
// volume 0. The project counts as changed.
void clearWayDriver(ProjectData &data, int n);

enum class WayItem { Driver, Volume, Crossover };
// The right-click "Delete" of a way's button: the designation, the volume
// with its enclosure text, or the crossover file. True (and changed) when
// the item held a value.
bool clearWayItem(ProjectData &data, int n, WayItem item);

// The number of ways with a driver.
int countDrivers(const ProjectData &data);

// "Rearrange": moves the ways with a driver to the front, sorts them by the
// number in their dimension `A` and sets the number of ways to the last way
// with a driver. A dimension that is no number stops after the move with
// "Error: Sort not possible!" (false).
bool rearrangeWays(ProjectData &data);

// What the panel of one way shows.
struct WayPanel {
  QString driverLine; // the designation, "?" when none
  QString volumeLine; // "Radiator", "n/a" or "Vol(Ltr)=..., type, enclosure text"
  bool volumeButton;  // a volume can be chosen for this driver
  bool crossoverButton;
  QString crossoverHint; // the crossover file, shortened to 25 characters
  bool driverSet;
  bool volumeSet;
  bool crossoverSet;
};
WayPanel wayPanel(const LSPtyp &way);

// The lines of the printed project overview: designation + " | " + the
// panel's volume line + " | " + the crossover file (30 characters); way 1
// always, the others when they have a driver.
QStringList overviewWayLines(const ProjectData &data);

} // namespace voxtrel
