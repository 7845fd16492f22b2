// voxtrel-cli parts import on a real article store.
#include "components/ComponentStore.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::runCli;

// One temporary store goes through three stages: a small article file is added, a legacy Access
// fixture is refused until --replace is given, and a file with the .mdb suffix that is not an
// Access database is rejected.
TEST(PartsCommandTest, ImportsArticleFilesAndAccessDatabases) {
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("bauteil_db.db"));
  QString error;
  ASSERT_TRUE(ComponentStore::createWithExamples(db, &error)) << error.toStdString();
  const QString art = dir.filePath(QStringLiteral("coils.art"));
  QFile file(art);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The expected output counts 2 articles, so only the two data rows after the first line become
  // articles.
  file.write("Zm3;import\nl;AC-1;Air coil;2.5;Acme;;1.2;0.3\nr;AC-2;Resistor;0.5;Acme;;4.7;\n");
  file.close();

  const auto added = runCli({"parts", "import", art, "--db", db});
  EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
  EXPECT_EQ(added.out, QStringLiteral("file,articles,result\n\"") + art + QStringLiteral("\",2,imported\n"));

  const QString access = QStringLiteral(VOXTREL_FIXTURE_DIR "/access/legacy_parts.mdb");
  // The store already holds the example articles plus the two just added, so importing without
  // --replace fails with a hint to add that flag.
  EXPECT_TRUE(runCli({"parts", "import", access, "--db", db}).err.contains(QStringLiteral("add --replace")));
  const auto replaced = runCli({"parts", "import", access, "--db", db, "--replace"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
  EXPECT_TRUE(replaced.out.endsWith(QStringLiteral(",10,imported\n")));

  const QString broken = QStringLiteral(VOXTREL_FIXTURE_DIR "/access/not_an_mdb.mdb");
  const auto refused = runCli({"parts", "import", broken, "--db", db, "--replace"});
  // Exit code 2 marks a rejected input, the same code the unsupported .csv path gets below.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("not an Access database")));
  // A rejected file still gets its CSV row, with 0 articles and the result invalid.
  EXPECT_TRUE(refused.out.endsWith(QStringLiteral(",0,invalid\n")));
  EXPECT_EQ(runCli({"parts", "import", "x.csv", "--db", db}).exitCode, 2);
  EXPECT_EQ(runCli({"parts", "--help"}).exitCode, 0);
}
