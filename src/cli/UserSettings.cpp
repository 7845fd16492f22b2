#include "cli/UserSettings.h"

#include "app/AppState.h"
#include "app/Config.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"

namespace voxtrel::cli {

SettingsStore &loadUserSettings() {
  static SettingsStore store;
  static bool loaded = false;
  if (!loaded) {
    Settings &settings = appState().settings;
    readAllSettings(store, settings, {programFolder(), documentsFolder(), QStringLiteral(VOXTREL_VERSION)});
    normalizeUserIdSlots(settings.system);
    loaded = true;
  }
  return store;
}

} // namespace voxtrel::cli
