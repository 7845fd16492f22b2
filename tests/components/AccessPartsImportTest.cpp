// The earlier product's Access article database copied into a real article
// store: values and marks of the copies, and failures that change nothing.
#include "components/AccessPartsImport.h"
#include "components/ComponentDatabase.h"
#include "support/RecordingPrompter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// VOXTREL_FIXTURE_DIR is a string literal joined with "/access/" at compile time, then the file
// name is appended.
QString fixture(const char *name) { return QStringLiteral(VOXTREL_FIXTURE_DIR "/access/") + QLatin1String(name); }

// Each test gets a fresh article file with the examples, an own user id and the cloud switched
// off, so no server is needed.
class AccessPartsImportTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    system.userId = QStringLiteral("anna");
    // With cloudSync at 0 every step stays local.
    system.cloudSync = 0;
    database.setContext({&system}, &makerMode);
    path = folder.filePath(kComponentFileName);
    // true lets the file be created with the example articles.
    ASSERT_TRUE(database.SetDataBaseFile(path, true));
    recorder().clear();
  }
  // Collects the own user's articles from the normal view and from the trash, so trashed imports
  // are counted too.
  QList<Article> all() {
    QList<Article> articles;
    for (ArticleView view : {ArticleView::All, ArticleView::Trash})
      articles += *database.store().articles(view, {QStringLiteral("anna")});
    return articles;
  }

  SystemSettings system;
  bool makerMode = false;
  QTemporaryDir folder;
  QString path;
  // Declared after system and makerMode, whose addresses setContext receives, so it is destroyed
  // before them.
  ComponentDatabase database;
};

TEST_F(AccessPartsImportTest, CopiesEveryArticleAsTheOwnUsersMarkedArticles) {
  // The import returns how many articles it copied, ten for this fixture.
  ASSERT_EQ(database.importAccessDatabase(fixture("legacy_parts.mdb")), 10)
      << recorder().errors.join('\n').toStdString();
  const QList<Article> articles = all();
  ASSERT_EQ(articles.size(), 10); // the example articles are gone
  // Imported codes carry a leading '*'; a code not found records a failure and yields an empty
  // Article so the test goes on.
  auto find = [&](const char *code) {
    for (const Article &a : articles)
      if (a.orderId == QLatin1Char('*') + QLatin1String(code))
        return a;
    ADD_FAILURE() << code;
    return Article{};
  };
  const Article coil = find("EX-LK-3.9-1.2");
  EXPECT_EQ(coil.type, QStringLiteral("LK"));
  EXPECT_DOUBLE_EQ(coil.l, 3.9);
  EXPECT_DOUBLE_EQ(coil.rw, 0.38);
  EXPECT_DOUBLE_EQ(coil.price, 9.8);
  EXPECT_EQ(coil.vendor, QStringLiteral("EXAMPLE PARTS"));
  EXPECT_EQ(coil.www, QStringLiteral("www.example.com/parts/lk39"));
  const Article film = find("EX-C-10-250");
  // The note must arrive unchanged with its umlauts, micro and multiplication signs, semicolon and
  // both kinds of quotes.
  EXPECT_EQ(film.note, QStringLiteral("Beispiel: Folienkondensator MKP 10 \u00b5F, Gr\u00f6\u00dfe 30\u00d745 mm, "
                                      "f\u00fcr \u00dcberg\u00e4nge; \"Hersteller's\" Wahl"));
  EXPECT_DOUBLE_EQ(film.c, 10);
  EXPECT_DOUBLE_EQ(find("EX-W-MDF19").rw, 1.9);
  for (const Article &a : articles) {
    EXPECT_EQ(a.userId, QStringLiteral("anna"));
    // Only *EX-R-10R-5W arrives marked DEL; every other copy has no mark.
    EXPECT_EQ(a.material, a.orderId == QStringLiteral("*EX-R-10R-5W") ? QStringLiteral("DEL") : QString());
  }
  EXPECT_EQ(database.articles().size(), 9); // the trashed one is not shown
}

TEST_F(AccessPartsImportTest, FailedImportChangesNothing) {
  const QList<Article> before = all();
  // The store is closed so the file on disk is complete before its SHA-256 is taken, to be
  // compared after the failed imports.
  database.store().close();
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  file.close();
  ASSERT_TRUE(database.SetDataBaseFile(path, false));
  // A file that is no Access database and one holding drivers instead of articles: each must fail
  // with one error naming the file and leave the count unchanged.
  for (const char *bad : {"not_an_mdb.mdb", "legacy_drivers.mdb"}) {
    recorder().clear();
    EXPECT_FALSE(database.importAccessDatabase(fixture(bad)));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(bad)));
    EXPECT_EQ(all().size(), before.size());
  }
  database.store().close();
  file.open(QIODevice::ReadOnly);
  // The same hash shows the failed imports wrote no byte into the file.
  EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), hash);

  // An empty source empties the store.
  ASSERT_TRUE(database.SetDataBaseFile(path, false));
  // An empty source gives 0 and leaves no article at all, so the import replaces the store's
  // contents rather than adding to them.
  EXPECT_EQ(database.importAccessDatabase(fixture("legacy_empty.mdb")), 0);
  EXPECT_TRUE(all().isEmpty());
}

TEST(ArticlesFromAccessTest, ValueThatIsNoNumberRefusesTheTable) {
  // Cells are text; "1,5" with a decimal comma reads as 1.5, while "cheap" in row 2 refuses the
  // whole table with row, column and value in the error.
  AccessTable table{{"OrderId", "Type", "Price"}, {{"A", "R", "1,5"}, {"B", "R", "cheap"}}};
  QString error;
  EXPECT_FALSE(articlesFromAccess(table, "anna", QDateTime::currentDateTime(), &error));
  EXPECT_EQ(error, QStringLiteral("row 2, column Price: no number: cheap"));
  table.rows.pop_back();
  // Without the bad row the same table converts, and the price is 1.5.
  const auto articles = articlesFromAccess(table, "anna", QDateTime::currentDateTime(), &error);
  ASSERT_TRUE(articles);
  EXPECT_DOUBLE_EQ(articles->front().price, 1.5);
}

} // namespace
} // namespace voxtrel::test
