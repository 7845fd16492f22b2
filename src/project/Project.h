#pragma once
// The project as the project window works with it: the project data, the
// driver database it takes its drivers from, the folders of the settings, and
// every action of the window and every hand-over from another module. Each
// action reports to the user through the prompter and tells whether it
// changed anything; the window redraws from data().
#include "base/Prompter.h"
#include "drivers/DriverStore.h"
#include "project/ProjectContext.h"
#include "project/ProjectData.h"
#include "project/ProjectWays.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

namespace voxtrel {

enum class EqSide { Left, Right };

// What the "x-over" button of a way opens.
struct WayCrossover {
  QString file;             // the way's existing crossover file; empty: a new crossover
  int assistantFilter = -1; // preset of the assistant: 0 high-pass, 1 low-pass, 2 band-pass
};

// The front of a new enclosure for the project's drivers, whole cm.
struct EnclosureFront {
  int width = 0;
  int height = 0;
};

class Project : public QObject {
  Q_OBJECT
public:
  explicit Project(QObject *parent = nullptr);

  void setContext(const ProjectContext &context) { context_ = context; }
  const ProjectContext &context() const { return context_; }
  // The driver database the ways' drivers and prices come from (may be null).
  void setDriverStore(DriverStore *store) { drivers_ = store; }
  // The date of the cost table's header (today unless a test fixes it).
  void setToday(const QDate &date) { today_ = date; }

  ProjectData &data() { return data_; }
  const ProjectData &data() const { return data_; }
  bool changed() const { return data_.Aenderungsflag; }
  void markChanged();

  // "New": no ways, notes, files, folder or costs; way 1 current; unchanged.
  void New();
  // Opens a project file: its ways take their drivers from the driver
  // database (a driver it does not know is dropped from its way), the number
  // of ways follows the drivers found, the costs are calculated. Missing
  // drivers and files are named in one message. A file that is no project
  // leaves the open project as it was (false).
  bool open(const QString &path);
  // Writes the file and remembers it; a failed save keeps the old file.
  bool save(const QString &path);
  // Asks whether unsaved changes are to be saved first; Yes when unchanged.
  // The caller saves (through its dialog) on Yes.
  Answer CheckAenderungsflag();

  void setWayCount(int ways);
  void setCurrentWay(int way);
  // The way's clear button: no driver, volume 0, costs recalculated.
  void ClearDriver(int way);
  // Right click "Delete" on a way's button: asks, then clears the item and
  // recalculates the costs.
  bool deleteWayItem(int way, WayItem item);
  // "Rearrange".
  bool rearrange();

  // The "volume" and "x-over" buttons need a driver ("Select first a driver!").
  bool requireDriver(int way) const;
  // "x-over": the way becomes current; a file that is named but missing is
  // reported and a new crossover started instead.
  std::optional<WayCrossover> crossoverForWay(int way);
  // "Enclosure" without an enclosure file: width 3t + the largest driver,
  // height 3t + all drivers stacked (outer sizes B); nullopt after "Add first
  // driver to project" when no driver is larger than 2 mm.
  std::optional<EnclosureFront> newEnclosureFront(float panelThickness) const;

  // "Review": keeps the notes aside, replaces them by the findings and says
  // where to find them.
  void review();
  // A double click into the notes: the notes from before the review return.
  bool restoreNotes();

  // `Kostenberechnung` with the project's sources.
  void Kostenberechnung();
  // The driver database asked for a recalculation; done at the next tick.
  bool costCalculationRequested() const { return costRequest_; }
  // The once-a-second timer of the window: recalculates when requested.
  void tick();
  bool insertCostRow();
  bool removeCostRow();
  QString costTotalText() const;

  // Hand-overs from the other modules.
  // The driver database's "Take over": the whole record into the current way,
  // without its notes; costs recalculated at the next tick.
  void takeOverDriver(const LSPtyp &driver);
  // The enclosure calculator's volume for a way.
  void takeOverVolume(int way, uint8_t enclosureType, float volume, const QString &boxdaten);
  // The radiator picked in the enclosure calculator: its name, type and
  // dimensions go into the current way when that way is free or holds a
  // radiator, else into the first free way (the number of ways follows).
  // Nothing changes when a way holds that radiator already.
  bool takeOverRadiator(const LSPtyp &radiator);
  // The crossover editor's "to Project" (it asks and chooses between a bare
  // name and a full path): the way's crossover entry; costs recalculated.
  void setCrossoverEntry(int way, const QString &entry);
  // The crossover editor, opened for a way, saved its crossover under this
  // file (stored by name alone when it lies in the crossover or project folder).
  void crossoverSavedForWay(int way, const QString &path);
  // The construction editor's "to Project": the enclosure file of the box.
  void takeOverEnclosureFile(const QString &path);

  // The box's files; the "Clear" actions ask first.
  bool clearEnclosureFile();
  void setMeasurementFile(const QString &path);
  bool clearMeasurementFile();
  void setEqFile(EqSide side, const QString &path);
  bool clearEqFile(EqSide side);
  void setFolder(const QString &folder);
  void clearFolder();

  // The files as the program finds them (resolved references).
  QString crossoverPath(int way) const;
  QString enclosurePath() const;
  QString eqPath(EqSide side) const;
  // The label under a way: the corner frequencies of its crossover file.
  QString crossoverLabel(int way) const;

signals:
  // Anything the window shows may have changed.
  void projectChanged();
  // A short note for the status line ("Cost calculation done.").
  void statusHint(const QString &text);

private:
  void reportMissingReferences(const QStringList &droppedDrivers) const;

  ProjectData data_;
  ProjectContext context_;
  DriverStore *drivers_ = nullptr;
  std::optional<QDate> today_;
  bool costRequest_ = false;
  QStringList notesBackup_;
  bool hasNotesBackup_ = false;
};

} // namespace voxtrel
