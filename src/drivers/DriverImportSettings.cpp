/*
 * Fills DriverImportSettings from the settings section "Import"; both key parts fall back to empty
 * text.
 */
#include "drivers/DriverImportSettings.h"

#include "base/SettingsStore.h"

namespace voxtrel {

DriverImportSettings DriverImportSettings::read(const SettingsStore &store) {
  const QString section = QStringLiteral("Import");
  DriverImportSettings settings;
  settings.keyFirstPart = store.ReadString(section, QStringLiteral("Dateischluessel1"), QString());
  settings.keySecondPart = store.ReadString(section, QStringLiteral("Dateischluessel2"), QString());
  // Passing the member's own initial value as the fallback keeps the built-in signature word.
  settings.signature = store.ReadString(section, QStringLiteral("Signatur"), settings.signature);
  return settings;
}

} // namespace voxtrel
