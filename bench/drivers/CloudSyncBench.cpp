// Synchronising 500 drivers with the cloud: a first upload, a first download
// and a run with nothing to do, against the private MariaDB server of
// scripts/services/mariadb.sh (source $VOXTREL_SERVICE_DIR/mariadb.env).
#include "cloud/CloudConnection.h"
#include "cloud/CloudSchema.h"
#include "cloud/CloudSync.h"
#include "drivers/DriverStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

namespace voxtrel {
namespace {

constexpr int kDrivers = 500;

std::optional<CloudAccount> benchAccount() {
  const QString port = qEnvironmentVariable("VOXTREL_TEST_MYSQL_PORT");
  if (port.isEmpty())
    return std::nullopt;
  return CloudAccount{qEnvironmentVariable("VOXTREL_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1")), port.toInt(),
                      qEnvironmentVariable("VOXTREL_TEST_MYSQL_DATABASE") + QStringLiteral("_bench"),
                      qEnvironmentVariable("VOXTREL_TEST_MYSQL_USER"),
                      qEnvironmentVariable("VOXTREL_TEST_MYSQL_PASSWORD")};
}

// A local store of 500 drivers of user "bench" and an empty cloud database.
class SyncBench {
public:
  // Any failure reports its reason through SkipWithError and returns false, and the caller then
  // times nothing.
  bool setUp(benchmark::State &state) {
    static int argc = 1;
    static char name[] = "bench_drivers";
    static char *argv[] = {name, nullptr};
    // The application object is made once and never deleted; argc and argv are static because
    // QCoreApplication needs them to stay valid while it exists.
    if (!QCoreApplication::instance())
      new QCoreApplication(argc, argv);
    const std::optional<CloudAccount> found = benchAccount();
    if (!found) {
      state.SkipWithError("VOXTREL_TEST_MYSQL_PORT is not set: start scripts/services/mariadb.sh and source its env");
      return false;
    }
    account = *found;
    // A copy without a database name, so the server can be reached before the bench database
    // exists.
    CloudAccount serverOnly = account;
    serverOnly.database.clear();
    {
      CloudConnection admin;
      if (!admin.open(serverOnly)) {
        state.SkipWithError("cannot connect to the test server");
        return false;
      }
      QSqlQuery(admin.db()).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(account.database));
      QSqlQuery(admin.db()).exec(QStringLiteral("CREATE DATABASE `%1`").arg(account.database));
    }
    // The tables are created in the freshly recreated database on every setUp, so each benchmark
    // starts from an empty cloud.
    if (!cloud.open(account) || !createCloudServerTables(cloud.db(), nullptr)) {
      state.SkipWithError("cannot create the cloud tables");
      return false;
    }
    // The local file lives in the temporary folder and disappears with this object.
    path = folder.filePath(QStringLiteral("lsp_db.db"));
    if (!DriverStore::createWithExamples(path) || !store.open(path)) {
      state.SkipWithError("cannot create the local store");
      return false;
    }
    fillLocal();
    return true;
  }

  // Replaces the examples by 500 drivers built from the first of them.
  void fillLocal() {
    QSqlDatabase db = store.database();
    QSqlQuery read(db);
    // The first example driver is the model for all 500; column 0 is left out of both the column
    // list and the bound values.
    read.exec(QStringLiteral("SELECT * FROM speaker LIMIT 1"));
    read.next();
    const QSqlRecord model = read.record();
    // The read is finished before the delete and the inserts run inside the transaction.
    read.finish();
    QStringList columns, marks;
    for (int i = 1; i < model.count(); ++i) {
      columns << model.fieldName(i);
      marks << QStringLiteral("?");
    }
    db.transaction();
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM speaker"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO speaker (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')));
    for (int n = 0; n < kDrivers; ++n) {
      for (int i = 1; i < model.count(); ++i) {
        const QString column = model.fieldName(i);
        // Each copy gets its own BEZ, the user "bench" that run() syncs, and an empty MEMSICKE;
        // every other column repeats the model's value.
        if (column.compare(QLatin1String("BEZ"), Qt::CaseInsensitive) == 0)
          insert.addBindValue(QStringLiteral("Bench driver %1").arg(n));
        else if (column.compare(QLatin1String("UserID"), Qt::CaseInsensitive) == 0)
          insert.addBindValue(QStringLiteral("bench"));
        else if (column.compare(QLatin1String("MEMSICKE"), Qt::CaseInsensitive) == 0)
          insert.addBindValue(QVariant());
        else
          insert.addBindValue(model.value(i));
      }
      insert.exec();
    }
    db.commit();
  }

  // Opens a new connection on every run, so the timed part includes connecting to the server.
  bool run() {
    CloudConnection connection;
    if (!connection.open(account))
      return false;
    CloudTableSync sync(store.database(), connection.db(), cloudTableSpec(CloudKind::Drivers),
                        BuildSQLUserIDString(QStringLiteral("bench"), {}));
    return sync.run();
  }

  void clearCloud() { QSqlQuery(cloud.db()).exec(QStringLiteral("DELETE FROM speaker")); }
  void clearLocal() { QSqlQuery(store.database()).exec(QStringLiteral("DELETE FROM speaker")); }
  // Clears MEMSICKE on every row, leaving it as fillLocal did.
  void unmarkLocal() { QSqlQuery(store.database()).exec(QStringLiteral("UPDATE speaker SET MEMSICKE = NULL")); }

  CloudAccount account;
  CloudConnection cloud;
  // Declared before store, so the store is destroyed first and the folder holding its file is
  // removed after it.
  QTemporaryDir folder;
  QString path;
  DriverStore store;
};

// Times synchronisation runs; `reset` runs untimed before each.
void timeRuns(benchmark::State &state, SyncBench &bench, const std::function<void()> &reset) {
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    state.ResumeTiming();
    if (!bench.run())
      state.SkipWithError("synchronisation failed");
  }
}

void BM_FirstUpload500Drivers(benchmark::State &state) {
  SyncBench bench;
  if (bench.setUp(state))
    timeRuns(state, bench, [&] {
      bench.clearCloud();
      bench.unmarkLocal();
    });
}

void BM_FirstDownload500Drivers(benchmark::State &state) {
  SyncBench bench;
  if (!bench.setUp(state))
    return;
  bench.run(); // the cloud now holds the 500 drivers
  // Each timed download then starts from an empty local table.
  timeRuns(state, bench, [&] { bench.clearLocal(); });
}

void BM_NothingToDo500Drivers(benchmark::State &state) {
  SyncBench bench;
  if (!bench.setUp(state))
    return;
  // One untimed run comes first; the timed runs then repeat it with no reset between them.
  bench.run();
  timeRuns(state, bench, [] {});
}

// Fixed, small iteration counts, since every run works against the server.
BENCHMARK(BM_FirstUpload500Drivers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstDownload500Drivers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NothingToDo500Drivers)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace voxtrel
