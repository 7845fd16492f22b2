#include "cloud/CloudDriverSharing.h"

#include "cloud/CloudSync.h"
#include "drivers/DriverStore.h"

namespace voxtrel {

bool CloudDriverSharing::removeRenamed(const QString &oldName) {
  return deleteCloudCopies(context_, CloudKind::Drivers, {oldName});
}

void CloudDriverSharing::afterSave(const QString &) {
  // The saved record has lost its state mark; the next run compares it by time.
}

void CloudDriverSharing::afterDelete(const QStringList &trashed, const QStringList &erased) {
  deleteCloudCopies(context_, CloudKind::Drivers, trashed + erased);
}

bool CloudDriverSharing::synchroniseNow(DriverStore &store) {
  return runCloudSync(context_, CloudKind::Drivers, store.database(), store.path()).ok();
}

} // namespace voxtrel
