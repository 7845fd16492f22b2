#pragma once
// Synchronises one local table with its copy on the cloud server.
//
// Cloud to local: every cloud record within the user ids is looked up locally
// by its key (trash included); missing ones are added, and where both exist
// the newer `Stand` replaces the older copy. Local to cloud: the local records
// outside the trash (at most 500) are looked up in the cloud; newer ones
// replace the cloud copy, new ones (no state mark) are uploaded and marked
// "SYNC", and ones that were exchanged before but have gone from the cloud
// move into the local trash ("DEL").
//
// The work goes in batches of 100 records, each one transaction on both
// sides: the cloud commits first, then the local side. A replacement (delete
// the old copy, insert the new one) therefore never loses a record, and a
// connection lost during a batch undoes that batch on both sides; the batches
// before it stay done.
#include "cloud/SqlCondition.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace voxtrel {

struct CloudTableSpec {
  QString localTable;
  QString cloudTable;
  QString keyColumn;  // matched exactly, as text
  QString markColumn; // local state mark: empty, "SYNC" or "DEL"
  QString userIdColumn;
  bool localPassByUserIds = false; // the local pass only covers the user ids
};

inline constexpr int kCloudPassLimit = 500;
inline constexpr int kBatchRecords = 100;
inline const QString kMarkSynced = QStringLiteral("SYNC");
inline const QString kMarkDeleted = QStringLiteral("DEL");

struct CloudSyncCounts {
  int downloaded = 0;    // new local records from the cloud
  int localReplaced = 0; // local records replaced by newer cloud copies
  int uploaded = 0;      // new cloud records
  int cloudReplaced = 0; // cloud records replaced by newer local ones
  int trashed = 0;       // local records gone from the cloud, moved to the trash
  bool limitReached = false;
};

class CloudTableSync {
public:
  // users: the user-id condition of the cloud statements; its values are the
  // ids the local pass is limited to where the table asks for that.
  CloudTableSync(const QSqlDatabase &local, const QSqlDatabase &cloud, CloudTableSpec spec, SqlCondition users);

  // Called after each record, so that a window can stay responsive.
  void setBetweenSteps(std::function<void()> betweenSteps) { betweenSteps_ = std::move(betweenSteps); }

  // False on the first failing statement; what was done before stays done.
  bool run();
  const CloudSyncCounts &counts() const { return counts_; }
  QString errorText() const { return error_; }

private:
  struct CloudEntry;
  bool prepareColumns();
  bool cloudToLocal();
  bool localToCloud();
  bool replaceLocal(const QVariant &localId, const class QSqlRecord &cloudRecord);
  bool replaceCloud(const QVariant &cloudId, const QSqlRecord &localRecord);
  bool insertLocal(const QSqlRecord &source, const QString &mark);
  bool insertCloud(const QSqlRecord &source);
  bool setLocalMark(const QVariant &localId, const QString &mark);
  bool execute(class QSqlQuery &query, const QString &what);
  bool runPrepared(QSqlDatabase &db, const QString &text, const QVariantList &values, const QString &what);
  bool fail(const QString &what, const QString &reason);
  bool step(); // after each record; closes a full batch and opens the next
  bool beginBatch();
  bool endBatch();
  void abandonBatch();

  QSqlDatabase local_;
  QSqlDatabase cloud_;
  CloudTableSpec spec_;
  SqlCondition users_;
  std::function<void()> betweenSteps_;
  QStringList copyColumns_; // every local column but the first, present on both sides
  QString localIdColumn_;
  QString cloudIdColumn_;
  CloudSyncCounts counts_;
  QString error_;
  bool batchOpen_ = false;
  int inBatch_ = 0;
};

} // namespace voxtrel
