// The article database on a real SQLite file: the example set, the views,
// Save, Delete, the trash, the article file import, the import of the
// earlier product's Access database and the picker's queries.
#include "components/ComponentDatabase.h"
#include "cloud/CloudTableSync.h"
#include "components/AccessPartsImport.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// Each test gets a fresh article file with the examples, the own user id, the cloud switched off
// and the normal view loaded.
class ComponentDatabaseTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    system.userId = QStringLiteral("anna");
    system.cloudSync = 0;
    database.setContext({&system}, &makerMode);
    path = folder.filePath(kComponentFileName);
    ASSERT_TRUE(database.SetDataBaseFile(path, true));
    // false shows the articles outside the trash; true, as used below, shows the trash.
    ASSERT_TRUE(database.ZeigeAlleArtikel(false));
    recorder().clear();
  }

  // A new own article, the current one afterwards.
  Article ownArticle(const QString &code, const QString &type = QStringLiteral("L")) {
    // Price 3 and l 1.2 are the values later tests expect to find unchanged.
    Article a;
    a.orderId = code;
    a.type = type;
    a.note = QStringLiteral("coil");
    a.price = 3;
    a.l = 1.2;
    a.rw = 0.4;
    EXPECT_TRUE(database.DBNewRecordOnlyLocal(a));
    return *database.current();
  }

  // Lines are joined with CRLF and written as UTF-8, with a line end after the last only when the
  // list ends with an empty string.
  QString writeFile(const QString &name, const QStringList &lines) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    return file.fileName();
  }

  QTemporaryDir folder;
  QString path;
  SystemSettings system;
  bool makerMode = false;
  ComponentDatabase database;
};

TEST_F(ComponentDatabaseTest, NewDefaultFileHoldsTheMakersExamplesOfEveryType) {
  const QList<Article> &all = database.articles();
  QSet<QString> types;
  QSet<QString> codes;
  for (const Article &a : all) {
    types.insert(a.type);
    codes.insert(a.orderId);
    EXPECT_EQ(a.userId, kMakerUserId);
    EXPECT_GT(a.price, 0) << qPrintable(a.orderId);
    // articleValue must be positive for every example, so each type's value column is filled.
    EXPECT_GT(articleValue(a), 0) << qPrintable(a.orderId);
  }
  EXPECT_EQ(types, QSet<QString>({"R", "L", "LK", "C", "CE", "W"}));
  // A set as large as the list means no order code appears twice.
  EXPECT_EQ(codes.size(), all.size()) << "order codes are unique";
  // Inductor kinds split at 3.3 mH, capacitor kinds at 15 uF, as the editor expects.
  for (const Article &a : all) {
    if (a.type == QLatin1String("L")) {
      EXPECT_LE(a.l, 3.3);
    } else if (a.type == QLatin1String("LK")) {
      EXPECT_GT(a.l, 3.3);
    } else if (a.type == QLatin1String("C")) {
      EXPECT_LE(a.c, 15);
    } else if (a.type == QLatin1String("CE")) {
      EXPECT_GT(a.c, 15);
    } else if (a.type == QLatin1String("W")) {
      // Wood panels carry their thickness in rw, between 0.5 and 3.
      EXPECT_TRUE(a.rw > 0.5 && a.rw < 3) << "thickness in cm";
    }
  }
  // This resistor example keeps its value 8.2 in rw.
  const auto e12 = database.store().byOrderId(QStringLiteral("EX-R10W-8.2"));
  ASSERT_TRUE(e12);
  EXPECT_DOUBLE_EQ(e12->rw, 8.2);
}

TEST_F(ComponentDatabaseTest, MissingOrBrokenFilesLeaveTheDatabaseUnavailable) {
  ComponentDatabase other;
  const QString missing = folder.filePath(QStringLiteral("elsewhere.db"));
  // With false a missing file is reported, the path appended directly to the message, and not
  // created.
  EXPECT_FALSE(other.SetDataBaseFile(missing, false));
  EXPECT_EQ(recorder().errors.value(0),
            QStringLiteral("Article database file not found! Check database file in setup.") + missing);
  EXPECT_FALSE(QFile::exists(missing));
  // Without an open file no record can be made.
  EXPECT_FALSE(other.DBNewEmptyRecordOwnId());

  recorder().clear();
  // A file that is no database is refused and its bytes are left as they were.
  const QString garbage = writeFile(QStringLiteral("garbage.db"), {QStringLiteral("not a database")});
  EXPECT_FALSE(other.SetDataBaseFile(garbage, false));
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Can not open the article database: ") + garbage));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("not a database"));
}

TEST_F(ComponentDatabaseTest, ViewShowsOnlyTheListedUserIdsMatchedAsText) {
  // A user id with a quote and statement syntax must be matched as text, never widening the view.
  const QString odd = QStringLiteral("x' ) OR ( 1=1");
  system.userId = odd;
  ownArticle(QStringLiteral("mine"));
  system.userId = QStringLiteral("anna");
  // Under another own id the odd user's article is not listed.
  ASSERT_TRUE(database.ZeigeAlleArtikel(false));
  for (const Article &a : database.articles())
    EXPECT_NE(a.orderId, QStringLiteral("mine"));
  // Listing the odd id in a shared slot brings the article into the view.
  system.userIds[4] = odd;
  ASSERT_TRUE(database.ZeigeAlleArtikel(false));
  EXPECT_TRUE(database.GehezumDatensatz(QStringLiteral("mine")));
}

TEST_F(ComponentDatabaseTest, SaveWritesTheSheetAndRefusesWhatWouldBreakARecord) {
  ownArticle(QStringLiteral("coil A"));
  ownArticle(QStringLiteral("coil B"));

  ArticleSheet sheet = database.currentSheet();
  // Giving coil B the code of coil A is refused as a duplicate.
  sheet.values[1] = QStringLiteral("coil A");
  EXPECT_FALSE(database.save(sheet));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Please use an other article name (duplicate name)")});

  struct Case {
    int entry;
    QString value;
    QString message;
  };
  // Each case sets one sheet entry and expects exactly one error: entry 0 is the type, 3 the
  // price, 6 and 7 the two values, here l and rw of a coil.
  const Case refused[] = {
      {6, QString(), QStringLiteral("Missing parameter!")},
      {2, QStringLiteral("  "), QStringLiteral("Missing parameter!")},
      {0, QStringLiteral("X"), QStringLiteral("Wrong article type: X")},
      {6, QStringLiteral("1,2,3"), QStringLiteral("Check parameter!")},
      {7, QStringLiteral("abc"), QStringLiteral("Check parameter!")},
      {3, QStringLiteral("cheap"), QStringLiteral("Check parameter!")},
  };
  for (const Case &c : refused) {
    recorder().clear();
    ArticleSheet bad = database.currentSheet();
    bad.values[c.entry] = c.value;
    EXPECT_FALSE(database.save(bad)) << c.entry;
    EXPECT_EQ(recorder().errors, QStringList{c.message}) << c.entry;
  }
  // l is still 1.2 after all refused saves.
  EXPECT_DOUBLE_EQ(database.store().byOrderId(QStringLiteral("coil B"))->l, 1.2) << "refused saves change nothing";

  recorder().clear();
  // Under a German locale "2,7" with a decimal comma is read as 2.7, and "0.55" with a point is
  // accepted as well.
  LocaleGuard german(LocaleGuard::german());
  ArticleSheet good = database.currentSheet();
  good.values[6] = QStringLiteral("2,7");
  good.values[7] = QStringLiteral("0.55"); // the US notation is accepted too
  ASSERT_TRUE(database.save(good)) << qPrintable(recorder().errors.join('\n'));
  const Article saved = *database.store().byOrderId(QStringLiteral("coil B"));
  EXPECT_DOUBLE_EQ(saved.l, 2.7);
  EXPECT_DOUBLE_EQ(saved.rw, 0.55);
  // Save stamps the own user id on the record.
  EXPECT_EQ(saved.userId, QStringLiteral("anna"));
}

// Save writes into the article the sheet shows, however the database came to
// it: at start, after the trash or after a delete, not only after a click.
TEST_F(ComponentDatabaseTest, SaveWritesIntoTheArticleShownWhateverMovedToIt) {
  // The leading 0 sorts these codes ahead of the example codes, so a restart's first article is "0
  // first".
  ownArticle(QStringLiteral("0 first"));
  ownArticle(QStringLiteral("0 second"));
  // Sets the price entry of the shown article and expects the save to succeed without any message.
  const auto saveWithPrice = [&](ComponentDatabase &db, const QString &price) {
    ArticleSheet sheet = db.currentSheet();
    sheet.values[3] = price;
    recorder().clear();
    EXPECT_TRUE(db.save(sheet)) << qPrintable(recorder().messages.join('\n'));
    EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
  };
  const auto priceOf = [&](const QString &code) { return database.store().byOrderId(code)->price; };

  // A restart shows the first article of the list.
  ComponentDatabase restarted;
  restarted.setContext({&system}, &makerMode);
  // A second database on the same file; false opens it without creating anything.
  ASSERT_TRUE(restarted.SetDataBaseFile(path, false));
  ASSERT_TRUE(restarted.ZeigeAlleArtikel(false));
  ASSERT_EQ(restarted.current()->orderId, QStringLiteral("0 first"));
  saveWithPrice(restarted, QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("0 first")), 5);

  // "0 second" was chosen last; the trash then shows another article.
  recorder().answerNext(Answer::Yes);
  // "0 first" goes into the trash; selecting "0 second" afterwards makes it the last chosen
  // article.
  ASSERT_TRUE(database.deleteArticles({database.store().byOrderId(QStringLiteral("0 first"))->id}));
  ASSERT_TRUE(database.GehezumDatensatz(QStringLiteral("0 second")));
  ASSERT_TRUE(database.ZeigeAlleArtikel(true));
  ASSERT_EQ(database.current()->orderId, QStringLiteral("0 first"));
  // The save lands in the article the trash view shows, not in the last chosen one, whose price
  // stays 3.
  saveWithPrice(database, QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("0 first")), 7);
  EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("0 second")), 3);
  EXPECT_EQ(database.store().byOrderId(QStringLiteral("0 first"))->material, kMarkDeleted) << "still in the trash";
}

TEST_F(ComponentDatabaseTest, MakersRecordsCanBeCopiedButNotSavedOrDeleted) {
  // A maker's example: saving it is refused with a message naming its code.
  ASSERT_TRUE(database.GehezumDatensatz(QStringLiteral("EX-MDF-19")));
  ArticleSheet sheet = database.currentSheet();
  sheet.values[3] = QStringLiteral("1");
  EXPECT_FALSE(database.save(sheet));
  EXPECT_EQ(recorder().messages,
            QStringList{QStringLiteral(
                "From Harvel Engineering added article can not be modified. Create a copy of: EX-MDF-19")});

  const qint64 makers = database.current()->id;
  // The copy is the current article afterwards, under the own id, with a code beginning
  // "Copy_EX-MDF-19_" and the values kept.
  ASSERT_TRUE(database.DBCopyRecordOwnId());
  const Article copy = *database.current();
  EXPECT_TRUE(copy.orderId.startsWith(QStringLiteral("Copy_EX-MDF-19_")));
  EXPECT_EQ(copy.userId, QStringLiteral("anna"));
  EXPECT_DOUBLE_EQ(copy.rw, 1.9);

  recorder().clear();
  // A selection mixing the own copy with the maker's record is refused before any question is
  // asked, and nothing of it is deleted.
  EXPECT_FALSE(database.deleteArticles({copy.id, makers}));
  EXPECT_TRUE(recorder().questions.isEmpty());
  EXPECT_TRUE(database.store().byId(copy.id)->material.isEmpty()) << "nothing of the selection is deleted";
}

TEST_F(ComponentDatabaseTest, DeleteMovesIntoTheTrashThenRemovesAndUndeleteRestores) {
  const Article a = ownArticle(QStringLiteral("to trash"));
  const Article b = ownArticle(QStringLiteral("to restore"));
  // An empty selection is refused with its own error.
  EXPECT_FALSE(database.deleteArticles({}));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Select database records to delete.")});

  recorder().answerNext(Answer::Yes);
  // One question names the number of selected records, 2.
  ASSERT_TRUE(database.deleteArticles({a.id, b.id}));
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Are you sure? Delete records: 2")});
  // A trashed article is not found in the normal view.
  EXPECT_FALSE(database.GehezumDatensatz(QStringLiteral("to trash")));

  ASSERT_TRUE(database.ZeigeAlleArtikel(true));
  EXPECT_EQ(database.articles().size(), 2);
  recorder().answerNext(Answer::Yes);
  // Deleting from the trash removes the record entirely, so byId finds nothing.
  ASSERT_TRUE(database.deleteArticles({a.id}));
  EXPECT_FALSE(database.store().byId(a.id));
  // Undelete takes b out of the trash, leaving the trash view empty.
  ASSERT_TRUE(database.undelete(b.id));
  EXPECT_TRUE(database.articles().isEmpty());
  ASSERT_TRUE(database.ZeigeAlleArtikel(false));
  EXPECT_TRUE(database.GehezumDatensatz(QStringLiteral("to restore")));
}

TEST_F(ComponentDatabaseTest, ImportTakesAtMost500LinesUpperCasesTypesAndStampsCodes) {
  // The header Zm3 is accepted with text after its first field.
  QStringList lines{QStringLiteral("Zm3;anything after the first field")};
  // Lower-case "ce" becomes CE, "1,20" reads as 1.2 and the seventh field gives c = 47.
  lines << QStringLiteral("ce;CAP-X;Bipolar cap;1,20;Maker;;47;");
  // 599 resistor lines plus the capacitor make 600 data lines, of which 500 are imported.
  for (int i = 1; i < 600; ++i)
    lines << QStringLiteral("R;R-%1;Resistor;0.5;Maker;http://example.com;%1").arg(i);
  lines << QString(); // a closing line end
  const int imported = database.ImportArtikel(writeFile(QStringLiteral("parts.art"), lines));
  EXPECT_EQ(imported, 500) << qPrintable(recorder().errors.join('\n'));
  const auto cap = std::find_if(database.articles().cbegin(), database.articles().cend(),
                                [](const Article &a) { return a.orderId.startsWith(QStringLiteral("CAP-X_")); });
  ASSERT_NE(cap, database.articles().cend());
  // Imported codes get "_" and a stamp appended, so the capacitor is found by its prefix.
  EXPECT_EQ(cap->type, QStringLiteral("CE"));
  EXPECT_DOUBLE_EQ(cap->c, 47);
  EXPECT_DOUBLE_EQ(cap->price, 1.2);
  EXPECT_EQ(cap->userId, QStringLiteral("anna"));
}

// A line that cannot be saved is reported by its number and the import goes
// on; empty numbers take the value of a new article (0.1), an empty title
// the order code.
TEST_F(ComponentDatabaseTest, ImportReportsRefusedLinesAndGoesOn) {
  const QString file = writeFile(QStringLiteral("mixed.art"),
                                 {QStringLiteral("Zm3"), QStringLiteral("R;R-A;first;1;;;4,7"),
                                  QStringLiteral("X;X-B;unknown type;1;;;1"), QStringLiteral("C;C-C;;;;;"),
                                  QStringLiteral("L;L-D;coil;2;;;1,5;abc"), QStringLiteral("LK;L-E;last;3;;;10")});
  EXPECT_EQ(database.ImportArtikel(file), 3);
  ASSERT_EQ(recorder().errors.size(), 1) << qPrintable(recorder().errors.join('\n'));
  EXPECT_EQ(recorder().errors[0], QStringLiteral("Import article file: lines not imported:\r\n"
                                                 "line 3: Wrong article type: X\r\n"
                                                 "line 5: Check parameter!"));
  const auto imported = [&](const QString &code) -> std::optional<Article> {
    for (const Article &a : database.articles())
      if (a.orderId.startsWith(code + QLatin1Char('_')))
        return a;
    return std::nullopt;
  };
  ASSERT_TRUE(imported(QStringLiteral("R-A")));
  ASSERT_TRUE(imported(QStringLiteral("L-E")));
  const std::optional<Article> empty = imported(QStringLiteral("C-C"));
  ASSERT_TRUE(empty);
  // Empty numbers take 0.1 and the empty title the order code.
  EXPECT_DOUBLE_EQ(empty->price, 0.1);
  EXPECT_DOUBLE_EQ(empty->c, 0.1);
  EXPECT_EQ(empty->note, QStringLiteral("C-C"));
  EXPECT_FALSE(imported(QStringLiteral("X-B")));
  EXPECT_FALSE(imported(QStringLiteral("L-D")));
}

TEST_F(ComponentDatabaseTest, ImportRefusesBadFilesWithoutWritingAnything) {
  const qsizetype before = database.articles().size();
  struct Case {
    QStringList lines;
    QString message;
  };
  const QString wrongHeader =
      writeFile(QStringLiteral("wrong.art"), {QStringLiteral("Zm4;x"), QStringLiteral("R;A;t;1;;;1")});
  // An empty order code, or a line with too many fields, refuses the file; in the second case the
  // valid first line is not written either.
  const Case cases[] = {
      {{QStringLiteral("Zm3"), QStringLiteral("R;;title;1;;;1")},
       QStringLiteral("Import article file: Format issue B")},
      {{QStringLiteral("Zm3"), QStringLiteral("R;A;t;1;;;1"), QStringLiteral("R;B;t;1;;;1;2;3;4")},
       QStringLiteral("Import article file: Format issue B")},
  };
  EXPECT_EQ(database.ImportArtikel(wrongHeader), 0);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Can not read article import file: ") + wrongHeader});
  for (const Case &c : cases) {
    recorder().clear();
    EXPECT_EQ(database.ImportArtikel(writeFile(QStringLiteral("bad.art"), c.lines)), 0);
    EXPECT_EQ(recorder().errors, QStringList{c.message});
  }
  recorder().clear();
  const QString missing = folder.filePath(QStringLiteral("none.art"));
  // A missing file is reported with the system's reason.
  EXPECT_EQ(database.ImportArtikel(missing), 0);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Cannot read ") + missing + QStringLiteral(": No such file or directory")});
  recorder().clear();
  // /dev/zero never reaches an end when read, so it must be refused as no regular file before
  // reading starts.
  EXPECT_EQ(database.ImportArtikel(QStringLiteral("/dev/zero")), 0) << "refused before it is read";
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Cannot read /dev/zero: not a regular file")});
  ASSERT_TRUE(database.ZeigeAlleArtikel(false));
  // None of the refused imports changed the article count.
  EXPECT_EQ(database.articles().size(), before);
}

TEST_F(ComponentDatabaseTest, PickerQueryReturnsRowsOrNamesTheFailingCommand) {
  // The statement is run with bound values, and its rows are read through queryResult.
  ASSERT_TRUE(database.SQLBauteilAbfrage(
      QStringLiteral("SELECT orderid, price, c FROM parts WHERE type = ? ORDER BY OrderId"), {QStringLiteral("CE")}));
  int rows = 0;
  while (database.queryResult().next())
    ++rows;
  // The examples hold more than three CE articles.
  EXPECT_GT(rows, 3);

  const QString broken = QStringLiteral("SELECT nothing FROM nowhere");
  // A failing statement is reported with its own text appended.
  EXPECT_FALSE(database.SQLBauteilAbfrage(broken));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Article database not found or SQL command error!\r\nSQL: ") + broken});
}

// The earlier product's Access article database copied into the store.
class AccessImportTest : public ComponentDatabaseTest {
protected:
  // The own user's articles from both the normal view and the trash, so trashed imports count.
  QList<Article> all() {
    QList<Article> articles;
    for (ArticleView view : {ArticleView::All, ArticleView::Trash})
      articles += *database.store().articles(view, {QStringLiteral("anna")});
    return articles;
  }
};

// VOXTREL_FIXTURE_DIR is a compile-time string literal; the fixture name follows "/access/".
QString fixture(const char *name) { return QStringLiteral(VOXTREL_FIXTURE_DIR "/access/") + QLatin1String(name); }

TEST_F(AccessImportTest, CopiesEveryArticleAsTheOwnUsersMarkedArticles) {
  // Ten articles are copied from this fixture.
  ASSERT_EQ(database.importAccessDatabase(fixture("legacy_parts.mdb")), 10)
      << recorder().errors.join('\n').toStdString();
  const QList<Article> articles = all();
  ASSERT_EQ(articles.size(), 10); // the example articles are gone
  // Copied codes start with '*'; a miss records a failure and returns an empty Article so the
  // remaining checks still run.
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
  // Non-ASCII letters, quotes and a semicolon in the note must survive the copy.
  EXPECT_EQ(film.note, QStringLiteral("Beispiel: Folienkondensator MKP 10 \u00b5F, Gr\u00f6\u00dfe 30\u00d745 mm, "
                                      "f\u00fcr \u00dcberg\u00e4nge; \"Hersteller's\" Wahl"));
  EXPECT_DOUBLE_EQ(film.c, 10);
  EXPECT_DOUBLE_EQ(find("EX-W-MDF19").rw, 1.9);
  for (const Article &a : articles) {
    EXPECT_EQ(a.userId, QStringLiteral("anna"));
    // The only copy marked DEL is *EX-R-10R-5W; every other has an empty mark.
    EXPECT_EQ(a.material, a.orderId == QStringLiteral("*EX-R-10R-5W") ? QStringLiteral("DEL") : QString());
  }
  EXPECT_EQ(database.articles().size(), 9); // the trashed one is not shown
}

TEST_F(AccessImportTest, FailedImportChangesNothing) {
  const QList<Article> before = all();
  // Closing the store first makes the hash cover the file as written on disk.
  database.store().close();
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  file.close();
  ASSERT_TRUE(database.SetDataBaseFile(path, false));
  // Neither a non-Access file nor a drivers database may be imported; each yields one error
  // containing the file name.
  for (const char *bad : {"not_an_mdb.mdb", "legacy_drivers.mdb"}) {
    recorder().clear();
    EXPECT_FALSE(database.importAccessDatabase(fixture(bad)));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(bad)));
    EXPECT_EQ(all().size(), before.size());
  }
  database.store().close();
  file.open(QIODevice::ReadOnly);
  // An unchanged hash shows nothing was written.
  EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), hash);

  // An empty source empties the store.
  ASSERT_TRUE(database.SetDataBaseFile(path, false));
  // The empty source returns 0 and leaves the store empty, so an import replaces what was there.
  EXPECT_EQ(database.importAccessDatabase(fixture("legacy_empty.mdb")), 0);
  EXPECT_TRUE(all().isEmpty());
}

TEST(ArticlesFromAccessTest, ValueThatIsNoNumberRefusesTheTable) {
  // Price "1,5" reads as 1.5 with a decimal comma; "cheap" in the second row fails the conversion
  // of every row.
  AccessTable table{{"OrderId", "Type", "Price"}, {{"A", "R", "1,5"}, {"B", "R", "cheap"}}};
  QString error;
  EXPECT_FALSE(articlesFromAccess(table, "anna", QDateTime::currentDateTime(), &error));
  EXPECT_EQ(error, QStringLiteral("row 2, column Price: no number: cheap"));
  table.rows.pop_back();
  // With only the valid row left the conversion succeeds.
  const auto articles = articlesFromAccess(table, "anna", QDateTime::currentDateTime(), &error);
  ASSERT_TRUE(articles);
  EXPECT_DOUBLE_EQ(articles->front().price, 1.5);
}

TEST(ArticleListTest, GroupAndIconFollowTypeOrderCodeAndOwner) {
  struct Case {
    const char *type;
    const char *code;
    const char *user;
    int group;
    int icon;
  };
  // Each row gives type, code, owner and the expected group and icon; types C, CE, L, LK, R and W
  // fall into groups 1 to 6, and a code starting with '#' gives group 0 and icon 4 whatever its
  // type.
  const Case cases[] = {
      {"C", "a", "anna", 1, 0}, {"CE", "a", "0", 2, 5}, {"L", "a", "anna", 3, 1},    {"LK", "a", "0", 4, 6},
      {"R", "a", "anna", 5, 2}, {"W", "a", "0", 6, 8},  {"W", "#new", "anna", 0, 4},
  };
  for (const Case &c : cases) {
    Article a;
    a.type = QString::fromLatin1(c.type);
    a.orderId = QString::fromLatin1(c.code);
    a.userId = QString::fromLatin1(c.user);
    EXPECT_EQ(articleGroup(a), c.group) << c.type << c.code;
    EXPECT_EQ(articleIcon(a), c.icon) << c.type << c.code << c.user;
  }
}

} // namespace
} // namespace voxtrel::test
