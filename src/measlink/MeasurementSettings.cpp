/*
 * Reads the installation folder ("Path") from the measurement program's settings root and passes
 * it with the setting to measurementProgramPath; a root that fails to open gives an empty folder.
 */
#include "measlink/MeasurementSettings.h"

#include "base/SettingsStore.h"
#include "measlink/MeasurementProgram.h"

namespace voxtrel {

QString configuredMeasurementProgram(const QString &setting) {
  SettingsStore store;
  const QString installFolder = store.OpenRoot(kRootMeasurementProgram, true)
                                    ? store.ReadString(QString(), QStringLiteral("Path"), QString())
                                    : QString();
  return measurementProgramPath(setting, installFolder);
}

} // namespace voxtrel
