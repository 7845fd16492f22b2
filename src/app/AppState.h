#pragma once
// The state that the whole program shares: one instance, created at start-up
// and alive until exit, reached by every module through appState().
#include "app/SettingsValues.h"
#include "cloud/CloudContext.h"
#include "construction/ConstructionModel.h"
#include "crossover/CrossoverState.h"
#include "diagram/Tdata.h"
#include "drivers/LspTyp.h"
#include "project/Project.h"

#include <array>
#include <memory>

namespace voxtrel {

struct AppState {
  Settings settings;
  bool internetReachable = false;
  bool makerMode = false;

  // The open project: its five ways (driver records), files, notes and costs.
  Project project;
  LSPtyp currentDriver;    // filled whenever the driver database moves to a record
  LSPtyp calculatorDriver; // working record of the enclosure calculator

  // About 2.5 MB: kept on the heap, allocated once.
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();

  // The crossover grid, its header and driver model, and the simulation's phase store.
  CrossoverState crossover;

  // The enclosure under construction: the box and its 50 element slots.
  ConstructionModel construction;

  // The settings and reachability that the cloud calls work with.
  CloudContext cloudContext() { return {&settings.system, &settings.cloud, &internetReachable}; }
};

AppState &appState();

// What the project takes from the settings: its default folders, the
// currency and the number of ways of a new project.
ProjectContext projectContext(const Settings &settings);

} // namespace voxtrel
