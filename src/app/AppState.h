#pragma once
// The state that the whole program shares: one instance, created at start-up
// and alive until exit, reached by every module through appState().
#include "app/SettingsValues.h"
#include "cloud/CloudContext.h"
#include "construction/ConstructionModel.h"
#include "crossover/CrossoverState.h"
#include "diagram/Tdata.h"
#include "drivers/LspTyp.h"

#include <array>
#include <memory>

namespace voxtrel {

inline constexpr int kWayRecords = 6; // ways 1..5 are used

struct AppState {
  Settings settings;
  bool internetReachable = false;
  bool makerMode = false;

  std::array<LSPtyp, kWayRecords> ways; // driver record per project way
  int activeWay = 1;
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

} // namespace voxtrel
