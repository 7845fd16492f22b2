/*
 * Keeps one factory and one window per slot in function-local static arrays, so registrations from
 * static initialisers elsewhere find them already built.
 */
#include "app/ui/ModuleRegistry.h"

#include <QPointer>

#include <array>

namespace voxtrel {
namespace {

constexpr size_t kSlots = static_cast<size_t>(ModuleSlot::Count);

std::array<ModuleFactory, kSlots> &factories() {
  static std::array<ModuleFactory, kSlots> all;
  return all;
}

std::array<QPointer<QWidget>, kSlots> &windows() {
  static std::array<QPointer<QWidget>, kSlots> all;
  return all;
}

} // namespace

ModuleRegistration::ModuleRegistration(ModuleSlot slot, ModuleFactory factory) {
  factories()[static_cast<size_t>(slot)] = std::move(factory);
}

void ModuleWindows::createAll(const std::function<void(ModuleSlot)> &beforeCreate) {
  for (size_t i = 0; i < kSlots; ++i) {
    // Skipping filled slots, created earlier or adopted, means a repeated call creates only what
    // is missing.
    if (!factories()[i] || windows()[i])
      continue;
    if (beforeCreate)
      beforeCreate(static_cast<ModuleSlot>(i));
    windows()[i] = factories()[i]();
  }
}

bool ModuleWindows::isRegistered(ModuleSlot slot) { return bool(factories()[static_cast<size_t>(slot)]); }

QWidget *ModuleWindows::window(ModuleSlot slot) { return windows()[static_cast<size_t>(slot)]; }

void ModuleWindows::adopt(ModuleSlot slot, QWidget *window) { windows()[static_cast<size_t>(slot)] = window; }

void ModuleWindows::destroyAll() {
  // Deletes from the last slot back to the first; QPointer then reads null, so createAll can
  // rebuild.
  for (auto it = windows().rbegin(); it != windows().rend(); ++it)
    delete it->data();
}

} // namespace voxtrel
