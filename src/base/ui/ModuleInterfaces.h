#pragma once
// What the launcher asks of module windows at exit. A module window that has
// unsaved work or a database to synchronise also derives from one of these.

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

} // namespace voxtrel
