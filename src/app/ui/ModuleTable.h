#pragma once
// Every module window of the workbench, one row each: where it stands in the
// start-up order, its tag, its entry of the form position table, its button
// on the launcher bar, how the launcher treats it and how it is made. The
// launcher, the start-up and the close sequence take all of this from here.
//
// A new window: its own files in src/<subsystem>/ui/, its header included
// below, and the factory in its row, e.g. for the EQ window
//
//   {ModuleSlot::Eq, 0, 6, {6, 4, "EQ", 107, ":/app/icons/eq.svg"},
//    kMinimisedByProjectMenu | kTranslatedAtStart, nullptr,
//    []() -> QWidget * { return new TEQfreqF; }},
//
// A module the table does not know yet also gets its ModuleSlot. Hand-overs
// between windows are wired in ModuleWiring.cpp.
#include "app/AppState.h"
#include "base/SystemSettings.h"
#include "components/ui/TBauteildb.h"
#include "construction/ui/TGehDesigner.h"
#include "construction/ui/TGehEdit.h"
#include "crossover/ui/TFWAssist.h"
#include "crossover/ui/Tfwedit.h"
#include "diagram/ui/Tmessw.h"
#include "diagram/ui/Txy.h"
#include "diagram/ui/Txyoption.h"
#include "drivers/ui/Tdbeditor.h"
#include "enclosure/ui/TGehaeuse.h"
#include "eq/ui/TEQfreqF.h"
#include "project/ui/TProjekt.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

namespace voxtrel {

// The fixed order of creation at start-up.
enum class ModuleSlot {
  Setup,
  Diagram,
  ChannelTools,
  MeasurementValues,
  Project,
  DriverDatabase,
  ComponentPicker,
  FilterWizard,
  View3D,
  ComponentDatabase,
  EnclosureWizard,
  CrossoverEditor,
  EnclosureCalculator,
  Construction,
  Eq,
  Count
};

inline constexpr std::size_t kModuleSlots = static_cast<std::size_t>(ModuleSlot::Count);

using ModuleFactory = QWidget *(*)();

// A button of the launcher bar. `module` is the module number that
// TMain::OPenModule takes; `position` counts the buttons from the left.
struct LauncherButton {
  int module = -1; // -1: the window has no button
  int position = -1;
  const char *caption = nullptr;
  int textId = 0;
  const char *icon = nullptr;
};

// How the launcher treats a module window.
enum ModuleTrait : unsigned {
  kBusyGuarded = 1u << 0,            // its button refuses while a long action runs
  kBroughtToFront = 1u << 1,         // restoring it also raises and activates it
  kMinimisedByProjectMenu = 1u << 2, // the menu entry "Project" minimises it
  kTranslatedAtStart = 1u << 3,      // translated with the launcher in a German session
  kTakesDiagramAlong = 1u << 4,      // minimising it also minimises the diagram
};

struct ModuleDescriptor {
  ModuleSlot slot;
  int windowTag;    // the integer tag by which modules recognise each other; 0: none
  int formPosition; // entry of the form position table that keeps its place; -1: none
  LauncherButton button;
  unsigned traits;
  const char *splashText; // what the splash says while it is created; nullptr: unchanged
  ModuleFactory factory;  // nullptr: not part of this program yet

  constexpr bool has(ModuleTrait trait) const { return (traits & trait) != 0; }
};

// What the splash says first, and again once the databases are open.
inline constexpr const char *kSplashWaitText = "Please wait...";

// clang-format off
inline constexpr std::array<ModuleDescriptor, kModuleSlots> kModules{{
    {ModuleSlot::Setup, 0, -1, {}, kTranslatedAtStart, nullptr, nullptr},
    {ModuleSlot::Diagram, 0, -1, {}, kMinimisedByProjectMenu, nullptr,
     []() -> QWidget * { return new Txy; }},
    {ModuleSlot::ChannelTools, 0, -1, {}, 0, nullptr,
     []() -> QWidget * { return new Txyoption; }},
    {ModuleSlot::MeasurementValues, 0, -1, {}, 0, nullptr,
     []() -> QWidget * { return new Tmessw; }},
    {ModuleSlot::Project, 1, 1, {0, 0, "Project", 101, ":/app/icons/project.svg"},
     kBusyGuarded | kBroughtToFront | kTranslatedAtStart, nullptr,
     []() -> QWidget * { return new TProjekt(appState().project); }},
    {ModuleSlot::DriverDatabase, 6, 2, {1, 5, "Driver", 105, ":/app/icons/driver.svg"},
     kBusyGuarded | kMinimisedByProjectMenu | kTranslatedAtStart, "Driver: Sync. with database...",
     []() -> QWidget * { return new Tdbeditor; }},
    {ModuleSlot::ComponentPicker, 0, -1, {}, kTranslatedAtStart, nullptr, nullptr},
    {ModuleSlot::FilterWizard, 0, -1, {}, kTranslatedAtStart, nullptr,
     []() -> QWidget * { return new TFWAssist; }},
    {ModuleSlot::View3D, 99, -1, {}, kMinimisedByProjectMenu, nullptr,
     []() -> QWidget * { return new TGehDesigner; }},
    {ModuleSlot::ComponentDatabase, 5, 3, {2, 6, "Article", 106, ":/app/icons/article.svg"},
     kBusyGuarded | kBroughtToFront | kMinimisedByProjectMenu | kTranslatedAtStart, "Article: Sync with database...",
     []() -> QWidget * { return new TBauteildb; }},
    {ModuleSlot::EnclosureWizard, 0, -1, {}, 0, kSplashWaitText, nullptr},
    {ModuleSlot::CrossoverEditor, 4, 4, {4, 2, "X-Over", 103, ":/app/icons/xover.svg"},
     kBusyGuarded | kBroughtToFront | kMinimisedByProjectMenu | kTranslatedAtStart | kTakesDiagramAlong, nullptr,
     []() -> QWidget * { return new Tfwedit; }},
    {ModuleSlot::EnclosureCalculator, 2, 5, {3, 1, "Volume", 102, ":/app/icons/volume.svg"},
     kBusyGuarded | kMinimisedByProjectMenu | kTranslatedAtStart, nullptr,
     []() -> QWidget * { return new TGehaeuse; }},
    {ModuleSlot::Construction, 3, 7, {5, 3, "Enclosure", 104, ":/app/icons/enclosure.svg"},
     kBusyGuarded | kBroughtToFront | kMinimisedByProjectMenu | kTranslatedAtStart, nullptr,
     []() -> QWidget * { return new TGehEdit; }},
    {ModuleSlot::Eq, 0, 6, {6, 4, "EQ", 107, ":/app/icons/eq.svg"},
     kMinimisedByProjectMenu | kTranslatedAtStart, nullptr,
     []() -> QWidget * { return new TEQfreqF; }},
}};
// clang-format on

constexpr const ModuleDescriptor &descriptorOf(ModuleSlot slot) { return kModules[static_cast<std::size_t>(slot)]; }

// What the splash says while the window of `slot` is made: the text of the
// last row up to it that sets one, whether or not that row's own window is
// part of this program yet.
constexpr const char *splashTextWhileCreating(ModuleSlot slot) {
  const char *text = kSplashWaitText;
  for (const ModuleDescriptor &row : kModules) {
    if (row.splashText)
      text = row.splashText;
    if (row.slot == slot)
      break;
  }
  return text;
}

// The slot of a launcher module number; nullopt for a number no button has.
constexpr std::optional<ModuleSlot> slotOfModule(int module) {
  for (const ModuleDescriptor &row : kModules)
    if (row.button.module >= 0 && row.button.module == module)
      return row.slot;
  return std::nullopt;
}

constexpr int moduleCount() {
  int count = 0;
  for (const ModuleDescriptor &row : kModules)
    count += row.button.module >= 0 ? 1 : 0;
  return count;
}

// Module numbers of the launcher buttons.
inline constexpr int kModuleProject = descriptorOf(ModuleSlot::Project).button.module;
inline constexpr int kModuleDriverDatabase = descriptorOf(ModuleSlot::DriverDatabase).button.module;
inline constexpr int kModuleComponentDatabase = descriptorOf(ModuleSlot::ComponentDatabase).button.module;
inline constexpr int kModuleEnclosureCalculator = descriptorOf(ModuleSlot::EnclosureCalculator).button.module;
inline constexpr int kModuleCrossoverEditor = descriptorOf(ModuleSlot::CrossoverEditor).button.module;
inline constexpr int kModuleConstruction = descriptorOf(ModuleSlot::Construction).button.module;
inline constexpr int kModuleEq = descriptorOf(ModuleSlot::Eq).button.module;
inline constexpr int kModuleCount = moduleCount();

namespace moduletable {

constexpr bool rowsInSlotOrder() {
  for (std::size_t i = 0; i < kModules.size(); ++i)
    if (static_cast<std::size_t>(kModules[i].slot) != i)
      return false;
  return true;
}

// Module numbers and bar positions each run 0..count-1 without a gap, form
// positions are distinct entries after the launcher's own.
constexpr bool numberingConsistent() {
  std::array<bool, kModuleSlots> module{}, position{}, form{};
  for (const ModuleDescriptor &row : kModules) {
    const LauncherButton &b = row.button;
    if (b.module >= 0) {
      if (b.module >= kModuleCount || b.position < 0 || b.position >= kModuleCount || module[b.module] ||
          position[b.position] || !b.caption || !b.icon)
        return false;
      module[b.module] = position[b.position] = true;
    }
    if (row.formPosition >= 0) {
      if (row.formPosition <= kFormMain || row.formPosition >= kFormPositions || form[row.formPosition])
        return false;
      form[row.formPosition] = true;
    }
  }
  return true;
}

static_assert(rowsInSlotOrder(), "the rows of kModules follow ModuleSlot");
static_assert(numberingConsistent(), "module numbers, bar positions and form positions are each used once");

} // namespace moduletable

} // namespace voxtrel
