#pragma once
// Reading all settings into the shared state at start and writing them back
// at exit.
#include "app/SettingsValues.h"

#include <QStringList>

namespace voxtrel {

class SettingsStore;

struct ConfigEnvironment {
  QString programFolder;   // folder of the executable, with separator
  QString documentsFolder; // base of the default folders, with separator; may be empty
  QString programVersion;  // written as "Build"
};

// Reads every key of the current root of `store` with its default and the
// rules of the key table; generates the user id when none is stored.
void readconfig(SettingsStore &store, Settings &settings, const ConfigEnvironment &environment);

// The start-up sequence of reads: the earlier product's root first (only to
// learn where its databases were), then this program's root, which stays the
// current root.
void readAllSettings(SettingsStore &store, Settings &settings, const ConfigEnvironment &environment);

// Writes every key back and closes the store. False with a message text when
// the store could not be written.
bool saveconfig(SettingsStore &store, Settings &settings, const ConfigEnvironment &environment,
                QString *failure = nullptr);

// The default working folders (under the documents folder) that do not exist
// yet are created; returns the folders that could not be created.
QStringList createDefaultFolders(const Settings &settings, const ConfigEnvironment &environment);

// Forces slot 0 to "0" (the maker's records) and slot 1 to the own user id.
void normalizeUserIdSlots(SystemSettings &system);

} // namespace voxtrel
