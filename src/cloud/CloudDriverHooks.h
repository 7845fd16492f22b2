#pragma once
// The driver database's calls into the team cloud: a rename or a delete
// removes the cloud copies at once, "Cloud Sync" and the start-up run
// synchronise the table `speaker`. Install with
// DriverDatabase::setCloudHooks(&cloudDriverHooks()).
#include "cloud/DriverCloudHooks.h"

namespace voxtrel {

class CloudDriverHooks final : public DriverCloudHooks {
public:
  bool removeRenamed(const QString &oldName) override;
  void afterSave(const QString &name) override;
  void afterDelete(const QStringList &trashed, const QStringList &erased) override;
  bool synchroniseNow(DriverStore &store) override;
};

// The program's one instance.
CloudDriverHooks &cloudDriverHooks();

} // namespace voxtrel
