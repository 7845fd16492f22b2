/*
 * Gives the single program state, created on the first call of appState(), and copies the
 * project's folders, currency and default way count out of the settings.
 */
#include "app/AppState.h"

namespace voxtrel {

AppState &appState() {
  static AppState state;
  return state;
}

ProjectContext projectContext(const Settings &settings) {
  ProjectContext context;
  context.projectFolder = settings.project.folder;
  context.enclosureFolder = settings.construction.folder;
  context.crossoverFolder = settings.crossover.folder;
  context.currency = settings.system.currency;
  context.defaultWays = settings.project.ways;
  return context;
}

} // namespace voxtrel
