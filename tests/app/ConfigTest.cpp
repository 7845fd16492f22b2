/*
 * Tests how settings are read, saved and checked. Each fixture test points the settings store at
 * its own temporary config folder through an environment variable and writes raw keys with one
 * SettingsStore. It then reads everything back with a fresh store through readAllSettings, using a
 * fixed ConfigEnvironment of program folder, documents folder and build. The tests cover the
 * defaults, how bad values fall back, what is taken from the earlier product's root, whether
 * saveconfig round-trips values written with decimal commas, and how a failed save is reported.
 * Free-standing tests cover screen clamping, user ids and string helpers.
 */
#include "app/Config.h"
#include "base/Screen.h"
#include "base/SettingsStore.h"
#include "base/StringHelpers.h"
#include "base/UserId.h"
#include "support/LocaleGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;

// Each test gets its own config and documents folders, so nothing written in one test is read by
// another.
class ConfigTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(config_.isValid() && documents_.isValid());
    // Set before any store in a test is created, so every SettingsStore below works in the
    // temporary folder.
    qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(config_.path()));
    // The documents folder ends in a slash because default paths are built by appending to it, as
    // in docs + "Voxtrel/project/".
    environment_ = {QStringLiteral("/opt/voxtrel/"), documents_.path() + QStringLiteral("/"), QStringLiteral("25.0.0")};
  }
  // Writes values under this program's root, then reads all settings fresh.
  Settings readWith(const std::function<void(SettingsStore &)> &prepare) {
    SettingsStore writer;
    writer.OpenRoot(kRootVoxtrel, true);
    prepare(writer);
    writer.CloseRoot();
    // A second store does the reading, so the result comes from what was stored and not from the
    // writer's state.
    SettingsStore store;
    Settings settings;
    readAllSettings(store, settings, environment_);
    return settings;
  }
  QTemporaryDir config_;
  QTemporaryDir documents_;
  ConfigEnvironment environment_;
};

// With nothing written, each setting takes its table default, and every default path lies below
// the documents folder.
TEST_F(ConfigTest, EmptyStoreGivesTheTableDefaults) {
  const Settings s = readWith([](SettingsStore &) {});
  const QString docs = environment_.documentsFolder;
  EXPECT_EQ(s.system.cloudSync, 1);
  EXPECT_EQ(s.system.currency, QStringLiteral("EUR"));
  EXPECT_EQ(s.system.formLeft[1], 20);
  EXPECT_EQ(s.system.formTop[1], 150);
  EXPECT_EQ(s.system.formLeft[3], 61);
  EXPECT_EQ(s.system.formTop[3], 151);
  EXPECT_EQ(s.system.diagramWidth, 800);
  EXPECT_EQ(s.system.path, environment_.programFolder);
  EXPECT_EQ(s.project.folder, docs + QStringLiteral("Voxtrel/project/"));
  EXPECT_EQ(s.project.measurementFolder, docs + QStringLiteral("Voxtrel/"));
  EXPECT_EQ(s.database.pdfFolder, docs + QStringLiteral("Voxtrel/PDF files/"));
  EXPECT_EQ(s.database.driverFile, docs + QStringLiteral("Voxtrel/database/lsp_db.db"));
  EXPECT_EQ(s.database.componentFile, docs + QStringLiteral("Voxtrel/database/bauteil_db.db"));
  EXPECT_EQ(s.database.databaseFolder, docs + QStringLiteral("Voxtrel/database/"));
  // Reading does not create the database file, so it is reported missing.
  EXPECT_FALSE(s.database.driverFileExists);
  EXPECT_EQ(s.calculator.closedQBox, QStringLiteral("0,707"));
  EXPECT_FLOAT_EQ(s.calculator.cd, 0.8f);
  EXPECT_FLOAT_EQ(s.crossover.inductorThreshold, 3.3f);
  EXPECT_EQ(s.project.color, 0xFF0000);
  EXPECT_EQ(s.eq.dcxInput2, 9); // "In B" in the selector that starts with "Off"
  EXPECT_EQ(s.calculator.speedOfSound, 343);
  EXPECT_TRUE(s.crossover.simuYAuto);
  EXPECT_TRUE(s.system.homeAddress.startsWith(QStringLiteral("https://")));
  EXPECT_FALSE(s.system.userId.isEmpty());
  // The user id read at start is also found in slot 1 of userIds.
  EXPECT_EQ(s.system.userIds[1], s.system.userId);
}

// Every key written here holds a value the reader rejects or completes, and each test expectation
// below shows the result: a fallback value or, for a bare file name, a completed path.
TEST_F(ConfigTest, ReadingRulesOfTheKeyTable) {
  const Settings s = readWith([](SettingsStore &w) {
    w.WriteString(QStringLiteral("Gehaeuseeditor"), QStringLiteral("Box Holz"), QStringLiteral("0,3"));
    w.WriteString(QStringLiteral("Gehaeuseeditor"), QStringLiteral("Box hoch"), QStringLiteral("high"));
    w.WriteString(QStringLiteral("Gehaeuseeditor"), QStringLiteral("Druck-Div"), QStringLiteral("x"));
    w.WriteInteger(QStringLiteral("Gehaeuseeditor"), QStringLiteral("3D-Intervall"), 0);
    w.WriteString(QStringLiteral("System"), QStringLiteral("Waehrung"), QString());
    w.WriteString(QStringLiteral("Volumenberechnung"), QStringLiteral("CD"), QStringLiteral("zero"));
    w.WriteString(QStringLiteral("Projekt"), QStringLiteral("Pfad"), QStringLiteral("onlyname"));
    w.WriteString(QStringLiteral("Datenbank"), QStringLiteral("Datei"), QStringLiteral("mine.db"));
    w.WriteString(QStringLiteral("System"), QStringLiteral("CloudSync"), QStringLiteral("not a number"));
  });
  EXPECT_EQ(s.construction.wallThickness, QStringLiteral("1.9"));
  // For example "high" is not a usable height, so the default "100" comes back; likewise "x" gives
  // 5 and an interval of 0 gives 100.
  EXPECT_EQ(s.construction.boxHeight, QStringLiteral("100"));
  EXPECT_FLOAT_EQ(s.construction.printDivisor, 5);
  EXPECT_EQ(s.construction.interval3d, 100);
  EXPECT_EQ(s.system.currency, QStringLiteral("EUR"));
  EXPECT_FLOAT_EQ(s.calculator.cd, 0.8f);
  // "onlyname" has no folder part, so the default project folder is kept.
  EXPECT_EQ(s.project.folder, environment_.documentsFolder + QStringLiteral("Voxtrel/project/"));
  // A bare database file name is kept but placed in the default database folder.
  EXPECT_EQ(s.database.driverFile, environment_.documentsFolder + QStringLiteral("Voxtrel/database/mine.db"));
  // A cloud sync value that is not a number falls back to 1.
  EXPECT_EQ(s.system.cloudSync, 1);
}

// Of the keys under the earlier product's root, only the database file is read, and only into
// earlierDriverFile; its currency and the current driver file stay untouched.
TEST_F(ConfigTest, OnlyTheDatabaseNamesSurviveTheEarlierProductsPass) {
  SettingsStore earlier;
  earlier.OpenRoot(kRootEarlierProduct, true);
  earlier.WriteString(QStringLiteral("Datenbank"), QStringLiteral("Datei"), QStringLiteral("/old/zm3.db"));
  earlier.WriteString(QStringLiteral("System"), QStringLiteral("Waehrung"), QStringLiteral("CHF"));
  earlier.CloseRoot();
  const Settings s = readWith([](SettingsStore &) {});
  EXPECT_EQ(s.database.earlierDriverFile, QStringLiteral("/old/zm3.db"));
  EXPECT_EQ(s.system.currency, QStringLiteral("EUR"));
  EXPECT_NE(s.database.driverFile, QStringLiteral("/old/zm3.db"));
}

TEST_F(ConfigTest, SecondStartReadsWhatTheFirstWrote) {
  // Under the German locale floats are written with a decimal comma, which the raw read of "C
  // Schwelle" checks as "22,50".
  test::LocaleGuard german(test::LocaleGuard::german());
  SettingsStore store;
  Settings first;
  readAllSettings(store, first, environment_);
  first.system.formLeft[3] = 333;
  // A value with a quote and a semicolon must come back unchanged.
  first.system.userIds[4] = QStringLiteral("team'mate; DROP");
  first.crossover.capacitorThreshold = 22.5f;
  // "deep" is not accepted on reading, so the second start gets "25".
  first.construction.boxDepth = QStringLiteral("deep");
  first.calculator.speedOfSound = 340;
  first.cloud.user = QStringLiteral("anna");
  first.recent.eq.remember(QStringLiteral("/boxes/two way.eqs"));
  first.recent.curves.remember(QStringLiteral("/meas/woofer.frd"));
  ASSERT_TRUE(saveconfig(store, first, environment_));

  SettingsStore again;
  Settings second;
  readAllSettings(again, second, environment_);
  EXPECT_EQ(second.system.userId, first.system.userId);
  // Slot 0 of userIds reads "0" after the round trip.
  EXPECT_EQ(second.system.userIds[0], QStringLiteral("0"));
  EXPECT_EQ(second.system.userIds[4], QStringLiteral("team'mate; DROP"));
  EXPECT_EQ(second.system.formLeft[3], 333);
  EXPECT_FLOAT_EQ(second.crossover.capacitorThreshold, 22.5f);
  EXPECT_EQ(second.construction.boxDepth, QStringLiteral("25"));
  EXPECT_EQ(second.calculator.speedOfSound, 340);
  EXPECT_EQ(second.cloud.user, QStringLiteral("anna"));
  EXPECT_EQ(second.recent.eq.files, first.recent.eq.files);
  // Remembering a file also stores its folder: "/boxes/two way.eqs" gives "/boxes".
  EXPECT_EQ(second.recent.eq.folder, QStringLiteral("/boxes"));
  EXPECT_EQ(second.recent.curves.files[0], QStringLiteral("/meas/woofer.frd"));
  // Recent lists that were never filled come back with empty entries.
  EXPECT_TRUE(second.recent.crossover.files[0].isEmpty());
  SettingsStore raw;
  raw.OpenRoot(kRootVoxtrel, true);
  EXPECT_EQ(raw.ReadString(QStringLiteral("FWEditor"), QStringLiteral("C Schwelle"), {}), QStringLiteral("22,50"));
  // The build from the environment is written under System/Build.
  EXPECT_EQ(raw.ReadString(QStringLiteral("System"), QStringLiteral("Build"), {}), QStringLiteral("25.0.0"));
}

// A failed save returns false with a message, and reading the same store afterwards still yields
// defaults.
TEST_F(ConfigTest, UnwritableStoreIsReportedNotFatal) {
  SettingsStore store;
  Settings settings;
  readAllSettings(store, settings, environment_);
  // A settings folder below a plain file can be created by nobody, root included.
  const QString blocker = config_.filePath(QStringLiteral("blocker"));
  // A plain file where a folder is needed makes any folder path below it impossible to create.
  QFile(blocker).open(QIODevice::WriteOnly);
  qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(blocker + QStringLiteral("/config")));
  SettingsStore unwritable;
  QString failure;
  EXPECT_FALSE(saveconfig(unwritable, settings, environment_, &failure));
  EXPECT_TRUE(failure.contains(QStringLiteral("cannot be created"))) << failure.toStdString();
  Settings fallback;
  readAllSettings(unwritable, fallback, environment_);
  EXPECT_EQ(fallback.system.currency, QStringLiteral("EUR"));
}

TEST_F(ConfigTest, DefaultFoldersAreCreatedUnderDocuments) {
  const Settings s = readWith([](SettingsStore &) {});
  // An empty result is expected when the default folders could be made under the documents folder.
  EXPECT_TRUE(createDefaultFolders(s, environment_).isEmpty());
  EXPECT_TRUE(QDir(s.project.folder).exists());
  EXPECT_TRUE(QDir(s.database.databaseFolder).exists());
}

// Out-of-range positions clamp to 5: Left 5000 and 0, Top 1081 over a height of 1080, while Left
// 1920 equal to the width is kept; bad sizes fall back to half the screen, 960 and 540.
TEST(CheckScreenTest, KeepsPositionsOnTheScreen) {
  const QSize screen(1920, 1080);
  EXPECT_EQ(checkscreen(ScreenKind::Left, 5000, screen), 5);
  EXPECT_EQ(checkscreen(ScreenKind::Left, 0, screen), 5);
  EXPECT_EQ(checkscreen(ScreenKind::Left, 1920, screen), 1920);
  EXPECT_EQ(checkscreen(ScreenKind::Top, 1081, screen), 5);
  EXPECT_EQ(checkscreen(ScreenKind::Width, -1, screen), 960);
  EXPECT_EQ(checkscreen(ScreenKind::Height, 2000, screen), 540);
}

TEST(UserIdTest, HardwareAddressOrDayNumberAndRandom) {
  // Separators are dropped and letters upper-cased.
  EXPECT_EQ(userIdFromHardwareAddress(QStringLiteral("00-1a-2B-3c-4d-5e")), QStringLiteral("001A2B3C4D5E"));
  const QString id = userIdFromDayAndRandom(QDateTime(QDate(2026, 12, 17), QTime(12, 0)), 1234567);
  // The last seven characters carry the random number, whose leading digit is checked next.
  EXPECT_EQ(id, QStringLiteral("463731234567"));
  EXPECT_EQ(id.right(7).front(), QLatin1Char('1'));
}

TEST(StringHelpersTest, FoldUpperPadShortenReplaceNextToken) {
  // Umlauts fold to their two-letter forms and ß to SS before upper-casing; other characters pass
  // through.
  EXPECT_EQ(FoldUpper(QStringLiteral("Größe Übel äÖ x-1")), QStringLiteral("GROESSE UEBEL AEOE X-1"));
  EXPECT_EQ(PadToWidth(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
  // PadToWidth both pads with spaces and cuts to the exact width.
  EXPECT_EQ(PadToWidth(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
  EXPECT_EQ(ShortenPath(QStringLiteral("/a/b/c"), 10), QStringLiteral("/a/b/c"));
  const QString shortened = ShortenPath(QStringLiteral("/home/user/documents/voxtrel/project/box.pr"), 20);
  // A long path is cut to at most the limit, keeping the file name after "...".
  EXPECT_TRUE(shortened.endsWith(QStringLiteral(".../box.pr")));
  EXPECT_LE(shortened.size(), 20);
  EXPECT_EQ(ReplaceSeparators(QStringLiteral("1,5.2"), QLatin1Char('_')), QStringLiteral("1_5_2"));
  // NextToken counts positions from 1, moves position past each separator, and returns an empty
  // string once the text is used up.
  int position = 1;
  const QString text = QStringLiteral("id|key|rest");
  EXPECT_EQ(NextToken(text, position, QStringLiteral("|")), QStringLiteral("id"));
  EXPECT_EQ(NextToken(text, position, QStringLiteral("|")), QStringLiteral("key"));
  EXPECT_EQ(NextToken(text, position, QStringLiteral("|")), QStringLiteral("rest"));
  EXPECT_EQ(NextToken(text, position, QStringLiteral("|")), QString());
}
