#include "measlink/MeasurementSettings.h"

#include "app/AppState.h"
#include "base/SettingsStore.h"
#include "measlink/MeasurementProgram.h"

namespace voxtrel {

QString configuredMeasurementProgram() {
  SettingsStore store;
  const QString installFolder = store.OpenRoot(kRootMeasurementProgram, true)
                                    ? store.ReadString(QString(), QStringLiteral("Path"), QString())
                                    : QString();
  return measurementProgramPath(appState().settings.system.measurementProgram, installFolder);
}

} // namespace voxtrel
