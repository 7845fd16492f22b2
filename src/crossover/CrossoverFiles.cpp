/*
 * Helpers for the crossover editor's file. They build the window caption, ask about unsaved
 * changes before a file is replaced, save, and hand the file to a way of the open project. A way
 * entry may be a bare name, read relative to the crossover folder, or a full path. Every
 * comparison with an entry is made on absolute paths.
 */
#include "crossover/CrossoverFiles.h"

#include "base/TextCatalog.h"
#include "crossover/FwdFile.h"

#include <QDir>
#include <QFileInfo>

namespace voxtrel {
namespace {

// Compares the folder holding file a with folder b. An empty or blank b never matches, so no blank
// folder setting can make an entry bare.
bool sameFolder(const QString &a, const QString &b) {
  return !b.trimmed().isEmpty() &&
         QDir::cleanPath(QFileInfo(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

// A way entry names a file in the crossover folder when it has no folder.
QString resolvedEntry(const QString &entry, const QString &crossoverFolder) {
  // Empty and absolute entries are returned as they are; a bare name is joined to the crossover
  // folder.
  if (entry.isEmpty() || QFileInfo(entry).isAbsolute())
    return entry;
  return QDir(crossoverFolder).filePath(entry);
}

} // namespace

QString editorCaption(const QString &file) {
  if (!hasFile(file))
    return LookupText(QStringLiteral("Crossover calculation and simulation"), 7230);
  return QStringLiteral("X-Over: ") + QFileInfo(file).fileName();
}

bool hasFile(const QString &file) { return !file.trimmed().isEmpty() && file.trimmed() != QLatin1String("?"); }

Answer CheckAenderungsFlag(bool modified, const QString &file, const std::function<bool()> &save) {
  if (!modified)
    return Answer::Yes;
  const Answer answer = askQuestion(
      LookupText(QStringLiteral("X-Over file not saved! Do you want to save it? "), 1129) + file, Buttons::YesNoCancel);
  // A failed save turns Yes into Cancel, so the caller never goes on to drop the unsaved changes.
  if (answer == Answer::Yes && !save())
    return Answer::Cancel;
  return answer;
}

bool saveCrossoverFile(const QString &path, const CrossoverDesign &design) {
  if (path.trimmed().isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Error saving crossover file "), 1216) + QStringLiteral("\r\n") + path);
    return false;
  }
  return WriteFwdFile(path, design);
}

TransferOutcome transferToProject(const QString &file, const QString &crossoverFolder,
                                  const ProjectWayAccess &project) {
  // The checks run in order: project, file, already present, existence, confirmation. Each refusal
  // returns its own outcome before anything is changed.
  if (project.way < 1 || !project.setWayFile) {
    ShowErrorBox(LookupText(QStringLiteral("No project is open. Open a project first, then hand the crossover to one "
                                           "of its ways."),
                            7231));
    return TransferOutcome::NoProject;
  }
  if (!hasFile(file)) {
    ShowErrorBox(
        LookupText(QStringLiteral("Save first the filter in a file. Press afterwards the button again"), 1246));
    return TransferOutcome::NoFile;
  }
  const QString path = QFileInfo(file).absoluteFilePath();
  const QString current = resolvedEntry(project.wayFile, crossoverFolder);
  // The stored entry is resolved first, so a bare name and a full path to the same file count as
  // the same entry.
  if (!current.isEmpty() && QFileInfo(current).absoluteFilePath() == path) {
    showInformation(LookupText(QStringLiteral("File already in project: "), 1137) + path);
    return TransferOutcome::AlreadyInProject;
  }
  if (!QFileInfo::exists(path)) {
    ShowErrorBox(LookupText(QStringLiteral("File not exist: "), 1140) + path);
    return TransferOutcome::FileMissing;
  }
  if (askQuestion(LookupText(QStringLiteral("Transfer audio crossover to project: "), 1138) + path + QLatin1Char(' ') +
                  LookupText(QStringLiteral("Channel: "), 1139) + QString::number(project.way) + QLatin1Char('?')) !=
      Answer::Yes)
    return TransferOutcome::Declined;
  // A file in either folder is stored by name only; a file anywhere else keeps its full path.
  const bool bare = sameFolder(path, crossoverFolder) || sameFolder(path, project.projectFolder);
  project.setWayFile(bare ? QFileInfo(path).fileName() : path);
  return TransferOutcome::Transferred;
}

} // namespace voxtrel
