/*
 * Runs one synchronisation of the driver or article table against the cloud server, reports its
 * outcome with the workbench's messages, and deletes cloud copies by key. runCloudSync checks that
 * a run is due, lets synchronise open the connection under the busy and caption guards and hand
 * the work to CloudTableSync with the user-id condition, then shows the message after the guards
 * have ended. A failed connection marks the context unreachable, so later calls in the run skip
 * the cloud. Each feedback callback is optional and called only when set.
 */
#include "cloud/CloudSync.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "cloud/CloudUserIds.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace voxtrel {
namespace {

// Each text paired with the number LookupText takes along with it.
struct CloudTexts {
  QString caption;
  QString failed;
  int failedId;
  QString limit;
  int limitId;
};

// Any kind other than Drivers gets the article texts.
const CloudTexts &textsOf(CloudKind kind) {
  static const CloudTexts drivers{
      QStringLiteral("Sync driver with cloud..."),
      QStringLiteral("Driver DB: Cloud sync. currently not possible. Please repeat"), 637,
      QStringLiteral("Driver cloud sync. not possible. Limit exceeded for cloud storage! Max: "), 787};
  static const CloudTexts articles{
      QStringLiteral("Sync article with cloud..."),
      QStringLiteral("Article DB: Cloud sync. currently not possible. Please repeat"), 936,
      QStringLiteral("Article cloud sync. not possible. Limit exceeded for cloud storage! Max: "), 919};
  return kind == CloudKind::Drivers ? drivers : articles;
}

// An empty reason adds nothing; otherwise it follows on a new line.
QString withReason(const QString &text, const QString &reason) {
  return reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason;
}

// Restores the caption on every way out of a run.
class CaptionGuard {
public:
  explicit CaptionGuard(const QString &caption) {
    if (cloudSyncFeedback().showCaption)
      cloudSyncFeedback().showCaption(caption);
  }
  ~CaptionGuard() {
    if (cloudSyncFeedback().restoreCaption)
      cloudSyncFeedback().restoreCaption();
  }
  CaptionGuard(const CaptionGuard &) = delete;
  CaptionGuard &operator=(const CaptionGuard &) = delete;
};

// Busy from before the connection is opened to the end of the run.
class BusyGuard {
public:
  BusyGuard() {
    if (cloudSyncFeedback().busy)
      cloudSyncFeedback().busy(true);
  }
  ~BusyGuard() {
    if (cloudSyncFeedback().busy)
      cloudSyncFeedback().busy(false);
  }
  BusyGuard(const BusyGuard &) = delete;
  BusyGuard &operator=(const BusyGuard &) = delete;
};

// One run under the busy pointer, the caption showing it once connected; the
// caller reports the outcome when the pointer is back.
CloudSyncResult synchronise(const CloudContext &context, CloudKind kind, const QSqlDatabase &local,
                            const CloudAccount &account) {
  // Declared first so it is destroyed last: the caption is restored and the connection closed
  // before busy(false).
  const BusyGuard busy;
  CloudSyncResult result;
  CloudConnection connection;
  if (!connection.open(account)) {
    result.outcome = CloudSyncOutcome::ConnectionFailed;
    result.errorText = connection.errorText();
    return result;
  }
  // Built only after a successful open, so a failed connection never changes the caption.
  const CaptionGuard caption(textsOf(kind).caption);
  if (cloudSyncFeedback().betweenSteps)
    cloudSyncFeedback().betweenSteps(); // let the caption show
  // context.system is dereferenced without a check; runCloudSync only calls this when cloudSyncDue
  // holds, and that requires a set system.
  CloudTableSync sync(local, connection.db(), cloudTableSpec(kind), cloudUserIdCondition(*context.system));
  sync.setBetweenSteps(cloudSyncFeedback().betweenSteps);
  result.outcome = sync.run() ? CloudSyncOutcome::Done : CloudSyncOutcome::Failed;
  result.counts = sync.counts();
  result.errorText = sync.errorText();
  return result;
}

} // namespace

const CloudTableSpec &cloudTableSpec(CloudKind kind) {
  // Key and mark columns match the `BEZ`/`MEMSICKE` and `OrderId`/`MATERIAL` columns of the server
  // tables; articles map a local `parts` table to the cloud `article`.
  static const CloudTableSpec drivers{QStringLiteral("speaker"),  QStringLiteral("speaker"), QStringLiteral("BEZ"),
                                      QStringLiteral("MEMSICKE"), QStringLiteral("UserID"),  false};
  static const CloudTableSpec articles{QStringLiteral("parts"),    QStringLiteral("article"), QStringLiteral("OrderId"),
                                       QStringLiteral("MATERIAL"), QStringLiteral("UserId"),  true};
  return kind == CloudKind::Drivers ? drivers : articles;
}

CloudSyncFeedback &cloudSyncFeedback() {
  static CloudSyncFeedback feedback;
  return feedback;
}

bool cloudSyncDue(const CloudContext &context, const QString &localFile) {
  return context.usable() && !localFile.isEmpty() && QFile::exists(localFile);
}

bool cloudSyncDueOrExplain(const CloudContext &context, const QString &localFile) {
  if (cloudSyncDue(context, localFile))
    return true;
  // Silent while the cloud is switched off; speaks only when it is switched on but no reachable
  // flag is set or the flag was cleared.
  if (context.switchedOn() && !context.usable())
    showInformation(LookupText(
        QStringLiteral("Sync with cloud is not possible: no cloud server is set up, or it cannot be reached."), 6106));
  return false;
}

CloudSyncResult runCloudSync(const CloudContext &context, CloudKind kind, const QSqlDatabase &local,
                             const QString &localFile) {
  // Checked before context.account(), so the password is fetched from the credential store only
  // when a run will happen.
  if (!cloudSyncDue(context, localFile))
    return {};
  return runCloudSync(context, kind, local, localFile, context.account());
}

CloudSyncResult runCloudSync(const CloudContext &context, CloudKind kind, const QSqlDatabase &local,
                             const QString &localFile, const CloudAccount &account) {
  if (!cloudSyncDue(context, localFile))
    return {};
  // Messages come after synchronise returns, with the busy pointer and caption already restored.
  const CloudSyncResult result = synchronise(context, kind, local, account);
  const CloudTexts &texts = textsOf(kind);
  if (result.outcome == CloudSyncOutcome::ConnectionFailed) {
    context.markUnreachable();
    ShowErrorBox(withReason(LookupText(QStringLiteral("Internet disconnected! Sync with cloud temp. disabled."), 620),
                            result.errorText));
  } else if (result.outcome == CloudSyncOutcome::Failed) {
    showWarning(withReason(LookupText(texts.failed, texts.failedId), result.errorText));
  } else if (result.counts.limitReached) {
    ShowErrorBox(LookupText(texts.limit, texts.limitId) + QString::number(kCloudPassLimit));
  }
  return result;
}

bool deleteCloudCopies(const CloudContext &context, CloudKind kind, const QStringList &keys) {
  // Off or unreachable counts as success, so the local rename or delete goes ahead.
  if (!context.usable() || keys.isEmpty())
    return true;
  return deleteCloudCopies(context, kind, keys, context.account());
}

bool deleteCloudCopies(const CloudContext &context, CloudKind kind, const QStringList &keys,
                       const CloudAccount &account) {
  if (keys.isEmpty())
    return true;
  CloudConnection connection;
  if (!connection.open(account)) {
    ShowErrorBox(LookupText(QStringLiteral("Can not connect to the cloud server: "), 6100) + connection.errorText());
    return false;
  }
  const CloudTableSpec &spec = cloudTableSpec(kind);
  // This overload does not check usable, so a context without system settings falls back to
  // default ones.
  SqlCondition condition = cloudUserIdCondition(context.system ? *context.system : SystemSettings{});
  // BINARY: the key matches exactly, whatever the server's collation.
  QStringList keyTests;
  // Example: keys "A" and "B" for drivers give "(BEZ = BINARY ?) OR (BEZ = BINARY ?)", their
  // values appended after the user-id values so the placeholders line up.
  for (const QString &key : keys) {
    keyTests << QStringLiteral("(%1 = BINARY ?)").arg(spec.keyColumn);
    condition.values << key;
  }
  QSqlQuery remove(connection.db());
  const QString text = QStringLiteral("DELETE FROM %1").arg(spec.cloudTable) + condition.text +
                       QStringLiteral(" AND (") + keyTests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  if (prepareWith(remove, text, condition.values) && remove.exec())
    return true;
  // A failed delete reuses the text of a failed synchronisation of that kind.
  ShowErrorBox(withReason(LookupText(textsOf(kind).failed, textsOf(kind).failedId), remove.lastError().text()));
  return false;
}

} // namespace voxtrel
