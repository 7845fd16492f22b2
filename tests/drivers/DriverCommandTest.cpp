// voxtrel-cli driver list / show on a real store file.
#include "drivers/DriverStore.h"
#include "support/CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::runCli;

class DriverCommandTest : public testing::Test {
protected:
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
  EXPECT_EQ(lines.first(), QStringLiteral("name,type,manufacturer,vas,qts,price,userid"));
  EXPECT_GE(lines.size(), 26);
  EXPECT_TRUE(lines.contains(QStringLiteral("Example Woofer 200 Vented,WOOFER200,EXAMPLE,42,0.323,89,0")));

  const auto json = runCli({"driver", "list", "--db", db, "--json"});
  ASSERT_EQ(json.exitCode, 0);
  const QJsonArray all = QJsonDocument::fromJson(json.out.toUtf8()).array();
  EXPECT_EQ(all.size(), lines.size() - 1);
  EXPECT_EQ(all.first().toObject().value("userId").toString(), QStringLiteral("0"));
}

TEST_F(DriverCommandTest, ShowsEverySheetEntry) {
  const auto result = runCli({"driver", "show", "Example Tweeter 25 Horn", "--db", db, "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QJsonObject driver = QJsonDocument::fromJson(result.out.toUtf8()).object();
  const QJsonArray rows = driver.value("sheet").toArray();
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
      {{"driver", "list"}, "bad arguments"},
      {{"driver", "show", "x", "--db", "DB"}, "bad arguments"},
      {{"driver", "list", "--db", missing}, "driver database not found"},
      {{"driver", "show", "No such'; --", "--db", "DB", "--json"}, "driver not found: No such'; --"},
      {{"driver", "list", "--db", "DB", "--csv"}, "unknown option --csv"},
  };
  for (const Case &c : cases) {
    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("DB"), db);
    const auto result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(missing));
}
