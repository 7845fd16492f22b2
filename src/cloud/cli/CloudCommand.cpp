// voxtrel-cli cloud: the team cloud without the workbench, for scheduled jobs.
#include "app/AppState.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/UserSettings.h"
#include "cloud/CloudCredentials.h"
#include "cloud/CloudSchema.h"
#include "cloud/CloudSync.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTextStream>

#include <cstdio>

namespace voxtrel::cli {
namespace {

// The CSV header named here is the same line that runSync prints before the first table.
const char *kHelp = "Usage: voxtrel-cli cloud sync [--drivers] [--articles] [OPTIONS]\n"
                    "       voxtrel-cli cloud init-server [--print] [OPTIONS]\n"
                    "       voxtrel-cli cloud set-password [OPTIONS]   (reads the password from stdin)\n\n"
                    "sync         synchronises the local driver and/or article database with the\n"
                    "             cloud (both when neither is named) and prints what moved as CSV:\n"
                    "             table,downloaded,local_replaced,uploaded,cloud_replaced,trashed,limit_reached\n"
                    "init-server  creates the server tables speaker, article and files (--print:\n"
                    "             only print the statements)\n"
                    "set-password stores the login's password in the secret store, or in a\n"
                    "             credentials file only you can read\n\n"
                    "Options (they override the workbench's settings):\n"
                    "  --server HOST  --port N  --database NAME  --user NAME\n"
                    "  --user-id ID   --team ID[,ID...]   (further user ids whose records you share)\n"
                    "  --drivers-file FILE  --articles-file FILE\n";

// Applies the options to the settings; returns the arguments left over, or
// an error text.
struct Parsed {
  // Every argument that is not a value-taking option, unknown ones included, is passed on for the
  // chosen action to judge.
  QStringList rest;
  // Non-empty stops the command before any action runs.
  QString error;
};

// The workbench's settings, then the options over them.
Parsed applyOptions(const QStringList &arguments) {
  // The saved settings are loaded first so that each option below overwrites them; this happens
  // for every action, set-password included.
  loadUserSettings();
  // Relative file options are resolved against the folder the command was started in.
  const QDir startFolder = QDir::current();
  Settings &settings = appState().settings;
  Parsed parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &option = arguments[i];
    static const QStringList withValue{"--server",  "--port", "--database",     "--user",
                                       "--user-id", "--team", "--drivers-file", "--articles-file"};
    if (!withValue.contains(option)) {
      parsed.rest << option;
      continue;
    }
    // A value-taking option given as the last argument has nothing to read.
    if (i + 1 >= arguments.size()) {
      parsed.error = option + QStringLiteral(" needs a value");
      return parsed;
    }
    // The pre-increment consumes the value, so a value that looks like an option, such as "--user
    // --team", is still taken as the value.
    const QString &value = arguments[++i];
    if (option == QLatin1String("--server")) {
      settings.cloud.server = value;
    } else if (option == QLatin1String("--port")) {
      bool ok = false;
      // The port is stored before it is checked, so a rejected value such as "70000" is left in
      // the settings, but the error return ends the command.
      settings.cloud.port = value.toInt(&ok);
      if (!ok || settings.cloud.port <= 0 || settings.cloud.port > 65535) {
        parsed.error = QStringLiteral("--port: not a port number: ") + value;
        return parsed;
      }
    } else if (option == QLatin1String("--database")) {
      settings.cloud.database = value;
    } else if (option == QLatin1String("--user")) {
      settings.cloud.user = value;
    } else if (option == QLatin1String("--user-id")) {
      // The own id is written both to userId and to slot 1, so both places agree.
      settings.system.userId = settings.system.userIds[1] = value;
    } else if (option == QLatin1String("--team")) {
      // Each slot from 2 up gets the trimmed entry at its position or, through value(), an empty
      // text, so "a, b" fills slots 2 and 3 and clears the rest; an empty entry as in "a,,b" keeps
      // an empty slot, which BuildSQLUserIDString leaves out.
      const QStringList team = value.split(QLatin1Char(','));
      if (team.size() > kUserIdSlots - 2) {
        parsed.error = QStringLiteral("--team: at most %1 user ids").arg(kUserIdSlots - 2);
        return parsed;
      }
      for (int slot = 2; slot < kUserIdSlots; ++slot)
        settings.system.userIds[slot] = team.value(slot - 2).trimmed();
    } else if (option == QLatin1String("--drivers-file")) {
      settings.database.driverFile = startFolder.absoluteFilePath(value);
    } else {
      // Only --articles-file is left among the value-taking options here.
      settings.database.componentFile = startFolder.absoluteFilePath(value);
    }
  }
  return parsed;
}

// A local SQLite connection for the time of one synchronisation.
class LocalFile {
public:
  // The fixed connection name means only one LocalFile may exist at a time.
  explicit LocalFile(const QString &path) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("voxtrel-cli-local"));
    db_.setDatabaseName(path);
  }
  // db_ is reset before removeDatabase so that no QSqlDatabase still refers to the connection when
  // Qt removes it.
  ~LocalFile() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("voxtrel-cli-local"));
  }
  LocalFile(const LocalFile &) = delete;
  LocalFile &operator=(const LocalFile &) = delete;
  QSqlDatabase &db() { return db_; }

private:
  QSqlDatabase db_;
};

int runSync(const QStringList &flags) {
  bool drivers = flags.contains(QStringLiteral("--drivers"));
  bool articles = flags.contains(QStringLiteral("--articles"));
  // Any other flag ends the command before the CSV header is printed.
  for (const QString &flag : flags)
    if (flag != QLatin1String("--drivers") && flag != QLatin1String("--articles"))
      return fail(QStringLiteral("cloud sync: unknown option %1").arg(flag) + usageHint(QStringLiteral("cloud")));
  // Naming neither table means both.
  if (!drivers && !articles)
    drivers = articles = true;
  Settings &settings = appState().settings;
  // Zero or a negative value means synchronisation is off.
  if (settings.system.cloudSync <= 0)
    return fail(QStringLiteral("cloud sync: cloud synchronisation is switched off in the settings"));
  appState().internetReachable = true; // the connection itself tells
  // The header is printed once, even when every table then fails.
  std::printf("table,downloaded,local_replaced,uploaded,cloud_replaced,trashed,limit_reached\n");
  int exitCode = 0;
  // Exit code 2 means a missing or unopenable file, 1 a failed synchronisation; a later failure
  // overwrites an earlier code and a later success leaves it, so a missing driver file followed by
  // a failed article run ends with 1.
  const auto syncOne = [&](CloudKind kind, const QString &file, const char *name) {
    if (file.isEmpty() || !QFile::exists(file)) {
      fail(QStringLiteral("cloud sync: %1 database not found: %2").arg(QLatin1String(name), file));
      exitCode = 2;
      return;
    }
    // Checked before each table: once the flag is false, the later table is not tried and no
    // further message is written.
    if (!appState().internetReachable) {
      exitCode = 1; // the failed connection has been reported
      return;
    }
    LocalFile local(file);
    if (!local.db().open()) {
      fail(QStringLiteral("cloud sync: cannot open %1").arg(file));
      exitCode = 2;
      return;
    }
    // Counts are printed only for a run that succeeded; a failed run prints no row.
    const CloudSyncResult result = runCloudSync(appState().cloudContext(), kind, local.db(), file);
    if (!result.ok()) {
      exitCode = 1;
      return;
    }
    const CloudSyncCounts &c = result.counts;
    std::printf("%s,%d,%d,%d,%d,%d,%d\n", name, c.downloaded, c.localReplaced, c.uploaded, c.cloudReplaced, c.trashed,
                c.limitReached ? 1 : 0);
    // Flushing makes each table's row visible as soon as it is done, before the next table starts.
    std::fflush(stdout);
  };
  if (drivers)
    syncOne(CloudKind::Drivers, settings.database.driverFile, "drivers");
  if (articles)
    syncOne(CloudKind::Articles, settings.database.componentFile, "articles");
  return exitCode;
}

int runInitServer(const QStringList &flags) {
  // The print form is only taken when --print is the sole flag, and it never connects to the
  // server.
  if (flags == QStringList{QStringLiteral("--print")}) {
    for (const QString &statement : cloudServerTableStatements())
      std::printf("%s;\n\n", qPrintable(statement));
    return 0;
  }
  if (!flags.isEmpty())
    return fail(QStringLiteral("cloud init-server: unknown option %1").arg(flags.front()) +
                usageHint(QStringLiteral("cloud")));
  CloudConnection connection;
  // The account comes from the settings after the command-line options were applied.
  if (!connection.open(cloudAccountFromSettings(appState().settings.cloud)))
    return fail(QStringLiteral("cloud init-server: cannot connect: ") + connection.errorText());
  QString error;
  if (!createCloudServerTables(connection.db(), &error))
    return fail(QStringLiteral("cloud init-server: ") + error);
  std::printf("created tables speaker, article, files in %s\n", qPrintable(appState().settings.cloud.database));
  return 0;
}

int runSetPassword(const QStringList &flags) {
  if (!flags.isEmpty())
    return fail(QStringLiteral("cloud set-password: unknown option %1").arg(flags.front()) +
                usageHint(QStringLiteral("cloud")));
  QTextStream in(stdin);
  // Only the first line of stdin is read; an empty line or end of input is rejected.
  const QString password = in.readLine();
  if (password.isEmpty())
    return fail(QStringLiteral("cloud set-password: no password on stdin"));
  QString failure;
  const std::optional<CredentialStore> where = storeCloudPassword(appState().settings.cloud, password, true, &failure);
  // nullopt means no store took the password; otherwise it names the one that did.
  if (!where)
    return failOutput(QStringLiteral("cloud set-password: the password could not be stored: ") + failure);
  std::printf("password stored in %s\n",
              *where == CredentialStore::SecretService ? "the secret store" : qPrintable(cloudCredentialsFile()));
  return 0;
}

int runCloud(const QStringList &arguments) {
  // Help is only given when it is the sole argument; after an action such as sync it ends up among
  // the rest and is refused as an unknown option.
  if (arguments == QStringList{QStringLiteral("--help")}) {
    std::printf("%s", kHelp);
    return 0;
  }
  // With no arguments, value(0) gives an empty action, which is refused with the list of actions.
  const QString action = arguments.value(0);
  const QStringList actions{QStringLiteral("sync"), QStringLiteral("init-server"), QStringLiteral("set-password")};
  if (!actions.contains(action))
    return failSubcommand(QStringLiteral("cloud"), action, actions);
  // Options are parsed only after the action, from the second argument on.
  const Parsed parsed = applyOptions(arguments.mid(1));
  if (!parsed.error.isEmpty())
    return fail(QStringLiteral("cloud %1: ").arg(action) + parsed.error);
  if (action == QLatin1String("sync"))
    return runSync(parsed.rest);
  if (action == QLatin1String("init-server"))
    return runInitServer(parsed.rest);
  return runSetPassword(parsed.rest);
}

// Registers the command under "cloud" when the program starts, as a static object.
const Registration reg{"cloud", "synchronise with the team cloud server, create its tables", &runCloud};

} // namespace
} // namespace voxtrel::cli
