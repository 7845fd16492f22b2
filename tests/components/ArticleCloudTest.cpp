// Save and Delete reach the cloud copy of an article at once.
#include "cloud/CloudSync.h"
#include "components/ComponentDatabase.h"
#include "support/CloudTestServer.h"

namespace voxtrel::test {
namespace {

// Each test starts with one own article whose code holds quotes, uploaded by a first sync and
// present exactly once in the cloud.
class ArticleCloudTest : public CloudLoginTest {
protected:
  void SetUp() override {
    CloudLoginTest::SetUp();
    // Without a reachable test server SetUp stops before the database is opened.
    if (!ready())
      return;
    database.setContext(cloudContext(), &makerMode);
    ASSERT_TRUE(database.SetDataBaseFile(folder.filePath(kComponentFileName), true));
    Article a;
    a.orderId = QStringLiteral("foil 'A'");
    a.type = QStringLiteral("C");
    a.note = QStringLiteral("foil");
    a.price = 2;
    a.c = 3.3;
    // DBNewRecordOnlyLocal stores the article without contacting the cloud; the following sync
    // uploads it.
    ASSERT_TRUE(database.DBNewRecordOnlyLocal(a));
    ASSERT_EQ(database.DBSyncCloudBauteil(), true);
    ASSERT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId = ?"), {a.orderId}), 1);
    recorder().clear();
  }

  ComponentDatabase database;
};

TEST_F(ArticleCloudTest, RenameMakesTheArticleLocalAndRemovesTheOldCloudCopy) {
  ArticleSheet sheet = database.currentSheet();
  // Entry 1 of the sheet holds the order code, so this is a rename.
  sheet.values[1] = QStringLiteral("foil B");
  settings.cloud.port = 1; // nothing listens there: the rename waits
  // The rename needs the cloud copy removed first, so it is refused and the old code stays
  // locally.
  EXPECT_FALSE(database.save(sheet));
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Can not connect to the cloud server: ")));
  EXPECT_TRUE(database.store().byOrderId(QStringLiteral("foil 'A'")));

  settings.cloud.port = account.port;
  recorder().clear();
  // With the server back the rename deletes the cloud copy and clears the mark, so the article is
  // local-only until the next sync uploads the new code.
  ASSERT_TRUE(database.save(sheet)) << qPrintable(recorder().errors.join('\n'));
  EXPECT_TRUE(database.current()->material.isEmpty());
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId LIKE 'foil%'")), 0);

  ASSERT_TRUE(database.DBSyncCloudBauteil());
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId = 'foil B'")), 1);
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
}

TEST_F(ArticleCloudTest, DeleteRemovesTheCloudCopyButNothingLocallyWhenTheServerIsGone) {
  const qint64 id = database.current()->id;
  settings.cloud.port = 1; // nothing listens there
  // answerNext answers the confirmation question in advance with Yes.
  recorder().answerNext(Answer::Yes);
  EXPECT_FALSE(database.deleteArticles({id}));
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Can not connect to the cloud server: ")));
  // The mark stays synced: a failed cloud delete changes nothing locally.
  EXPECT_EQ(database.store().byId(id)->material, kMarkSynced);

  settings.cloud.port = account.port;
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(database.deleteArticles({id}));
  // Now the article moves into the trash and its cloud row is gone.
  EXPECT_EQ(database.store().byId(id)->material, kMarkDeleted);
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId LIKE 'foil%'")), 0);
}

} // namespace
} // namespace voxtrel::test
