/*
 * Holds one process-wide DriverCloudHooks pointer, null until installed, which install replaces
 * and the getter returns without deleting anything.
 */
#include "drivers/DriverCloudHooks.h"

namespace voxtrel {
namespace {
DriverCloudHooks *&installed() {
  static DriverCloudHooks *hooks = nullptr;
  return hooks;
}
} // namespace

void installDriverCloudHooks(DriverCloudHooks *hooks) { installed() = hooks; }

DriverCloudHooks *installedDriverCloudHooks() { return installed(); }

} // namespace voxtrel
