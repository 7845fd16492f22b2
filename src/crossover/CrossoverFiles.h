#pragma once
// The editor's rules around its file: the caption, the question about
// unsaved changes, saving, and handing the file to the open project's way.
#include "base/Prompter.h"
#include "crossover/FwModel.h"

#include <QString>

#include <functional>

namespace voxtrel {

// "X-Over: " + file name, or the plain title without a file.
QString editorCaption(const QString &file);
// Empty or "?": no current file.
bool hasFile(const QString &file);

// `CheckAenderungsFlag`: without changes Yes; else asks Yes/No/Cancel about
// saving `file` and on Yes runs `save` (Cancel when that fails).
Answer CheckAenderungsFlag(bool modified, const QString &file, const std::function<bool()> &save);

// Writes the design to `path`; an empty path is reported. The old file is
// replaced only by a complete new one.
bool saveCrossoverFile(const QString &path, const CrossoverDesign &design);

// What "to Project" needs of the open project.
struct ProjectWayAccess {
  int way = 0;           // the project's current way 1..5; 0: no project is open
  QString wayFile;       // the way's crossover entry (a name or a full path)
  QString projectFolder; // folder of the project file
  // Sets the way's crossover entry, refreshes the project's crossover
  // details and marks the project changed.
  std::function<void(const QString &entry)> setWayFile;
  QString driverName; // the way's driver (the editor takes it as its driver name)
};

enum class TransferOutcome { NoProject, NoFile, AlreadyInProject, FileMissing, Declined, Transferred };

// "to Project": hands the current file to the project's way, as a bare file
// name when it lies in the crossover folder or the project folder.
TransferOutcome transferToProject(const QString &file, const QString &crossoverFolder, const ProjectWayAccess &project);

} // namespace voxtrel
