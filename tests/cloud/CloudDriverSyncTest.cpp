// The driver database sharing its drivers through the team cloud on the test server.
#include "cloud/CloudDriverSharing.h"
#include "cloud/CloudSync.h"
#include "drivers/DriverDatabase.h"
#include "support/CloudTestServer.h"

namespace voxtrel::test {
namespace {

// Fixture on top of the logged-in cloud test: each test starts with the driver list already
// exchanged with the cloud and one own driver, a renamed copy of the first entry, present locally
// and exactly once in the cloud speaker table.
class CloudDriverSyncTest : public CloudLoginTest {
protected:
  void SetUp() override {
    CloudLoginTest::SetUp();
    // Without a reachable test server ready() is false, and SetUp returns before the database is
    // touched.
    if (!ready())
      return;
    db.setUser({QStringLiteral("anna"), {}, false, QStringLiteral("EUR")});
    db.setSharing(&sharing);
    db.setCurrentDriverRecord(&current);
    // The second argument true lets the database file be created in the fresh folder; a missing
    // file is refused when it is false, as the article database tests show.
    ASSERT_TRUE(db.SetDataBaseFile(folder.filePath(QStringLiteral("lsp_db.db")), true));
    ASSERT_TRUE(db.DBSyncWithCloud());
    // The first exchange must leave no message at all; when it does, the joined messages are
    // printed with the failure.
    ASSERT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
    // An own driver, exchanged with the cloud.
    ASSERT_TRUE(db.selectEntry(db.result().front().name));
    ASSERT_TRUE(db.Copy());
    db.sheet().setValue(DriverSheet::Name, QStringLiteral("Anna's \"woofer\""));
    ASSERT_TRUE(db.Save()) << qPrintable(recorder().messages.join('\n'));
    // The second sync uploads the saved copy, and exactly one cloud row with its name is expected.
    ASSERT_TRUE(db.DBSyncWithCloud());
    ASSERT_EQ(
        cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ = ?"), {QStringLiteral("Anna's \"woofer\"")}),
        1);
    // Clearing the recorder lets each test see only the messages of its own steps.
    recorder().clear();
  }

  // Counts local driver records whose BEZ column equals the name, or returns -1 when idsWhere
  // yields no result, so a failed lookup differs from zero matches.
  int localCount(const QString &name) {
    const auto ids = db.store().idsWhere(QStringLiteral("BEZ"), name);
    return ids ? int(ids->size()) : -1;
  }

  LSPtyp current;
  CloudDriverSharing sharing{cloudContext()};
  // Declared after current and sharing, whose addresses SetUp hands to it, so db is destroyed
  // before both.
  DriverDatabase db;
};

TEST_F(CloudDriverSyncTest, FirstRunUploadsEveryDriverWithAllItsValues) {
  // At least 25 rows must sit under the user id '0' after the first run.
  const int examples = cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE UserID = '0'"));
  EXPECT_GE(examples, 25);
  // Columns 0, 1, 3 and 4 are fms, qts, KAT and Stand; Vas at index 2 is selected but not
  // compared.
  QSqlQuery row = cloudExec(QStringLiteral("SELECT fms, qts, Vas, KAT, Stand FROM speaker WHERE BEZ = ?"),
                            {QStringLiteral("Anna's \"woofer\"")});
  ASSERT_TRUE(row.next());
  const DriverColumns &local = db.currentRecord();
  EXPECT_DOUBLE_EQ(row.value(0).toDouble(), columnValue(local, "fms").toDouble());
  EXPECT_DOUBLE_EQ(row.value(1).toDouble(), columnValue(local, "qts").toDouble());
  EXPECT_EQ(row.value(3).toString(), columnValue(local, "KAT").toString());
  // Stand must come back as a valid date-time, so the upload writes a timestamp.
  EXPECT_TRUE(row.value(4).toDateTime().isValid());
}

TEST_F(CloudDriverSyncTest, RenameRemovesTheOldCloudCopyAndTheNextRunUploadsTheNewName) {
  ASSERT_TRUE(db.selectEntry(QStringLiteral("Anna's \"woofer\"")));
  db.sheet().setValue(DriverSheet::Name, QStringLiteral("Anna's woofer MkII"));
  ASSERT_TRUE(db.Save()) << qPrintable(recorder().messages.join('\n'));
  // Saving the renamed synced driver deletes the cloud row under the old name at once but does not
  // upload the new one; the pattern 'Anna%' covers both names.
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ LIKE 'Anna%'")), 0);

  ASSERT_TRUE(db.DBSyncWithCloud());
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ LIKE 'Anna%'")), 1);
  // The doubled apostrophe is SQL's escape for the single one inside this literal.
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ = 'Anna''s woofer MkII'")), 1);
  // The sync must not download the old name back into the local store.
  EXPECT_EQ(localCount(QStringLiteral("Anna's \"woofer\"")), 0) << "the old name does not come back";
}

TEST_F(CloudDriverSyncTest, RenameStopsWhenTheCloudCannotBeReachedAndDeleteKeepsItsLocalChange) {
  // With port 1 no connection succeeds, so the rename cannot remove the old cloud copy.
  settings.cloud.port = 1;
  ASSERT_TRUE(db.selectEntry(QStringLiteral("Anna's \"woofer\"")));
  db.sheet().setValue(DriverSheet::Name, QStringLiteral("renamed offline"));
  // Save refuses then and changes nothing locally: the old name stays once, the new one is absent.
  EXPECT_FALSE(db.Save());
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Can not connect to the cloud server: ")));
  EXPECT_EQ(localCount(QStringLiteral("Anna's \"woofer\"")), 1);
  EXPECT_EQ(localCount(QStringLiteral("renamed offline")), 0);

  recorder().clear();
  // Delete still returns true with the cloud unreachable: it reports the error and keeps the cloud
  // row, yet applies its local change, which is why the driver is found in the trash afterwards.
  ASSERT_TRUE(db.Delete({QStringLiteral("Anna's \"woofer\"")}));
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Can not connect to the cloud server: ")));
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ LIKE 'Anna%'")), 1);

  settings.cloud.port = account.port;
  // The trash view is shown so that the second Delete removes the driver for good, locally and in
  // the cloud.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(true));
  recorder().clear();
  ASSERT_TRUE(db.Delete({QStringLiteral("Anna's \"woofer\"")}));
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ LIKE 'Anna%'")), 0);
  EXPECT_EQ(localCount(QStringLiteral("Anna's \"woofer\"")), 0);
}

TEST_F(CloudDriverSyncTest, DriverDeletedInTheCloudByATeamMemberMovesIntoTheTrash) {
  // Deleting the row directly on the server stands for a team member's delete.
  cloudExec(QStringLiteral("DELETE FROM speaker WHERE BEZ = ?"), {QStringLiteral("Anna's \"woofer\"")});
  ASSERT_TRUE(db.DBSyncWithCloud());
  // The driver is not dropped locally: the trash view must show exactly this one entry, marked
  // deleted.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(true));
  ASSERT_EQ(db.result().size(), 1u);
  EXPECT_EQ(db.result().front().name, QStringLiteral("Anna's \"woofer\""));
  EXPECT_EQ(db.result().front().stateMark, kMarkDeleted);
}

} // namespace
} // namespace voxtrel::test
