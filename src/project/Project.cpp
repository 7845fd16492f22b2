/*
 * Holds one loudspeaker project in memory and turns the window's actions and other modules'
 * hand-overs into edits of its ProjectData. Most edits go through markChanged, which sets the
 * change flag and emits projectChanged, while New, open and save leave the flag cleared. Costs are
 * recalculated in one of two ways: at once (for example after clearing a driver or setting a
 * crossover or enclosure file), or later, by setting costRequest_ so the next tick() runs them.
 * File references are stored relative and resolved against the context's folders and the project
 * folder. Review keeps the old notes aside so that one restoreNotes can bring them back.
 */
#include "project/Project.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "project/ProjectCosts.h"
#include "project/ProjectCrossover.h"
#include "project/ProjectDrivers.h"
#include "project/ProjectFile.h"
#include "project/ProjectPaths.h"
#include "project/ProjectReview.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace voxtrel {
namespace {

// Upper bound on the note lines review() keeps aside for restoreNotes.
constexpr int kMaxNotesBackup = 300;

// Every answer other than No counts as consent.
bool asksYes(const QString &question) { return askQuestion(question, Buttons::YesNo) != Answer::No; }

} // namespace

// context_ is still default-built here, so the new project gets ProjectContext's default of 2 ways
// until setContext is followed by another New.
Project::Project(QObject *parent) : QObject(parent) { New(); }

void Project::markChanged() {
  data_.Aenderungsflag = true;
  emit projectChanged();
}

// The way count comes from the settings, clamped to 1..kProjectWays; for example, defaultWays 0
// gives 1 way.
void Project::New() {
  data_ = ProjectData();
  data_.wayCount = std::clamp(context_.defaultWays, 1, kProjectWays);
  for (int n = 1; n <= kProjectWays; ++n)
    ClearLspProjektWeg(data_, n);
  data_.Aenderungsflag = false;
  // A pending recalculation and the notes backup belong to the old project and must not survive
  // into the new one.
  costRequest_ = false;
  notesBackup_.clear();
  hasNotesBackup_ = false;
  emit projectChanged();
}

// The file is read into a copy, so a Refused read leaves data_ untouched. Drivers, notes and costs
// are emptied in the copy first, so entries the file lacks come out empty instead of being taken
// from the open project.
bool Project::open(const QString &path) {
  ProjectData next = data_;
  for (int n = 1; n <= kProjectWays; ++n)
    clearWayDriver(next, n);
  next.notes.clear();
  next.costs.clear();
  if (readProjectFile(path, next) == ProjectRead::Refused)
    return false;
  data_ = next;
  // The notes backup belongs to the previous project and is dropped.
  hasNotesBackup_ = false;

  int found = 0;
  QStringList dropped;
  // Each named driver is looked up by name. A known one takes its converter and THS data from the
  // database, and an unknown one has its name cleared and is collected for the message.
  for (int n = 1; n <= kProjectWays; ++n) {
    LSPtyp &way = data_.way(n);
    if (!hasDriver(way))
      continue;
    if (const std::optional<ProjectDriver> stored = lookUpProjectDriver(drivers_, way.LSPBezeichnung)) {
      way.Wandler = stored->record.Wandler;
      way.THS = stored->record.THS;
      ++found;
    } else {
      dropped << LookupText(QStringLiteral("Way %1: driver not in the driver database: "), 8713).arg(n) +
                     way.LSPBezeichnung;
      way.LSPBezeichnung.clear();
    }
  }
  // The way count is the number of drivers found. For example, 3 named drivers with one unknown
  // give 2. With none found, the count read from the file stays.
  if (found > 0)
    data_.wayCount = found;
  // An empty enclosure reference is stored as kNotSet, the same marker clearEnclosureFile uses.
  if (data_.enclosureFile.isEmpty())
    data_.enclosureFile = kNotSet;
  reportMissingReferences(dropped);
  // The cost calculation then reports missing crossover and enclosure files itself. The flag is
  // cleared afterwards, so a freshly opened project counts as unchanged.
  Kostenberechnung();
  data_.Aenderungsflag = false;
  emit projectChanged();
  return true;
}

// Crossover and enclosure files are named by the cost calculation that follows.
void Project::reportMissingReferences(const QStringList &droppedDrivers) const {
  QStringList missing = droppedDrivers;
  if (!data_.measurementFile.isEmpty() && !QFileInfo::exists(data_.measurementFile))
    missing << LookupText(QStringLiteral("Measurement file not found: "), 8714) + data_.measurementFile;
  for (const EqSide side : {EqSide::Left, EqSide::Right}) {
    const QString path = eqPath(side);
    if (!path.isEmpty() && !QFileInfo::exists(path))
      missing << LookupText(QStringLiteral("EQ file not found: "), 8715) + path;
  }
  if (!missing.isEmpty())
    showWarning(LookupText(QStringLiteral("The project refers to drivers or files that are missing:"), 8712) +
                QLatin1Char('\n') + missing.join(QLatin1Char('\n')));
}

// ProjektDatei and the flag change only after the write succeeded.
bool Project::save(const QString &path) {
  if (!WriteProjectFile(path, data_))
    return false;
  data_.ProjektDatei = path;
  data_.Aenderungsflag = false;
  emit projectChanged();
  return true;
}

// Yes when unchanged lets the caller go on without asking the user.
Answer Project::CheckAenderungsflag() {
  if (!data_.Aenderungsflag)
    return Answer::Yes;
  return askQuestion(LookupText(QStringLiteral("Project file not saved! Do you want to save the file now? "), 8716) +
                         data_.ProjektDatei,
                     Buttons::YesNo);
}

void Project::setWayCount(int ways) {
  data_.wayCount = std::clamp(ways, 1, kProjectWays);
  markChanged();
}

// Only the selection changes, so the project is not marked changed.
void Project::setCurrentWay(int way) {
  data_.currentWay = std::clamp(way, 1, kProjectWays);
  emit projectChanged();
}

void Project::ClearDriver(int way) {
  clearWayDriver(data_, way);
  Kostenberechnung();
  emit projectChanged();
}

// Costs are recalculated only when the item was actually cleared, but the window is told to redraw
// either way.
bool Project::deleteWayItem(int way, WayItem item) {
  if (!asksYes(LookupText(QStringLiteral("Delete"), 8717) + QStringLiteral("?")))
    return false;
  const bool cleared = clearWayItem(data_, way, item);
  if (cleared)
    Kostenberechnung();
  emit projectChanged();
  return cleared;
}

bool Project::rearrange() {
  const bool sorted = rearrangeWays(data_);
  emit projectChanged();
  return sorted;
}

bool Project::requireDriver(int way) const {
  if (hasDriver(data_.way(way)))
    return true;
  ShowErrorBox(LookupText(QStringLiteral("Select first a driver!"), 8740));
  return false;
}

// With no crossover reference at all, a new crossover starts without any message.
std::optional<WayCrossover> Project::crossoverForWay(int way) {
  if (!requireDriver(way))
    return std::nullopt;
  setCurrentWay(way);
  WayCrossover opening;
  const QString path = crossoverPath(way);
  if (QFileInfo(path).isFile())
    opening.file = path;
  else if (isSet(data_.way(way).FWDatei))
    ShowErrorBox(LookupText(QStringLiteral("Crossover file not exists: "), 8741) + path);
  const QString &type = data_.way(way).Wandler.Typ;
  // Picks the assistant preset from the first letter of the driver type, in capitals: A or T gives
  // 0, W gives 1, D or M gives 2. An empty type or any other letter keeps -1, so there is no
  // preset.
  switch (type.isEmpty() ? '\0' : type.at(0).toUpper().toLatin1()) {
  case 'A':
  case 'T':
    opening.assistantFilter = 0;
    break;
  case 'W':
    opening.assistantFilter = 1;
    break;
  case 'D':
  case 'M':
    opening.assistantFilter = 2;
    break;
  default:
    break;
  }
  return opening;
}

// Outer sizes that do not parse count as 0. Sizes are divided by 10 to get cm. For example,
// thickness 1.9 with drivers of 170 and 260: width round(5.7+26)=32, height round(5.7+43)=49.
std::optional<EnclosureFront> Project::newEnclosureFront(float panelThickness) const {
  float largest = 0;
  float stacked = 0;
  for (const LSPtyp &way : data_.ways) {
    if (!hasDriver(way))
      continue;
    const float size = parseNumberText(way.Wandler.B).value_or(0.0f);
    largest = std::max(largest, size);
    stacked += size;
  }
  if (largest <= 2) {
    ShowErrorBox(LookupText(QStringLiteral("Add first driver to project"), 8742));
    return std::nullopt;
  }
  return EnclosureFront{static_cast<int>(std::nearbyint(3 * panelThickness + largest / 10)),
                        static_cast<int>(std::nearbyint(3 * panelThickness + stacked / 10))};
}

// The backup stops at the first empty line or after 300 lines. The backup flag is set even when
// the notes were empty, so a restore then gives empty notes.
void Project::review() {
  notesBackup_.clear();
  for (const QString &line : data_.notes) {
    if (line.isEmpty() || notesBackup_.size() >= kMaxNotesBackup)
      break;
    notesBackup_ << line;
  }
  hasNotesBackup_ = true;
  data_.notes = reviewProject(data_);
  emit projectChanged();
  showInformation(LookupText(QStringLiteral("Project check done. Results see here\". Tip: Double click in "
                                            "\"Notes\" re-load previous project notes"),
                             416));
}

// Works once per review: the backup is dropped after use, and a second call returns false.
bool Project::restoreNotes() {
  if (!hasNotesBackup_)
    return false;
  data_.notes = notesBackup_;
  notesBackup_.clear();
  hasNotesBackup_ = false;
  emit projectChanged();
  return true;
}

// A date fixed by setToday wins over the current date. Any pending tick request is cleared,
// because this run covers it.
void Project::Kostenberechnung() {
  voxtrel::Kostenberechnung(data_, {context_, drivers_, today_.value_or(QDate::currentDate())});
  costRequest_ = false;
  emit projectChanged();
  emit statusHint(LookupText(QStringLiteral("Cost calculation done."), 450));
}

void Project::tick() {
  if (costRequest_)
    Kostenberechnung();
}

// The project is marked changed only when the row was actually added.
bool Project::insertCostRow() {
  const bool inserted = voxtrel::insertCostRow(data_);
  if (inserted)
    markChanged();
  return inserted;
}

bool Project::removeCostRow() {
  const bool removed = voxtrel::removeCostRow(data_);
  if (removed)
    markChanged();
  return removed;
}

QString Project::costTotalText() const { return voxtrel::costTotalText(data_, context_.currency); }

// The whole way is replaced, including its enclosure and crossover fields. Costs wait for the next
// tick instead of running at once.
void Project::takeOverDriver(const LSPtyp &driver) {
  LSPtyp &way = data_.way(data_.currentWay);
  way = driver;
  way.Bemerkungstext.clear();
  costRequest_ = true;
  markChanged();
}

// Only the enclosure part of the way changes, and the costs are not recalculated.
void Project::takeOverVolume(int way, uint8_t enclosureType, float volume, const QString &boxdaten) {
  LSPtyp &target = data_.way(way);
  target.Gehaeuse.Typ = enclosureType;
  target.Gehaeuse.Volumen = volume;
  target.Gehaeuse.Boxdaten = boxdaten;
  markChanged();
}

bool Project::takeOverRadiator(const LSPtyp &radiator) {
  // A radiator the project holds already (picked "From project") stays where it is.
  for (const LSPtyp &way : data_.ways)
    if (hasDriver(way) && way.LSPBezeichnung == radiator.LSPBezeichnung)
      return false;
  // The current way is taken when it has no driver or holds a radiator, in which case that
  // radiator is overwritten. Otherwise the first way without a driver is taken, and 0 means there
  // is none.
  int target = data_.currentWay;
  const auto freeFor = [&](int n) { return !hasDriver(data_.way(n)) || isRadiator(data_.way(n)); };
  if (!freeFor(target)) {
    target = 0;
    for (int n = 1; n <= kProjectWays && target == 0; ++n)
      if (!hasDriver(data_.way(n)))
        target = n;
  }
  if (target == 0) {
    ShowErrorBox(LookupText(QStringLiteral("The project has no free way for the radiator."), 8724));
    return false;
  }
  // Only name, converter and THS data are copied, so the target way's enclosure and crossover
  // stay. The way count only grows: for example, count 2 with target 4 gives 4.
  LSPtyp &way = data_.way(target);
  way.LSPBezeichnung = radiator.LSPBezeichnung;
  way.Wandler = radiator.Wandler;
  way.THS = radiator.THS;
  data_.wayCount = std::max(data_.wayCount, target);
  costRequest_ = true;
  markChanged();
  return true;
}

// Marks the project changed before recalculating, because the cost run itself does not set the
// flag.
void Project::setCrossoverEntry(int way, const QString &entry) {
  data_.way(way).FWDatei = entry;
  markChanged();
  Kostenberechnung();
}

void Project::crossoverSavedForWay(int way, const QString &path) {
  setCrossoverEntry(way, storedReference(path, context_.crossoverFolder, data_.folder));
}

void Project::takeOverEnclosureFile(const QString &path) {
  data_.enclosureFile = storedReference(path, context_.enclosureFolder, data_.folder);
  markChanged();
  Kostenberechnung();
}

// The reference is reset to kNotSet rather than emptied, and the costs are not recalculated here.
bool Project::clearEnclosureFile() {
  if (!asksYes(LookupText(QStringLiteral("Do you want to delete the enclosure file from project?"), 8718) +
               QLatin1Char('\n') + data_.enclosureFile))
    return false;
  data_.enclosureFile = kNotSet;
  markChanged();
  return true;
}

void Project::setMeasurementFile(const QString &path) {
  data_.measurementFile = path;
  markChanged();
}

bool Project::clearMeasurementFile() {
  if (!asksYes(LookupText(QStringLiteral("Do you want to remove the measurement file?"), 8719) + QLatin1Char('\n') +
               data_.measurementFile))
    return false;
  data_.measurementFile.clear();
  markChanged();
  return true;
}

// No default folder is passed, so EQ files are stored relative only to the project folder.
void Project::setEqFile(EqSide side, const QString &path) {
  (side == EqSide::Left ? data_.eqLeft : data_.eqRight) = storedReference(path, QString(), data_.folder);
  markChanged();
}

bool Project::clearEqFile(EqSide side) {
  QString &file = side == EqSide::Left ? data_.eqLeft : data_.eqRight;
  const QString question = side == EqSide::Left
                               ? LookupText(QStringLiteral("Do you want to remove the EQ file LEFT/Mono?"), 8720)
                               : LookupText(QStringLiteral("Do you want to remove the EQ file RIGHT?"), 8721);
  if (!asksYes(question + QLatin1Char('\n') + file))
    return false;
  file.clear();
  markChanged();
  return true;
}

// Stored with native separators and a trailing separator.
void Project::setFolder(const QString &folder) {
  data_.folder = withTrailingSeparator(QDir::toNativeSeparators(folder));
  markChanged();
}

void Project::clearFolder() {
  data_.folder.clear();
  markChanged();
}

QString Project::crossoverPath(int way) const {
  return resolveProjectReference(data_.way(way).FWDatei, context_.crossoverFolder, data_);
}

QString Project::enclosurePath() const {
  return resolveProjectReference(data_.enclosureFile, context_.enclosureFolder, data_);
}

// EQ files without a folder lie in the project folder, else beside the project.
QString Project::eqPath(EqSide side) const {
  // The base folder is the folder of the saved project file, so an unsaved project has no useful
  // base.
  const QString &file = side == EqSide::Left ? data_.eqLeft : data_.eqRight;
  return resolveProjectReference(file, QFileInfo(data_.ProjektDatei).absolutePath(), data_);
}

// Empty when the way has no crossover or its file gives no summary.
QString Project::crossoverLabel(int way) const {
  if (!isSet(data_.way(way).FWDatei))
    return QString();
  const std::optional<CrossoverSummary> summary = readCrossoverSummary(crossoverPath(way));
  return summary ? crossoverCornerText(*summary) : QString();
}

} // namespace voxtrel
