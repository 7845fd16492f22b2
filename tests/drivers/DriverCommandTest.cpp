// voxtrel-cli driver list / show / import on a real store file.
#include "DriverFileSamples.h"
#include "base/SettingsStore.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverStore.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

// Wraps a file name in double quotes, as it appears in the CSV output.
QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

class DriverCommandTest : public testing::Test {
protected:
  // Each test gets a fresh store, filled with the example drivers, in its own temporary folder.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db = dir.filePath(QStringLiteral("lsp_db.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(db));
  }
  QTemporaryDir dir;
  QString db;
};

TEST_F(DriverCommandTest, ListsDriversAsCsvAndJson) {
  const auto csv = runCli({"driver", "list", "--db", db});
  ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
  const QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
  // The header line plus at least 25 drivers. Text values are quoted and numbers are not.
  EXPECT_EQ(lines.first(), QStringLiteral("name,type,manufacturer,vas,qts,price,userid"));
  EXPECT_GE(lines.size(), 26);
  EXPECT_TRUE(
      lines.contains(QStringLiteral("\"Example Woofer 200 Vented\",\"WOOFER200\",\"EXAMPLE\",42,0.323,89,\"0\"")));

  const auto json = runCli({"driver", "list", "--db", db, "--json"});
  ASSERT_EQ(json.exitCode, 0);
  const QJsonArray all = QJsonDocument::fromJson(json.out.toUtf8()).array();
  // The JSON array has one object per CSV data line.
  EXPECT_EQ(all.size(), lines.size() - 1);
  EXPECT_EQ(all.first().toObject().value("userId").toString(), QStringLiteral("0"));
}

TEST_F(DriverCommandTest, ShowsEverySheetEntry) {
  const auto result = runCli({"driver", "show", "Example Tweeter 25 Horn", "--db", db, "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QJsonObject driver = QJsonDocument::fromJson(result.out.toUtf8()).object();
  const QJsonArray rows = driver.value("sheet").toArray();
  // The sheet has 41 entries, and the checks below fix the positions of rows 0, 10, 35 and 38.
  ASSERT_EQ(rows.size(), 41);
  EXPECT_EQ(rows[0].toObject().value("value").toString(), QStringLiteral("TWEETER25"));
  EXPECT_EQ(rows[35].toObject().value("value").toString(), QStringLiteral("OTHER"));
  EXPECT_EQ(rows[38].toObject().value("label").toString(), QStringLiteral("Inner \u00d8*"));
  EXPECT_EQ(rows[38].toObject().value("value").toString(), QStringLiteral("75"));
  EXPECT_EQ(rows[10].toObject().value("value").toString(), QStringLiteral("1100"));
}

TEST_F(DriverCommandTest, BadInputGivesMessageAndExitCode) {
  struct Case {
    QStringList arguments;
    const char *message;
  };
  const QString missing = dir.filePath(QStringLiteral("missing.db"));
  const Case cases[] = {
      {{"driver", "list", "x"}, "driver list: unexpected argument 'x'"},
      {{"driver", "show", "x", "--db", "DB"}, "driver show: --json is needed"},
      {{"driver", "list", "--db", missing}, "driver database not found"},
      {{"driver", "show", "No such'; --", "--db", "DB", "--json"}, "driver not found: No such'; --"},
      {{"driver", "list", "--db", "DB", "--csv"}, "unknown option --csv"},
      {{"driver", "list", "--db"}, "--db needs a value"},
  };
  for (const Case &c : cases) {
    QStringList arguments = c.arguments;
    // "DB" stands for the test's store path and is replaced before the run. Every usage error
    // exits with code 2.
    arguments.replaceInStrings(QStringLiteral("DB"), db);
    const auto result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
  }
  // Listing a store that does not exist must not create its file.
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DriverCommandTest, ImportPrintsOneLinePerFileAndGoesOnAfterABadOne) {
  // The installation's key, as the settings provide it.
  {
    SettingsStore store;
    ASSERT_TRUE(store.OpenRoot(kRootVoxtrel, true));
    const DriverImportSettings key = testImportSettings();
    store.WriteString(QStringLiteral("Import"), QStringLiteral("Dateischluessel1"), key.keyFirstPart);
    store.WriteString(QStringLiteral("Import"), QStringLiteral("Dateischluessel2"), key.keySecondPart);
    store.WriteString(QStringLiteral("Import"), QStringLiteral("Signatur"), key.signature);
    ASSERT_TRUE(store.flush());
  }
  // The .spk file is written with the same key that the settings provide.
  writeFile(dir.filePath(QStringLiteral("m130.spk")), spkBytes(sampleSpkRecord(), DriverFileKey(testImportSettings())));
  writeFile(dir.filePath(QStringLiteral("bad,name.wdr")), "Model=Bad\nRe=x\n");
  // Files named relative to the folder the command is started in.
  CliOptions here;
  // "lsp_db.db" and the plain file names are resolved against this folder, so they name this
  // test's store.
  here.workingFolder = dir.path();
  const auto result = runCli({"driver", "import", "m130.spk", "bad,name.wdr", sampleFile("acme_w18.wdr"),
                              sampleFile("acme_w18.wdr"), "--db", "lsp_db.db"},
                             here);
  // One file is invalid, so the exit code is 2, yet the files after it are still imported.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out.split('\n', Qt::SkipEmptyParts),
            (QStringList{"file,driver,result", quoted("m130.spk") + QStringLiteral(",\"Kl\u00e4ng M 130\",imported"),
                         QStringLiteral("\"bad,name.wdr\",\"\",invalid"),
                         quoted(sampleFile("acme_w18.wdr")) + QStringLiteral(",\"W18 WOOFER\",imported"),
                         quoted(sampleFile("acme_w18.wdr")) + QStringLiteral(",\"W18 WOOFER\",already present")}))
      << result.out.toStdString();
  EXPECT_TRUE(result.err.contains(QStringLiteral("Import WinISD: File content invalid: ")));
  EXPECT_TRUE(runCli({"driver", "list", "--db", db}).out.contains(QStringLiteral("\"W18 WOOFER\",\"NEW\",\"ACME\"")));

  const QString access = QStringLiteral(VOXTREL_FIXTURE_DIR "/access/legacy_drivers.mdb");
  // An Access import replaces the whole store, so it is refused unless --replace is given.
  const auto unconfirmed = runCli({"driver", "import", access, "--db", db});
  EXPECT_EQ(unconfirmed.exitCode, 2);
  EXPECT_TRUE(unconfirmed.err.contains(QStringLiteral("add --replace")));
  const auto replaced = runCli({"driver", "import", access, "--db", db, "--replace"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
  EXPECT_TRUE(replaced.out.endsWith(QStringLiteral(",6 drivers,imported\n")));
  // The header plus 5 drivers, because the driver marked "DEL" is not listed.
  EXPECT_EQ(runCli({"driver", "list", "--db", db}).out.count('\n'), 1 + 5);

  EXPECT_TRUE(runCli({"driver", "import", "driver.txt", "--db", db}).err.contains(QStringLiteral("not a driver file")));
}

TEST_F(DriverCommandTest, WithoutDbTheUsersDefaultDatabaseIsUsed) {
  // The default file must not exist at the start, and it is removed at the end so later runs find
  // it missing again.
  const QString file = defaultDriverDatabaseFile();
  const auto missing = runCli({"driver", "list"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QDir::toNativeSeparators(file)) || missing.err.contains(file));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  ASSERT_TRUE(DriverStore::createWithExamples(file));
  const auto listed = runCli({"driver", "list"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  EXPECT_EQ(listed.out, runCli({"driver", "list", "--db", db}).out);
  EXPECT_EQ(runCli({"driver", "show", "Example Tweeter 25 Horn", "--json"}).exitCode, 0);
  QFile::remove(file);
}
