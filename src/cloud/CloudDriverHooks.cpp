#include "cloud/CloudDriverHooks.h"

#include "cloud/CloudSync.h"
#include "drivers/DriverStore.h"

namespace voxtrel {

bool CloudDriverHooks::removeRenamed(const QString &oldName) {
  return deleteCloudCopies(CloudKind::Drivers, {oldName});
}

void CloudDriverHooks::afterSave(const QString &) {
  // The saved record has lost its state mark; the next run compares it by time.
}

void CloudDriverHooks::afterDelete(const QStringList &trashed, const QStringList &erased) {
  deleteCloudCopies(CloudKind::Drivers, trashed + erased);
}

bool CloudDriverHooks::synchroniseNow(DriverStore &store) {
  return runCloudSync(CloudKind::Drivers, store.database(), store.path()).ok();
}

CloudDriverHooks &cloudDriverHooks() {
  static CloudDriverHooks hooks;
  return hooks;
}

} // namespace voxtrel
