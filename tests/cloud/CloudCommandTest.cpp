// voxtrel-cli cloud: the headless synchronisation and the server tables.
#include "base/SettingsStore.h"
#include "components/ComponentStore.h"
#include "support/CliRunner.h"
#include "support/CloudTestServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace voxtrel::test {
namespace {

// Runs against the database server set up by CloudServerTest, whose login is held in account.
class CloudCommandTest : public CloudServerTest {
protected:
  // These are the connection options without the password. Tests hand the password over separately
  // through setPassword.
  QStringList login() const {
    return {QStringLiteral("--server"),   account.server,   QStringLiteral("--port"), QString::number(account.port),
            QStringLiteral("--database"), account.database, QStringLiteral("--user"), account.user};
  }

  // The password goes in on stdin only, as a scheduled job would pipe it.
  void setPassword(const QString &password) {
    QProcess process;
    process.start(QStringLiteral(VOXTREL_BIN_DIR "/voxtrel-cli"),
                  QStringList{QStringLiteral("cloud"), QStringLiteral("set-password")} + login());
    // A newline ends the password line. Closing the write channel then ends the input, so the
    // program does not wait for more.
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // Nothing on the program's standard output may repeat the password.
    EXPECT_FALSE(process.readAll().contains(password.toUtf8()));
  }
};

TEST_F(CloudCommandTest, ScriptInTheRepositoryMatchesTheTablesTheProgramCreates) {
  // The script is found relative to the fixture directory. Its first four lines are skipped, and
  // both sides are trimmed, so only the statements have to match the printed ones.
  QFile script(QStringLiteral(VOXTREL_FIXTURE_DIR "/../../scripts/cloud-server.sql"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  QString statements;
  for (const QString &line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n')).mid(4))
    statements += line + QLatin1Char('\n');
  const CliResult printed = runCli({QStringLiteral("cloud"), QStringLiteral("init-server"), QStringLiteral("--print")});
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(statements.trimmed(), printed.out.trimmed());
}

TEST_F(CloudCommandTest, InitServerThenSyncPrintsWhatMoved) {
  // Dropping the tables forces init-server to create them, so the file count starts at zero.
  cloudExec(QStringLiteral("DROP TABLE speaker, article, files"));
  setPassword(account.password);
  const CliResult created = runCli(QStringList{QStringLiteral("cloud"), QStringLiteral("init-server")} + login());
  ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
  EXPECT_EQ(cloudCount(QStringLiteral("files")), 0);

  QTemporaryDir folder;
  const QString file = folder.filePath(kComponentFileName);
  // The example components fill the article table, and the first sync uploads them.
  ASSERT_TRUE(ComponentStore::createWithExamples(file, nullptr));
  const QStringList sync = QStringList{QStringLiteral("cloud"),
                                       QStringLiteral("sync"),
                                       QStringLiteral("--articles"),
                                       QStringLiteral("--articles-file"),
                                       file,
                                       QStringLiteral("--user-id"),
                                       QStringLiteral("anna")} +
                           login();
  const CliResult first = runCli(sync);
  ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
  const QStringList lines = first.out.trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("table,downloaded,local_replaced,uploaded,cloud_replaced,trashed,limit_reached"));
  const int examples = cloudCount(QStringLiteral("article"));
  EXPECT_GT(examples, 50);
  // The first sync uploads every example article and moves nothing else. A second run of the same
  // command finds nothing to move, so all its counts are zero.
  EXPECT_EQ(lines[1], QStringLiteral("articles,0,0,%1,0,0,0").arg(examples));
  EXPECT_EQ(runCli(sync).out.trimmed().split(QLatin1Char('\n')).value(1), QStringLiteral("articles,0,0,0,0,0,0"));
}

// No connection options are passed. Server, port, database, user, user ID and component file all
// come from the settings written under kRootVoxtrel; only the password is set separately.
TEST_F(CloudCommandTest, SyncRunsWithTheWorkbenchSettingsAlone) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("team parts.db"));
  ASSERT_TRUE(ComponentStore::createWithExamples(file, nullptr));
  {
    SettingsStore store;
    ASSERT_TRUE(store.OpenRoot(kRootVoxtrel, true));
    store.WriteString(QStringLiteral("Cloud"), QStringLiteral("Server"), account.server);
    store.WriteInteger(QStringLiteral("Cloud"), QStringLiteral("Port"), account.port);
    store.WriteString(QStringLiteral("Cloud"), QStringLiteral("Datenbank"), account.database);
    store.WriteString(QStringLiteral("Cloud"), QStringLiteral("Benutzer"), account.user);
    store.WriteString(QStringLiteral("System"), QStringLiteral("UserId"), QStringLiteral("team-7"));
    store.WriteString(QStringLiteral("BauteilDB"), QStringLiteral("Datei"), file);
    // The store is flushed and destroyed at the end of the block, before the program reads the
    // settings.
    ASSERT_TRUE(store.flush());
  }
  setPassword(account.password);
  const CliResult result = runCli({QStringLiteral("cloud"), QStringLiteral("sync"), QStringLiteral("--articles")});
  // The settings file is removed before the asserts, so a failing assert does not leave it behind
  // for other tests.
  QFile::remove(SettingsStore::fileOfRoot(kRootVoxtrel));
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  EXPECT_TRUE(result.out.contains(QStringLiteral("\narticles,0,0,")));
  EXPECT_GT(cloudCount(QStringLiteral("article")), 50);
}

TEST_F(CloudCommandTest, FilesNamedOnTheCommandLineAreWhereItStarted) {
  setPassword(account.password);
  QTemporaryDir folder;
  ASSERT_TRUE(ComponentStore::createWithExamples(folder.filePath(QStringLiteral("team parts.db")), nullptr));
  CliOptions here;
  // The relative name team parts.db, which contains a space, must resolve against the folder the
  // program starts in.
  here.workingFolder = folder.path();
  const CliResult result =
      runCli(QStringList{QStringLiteral("cloud"), QStringLiteral("sync"), QStringLiteral("--articles"),
                         QStringLiteral("--articles-file"), QStringLiteral("team parts.db")} +
                 login(),
             here);
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  EXPECT_TRUE(result.out.contains(QStringLiteral("\narticles,"))) << qPrintable(result.out);
}

TEST_F(CloudCommandTest, BadInputGivesAMessageAndANonZeroExit) {
  const QStringList base{QStringLiteral("cloud"), QStringLiteral("sync")};
  // Each case is refused with exit code 2 and a message that starts with "voxtrel-cli: cloud". The
  // cases are: a missing file, a port that is not a number, an unknown option and an unknown
  // subcommand.
  const QStringList cases[] = {
      base + QStringList{QStringLiteral("--articles"), QStringLiteral("--articles-file"),
                         QStringLiteral("/nonexistent.db")},
      base + QStringList{QStringLiteral("--port"), QStringLiteral("http")},
      base + QStringList{QStringLiteral("--everything")},
      {QStringLiteral("cloud"), QStringLiteral("upload")},
  };
  for (const QStringList &arguments : cases) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << qPrintable(arguments.join(' '));
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("voxtrel-cli: cloud"))) << qPrintable(result.err);
  }
  QTemporaryDir folder;
  const QString file = folder.filePath(kComponentFileName);
  ASSERT_TRUE(ComponentStore::createWithExamples(file, nullptr));
  QStringList wrongLogin = base + QStringList{QStringLiteral("--articles-file"), file} + login();
  // Port 1 replaces the real port, so the command line is well formed but no server answers. That
  // is a runtime failure with exit code 1, not a usage error.
  wrongLogin[wrongLogin.indexOf(QStringLiteral("--port")) + 1] = QStringLiteral("1");
  const CliResult unreachable = runCli(wrongLogin);
  EXPECT_EQ(unreachable.exitCode, 1);
  EXPECT_TRUE(unreachable.err.contains(QStringLiteral("Internet disconnected!")));
}

} // namespace
} // namespace voxtrel::test
