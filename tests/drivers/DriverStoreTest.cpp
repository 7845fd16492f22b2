// The local driver store on real SQLite files: the example store, opening
// failures, saving and deleting rules, trash, and values that look like SQL.
#include "DriverStoreFixture.h"
#include "drivers/DriverList.h"
#include "drivers/DriverTypes.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>
#include <functional>
#include <set>

using namespace voxtrel;
using namespace voxtrel::test;
using Row = DriverSheet::Row;

// Checks the example store written on first open: every entry is an example owned by user "0",
// with an allowed type, consistent Thiele-Small values and a sheet that passes the input check,
// and together they cover all six driver groups and four basket shapes.
TEST_F(DriverStoreTest, NewStoreHoldsConsistentExampleDriversOfEveryFamilyAndShape) {
  // The fixture opens the file with the second argument true, so the examples are already there
  // before any test body runs.
  ASSERT_GE(db.result().size(), 25u);
  std::set<int> groups, shapes;
  for (const DriverListEntry &entry : db.result()) {
    SCOPED_TRACE(entry.name.toStdString());
    EXPECT_TRUE(entry.name.startsWith(QStringLiteral("Example ")));
    EXPECT_EQ(entry.userId, QStringLiteral("0"));
    EXPECT_TRUE(isAllowedDriverType(entry.type));
    // Collecting groups and shapes in sets lets the comparisons after the loop prove each family
    // and shape appears at least once, whatever the order of the entries.
    groups.insert(classifyDriver(entry.type, entry.name, true).group);
    const DriverColumns r = *db.store().record(entry.id);
    const auto n = [&r](const char *column) { return columnValue(r, column).toDouble(); };
    shapes.insert(basketShapeIndex(columnValue(r, "KORBFORM").toString()));
    // Resonance of moving mass and compliance, and Vas from compliance and area.
    const double fs = 1.0 / (2 * M_PI * std::sqrt(n("MMS") / 1000 * n("Cms") / 1000));
    // The ratio must match within 1 %. The formula treats MMS as grams and Cms as mm/N: MMS 20 and
    // Cms 1 give sqrt(0.02 × 0.001) ≈ 0.00447, so fs ≈ 1 / (2π × 0.00447) ≈ 35.6 Hz.
    EXPECT_NEAR(fs / n("fms"), 1.0, 0.01);
    // Vas = ρ·c²·Sd²·Cms with air density 1.18 and sound speed 343. Sd is divided by 1e4 to turn
    // cm² into m², and Cms stays in mm/N, which gives litres: Sd 220 cm² and Cms 1 give 1.18 ×
    // 117649 × 0.022² ≈ 67.2.
    EXPECT_NEAR(n("Vas") / (1.18 * 343 * 343 * std::pow(n("Sd") / 1e4, 2) * n("Cms")), 1.0, 0.01);
    // Qts is the parallel combination of qes and qms. The check is skipped when qes is not
    // positive, because the formula then gives zero and the ratio has no meaning.
    if (n("qes") > 0) {
      EXPECT_NEAR(n("qts") / (n("qes") * n("qms") / (n("qes") + n("qms"))), 1.0, 0.005);
    }
    DriverSheet sheet;
    sheet.load(r, QStringLiteral("EUR"));
    // The check runs with false and must pass for every example; any messages it recorded are
    // printed when it fails.
    EXPECT_TRUE(sheet.ChassisInputCheck(false)) << recorder().messages.join('\n').toStdString();
  }
  EXPECT_EQ(groups, (std::set<int>{kGroupWoofer, kGroupMidrange, kGroupTweeter, kGroupAirMotion, kGroupRadiator,
                                   kGroupCoaxial}));
  EXPECT_EQ(shapes, (std::set<int>{kShapeRound, kShapeRectangle, kShapeOther, kShapeRectangleRectangle}));
  EXPECT_EQ(cloud.calls, QStringList{}); // cleared after the start-up synchronisation
}

// Selecting copies the row into the LSPtyp that the fixture handed over with
// setCurrentDriverRecord, and fills the sheet and the notes from the same row.
TEST_F(DriverStoreTest, MovingToADriverFillsTheSharedRecordAndTheSheet) {
  select(QStringLiteral("Example Tweeter 25 Silk Dome"));
  EXPECT_EQ(current.LSPBezeichnung, QStringLiteral("Example Tweeter 25 Silk Dome"));
  EXPECT_FLOAT_EQ(current.THS.fms, 750);
  EXPECT_EQ(current.Wandler.Form, kShapeRound);
  EXPECT_EQ(db.sheet().value(Row::Type), QStringLiteral("TWEETER25"));
  EXPECT_TRUE(db.notes().startsWith(QStringLiteral("Example driver")));

  // A name that is not found returns false and records exactly one error, with the name in angle
  // brackets.
  EXPECT_FALSE(db.GeheZumDatensatz(QStringLiteral("bez"), QStringLiteral("No such driver"), true, true));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Database: No driver found: <No such driver>")});
  // The value "?" is refused too, but it adds no second error, so the count stays at one.
  EXPECT_FALSE(db.GeheZumDatensatz(QStringLiteral("bez"), QStringLiteral("?"), true, true));
  EXPECT_EQ(recorder().errors.size(), 1);
}

// Neither failure may create or change a file, and a database that failed to open refuses both
// Save and New.
TEST_F(DriverStoreTest, OpeningFailuresLeaveTheFileUntouched) {
  DriverDatabase other;
  const QString missing = dir.filePath(QStringLiteral("named-in-settings.db"));
  // With the second argument false, a missing file is an error and no empty database is created at
  // that path.
  EXPECT_FALSE(other.SetDataBaseFile(missing, false));
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Local database file not found! Check database settings in Setup: ") + missing});

  const QString text = dir.filePath(QStringLiteral("notes.db"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not a database\n");
  file.close();
  recorder().clear();
  // Even with the second argument true, a file that is not SQLite is reported rather than
  // replaced; the byte comparison below proves its content is unchanged.
  EXPECT_FALSE(other.SetDataBaseFile(text, true));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Can not open the local database: ") + text));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("this is not a database\n"));
  EXPECT_TRUE(other.result().empty());
  EXPECT_FALSE(other.Save());
  EXPECT_FALSE(other.New());
}

// A second connection holding an exclusive transaction must make both Save and a fresh open fail
// with a lock message, and nothing may be lost once the lock is released.
TEST_F(DriverStoreTest, ALockedStoreIsReportedAndNothingIsLost) {
  makeOwnWoofer(QStringLiteral("Mine"));
  {
    QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    locker.setDatabaseName(path);
    ASSERT_TRUE(locker.open());
    // The exclusive transaction holds the file's lock until the ROLLBACK below, so both calls
    // inside this block run into it.
    QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE"));

    db.sheet().setValue(Row::Fs, QStringLiteral("41"));
    EXPECT_FALSE(db.Save());
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(QStringLiteral("locked")));
    EXPECT_EQ(db.sheet().value(Row::Fs), QStringLiteral("41")); // the typed value stays

    DriverDatabase other;
    recorder().clear();
    EXPECT_FALSE(other.SetDataBaseFile(path, true));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(QStringLiteral("locked"))) << qPrintable(recorder().errors[0]);
    // The lock is reported as a lock, not as a file of the wrong kind.
    EXPECT_FALSE(recorder().errors[0].contains(QStringLiteral("not a driver database")));
    QSqlQuery(locker).exec(QStringLiteral("ROLLBACK"));
    locker.close();
  }
  // The inner block has already destroyed the locker object, because Qt warns about removing a
  // connection that a QSqlDatabase object still refers to.
  QSqlDatabase::removeDatabase(QStringLiteral("locker"));
  // After the rollback, the same unsaved sheet saves, so the refused attempt left both the
  // database and the edit usable.
  EXPECT_TRUE(db.Save());
}

// Write permission is removed after the fixture has written the user's copy. A second database can
// still open the file and select, but Save and Delete fail and the file bytes stay identical.
TEST_F(DriverStoreTest, AReadOnlyStoreCanBeViewedButNotChanged) {
  makeOwnWoofer(QStringLiteral("Mine"));
  DriverDatabase viewer;
  // Giving the viewer the fixture's user makes the user's own driver "Mine" visible to it.
  viewer.setUser(db.user());
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  ASSERT_TRUE(viewer.SetDataBaseFile(path, true));
  ASSERT_TRUE(viewer.selectEntry(QStringLiteral("Mine")));
  viewer.sheet().setValue(Row::Fs, QStringLiteral("41"));
  EXPECT_FALSE(viewer.Save());
  EXPECT_FALSE(viewer.Delete({QStringLiteral("Mine")}));
  // Save and Delete each report at least one error; their exact wording is not fixed here.
  EXPECT_GE(recorder().errors.size(), 2);
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), before);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Quotes, a semicolon, a comment marker and a percent sign in the name and the manufacturer must
// come back as plain text through search, filters and the full list.
TEST_F(DriverStoreTest, NamesAndFiltersThatLookLikeSqlAreJustText) {
  const QString tricky = QStringLiteral("O'Brien \"50%\"; DROP TABLE speaker; -- SELECT");
  makeOwnWoofer(tricky);
  db.sheet().setValue(Row::Manufacturer, QStringLiteral("x' OR '1'='1"));
  ASSERT_TRUE(db.Save());
  const size_t all = db.result().size();

  // A name search for the whole string finds only that driver.
  ASSERT_TRUE(db.DBSuche2(tricky));
  EXPECT_EQ(names(), QStringList{tricky});

  DriverFilter byManufacturer;
  byManufacturer.manufacturerActive = true;
  byManufacturer.manufacturer = QStringLiteral("x' OR '1'='1");
  ASSERT_TRUE(db.runFilter(byManufacturer));
  EXPECT_EQ(names(), QStringList{tricky});
  // The manufacturer text does not appear in the statement, so it is passed as a bound value and
  // not written into the SQL.
  EXPECT_FALSE(db.filterStatement().contains(QStringLiteral("OR '1'")));

  DriverFilter percent;
  percent.parameterActive = true;
  percent.column = QStringLiteral("BEZ");
  percent.condition = FilterCondition::Include;
  // Matching ignores case here: "drop" finds the "DROP" in the name.
  percent.value1 = QStringLiteral("50%\"; drop");
  ASSERT_TRUE(db.runFilter(percent));
  EXPECT_EQ(names(), QStringList{tricky});
  // A lone percent sign matches only the tricky name, the only one holding a literal percent, so
  // it is not treated as a LIKE wildcard.
  percent.value1 = QStringLiteral("%");
  ASSERT_TRUE(db.runFilter(percent));
  EXPECT_EQ(names(), QStringList{tricky});

  // With false, all drivers outside the trash are shown again, which brings back the count taken
  // before the filters.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
  EXPECT_EQ(db.result().size(), all);
  select(tricky);
  // The manufacturer is stored in upper case with its quotes intact.
  EXPECT_EQ(db.sheet().value(Row::Manufacturer), QStringLiteral("X' OR '1'='1"));
}

// buildFilterCondition is checked directly first, then runFilter's refusals and three kinds of
// search on the examples.
TEST_F(DriverStoreTest, FiltersCombinePartsAndReportMissingOnes) {
  DriverFilter yoursAndType;
  yoursAndType.yours = true;
  yoursAndType.typeActive = true;
  yoursAndType.type = QStringLiteral("woofer200");
  // Each active part is wrapped in parentheses and joined with "and". The values are kept in a
  // separate list in placeholder order, and the type is upper-cased, so "woofer200" becomes
  // "WOOFER200".
  const std::optional<SqlCondition> condition = buildFilterCondition(yoursAndType, QStringLiteral("42"));
  ASSERT_TRUE(condition);
  EXPECT_EQ(condition->text, QStringLiteral("(userid = ?) and (kat = ?)"));
  EXPECT_EQ(condition->values, (QVariantList{QStringLiteral("42"), QStringLiteral("WOOFER200")}));

  struct Case {
    DriverFilter filter;
    const char *message;
  };
  // Each filter lacks one thing: no part is active, the manufacturer is the placeholder "?", the
  // type is active but empty, or the column does not exist.
  DriverFilter none, noManufacturer, noType, noField;
  noManufacturer.manufacturerActive = true;
  noManufacturer.manufacturer = QStringLiteral("?");
  noType.typeActive = true;
  noField.parameterActive = true;
  noField.column = QStringLiteral("no_such_column");
  for (const Case &c : {Case{none, "Missing search criteria!"}, Case{noManufacturer, "Filter: Manufacturer missing"},
                        Case{noType, "Filter: Missing driver \"type\". Select a type from the list."},
                        Case{noField, "Parameter Filter: Database field not selected!"}}) {
    recorder().clear();
    EXPECT_FALSE(db.runFilter(c.filter));
    // Each refused filter records exactly one error.
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.message)});
  }

  DriverFilter range;
  range.parameterActive = true;
  range.column = QStringLiteral("fms");
  range.condition = FilterCondition::Range;
  range.value1 = QStringLiteral("20");
  // A comma decimal is accepted: "27,5" is read as 27.5, so fms from 20 to 27.5 selects these
  // three examples, listed in this order.
  range.value2 = QStringLiteral("27,5");
  ASSERT_TRUE(db.runFilter(range));
  EXPECT_EQ(names(),
            (QStringList{QStringLiteral("Example Radiator 165 Passive"), QStringLiteral("Example Woofer 250 Bass"),
                         QStringLiteral("Example Woofer 300 Subwoofer")}));

  DriverFilter family;
  family.typeActive = true;
  // With family set, the type selects a whole family rather than one type: five entries for
  // TWEETER25.
  family.family = true;
  family.type = QStringLiteral("TWEETER25");
  ASSERT_TRUE(db.runFilter(family));
  EXPECT_EQ(db.result().size(), 5u);

  // DBSuche matches the type here and finds the single example of type RADIATOR200.
  ASSERT_TRUE(db.DBSuche(QStringLiteral("RADIATOR200")));
  EXPECT_EQ(names(), QStringList{QStringLiteral("Example Radiator 200 Passive")});
}

// A normal user can neither save nor delete records of user "0"; turning on maker mode lifts the
// save refusal.
TEST_F(DriverStoreTest, MakersRecordsAreReadOnlyOutsideMakerMode) {
  select(QStringLiteral("Example Woofer 250 Bass"));
  db.sheet().setValue(Row::Fs, QStringLiteral("30"));
  db.markChanged();
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("From Harvel Engineering added cloud driver can not be saved. Create a copy.")});
  // Moving on asks nothing about the maker's record.
  select(QStringLiteral("Example Woofer 200 Vented"));
  // No question is recorded, even though the sheet was marked changed.
  EXPECT_TRUE(recorder().questions.isEmpty());

  recorder().clear();
  // Delete returns false, records one skip message naming the driver, and tells the cloud nothing.
  ASSERT_TRUE(db.Delete({QStringLiteral("Example Woofer 250 Bass")}) == false);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral(
                "Skipped: Harvel Engineering Cloud driver can not be deleted  Example Woofer 250 Bass")});
  EXPECT_TRUE(cloud.calls.isEmpty());

  DriverDatabase::User maker = db.user();
  maker.makerMode = true;
  // setUser takes a whole User value, so the current one is copied, changed and set back.
  db.setUser(maker);
  select(QStringLiteral("Example Woofer 250 Bass"));
  db.sheet().setValue(Row::Fs, QStringLiteral("30"));
  EXPECT_TRUE(db.Save());
  // The saved value is still shown after the save.
  EXPECT_EQ(db.sheet().value(Row::Fs), QStringLiteral("30"));
}

// Each refused save must keep the sheet as typed and tell the cloud nothing; only a save with an
// allowed type under the record's own name reaches the cloud.
TEST_F(DriverStoreTest, SaveRefusesBadTypeShapeAndDuplicateNamesAndKeepsTheSheet) {
  makeOwnWoofer(QStringLiteral("Mine"));
  struct Case {
    int row;
    const char *value;
    const char *error;
  };
  const Case cases[] = {
      {Row::Type, "OTHER", "Driver type not allowed!"},
      {Row::Type, "RADIATOR", "Driver shape must be \"ROUND\" for driver type \"Radiator\"!"},
      {Row::Name, "Example Woofer 250 Bass", "Please use an other driver name (duplicate name)"},
      {Row::Fs, "4x", "Value faulty: fs(Hz)*"},
  };
  select(QStringLiteral("Mine"));
  recorder().clear();
  // A name made only of blanks counts as missing. It is reported as a message rather than an
  // error, listing the field followed by a comma.
  db.sheet().setValue(Row::Name, QStringLiteral("  "));
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Can not save, missing driver parameter: Name, ")});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.error);
    // Selecting again before each case reloads the saved record, so only one field differs from
    // what is stored.
    select(QStringLiteral("Mine"));
    recorder().clear();
    // The shape is set first, so the radiator case fails on its shape rule.
    if (c.row == Row::Type && QByteArray(c.value) == "RADIATOR")
      db.sheet().setValue(Row::Shape, QStringLiteral("RECTANGLE"));
    db.sheet().setValue(c.row, QString::fromUtf8(c.value));
    EXPECT_FALSE(db.Save());
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.error)});
    // The refused value stays in the sheet.
    EXPECT_EQ(db.sheet().value(c.row), QString::fromUtf8(c.value));
    EXPECT_TRUE(cloud.calls.isEmpty());
    if (QByteArray(c.value) == "OTHER") { // followed by the driver-types help
      EXPECT_TRUE(recorder().messages.last().startsWith(QStringLiteral("Allowed driver types")));
    }
  }
  // Saving under its own name, with a type typed in lower case.
  select(QStringLiteral("Mine"));
  // A lower-case type is accepted and stored upper case as "TW25". The cloud sees only "save:Mine"
  // because the name did not change.
  db.sheet().setValue(Row::Type, QStringLiteral("tw25"));
  EXPECT_TRUE(db.Save());
  EXPECT_EQ(db.sheet().value(Row::Type), QStringLiteral("TW25"));
  EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("save:Mine")});

  // A type naming both mid-range and tweeter is listed among the tweeters.
  db.sheet().setValue(Row::Type, QStringLiteral("midtweeter"));
  ASSERT_TRUE(db.Save());
  // buildDriverList assigns each entry a group, and the midtweeter type lands in the tweeter
  // group.
  for (const DriverListRow &row : buildDriverList(db.result()))
    if (row.entry->name == QLatin1String("Mine")) {
      EXPECT_EQ(row.group, kGroupTweeter);
    }
}

// With the cloud unreachable, removeRenamed returns false and Save stops before writing. The
// record keeps its old name and no save call follows.
TEST_F(DriverStoreTest, RenameRemovesTheCloudCopyFirstAndStopsWhenTheCloudFails) {
  makeOwnWoofer(QStringLiteral("Mine"));
  select(QStringLiteral("Mine"));
  db.sheet().setValue(Row::Name, QStringLiteral("Mine renamed"));
  cloud.reachable = false;
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("rename:Mine")});
  ASSERT_TRUE(db.DBSuche2(QStringLiteral("Mine")));
  EXPECT_EQ(names(), QStringList{QStringLiteral("Mine")});

  cloud.reachable = true;
  cloud.calls.clear();
  // The full list is restored because the name search left only "Mine" in the result.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
  select(QStringLiteral("Mine"));
  db.sheet().setValue(Row::Name, QStringLiteral("Mine renamed"));
  EXPECT_TRUE(db.Save());
  // The cloud copy under the old name is removed before the save reports the new name.
  EXPECT_EQ(cloud.calls, (QStringList{QStringLiteral("rename:Mine"), QStringLiteral("save:Mine renamed")}));
  EXPECT_TRUE(names().contains(QStringLiteral("Mine renamed")));
  EXPECT_FALSE(names().contains(QStringLiteral("Mine")));
  EXPECT_EQ(db.selectedName(), QStringLiteral("Mine renamed"));
  // The test expects MEMSICKE to be null in the current record after the rename.
  EXPECT_TRUE(columnValue(db.currentRecord(), "MEMSICKE").isNull());
}

TEST_F(DriverStoreTest, DeleteMovesIntoTrashThenDeletesForGoodAndUnDeleteRestores) {
  makeOwnWoofer(QStringLiteral("Mine"));
  makeOwnWoofer(QStringLiteral("Second"));
  const size_t all = db.result().size();
  // An empty selection is refused before any question is asked.
  EXPECT_FALSE(db.Delete({}));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Select a driver to delete.")});

  recorder().clear();
  // The queued No answers the confirmation, so nothing is deleted.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(db.Delete({QStringLiteral("Mine")}));
  EXPECT_EQ(db.result().size(), all);

  recorder().clear();
  // Deleting from the normal list moves drivers to the trash. One question counts them, the
  // message lists each name followed by a comma, and the cloud gets both names in the trashed part
  // and none in the erased part.
  ASSERT_TRUE(db.Delete({QStringLiteral("Mine"), QStringLiteral("Second")}));
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Are you sure? Delete <2 Chassis >")});
  EXPECT_EQ(recorder().messages.last(), QStringLiteral("Driver(s) deleted: Mine,Second,"));
  EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("delete:Mine|Second/")});
  EXPECT_EQ(db.result().size(), all - 2);
  // After deleting, the sheet shows the first entry still listed.
  EXPECT_EQ(db.sheet().value(Row::Name), db.result().front().name);

  // With true, only the trash is listed.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(true));
  EXPECT_EQ(names(), (QStringList{QStringLiteral("Mine"), QStringLiteral("Second")}));
  cloud.calls.clear();
  // Deleting while the trash is shown erases for good, which the cloud receives after the slash.
  ASSERT_TRUE(db.Delete({QStringLiteral("Second")}));
  EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("delete:/Second")});
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(true));
  EXPECT_EQ(names(), QStringList{QStringLiteral("Mine")});

  recorder().clear();
  // An empty name is refused with its own error.
  EXPECT_FALSE(db.UnDelete(QString()));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Select a driver to un-delete.")});
  // Restoring closes the trash view and returns to the full list. That list has "Mine" again but
  // not the erased "Second", hence all - 1.
  ASSERT_TRUE(db.UnDelete(QStringLiteral("Mine")));
  EXPECT_FALSE(db.trashShown());
  EXPECT_EQ(db.result().size(), all - 1);
  EXPECT_EQ(db.sheet().value(Row::Name), QStringLiteral("Mine"));
}

TEST_F(DriverStoreTest, NewDriverIsOwnAndUnsavedChangesAreAskedAbout) {
  // New creates an unsaved driver owned by user "42", with the name prefix "New ", type NEW and a
  // hint in the notes.
  ASSERT_TRUE(db.New());
  const QString name = db.sheet().value(Row::Name);
  EXPECT_TRUE(name.startsWith(QStringLiteral("New ")));
  EXPECT_EQ(db.sheet().value(Row::Type), QStringLiteral("NEW"));
  EXPECT_EQ(db.notes(), QStringLiteral("New driver: Enter the parameters which are tagged with *"));
  EXPECT_EQ(columnValue(db.currentRecord(), "UserID").toString(), QStringLiteral("42"));
  // classifyDriver puts the NEW type into the group for new drivers.
  EXPECT_EQ(classifyDriver(db.sheet().value(Row::Type), name, false).group, kGroupNew);

  // A changed own driver: leaving asks; Yes saves (here refused by the type).
  db.sheet().setValue(Row::Fs, QStringLiteral("33"));
  db.markChanged();
  recorder().clear();
  select(QStringLiteral("Example Woofer 200 Vented"));
  // The recorder does not answer No here, so the save is tried and refused because NEW is not an
  // allowed type; changed() is false afterwards all the same.
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Driver data not saved! Do you want to save it now?")});
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Driver type not allowed!")});
  EXPECT_FALSE(db.changed());
}

// A save made by one DriverDatabase must be read back by another on the same file, and ownership
// must limit what other users see.
TEST_F(DriverStoreTest, ChangesSurviveARestart) {
  makeOwnWoofer(QStringLiteral("Mine"));
  select(QStringLiteral("Mine"));
  // The comma value "0,31" is stored and read back as "0.31".
  db.sheet().setValue(Row::Qts, QStringLiteral("0,31"));
  db.setNotes(QStringLiteral("measured 2026"));
  ASSERT_TRUE(db.Save());

  DriverDatabase restarted;
  restarted.setUser(db.user());
  // The file exists, so opening it with the second argument false succeeds.
  ASSERT_TRUE(restarted.SetDataBaseFile(path, false));
  ASSERT_TRUE(restarted.selectEntry(QStringLiteral("Mine")));
  EXPECT_EQ(restarted.sheet().value(Row::Qts), QStringLiteral("0.31"));
  EXPECT_EQ(restarted.notes(), QStringLiteral("measured 2026"));
  EXPECT_EQ(columnValue(restarted.currentRecord(), "UserID").toString(), QStringLiteral("42"));

  // Another user does not see this user's driver.
  DriverDatabase stranger;
  stranger.setUser({QStringLiteral("77"), {}, false, QStringLiteral("EUR")});
  ASSERT_TRUE(stranger.SetDataBaseFile(path, false));
  // The stranger sees everything except user 42's "Mine", one entry fewer.
  EXPECT_EQ(stranger.result().size(), restarted.result().size() - 1);
}

// ReadStructur returns the distinct values of a column, sorted and upper-case, so the user's
// "acme" shows as "ACME" before the examples' "EXAMPLE".
TEST_F(DriverStoreTest, TreesListDistinctValuesSorted) {
  makeOwnWoofer(QStringLiteral("Mine"));
  select(QStringLiteral("Mine"));
  db.sheet().setValue(Row::Manufacturer, QStringLiteral("acme"));
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(db.ReadStructur(QStringLiteral("FIRMA")), (QStringList{QStringLiteral("ACME"), QStringLiteral("EXAMPLE")}));
  QStringList types = db.ReadStructur(QStringLiteral("KAT"));
  EXPECT_EQ(types.first(), QStringLiteral("AIRMOTION"));
  EXPECT_TRUE(types.contains(QStringLiteral("WOOFER200")));
  // removeDuplicates returning 0 proves each type appears only once.
  EXPECT_EQ(types.removeDuplicates(), 0);
}

// importTsData calls the given function to get the measured values. An empty list counts as
// analyzer not found, and two values are too few to count as data.
TEST_F(DriverStoreTest, MeasuredTsDataFillsTheSheetAndIsSaved) {
  makeOwnWoofer(QStringLiteral("Mine"));
  select(QStringLiteral("Mine"));
  EXPECT_FALSE(db.importTsData([] { return QStringList(); }));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral(
                "Audio Analyzer Pw5 not found. Note: Start the analyzer manually to import the measurement.")});
  recorder().clear();
  EXPECT_FALSE(db.importTsData([] { return QStringList{QStringLiteral("0"), QStringLiteral("0.3")}; }));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No T-S data. Check the T-S measurement results in Pw5.")});

  recorder().clear();
  // Twelve values are given. The checks below show that position 0 goes to Vas, 4 to Fs, 10 to Sd
  // and 11 to Re, and that "40,1" is normalised to "40.1".
  const QStringList measured{"40,1", "0.31", "0.34", "3.9",  "33.5", "0.45",
                             "7.2",  "0.62", "36.4", "88.9", "221",  "5.7"};
  ASSERT_TRUE(db.importTsData([&] { return measured; }));
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Import T-S parameters to the selected driver?")});
  EXPECT_EQ(recorder().messages.last(), QStringLiteral("T-S data import done."));
  // Selecting again reads from the file, showing that the import was saved and not only shown.
  ASSERT_TRUE(db.selectEntry(QStringLiteral("Mine")));
  EXPECT_EQ(db.sheet().value(Row::Vas), QStringLiteral("40.1"));
  EXPECT_EQ(db.sheet().value(Row::Fs), QStringLiteral("33.5"));
  EXPECT_EQ(db.sheet().value(Row::Re), QStringLiteral("5.7"));
  EXPECT_EQ(db.sheet().value(Row::Sd), QStringLiteral("221"));
}

TEST_F(DriverStoreTest, LeavingAChangedDriverSavesItWithoutCountingAsARename) {
  makeOwnWoofer(QStringLiteral("Mine"));
  select(QStringLiteral("Mine"));
  db.sheet().setValue(Row::Fs, QStringLiteral("36"));
  db.markChanged();
  // Leaving a changed own driver saves it. The cloud sees only "save:Mine" because the name is
  // unchanged, and the sheet then shows the driver moved to.
  select(QStringLiteral("Example Woofer 250 Bass"));
  EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("save:Mine")});
  EXPECT_EQ(db.sheet().value(Row::Name), QStringLiteral("Example Woofer 250 Bass"));
  select(QStringLiteral("Mine"));
  EXPECT_EQ(db.sheet().value(Row::Fs), QStringLiteral("36"));

  // Two new drivers in the same second still get names of their own.
  ASSERT_TRUE(db.New());
  const QString first = db.sheet().value(Row::Name);
  ASSERT_TRUE(db.New());
  // New drivers made one right after the other still get distinct names.
  EXPECT_NE(db.sheet().value(Row::Name), first);
}

// A save compares the sheet's name with the name of the record it writes
// into, however the database came to that record; only a real rename removes
// a cloud copy, and only the copy of the record renamed.
TEST_F(DriverStoreTest, OnlyARealRenameRemovesACloudCopyWhateverMovedToTheRecord) {
  makeOwnWoofer(QStringLiteral("A first"));
  makeOwnWoofer(QStringLiteral("B second"));
  makeOwnWoofer(QStringLiteral("C third"));
  // Each case names a way of reaching a record, the action itself, and the name of the record it
  // should end on.
  struct Move {
    const char *how;
    std::function<void()> move;
    QString reached;
  };
  const Move moves[] = {
      {"name search", [&] { ASSERT_TRUE(db.DBSuche2(QStringLiteral("B second"))); }, QStringLiteral("B second")},
      {"filter",
       [&] {
         DriverFilter byName;
         byName.parameterActive = true;
         byName.column = QStringLiteral("BEZ");
         byName.condition = FilterCondition::Include;
         byName.value1 = QStringLiteral("second");
         ASSERT_TRUE(db.runFilter(byName));
       },
       QStringLiteral("B second")},
      {"going to a name",
       [&] { ASSERT_TRUE(db.GeheZumDatensatz(QStringLiteral("bez"), QStringLiteral("C third"), false, true)); },
       QStringLiteral("C third")},
      {"delete", [&] { ASSERT_TRUE(db.Delete({QStringLiteral("C third")})); }, QStringLiteral("A first")},
  };
  // The full list is restored on each pass, because the search and the filter narrow it.
  for (const Move &m : moves) {
    SCOPED_TRACE(m.how);
    ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
    // The starting record always differs from the one the move reaches: "B second" for the delete
    // case, which ends on "A first", and "A first" otherwise.
    select(m.reached == QLatin1String("A first") ? QStringLiteral("B second") : QStringLiteral("A first"));
    m.move();
    ASSERT_EQ(db.sheet().value(Row::Name), m.reached);
    cloud.calls.clear();
    recorder().clear();
    db.sheet().setValue(Row::Fs, QStringLiteral("37"));
    ASSERT_TRUE(db.Save()) << recorder().messages.join('\n').toStdString();
    // The save after the move reports only the reached name and no rename call, because the
    // sheet's name matches the record written.
    EXPECT_EQ(cloud.calls, QStringList{QStringLiteral("save:") + m.reached});
  }

  // A rename after such a move removes the copy of the record renamed.
  select(QStringLiteral("A first"));
  // The search moves from "A first" to "B second", so the rename removes the copy of "B second",
  // not the copy of the record shown before.
  ASSERT_TRUE(db.DBSuche2(QStringLiteral("B second")));
  cloud.calls.clear();
  db.sheet().setValue(Row::Name, QStringLiteral("B renamed"));
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(cloud.calls, (QStringList{QStringLiteral("rename:B second"), QStringLiteral("save:B renamed")}));
  EXPECT_EQ(db.selectedName(), QStringLiteral("B renamed"));
}

// GehezumdBSatz returns the first row whose column begins with the value, in exact case and with
// literal characters, and it leaves the shown record in place.
TEST_F(DriverStoreTest, GehezumdBSatzFindsTheFirstRecordBeginningWithTheValue) {
  makeOwnWoofer(QStringLiteral("Woofer 50%"));
  makeOwnWoofer(QStringLiteral("Woofer 50% MkII"));
  const auto found = [&](const QString &value) {
    const std::optional<DriverColumns> row = db.GehezumdBSatz(QStringLiteral("BEZ"), QStringLiteral("BEZ"), value);
    return row ? columnValue(*row, "BEZ").toString() : QStringLiteral("<none>");
  };
  const QString current = db.sheet().value(Row::Name);
  EXPECT_EQ(found(QStringLiteral("Woofer 50% MkII")), QStringLiteral("Woofer 50% MkII"));
  // Both names begin with "Woofer 50%", yet the exact match is returned.
  EXPECT_EQ(found(QStringLiteral("Woofer 50%")), QStringLiteral("Woofer 50%")) << "the exact name comes first";
  // A prefix is enough to find a longer name.
  EXPECT_EQ(found(QStringLiteral("Example Woofer 2")), QStringLiteral("Example Woofer 200 Closed"));
  EXPECT_EQ(found(QStringLiteral("example woofer")), QStringLiteral("<none>")) << "exact case";
  // "_" is LIKE's one-character wildcard and would match "Woofer 50", so finding nothing shows the
  // characters are compared literally.
  EXPECT_EQ(found(QStringLiteral("Woofer _0")), QStringLiteral("<none>")) << "no wildcards";
  // An empty value finds nothing and reports no error.
  EXPECT_EQ(found(QString()), QStringLiteral("<none>"));
  EXPECT_TRUE(recorder().errors.isEmpty());
  EXPECT_EQ(db.sheet().value(Row::Name), current) << "the shown record stays";

  // An unknown column returns no row and records one error naming the value and the column.
  EXPECT_FALSE(db.GehezumdBSatz(QStringLiteral("BEZ"), QStringLiteral("no_such_column"), QStringLiteral("Woofer")));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].startsWith(
      QStringLiteral("Can not open database record: Woofer  table column: no_such_column")));
}
