/*
 * Keeps one window per module slot in a function-local array of QPointer, so an entry turns null
 * once its window is deleted. createAll fills only empty slots from the table's factories, adds
 * tooltips to each new window's fields, and wires the modules only when it created something.
 * destroyAll deletes the windows from the last slot to the first.
 */
#include "app/ui/ModuleWindows.h"

#include "app/ui/ModuleWiring.h"
#include "base/ui/FieldTips.h"

#include <QPointer>

#include <array>

namespace voxtrel {
namespace {

// Built on the first call; each entry starts null and stays null for a row without a factory, so
// window() returns null for it.
std::array<QPointer<QWidget>, kModuleSlots> &windows() {
  static std::array<QPointer<QWidget>, kModuleSlots> all;
  return all;
}

} // namespace

void ModuleWindows::createAll(const std::function<void(ModuleSlot)> &beforeCreate) {
  bool created = false;
  for (const ModuleDescriptor &row : kModules) {
    QPointer<QWidget> &window = windows()[static_cast<std::size_t>(row.slot)];
    if (!row.factory || window)
      continue;
    if (beforeCreate)
      beforeCreate(row.slot);
    window = row.factory();
    tipFieldsByTheirCaptions(window);
    created = true;
  }
  // Windows made before are wired already; wiring them again would double
  // every hand-over.
  if (created)
    wireModules();
}

QWidget *ModuleWindows::window(ModuleSlot slot) { return windows()[static_cast<std::size_t>(slot)]; }

void ModuleWindows::adopt(ModuleSlot slot, QWidget *window) { windows()[static_cast<std::size_t>(slot)] = window; }

void ModuleWindows::destroyAll() {
  // Slots already emptied give data() == nullptr, and deleting a null pointer does nothing.
  for (auto it = windows().rbegin(); it != windows().rend(); ++it)
    delete it->data();
}

} // namespace voxtrel
