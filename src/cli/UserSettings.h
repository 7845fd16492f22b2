#pragma once
// The user's workbench settings for commands that work on the user's files.
namespace voxtrel {
class SettingsStore;
}

namespace voxtrel::cli {

// Reads the settings as the workbench does at start into the shared state
// (once per run) and stays in the folder it was started in; the returned
// store stays open on this program's root.
SettingsStore &loadUserSettings();

} // namespace voxtrel::cli
