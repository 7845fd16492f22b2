#pragma once
// The module windows of the workbench, made from the module table. At
// start-up they are created once, in the order of ModuleSlot, their
// hand-overs are wired, and they live until exit; "closing" a module window
// only minimises it.
#include "app/ui/ModuleTable.h"

#include <functional>

namespace voxtrel {

class ModuleWindows {
public:
  // Creates every window of the table that is not there yet, in slot order,
  // then connects their hand-overs (once: a second call that creates nothing
  // leaves them); `beforeCreate` runs first for each slot (the splash shows
  // progress through it).
  static void createAll(const std::function<void(ModuleSlot)> &beforeCreate = {});
  static QWidget *window(ModuleSlot slot);
  template <class T> static T *get(ModuleSlot slot) { return qobject_cast<T *>(window(slot)); }
  // Takes a window into a slot (tests put stand-ins here).
  static void adopt(ModuleSlot slot, QWidget *window);
  // Deletes every window (at exit, and between UI tests).
  static void destroyAll();
};

} // namespace voxtrel
