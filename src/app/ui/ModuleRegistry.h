#pragma once
// Module windows plug themselves into the workbench:
//
//   static const voxtrel::ModuleRegistration reg{voxtrel::ModuleSlot::Diagram,
//       [](QWidget *) { return new Txy; }};
//
// At start-up the windows are created once, in the order of ModuleSlot, and
// live until exit; "closing" a module window only minimises it.
#include <QWidget>

#include <functional>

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

using ModuleFactory = std::function<QWidget *()>;

struct ModuleRegistration {
  ModuleRegistration(ModuleSlot slot, ModuleFactory factory);
};

class ModuleWindows {
public:
  // Creates every registered window in slot order; `beforeCreate` runs first
  // for each slot (the splash shows progress through it).
  static void createAll(const std::function<void(ModuleSlot)> &beforeCreate = {});
  static bool isRegistered(ModuleSlot slot);
  static QWidget *window(ModuleSlot slot);
  template <class T> static T *get(ModuleSlot slot) { return qobject_cast<T *>(window(slot)); }
  // Takes a window into a slot (tests put stand-ins here).
  static void adopt(ModuleSlot slot, QWidget *window);
  // Deletes every window (at exit, and between UI tests).
  static void destroyAll();
};

} // namespace voxtrel
