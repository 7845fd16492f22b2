#pragma once
// How the driver database shares its drivers with the team: the points where
// it tells a shared copy of the store about its changes. The team cloud
// implements this interface (CloudDriverSharing); the driver window installs
// it with DriverDatabase::setSharing(). Without one installed every point does
// nothing and the driver database works purely locally.
#include <QString>
#include <QStringList>

namespace voxtrel {

class DriverStore;

class DriverSharing {
public:
  virtual ~DriverSharing() = default;

  // Before a renamed driver is written: remove the cloud copies under the old
  // name (within the user-id condition). Returning false (the cloud could not
  // be reached; the user has been told) stops the save before the local
  // update.
  virtual bool removeRenamed(const QString &oldName) = 0;

  // After a driver was saved locally (its state mark is now empty, so the next
  // synchronisation uploads it).
  virtual void afterSave(const QString &name) = 0;

  // After drivers were deleted locally: `trashed` were moved into the trash,
  // `erased` deleted for good. Their cloud copies are to be removed; a failure
  // is reported to the user and the local changes stay.
  virtual void afterDelete(const QStringList &trashed, const QStringList &erased) = 0;

  // "Cloud Sync" and the start-up synchronisation of the local store. Returns
  // true when it ran or was not due, false after a failure.
  virtual bool synchroniseNow(DriverStore &store) = 0;
};

} // namespace voxtrel
