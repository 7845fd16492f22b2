// The parameter sheet: labels and mandatory marks by type and basket shape,
// the completeness check, and the values written into the store.
#include "drivers/DriverSheet.h"
#include "drivers/DriverRecord.h"
#include "drivers/DriverTypes.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::recorder;
using Row = DriverSheet::Row;

namespace {

// A complete stored woofer; tests change single columns.
DriverColumns woofer() {
  // A round woofer with every value the completeness check asks for, so each case removes or
  // changes only what it tests.
  DriverColumns c;
  const std::pair<const char *, QVariant> values[] = {
      {"bez", "Woofer A"},  {"firma", "ACME"},   {"kat", "WOOFER200"}, {"preis1", 49.5},     {"korbform", "ROUND"},
      {"einbautief", 95.0}, {"aussenmm", 210.0}, {"einbaumm", 186.0},  {"fms", 34.0},        {"qms", 4.2},
      {"qes", 0.35},        {"qts", 0.323},      {"vas", 42.0},        {"nref", 0.5},        {"ebp", 97.1},
      {"sd", 220.0},        {"bl", 7.1},         {"cms", 0.61},        {"mms", 35.7},        {"rms", 1.8},
      {"spl", 89.0},        {"imp", "8"},        {"re", 5.8},          {"zres", 75.0},       {"le", 0.9},
      {"belsinus", 240.0},  {"belmusik", 120.0}, {"xms", 6.0},         {"schwinghoe", 10.0},
  };
  for (const auto &[column, value] : values)
    c.insert(QString::fromLatin1(column), value);
  return c;
}

DriverSheet loaded(const DriverColumns &record) {
  DriverSheet sheet;
  // EUR is the currency shown in the price label.
  sheet.load(record, QStringLiteral("EUR"));
  return sheet;
}

} // namespace

TEST(DriverSheetTest, LoadsValuesLabelsAndShowsAbsentNumbersAsZero) {
  DriverColumns record = woofer();
  // Without bl, the sheet shows 0 rather than an empty entry.
  record.remove(QStringLiteral("bl"));
  const DriverSheet sheet = loaded(record);
  EXPECT_EQ(sheet.value(Row::Name), QStringLiteral("Woofer A"));
  EXPECT_EQ(sheet.value(Row::Fs), QStringLiteral("34"));
  EXPECT_EQ(sheet.value(Row::Qes), QStringLiteral("0.35"));
  EXPECT_EQ(sheet.value(Row::Bl), QStringLiteral("0"));
  EXPECT_EQ(sheet.value(Row::TsSeparator), QStringLiteral("------------"));
  EXPECT_EQ(sheet.label(Row::Price), QStringLiteral("Price* (EUR)"));
  EXPECT_EQ(sheet.label(Row::Zres), QStringLiteral("Zres(Ohm)**"));
  // For a round basket, the first two dimensions show outer diameter 210 and mounting 186, and the
  // third row is a read-only dash.
  EXPECT_EQ(sheet.label(Row::Dimension1), QStringLiteral("Outer \u00d8*"));
  EXPECT_EQ(sheet.value(Row::Dimension1), QStringLiteral("210"));
  EXPECT_EQ(sheet.value(Row::Dimension2), QStringLiteral("186"));
  EXPECT_EQ(sheet.label(Row::Dimension3), QStringLiteral("-"));
  EXPECT_TRUE(sheet.isReadOnly(Row::Dimension3));
  EXPECT_EQ(sheet.label(Row::Footer), QStringLiteral("*) mandatory"));
}

TEST(DriverSheetTest, TypeLetterRemovesMandatoryMarks) {
  struct Case {
    const char *type;
    std::vector<int> unmarked;
    std::vector<int> stillMarked;
  };
  // Each type lists rows that lose their mandatory mark and rows that keep it; WOOFER200 keeps
  // them all.
  const Case cases[] = {
      {"TWEETER25", {Row::Vas, Row::Sd, Row::Ebp, Row::Qes, Row::Qts}, {Row::Fs, Row::Qms, Row::Re}},
      {"DMID50", {Row::Vas, Row::Sd, Row::Ebp, Row::Qes, Row::Qts}, {Row::Spl, Row::Mms}},
      {"RADIATOR200",
       {Row::Spl, Row::Re, Row::Zres, Row::Z, Row::Le, Row::RmsPower, Row::Qts, Row::Qes, Row::Xlin, Row::Xmax,
        Row::Ebp},
       {Row::Vas, Row::Sd, Row::Qms, Row::Mms}},
      {"AIRMOTION",
       {Row::Qts, Row::Qes, Row::Xlin, Row::Xmax, Row::Ebp, Row::Qms, Row::Mms, Row::Sd, Row::Vas},
       {Row::Spl, Row::Re, Row::Le}},
      {"WOOFER200", {}, {Row::Vas, Row::Sd, Row::Ebp, Row::Qes, Row::Qts, Row::Qms}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    DriverColumns record = woofer();
    // Only kat changes, so any difference in marks comes from the type.
    record.insert(QStringLiteral("kat"), QString::fromLatin1(c.type));
    const DriverSheet sheet = loaded(record);
    for (int row : c.unmarked)
      EXPECT_EQ(sheet.mark(row), QString()) << row;
    for (int row : c.stillMarked)
      EXPECT_FALSE(sheet.mark(row).isEmpty()) << row;
  }
}

TEST(DriverSheetTest, ChoosingAShapeOrTypeUpdatesLabelsAndMarksAtOnce) {
  DriverSheet sheet = loaded(woofer());
  // A shape change relabels the dimension rows at once. Rectangle-rectangle adds a fourth,
  // mandatory row bound to schwingmm, which is empty because the woofer has no such column.
  sheet.setValue(Row::Shape, QStringLiteral("rectangle-rectangle"));
  EXPECT_EQ(sheet.label(Row::Dimension1), QStringLiteral("Outer Width*"));
  EXPECT_EQ(sheet.label(Row::Dimension4), QStringLiteral("Inner Height*"));
  EXPECT_EQ(sheet.column(Row::Dimension4), QStringLiteral("schwingmm"));
  EXPECT_EQ(sheet.mark(Row::Dimension4), QStringLiteral("*"));
  EXPECT_EQ(sheet.value(Row::Dimension4), QString());

  // A new driver typed as a tweeter needs no Vas, even before it is saved.
  sheet.setValue(Row::Type, QStringLiteral(" tweeter25"));
  sheet.setValue(Row::Vas, QStringLiteral("0"));
  EXPECT_EQ(sheet.mark(Row::Vas), QString());
  EXPECT_EQ(sheet.label(Row::Vas), QStringLiteral("Vas(Ltr)"));
  // Changing the type leaves the shape index as chosen before.
  EXPECT_EQ(sheet.GetKorbFormIndex(), kShapeRectangleRectangle);
  EXPECT_EQ(sheet.GetKorbFormName(), QStringLiteral("RECTANGLE-RECTANGLE"));
  sheet.setValue(Row::Shape, QStringLiteral("OTHER"));
  // OTHER takes three dimensions: the third is the inner diameter and the fourth becomes a dash
  // again.
  EXPECT_EQ(sheet.label(Row::Dimension3), QStringLiteral("Inner \u00d8*"));
  EXPECT_EQ(sheet.label(Row::Dimension4), QStringLiteral("-"));
}

TEST(DriverSheetTest, ToColumnsMapsDimensionsByShapeAndUpperCasesTexts) {
  DriverSheet sheet = loaded(woofer());
  sheet.setValue(Row::Type, QStringLiteral("tw25"));
  sheet.setValue(Row::Manufacturer, QStringLiteral("M\u00fcller"));
  // For a rectangle, the three dimension rows map to aussenmm, aussenmm2 and einbaumm, and
  // schwingmm is written as null.
  sheet.setValue(Row::Shape, QStringLiteral("rectangle"));
  sheet.setValue(Row::Dimension1, QStringLiteral("100"));
  // A decimal comma is accepted: 140,5 is stored as 140.5.
  sheet.setValue(Row::Dimension2, QStringLiteral("140,5"));
  sheet.setValue(Row::Dimension3, QStringLiteral("75"));
  // An emptied Bl is written as 0.
  sheet.setValue(Row::Bl, QString());
  DriverColumns columns;
  ASSERT_TRUE(sheet.toColumns(columns));
  EXPECT_EQ(columns.value("kat").toString(), QStringLiteral("TW25"));
  // Upper-casing turns the umlaut into UE.
  EXPECT_EQ(columns.value("firma").toString(), QStringLiteral("MUELLER"));
  EXPECT_EQ(columns.value("korbform").toString(), QStringLiteral("RECTANGLE"));
  EXPECT_DOUBLE_EQ(columns.value("aussenmm").toDouble(), 100);
  EXPECT_DOUBLE_EQ(columns.value("aussenmm2").toDouble(), 140.5);
  EXPECT_DOUBLE_EQ(columns.value("einbaumm").toDouble(), 75);
  EXPECT_TRUE(columns.value("schwingmm").isNull());
  EXPECT_DOUBLE_EQ(columns.value("bl").toDouble(), 0);

  // A number with a trailing letter makes toColumns fail and name the faulty row by its label.
  sheet.setValue(Row::Vas, QStringLiteral("4x"));
  QString faulty;
  EXPECT_FALSE(sheet.toColumns(columns, &faulty));
  EXPECT_EQ(faulty, QStringLiteral("Vas(Ltr)")); // no mark: not mandatory for a tweeter
}

TEST(DriverSheetTest, ChassisInputCheckListsMissingEntries) {
  struct Case {
    const char *name;
    std::initializer_list<std::pair<const char *, QVariant>> changes;
    bool fromCheckAction;
    const char *warning; // empty: passes
  };
  // The warning names missing entries by label in a running list, each followed by a comma and a
  // blank. An unknown shape reports Shape error instead of the dimensions and depth.
  const Case cases[] = {
      {"complete woofer", {}, false, ""},
      {"tweeter without Vas passes", {{"kat", "TWEETER25"}, {"vas", 0.0}, {"qts", 0.0}}, false, ""},
      {"woofer without price", {{"preis1", 0.0}}, false, "Can not save, missing driver parameter: Price, "},
      {"check action heading", {{"fms", 0.0}, {"mms", QVariant()}}, true, "Check driver parameter: fs, Mms,"},
      {"recommended never reported", {{"zres", 0.0}, {"xms", 0.0}}, false, ""},
      {"round dimensions and depth",
       {{"aussenmm", 0.0}, {"einbautief", 0.0}},
       false,
       "Can not save, missing driver parameter: Driver Outer \u00d8, Driver depth, "},
      {"unknown shape skips dimensions",
       {{"korbform", "OVAL"}, {"einbautief", 0.0}},
       false,
       "Can not save, missing driver parameter: Shape error, "},
      {"rectangle-rectangle dimensions",
       {{"korbform", "RECTANGLE-RECTANGLE"}, {"aussenmm2", 96.0}, {"einbaumm", 86.0}},
       false,
       "Can not save, missing driver parameter: Driver Inner height, "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    recorder().clear();
    DriverColumns record = woofer();
    for (const auto &[column, value] : c.changes)
      record.insert(QString::fromLatin1(column), value);
    const DriverSheet sheet = loaded(record);
    // Passing true selects the Check heading, as the check-action case shows.
    const bool passed = sheet.ChassisInputCheck(c.fromCheckAction);
    // The check passes exactly when the case expects no warning.
    EXPECT_EQ(passed, QByteArray(c.warning).isEmpty());
    EXPECT_EQ(recorder().messages.join(QString()), QString::fromUtf8(c.warning));
  }
}

TEST(DriverSheetTest, AnEmptiedMandatoryEntryCountsAsMissing) {
  DriverSheet sheet = loaded(woofer());
  // An empty Re text counts like a zero value.
  sheet.setValue(Row::Re, QString());
  recorder().clear();
  EXPECT_FALSE(sheet.ChassisInputCheck(false));
  EXPECT_TRUE(recorder().messages.join(QString()).endsWith(QStringLiteral(": Re, ")));
}

TEST(DriverSheetTest, ClearingKeepsLinksAndSetsRound) {
  DriverColumns record = woofer();
  record.insert(QStringLiteral("www"), QStringLiteral("https://example.org/w"));
  DriverSheet sheet = loaded(record);
  // Clearing empties name and values but keeps the web link and resets the shape to ROUND.
  sheet.ChassisInputClear();
  EXPECT_EQ(sheet.value(Row::Name), QString());
  EXPECT_EQ(sheet.value(Row::Fs), QString());
  EXPECT_EQ(sheet.value(Row::Web), QStringLiteral("https://example.org/w"));
  EXPECT_EQ(sheet.value(Row::Shape), QStringLiteral("ROUND"));
}

TEST(DriverRecordTest, LoadsTheSharedRecordAndKeepsWhatTheStoreDoesNotHold) {
  LSPtyp record;
  record.THS.SPL = 91;
  record.Bemerkungstext = QStringLiteral("kept");
  record.tag = 7;
  DriverColumns row = woofer();
  row.insert(QStringLiteral("res"), 12.5);
  // loadDriverRecord fills the record from the row; SPL 91 and the notes, set beforehand, keep
  // their values.
  loadDriverRecord(record, row, kShapeRound);
  EXPECT_EQ(record.LSPBezeichnung, QStringLiteral("Woofer A"));
  EXPECT_EQ(record.Wandler.Typ, QStringLiteral("WOOFER200"));
  EXPECT_FLOAT_EQ(record.THS.fms, 34);
  EXPECT_FLOAT_EQ(record.THS.Res, 12.5f);
  EXPECT_FLOAT_EQ(record.THS.Xmax, 6);
  EXPECT_FLOAT_EQ(record.THS.Power_Sinus, 120);
  EXPECT_FLOAT_EQ(record.THS.SPL, 91);
  // Wandler.A takes einbaumm 186 and B takes aussenmm 210; D is 0.
  EXPECT_EQ(record.Wandler.A, QStringLiteral("186"));
  EXPECT_EQ(record.Wandler.B, QStringLiteral("210"));
  EXPECT_EQ(record.Wandler.D, QStringLiteral("0"));
  EXPECT_EQ(record.Wandler.Form, kShapeRound);
  EXPECT_EQ(record.Bemerkungstext, QStringLiteral("kept"));

  row.insert(QStringLiteral("xms"), 0.0);
  // With xms 0 the excursion counts as not linear, and Xmax is taken from schwinghoe, 10.
  loadDriverRecord(record, row, kShapeRound);
  EXPECT_FALSE(excursionIsLinear(row));
  EXPECT_FLOAT_EQ(record.THS.Xmax, 10);

  LSPtyp copy;
  copy.tag = 3;
  // Assignment copies the data but keeps the target's own tag, 3.
  copy = record;
  EXPECT_EQ(copy.tag, 3);
  EXPECT_EQ(copy.THS, record.THS);
  // Copy construction copies everything, the notes included, except the tag, which starts at 0.
  const LSPtyp constructed(copy);
  EXPECT_EQ(constructed.tag, 0) << "a new copy starts without the tag";
  EXPECT_EQ(constructed.Bemerkungstext, QStringLiteral("kept"));
}

TEST(DriverTypesTest, GroupsAndIconsFollowTheTypeWithTheLaterMatchWinning) {
  struct Case {
    const char *type;
    const char *name;
    bool makers;
    int group;
    int icon;
  };
  // Lower-case types classify the same, but with makers the icon changes: a woofer gets 7 instead
  // of 1. MIDTWEETER lands in the tweeter group because the later match wins. The #draft name with
  // makers puts a woofer in the New group with icon 10.
  const Case cases[] = {
      {"WOOFER200", "a", false, kGroupWoofer, 1},
      {"woofer200", "a", true, kGroupWoofer, 7},
      {"MIDTWEETER", "a", false, kGroupTweeter, 3},
      {"DMID50", "a", false, kGroupMidrange, 2},
      {"AIRMOTION", "a", true, kGroupAirMotion, 12},
      {"RADIATOR200", "a", false, kGroupRadiator, 4},
      {"COAXIAL165", "a", false, kGroupCoaxial, 1},
      {"New", "New 1", false, kGroupNew, 0},
      {"MT", "a", false, kGroupOther, 5},
      {"WOOFER", "#draft", true, kGroupNew, 10},
      {"", "plain", false, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    const DriverListClass k = classifyDriver(QString::fromLatin1(c.type), QString::fromLatin1(c.name), c.makers);
    EXPECT_EQ(k.group, c.group);
    EXPECT_EQ(k.icon, c.icon);
  }
  // Allowed types include short forms like tw25; OTHER and New are refused.
  EXPECT_TRUE(isAllowedDriverType(QStringLiteral("tw25")));
  EXPECT_TRUE(isAllowedDriverType(QStringLiteral("AIRMOTION")));
  EXPECT_FALSE(isAllowedDriverType(QStringLiteral("OTHER")));
  EXPECT_FALSE(isAllowedDriverType(QStringLiteral("New")));
  // Shape names are matched after trimming blanks; an unknown name gives kShapeUnknown.
  EXPECT_EQ(basketShapeIndex(QStringLiteral(" round ")), kShapeRound);
  EXPECT_EQ(basketShapeIndex(QStringLiteral("OVAL")), kShapeUnknown);
}
