#include "cli/UserSettings.h"

#include "app/AppState.h"
#include "app/Config.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"

#include <QDir>

namespace voxtrel::cli {

SettingsStore &loadUserSettings() {
  static SettingsStore store;
  static bool loaded = false;
  if (!loaded) {
    // Reading the settings moves into the program's working folder, as the
    // workbench wants it; a command takes the files it is given where it was
    // started.
    const QString startFolder = QDir::currentPath();
    Settings &settings = appState().settings;
    readAllSettings(store, settings, {programFolder(), documentsFolder(), QStringLiteral(VOXTREL_VERSION)});
    normalizeUserIdSlots(settings.system);
    QDir::setCurrent(startFolder);
    loaded = true;
  }
  return store;
}

} // namespace voxtrel::cli
