#pragma once
// The cloud synchronisation as the workbench runs it: when it is due, the
// connection, the caption while it runs, and the messages. Drivers and
// articles differ only in their tables and texts.
#include "cloud/CloudConnection.h"
#include "cloud/CloudContext.h"
#include "cloud/CloudTableSync.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace voxtrel {

enum class CloudKind { Drivers, Articles };

const CloudTableSpec &cloudTableSpec(CloudKind kind);

// How a long synchronisation shows itself; the workbench shows the busy
// pointer, sets the main window's caption and keeps the window messages
// flowing. `busy` is called with true before the connection is opened and
// with false when the run ends, on every path.
struct CloudSyncFeedback {
  std::function<void(const QString &caption)> showCaption;
  std::function<void()> restoreCaption;
  std::function<void()> betweenSteps;
  std::function<void(bool running)> busy;
};
CloudSyncFeedback &cloudSyncFeedback();

enum class CloudSyncOutcome { NotDue, Done, ConnectionFailed, Failed };

struct CloudSyncResult {
  CloudSyncOutcome outcome = CloudSyncOutcome::NotDue;
  CloudSyncCounts counts;
  QString errorText;
  // True when it ran or was not due.
  bool ok() const { return outcome == CloudSyncOutcome::NotDue || outcome == CloudSyncOutcome::Done; }
};

// Due when cloud synchronisation is switched on, the internet is reachable
// and the local database file exists.
bool cloudSyncDue(const CloudContext &context, const QString &localFile);

// For a synchronisation the user asked for by button: true when it is due;
// when the switched-on cloud cannot be reached, says so instead of staying
// silent.
bool cloudSyncDueOrExplain(const CloudContext &context, const QString &localFile);

// Runs one synchronisation with the login of the settings (or the given one)
// and reports as the workbench does: a failed connection shows message 620
// and switches synchronisation off for the rest of the run; a failure during
// the run a warning; the 500-record limit an error box.
CloudSyncResult runCloudSync(const CloudContext &context, CloudKind kind, const QSqlDatabase &local,
                             const QString &localFile);
CloudSyncResult runCloudSync(const CloudContext &context, CloudKind kind, const QSqlDatabase &local,
                             const QString &localFile, const CloudAccount &account);

// Deletes the cloud copies with these keys within the user ids (after a
// rename or a delete). Does nothing and succeeds while synchronisation is off;
// reports a failed connection or statement and returns false.
bool deleteCloudCopies(const CloudContext &context, CloudKind kind, const QStringList &keys);
bool deleteCloudCopies(const CloudContext &context, CloudKind kind, const QStringList &keys,
                       const CloudAccount &account);

} // namespace voxtrel
