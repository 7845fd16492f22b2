#pragma once
// What the launcher asks of module windows. A module window that has unsaved
// work, a database to synchronise or documents to open also derives from one
// of these.
#include <QStringList>

namespace voxtrel {

enum class UnsavedAnswer { Save, Discard, Cancel };

class UnsavedChangesGuard {
public:
  virtual ~UnsavedChangesGuard() = default;
  // Asks the user about unsaved changes (saving when told so); Cancel vetoes
  // the end of the program.
  virtual UnsavedAnswer askUnsavedChanges() = 0;
};

class CloudSyncParticipant {
public:
  virtual ~CloudSyncParticipant() = default;
  // Synchronises the window's database with the team cloud (when enabled).
  virtual void synchroniseWithCloud() = 0;
};

class PeriodicModule {
public:
  virtual ~PeriodicModule() = default;
  // Stops the window's display timers before the program ends.
  virtual void stopTimers() = 0;
};

class DocumentWindow {
public:
  virtual ~DocumentWindow() = default;
  // The suffixes (lower case, without the dot) of the files the window opens.
  virtual QStringList documentSuffixes() const = 0;
  // Opens a file dropped onto the launcher; false when it was refused (the
  // window has said why) or the user cancelled.
  virtual bool openDocument(const QString &path) = 0;
};

} // namespace voxtrel
