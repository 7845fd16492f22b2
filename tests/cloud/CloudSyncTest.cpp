// Synchronisation of the local article table with the cloud table `article`
// on the private test server. The driver table runs through the same engine.
#include "cloud/CloudSync.h"
#include "cloud/CloudStand.h"
#include "components/ComponentStore.h"
#include "support/CloudTestServer.h"

#include <QSqlRecord>
#include <QTemporaryDir>

namespace voxtrel::test {
namespace {

// Two times of one day; the sync compares copies by their stand, the later counting as newer.
const QDateTime kEarly(QDate(2026, 3, 1), QTime(9, 0, 0));
const QDateTime kLate(QDate(2026, 3, 1), QTime(17, 30, 0));

// Gives each test an empty local article store in a temporary folder next to the shared server's
// article table; helpers put records on either side and run one articles pass.
class ArticleSyncTest : public CloudServerTest {
protected:
  void SetUp() override {
    CloudServerTest::SetUp();
    // Without a reachable test server SetUp ends here and the store stays unopened.
    if (!ready())
      return;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(openEmptyStore(store, folder.filePath(QStringLiteral("anna.db"))));
  }

  // Creates the file with its examples, opens it and deletes every row of parts, so tests start
  // from an empty table; the && chain stops at the first failing step and yields false.
  static bool openEmptyStore(ComponentStore &target, const QString &path) {
    return ComponentStore::createWithExamples(path, nullptr) && target.open(path) &&
           QSqlQuery(target.db()).exec(QStringLiteral("DELETE FROM parts"));
  }

  // Inserts one local article and returns it with the values it was given; the note defaults to
  // the code, and mark is written into material, the field the tests use for the sync mark.
  static Article local(ComponentStore &target, const QString &code, const QString &user, const QDateTime &stand,
                       const QString &mark = QString(), const QString &note = QString()) {
    Article a;
    a.orderId = code;
    a.type = QStringLiteral("C");
    a.note = note.isEmpty() ? code : note;
    a.price = 1.5;
    a.c = 4.7;
    a.stand = stand;
    a.userId = user;
    a.material = mark;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(target.insert(a)) << qPrintable(target.lastError());
    return a;
  }

  // Cloud rows carry price 2.5 and c 10.0 where local ones carry 1.5 and 4.7, so a downloaded copy
  // is recognisable by its values.
  void inCloud(const QString &code, const QString &user, const QDateTime &stand, const QString &note = QString()) {
    cloudExec(
        QStringLiteral("INSERT INTO article (OrderId, Type, Note, Price, C, Stand, UserId) VALUES (?,?,?,?,?,?,?)"),
        {code, QStringLiteral("C"), note.isEmpty() ? code : note, 2.5, 10.0, stand, user});
  }

  QString cloudNote(const QString &code) {
    QSqlQuery query = cloudExec(QStringLiteral("SELECT Note FROM article WHERE OrderId = BINARY ?"), {code});
    return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
  }

  CloudSyncResult sync(ComponentStore &target) {
    // One articles pass over the store's own connection and file path with the fixture's account.
    return runCloudSync(cloudContext(), CloudKind::Articles, target.db(), target.path(), account);
  }

  // Cuts the synchronisation's connection, as a server going away would.
  // Only connections to this test's database: the other test programs share
  // the server and the login.
  void killOtherConnections() {
    // CONNECTION_ID() is the id of the connection running this query, so the test's own connection
    // survives while the sync's is cut.
    QSqlQuery others = cloudExec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST "
                                                "WHERE USER = ? AND DB = ? AND ID <> CONNECTION_ID()"),
                                 {account.user, account.database});
    // KILL takes the numeric connection id, appended to the statement as text.
    while (others.next())
      cloudExec(QStringLiteral("KILL ") + QString::number(others.value(0).toLongLong()));
  }

  QTemporaryDir folder;
  // Declared after folder, so the store is closed before the temporary folder is removed.
  ComponentStore store;
};

TEST_F(ArticleSyncTest, FirstRunExchangesNewRecordsOfTheSharedUserIdsBothWays) {
  // Putting the partner into a slot of the shared ids makes their cloud rows downloadable; the
  // third user is in no slot.
  settings.system.userIds[2] = QStringLiteral("bert");
  local(store, QStringLiteral("A-1"), QStringLiteral("anna"), kEarly);
  inCloud(QStringLiteral("B-1"), QStringLiteral("bert"), kEarly);
  inCloud(QStringLiteral("Z-1"), QStringLiteral("zoe"), kEarly); // not shared with anna

  // Expected: the own record uploaded, the partner's downloaded, the third user's left alone, so
  // one move each way.
  const CloudSyncResult result = sync(store);
  ASSERT_EQ(result.outcome, CloudSyncOutcome::Done) << qPrintable(result.errorText);
  EXPECT_EQ(result.counts.downloaded, 1);
  EXPECT_EQ(result.counts.uploaded, 1);
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));

  EXPECT_EQ(store.byOrderId(QStringLiteral("A-1"))->material, kMarkSynced);
  const std::optional<Article> fromBert = store.byOrderId(QStringLiteral("B-1"));
  ASSERT_TRUE(fromBert);
  EXPECT_EQ(fromBert->material, kMarkSynced);
  EXPECT_EQ(fromBert->userId, QStringLiteral("bert"));
  EXPECT_DOUBLE_EQ(fromBert->c, 10.0);
  // The downloaded copy keeps the stand from the cloud rather than the time of the sync.
  EXPECT_EQ(fromBert->stand, kEarly);
  EXPECT_FALSE(store.byOrderId(QStringLiteral("Z-1")));
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId = 'A-1' AND UserId = 'anna'")), 1);

  // A second run finds both sides equal.
  const CloudSyncResult again = sync(store);
  // All five counters summing to zero means the second run moved nothing in either direction.
  EXPECT_EQ(again.counts.downloaded + again.counts.uploaded + again.counts.localReplaced + again.counts.cloudReplaced +
                again.counts.trashed,
            0);
}

TEST_F(ArticleSyncTest, RecordGoneFromTheCloudMovesIntoTheLocalTrash) {
  // A record marked synced but absent from the cloud counts as deleted there.
  local(store, QStringLiteral("exchanged"), QStringLiteral("anna"), kEarly, kMarkSynced);
  const CloudSyncResult result = sync(store);
  EXPECT_EQ(result.counts.trashed, 1);
  EXPECT_EQ(store.byOrderId(QStringLiteral("exchanged"))->material, kMarkDeleted);
  // The trashed record is not uploaded again, so the cloud table stays empty.
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 0); // not uploaded again
}

TEST_F(ArticleSyncTest, TrashedRecordIsNotUploadedButANewerCloudCopyReplacesIt) {
  // Trashed records are never uploaded, whatever their stand; "old" has a later cloud copy, which
  // is downloaded over it and marked synced again, counted as localReplaced.
  local(store, QStringLiteral("in-trash"), QStringLiteral("anna"), kLate, kMarkDeleted);
  local(store, QStringLiteral("old"), QStringLiteral("anna"), kEarly, kMarkDeleted, QStringLiteral("local text"));
  inCloud(QStringLiteral("old"), QStringLiteral("anna"), kLate, QStringLiteral("cloud text"));

  const CloudSyncResult result = sync(store);
  ASSERT_EQ(result.outcome, CloudSyncOutcome::Done) << qPrintable(result.errorText);
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId = 'in-trash'")), 0);
  EXPECT_EQ(store.byOrderId(QStringLiteral("in-trash"))->material, kMarkDeleted);
  const std::optional<Article> replaced = store.byOrderId(QStringLiteral("old"));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->note, QStringLiteral("cloud text"));
  EXPECT_EQ(replaced->material, kMarkSynced);
  EXPECT_EQ(result.counts.localReplaced, 1);
}

TEST_F(ArticleSyncTest, TheNewerCopyWinsOnEitherSide) {
  settings.system.userIds[5] = QStringLiteral("bert");
  // Same day: the time of day decides.
  local(store, QStringLiteral("mine"), QStringLiteral("anna"), kLate, kMarkSynced, QStringLiteral("edited here"));
  // The local copy is the later one, so its note replaces the cloud's.
  inCloud(QStringLiteral("mine"), QStringLiteral("anna"), kEarly, QStringLiteral("as uploaded"));
  // Different days: the date decides, although the time of day is earlier.
  local(store, QStringLiteral("bert's"), QStringLiteral("bert"), kLate, kMarkSynced, QStringLiteral("stale"));
  // The cloud copy is a day later though its time of day is earlier, so it is downloaded.
  inCloud(QStringLiteral("bert's"), QStringLiteral("bert"), kEarly.addDays(1), QStringLiteral("bert's edit"));

  const CloudSyncResult result = sync(store);
  ASSERT_EQ(result.outcome, CloudSyncOutcome::Done) << qPrintable(result.errorText);
  EXPECT_EQ(cloudNote(QStringLiteral("mine")), QStringLiteral("edited here"));
  // Replacing keeps one cloud row per code: two codes, two rows.
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 2);
  EXPECT_EQ(store.byOrderId(QStringLiteral("bert's"))->note, QStringLiteral("bert's edit"));
  // With both ids passed to the view, both articles are listed locally.
  EXPECT_EQ(store.articles(ArticleView::All, {QStringLiteral("anna"), QStringLiteral("bert")})->size(), 2);
}

TEST_F(ArticleSyncTest, KeysAndUserIdsWithQuotesOrSqlAreExchangedAndMatchedExactly) {
  // The same string of quotes and statement syntax serves as the own user id and as one order
  // code.
  const QString odd = QStringLiteral("o'brien \"x\"; DROP TABLE article;--");
  settings.system.userId = odd;
  // Codes differing only by case, by a trailing space or made of LIKE wildcards must each stay a
  // separate row, so every comparison has to be exact.
  const QStringList codes{QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("abc "), odd,
                          QStringLiteral("%_")};
  for (const QString &code : codes)
    local(store, code, odd, kEarly);

  // Five uploads leave five cloud rows, all under the odd user id.
  ASSERT_EQ(sync(store).outcome, CloudSyncOutcome::Done);
  EXPECT_EQ(cloudCount(QStringLiteral("article")), codes.size());
  EXPECT_EQ(cloudCount(QStringLiteral("article"), QStringLiteral("WHERE UserId = ?"), {odd}), codes.size());

  // Had one code matched another's row, the second run would move records again; zero moves shows
  // the matching is exact.
  const CloudSyncResult again = sync(store);
  EXPECT_EQ(again.counts.downloaded + again.counts.uploaded + again.counts.trashed, 0);
  EXPECT_EQ(store.articles(ArticleView::All, {odd})->size(), codes.size());
}

TEST_F(ArticleSyncTest, NothingHappensWhileSwitchedOffAndAFailedLoginSwitchesItOff) {
  local(store, QStringLiteral("new"), QStringLiteral("anna"), kEarly);

  // A cloudSync of 0 switches the pass off, and it reports NotDue without any message.
  settings.system.cloudSync = 0;
  EXPECT_EQ(sync(store).outcome, CloudSyncOutcome::NotDue);
  settings.system.cloudSync = 1;
  // A store path that does not exist makes the pass not due as well, again silently.
  EXPECT_EQ(runCloudSync(cloudContext(), CloudKind::Articles, store.db(), folder.filePath(QStringLiteral("missing.db")),
                         account)
                .outcome,
            CloudSyncOutcome::NotDue);
  EXPECT_TRUE(recorder().messages.isEmpty());

  // A copy of the account with a wrong password, so the login fails.
  CloudAccount wrong = account;
  wrong.password = QStringLiteral("not the password");
  const CloudSyncResult failed = runCloudSync(cloudContext(), CloudKind::Articles, store.db(), store.path(), wrong);
  EXPECT_EQ(failed.outcome, CloudSyncOutcome::ConnectionFailed);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(
      recorder().errors.front().startsWith(QStringLiteral("Internet disconnected! Sync with cloud temp. disabled.")));
  // The error text must not echo the password.
  EXPECT_FALSE(recorder().errors.front().contains(wrong.password));
  // reachable is cleared by the failed login, and later runs in the session find it false.
  EXPECT_FALSE(reachable);

  // Later runs in this session do nothing, even with the right login.
  recorder().clear();
  EXPECT_EQ(sync(store).outcome, CloudSyncOutcome::NotDue);
  EXPECT_TRUE(recorder().messages.isEmpty());
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 0);
  // The local article never got a mark, since nothing was uploaded.
  EXPECT_TRUE(store.byOrderId(QStringLiteral("new"))->material.isEmpty());
}

TEST_F(ArticleSyncTest, AMissingCloudTableIsReportedAndChangesNothingLocally) {
  local(store, QStringLiteral("kept"), QStringLiteral("anna"), kEarly, kMarkSynced);
  // Dropping the cloud table lets the login succeed but makes the pass fail.
  cloudExec(QStringLiteral("DROP TABLE article"));
  EXPECT_EQ(sync(store).outcome, CloudSyncOutcome::Failed);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages.front().startsWith(
      QStringLiteral("Article DB: Cloud sync. currently not possible. Please repeat")));
  // The local mark stays synced, so a missing table is not taken as every record deleted in the
  // cloud.
  EXPECT_EQ(store.byOrderId(QStringLiteral("kept"))->material, kMarkSynced);
  EXPECT_TRUE(reachable) << "only a failed login switches synchronisation off";
}

// The pass handles at most 500 records and says so once it has handled 500,
// so the message comes with exactly 500 already.
TEST_F(ArticleSyncTest, LocalPassStopsAt500RecordsAndSaysSo) {
  // One transaction around the 500 inserts makes SQLite commit them once instead of once per
  // insert.
  QSqlQuery(store.db()).exec(QStringLiteral("BEGIN"));
  for (int i = 0; i < 500; ++i)
    local(store, QStringLiteral("N-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("anna"), kEarly);
  QSqlQuery(store.db()).exec(QStringLiteral("COMMIT"));

  const CloudSyncResult result = sync(store);
  EXPECT_TRUE(result.counts.limitReached);
  // All 500 records still reach the cloud; the limit is reported as an error.
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 500);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral(
                                   "Article cloud sync. not possible. Limit exceeded for cloud storage! Max: 500")});
}

TEST_F(ArticleSyncTest, ConnectionCutInTheMiddleLosesNothingAndTheNextRunCompletes) {
  // Per i: a new local L record to upload, a synced S record newer than its cloud copy to replace
  // there, and a cloud-only C record to download, 30 codes in all.
  for (int i = 0; i < 10; ++i) {
    local(store, QStringLiteral("L-%1").arg(i), QStringLiteral("anna"), kEarly);
    local(store, QStringLiteral("S-%1").arg(i), QStringLiteral("anna"), kLate, kMarkSynced, QStringLiteral("newer"));
    inCloud(QStringLiteral("S-%1").arg(i), QStringLiteral("anna"), kEarly, QStringLiteral("older"));
    inCloud(QStringLiteral("C-%1").arg(i), QStringLiteral("anna"), kEarly);
  }
  int steps = 0;
  // betweenSteps is called between the pass's steps; the 15th call cuts the connection while the
  // pass is under way.
  cloudSyncFeedback().betweenSteps = [&] {
    if (++steps == 15)
      killOtherConnections();
  };
  const CloudSyncResult cut = sync(store);
  // The hook is cleared before the next run, so that run is not cut and the lambda's reference to
  // steps is not used afterwards.
  cloudSyncFeedback().betweenSteps = nullptr;
  EXPECT_EQ(cut.outcome, CloudSyncOutcome::Failed);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages.front().startsWith(
      QStringLiteral("Article DB: Cloud sync. currently not possible. Please repeat")));

  // The next run must complete: 30 articles on each side, all marked synced, and each S record
  // keeping its newer note, so nothing half done was lost.
  const CloudSyncResult again = sync(store);
  ASSERT_EQ(again.outcome, CloudSyncOutcome::Done) << qPrintable(again.errorText);
  const QList<Article> all = *store.articles(ArticleView::All, {QStringLiteral("anna")});
  EXPECT_EQ(all.size(), 30);
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 30);
  for (const Article &a : all)
    EXPECT_EQ(a.material, kMarkSynced) << qPrintable(a.orderId);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(cloudNote(QStringLiteral("S-%1").arg(i)), QStringLiteral("newer"));
}

TEST_F(ArticleSyncTest, ACutAfterTheFirstBatchKeepsThatBatchDoneOnBothSides) {
  QSqlQuery(store.db()).exec(QStringLiteral("BEGIN"));
  for (int i = 0; i < 130; ++i)
    local(store, QStringLiteral("U-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("anna"), kEarly);
  QSqlQuery(store.db()).exec(QStringLiteral("COMMIT"));
  int steps = 0;
  cloudSyncFeedback().betweenSteps = [&] {
    // The test expects exactly kBatchRecords cloud rows afterwards, so the cut falls after the
    // first batch and no row of the unfinished one remains.
    if (++steps == kBatchRecords + 10)
      killOtherConnections();
  };
  EXPECT_EQ(sync(store).outcome, CloudSyncOutcome::Failed);
  cloudSyncFeedback().betweenSteps = nullptr;

  EXPECT_EQ(cloudCount(QStringLiteral("article")), kBatchRecords);
  int marked = 0;
  const QList<Article> all = *store.articles(ArticleView::All, {QStringLiteral("anna")});
  // Each local mark must agree with the cloud: synced exactly when its row exists there.
  for (const Article &a : all) {
    const bool inCloud = cloudCount(QStringLiteral("article"), QStringLiteral("WHERE OrderId = ?"), {a.orderId}) == 1;
    EXPECT_EQ(a.material == kMarkSynced, inCloud) << qPrintable(a.orderId);
    marked += a.material == kMarkSynced;
  }
  EXPECT_EQ(marked, kBatchRecords);

  // The next run uploads the rest, 130 records in total.
  ASSERT_EQ(sync(store).outcome, CloudSyncOutcome::Done);
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 130);
}

TEST_F(ArticleSyncTest, AReplacementThatFailsHalfwayKeepsTheOldCloudCopy) {
  // The local copy is later and marked synced, so the pass replaces the cloud copy by deleting and
  // then inserting it.
  Article newer = local(store, QStringLiteral("K"), QStringLiteral("anna"), kLate, kMarkSynced);
  // Longer than the server's type column: the insert after the delete fails.
  QSqlQuery(store.db()).exec(QStringLiteral("UPDATE parts SET Type = 'TOO-LONG-TYPE' WHERE ID = %1").arg(newer.id));
  inCloud(QStringLiteral("K"), QStringLiteral("anna"), kEarly, QStringLiteral("cloud copy"));

  const CloudSyncResult result = sync(store);
  EXPECT_EQ(result.outcome, CloudSyncOutcome::Failed);
  // The old cloud copy survives the failed insert and stays the only row: the delete does not
  // stand on its own.
  EXPECT_EQ(cloudNote(QStringLiteral("K")), QStringLiteral("cloud copy"));
  EXPECT_EQ(cloudCount(QStringLiteral("article")), 1);
}

TEST_F(ArticleSyncTest, TwoUsersSharingTheirIdsSeeEachOthersArticles) {
  // A second store in the same folder stands for the partner's machine.
  ComponentStore bertStore;
  ASSERT_TRUE(openEmptyStore(bertStore, folder.filePath(QStringLiteral("bert.db"))));
  local(store, QStringLiteral("from anna"), QStringLiteral("anna"), kEarly);
  local(bertStore, QStringLiteral("from bert"), QStringLiteral("bert"), kEarly);

  SystemSettings &system = settings.system;
  // Sets the running user's own id, puts the partner into slot 3 of the shared ids and syncs that
  // user's store.
  const auto runAs = [&](const QString &user, const QString &partner, ComponentStore &target) {
    system.userId = user;
    system.userIds[3] = partner;
    EXPECT_EQ(sync(target).outcome, CloudSyncOutcome::Done);
  };
  // Three runs: the first uploads one article, the second uploads the other and downloads the
  // first, the third downloads the second.
  runAs(QStringLiteral("anna"), QStringLiteral("bert"), store);
  runAs(QStringLiteral("bert"), QStringLiteral("anna"), bertStore);
  runAs(QStringLiteral("anna"), QStringLiteral("bert"), store);

  // Both stores must end up holding both articles.
  for (ComponentStore *target : {&store, &bertStore}) {
    EXPECT_TRUE(target->byOrderId(QStringLiteral("from anna")));
    EXPECT_TRUE(target->byOrderId(QStringLiteral("from bert")));
  }
}

} // namespace
} // namespace voxtrel::test
