#pragma once
// The driver database's shared copy on the team cloud: a rename or a delete
// removes the cloud copies at once, "Cloud Sync" and the start-up run
// synchronise the table `speaker`. The driver window installs one with
// DriverDatabase::setSharing().
#include "cloud/CloudContext.h"
#include "drivers/DriverSharing.h"

namespace voxtrel {

class CloudDriverSharing final : public DriverSharing {
public:
  explicit CloudDriverSharing(const CloudContext &context) : context_(context) {}

  bool removeRenamed(const QString &oldName) override;
  void afterSave(const QString &name) override;
  void afterDelete(const QStringList &trashed, const QStringList &erased) override;
  bool synchroniseNow(DriverStore &store) override;

private:
  CloudContext context_;
};

} // namespace voxtrel
