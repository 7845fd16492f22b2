/*
 * Tests the closed-box calculator at two levels: CalcGeschlossen works on CalculatorFields text
 * and fills both the result fields and driver.Gehaeuse, while closedBox works on numbers and
 * returns either a box or the first ClosedBoxError. It also covers SetTHSParameter, which reads
 * the driver text into THS and marks each field, and the Qts adjustment helpers. The refusal cases
 * first run a good calculation, then spoil it, and require exactly one recorded message with the
 * earlier results and summary left unchanged.
 */
#include "enclosure/CalcClosed.h"
#include "CalcFixture.h"
#include "enclosure/CalcQtsAdjust.h"

#include <cmath>

using namespace voxtrel;
using voxtrel::test::recorder;
using CalcClosedTest = voxtrel::test::CalcFixture;

TEST_F(CalcClosedTest, QTotalGivesVolumeNetVolumeAndResonance) {
  // Qtc 0.707 with Qts 0.35: α = (0.707/0.35)² − 1 = 3.0804, V = 50/α.
  ASSERT_TRUE(CalcGeschlossen(f, driver));
  // The volume is 50/3.0804 = 16.23, shown as "16.2". With 20% damping the net volume is 16.23/1.2
  // = 13.5. The resonance uses √(3.0804 + 1) = 2.02, so 2.02·30 = 60.6.
  EXPECT_EQ(f.closedVolume, "16.2");
  EXPECT_EQ(f.netVolume, "13.5");
  EXPECT_EQ(f.resonance, "60.6"); // 2.02·fs
  // The summary stores the net volume of 13.53, not the 16.2 volume shown first.
  EXPECT_NEAR(driver.Gehaeuse.Volumen, 13.53f, 0.01f);
  EXPECT_EQ(driver.Gehaeuse.Typ, 0);
  EXPECT_NEAR(driver.Gehaeuse.f1, 60.6f, 0.01f);
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "with damping: 20%");
  EXPECT_FLOAT_EQ(driver.Gehaeuse.QBox, 0.707f);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.Daempfung, 20);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.QtsKorrekturR, 0);
  EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CalcClosedTest, WithoutDampingTheNetVolumeIsTheVolume) {
  // With damping off the net volume equals the volume, and QtsKorrekturR takes the 0.5 only
  // because qtsAdjustActive is set.
  f.dampingActive = false;
  f.qtsAdjustActive = true;
  f.rg = QStringLiteral("0.5");
  ASSERT_TRUE(CalcGeschlossen(f, driver));
  EXPECT_EQ(f.closedVolume, "16.2");
  EXPECT_EQ(f.netVolume, "16.2");
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "without damping");
  EXPECT_FLOAT_EQ(driver.Gehaeuse.Daempfung, 0);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.QtsKorrekturR, 0.5f);
}

TEST_F(CalcClosedTest, NetVolumeGivesQTotalAndResonance) {
  f.basis = ClosedBasis::NetVolume;
  f.netVolume = QStringLiteral("13.53");
  ASSERT_TRUE(CalcGeschlossen(f, driver));
  // V = 1.2·13.53 = 16.236; √(50/V + 1) = 2.0198.
  EXPECT_EQ(f.closedVolume, "16");
  EXPECT_EQ(f.qTotal, "0.71");
  EXPECT_EQ(f.resonance, "61");
  EXPECT_NEAR(driver.Gehaeuse.Volumen, 16.236f, 0.01f); // the volume with damping
}

TEST_F(CalcClosedTest, ResonanceGivesQTotalRoundedAsShownThenTheVolumes) {
  f.basis = ClosedBasis::Resonance;
  f.resonance = QStringLiteral("61");
  ASSERT_TRUE(CalcGeschlossen(f, driver));
  // Qtc = 61/30·0.35 = 0.7117, used as shown: 0.71 → α = 3.1151, V = 16.05.
  EXPECT_EQ(f.qTotal, "0.71");
  EXPECT_EQ(f.closedVolume, "16");
  // The net volume is 16.05/1.2 = 13.38, shown as "13".
  EXPECT_EQ(f.netVolume, "13");
  EXPECT_NEAR(driver.Gehaeuse.Volumen, 16.051f / 1.2f, 0.01f);
}

// closedBox returns either a box or an error, and error() names only the first check that failed.
TEST(ClosedBoxTest, WorksOnNumbersAndReportsTheFirstProblem) {
  ClosedBoxInput in;
  in.qts = 0.35f;
  in.vas = 50;
  in.fs = 30;
  in.qTotal = 0.707f;
  in.dampingPercent = 20;
  const auto box = closedBox(in);
  ASSERT_TRUE(box);
  // A damping of 20% divides the volume by 1.2, and summaryVolume takes the net volume.
  EXPECT_NEAR(box->volume, 50 / (std::pow(0.707 / 0.35, 2) - 1), 1e-4);
  EXPECT_NEAR(box->netVolume, box->volume / 1.2f, 1e-5);
  EXPECT_FLOAT_EQ(box->summaryVolume, box->netVolume);

  // The errors expected here show the order of the checks. An unreadable Q total comes first, then
  // a Q total not above Qts (0.3 against 0.35), then the damping, and only then the value that the
  // chosen basis needs.
  const struct {
    void (*spoil)(ClosedBoxInput &);
    ClosedBoxError error;
  } cases[] = {
      // Q total is checked before the damping, and both before the basis.
      {[](ClosedBoxInput &i) {
         i.qTotal.reset();
         i.dampingPercent.reset();
       },
       ClosedBoxError::QTotalUnreadable},
      {[](ClosedBoxInput &i) {
         i.qTotal = 0.3f;
         i.dampingPercent.reset();
       },
       ClosedBoxError::QTotalNotAboveQts},
      {[](ClosedBoxInput &i) {
         i.dampingPercent.reset();
         i.basis = ClosedBasis::NetVolume;
       },
       ClosedBoxError::DampingUnreadable},
      {[](ClosedBoxInput &i) { i.basis = ClosedBasis::NetVolume; }, ClosedBoxError::NetVolumeUnreadable},
      {[](ClosedBoxInput &i) { i.basis = ClosedBasis::Resonance; }, ClosedBoxError::ResonanceUnreadable},
      {[](ClosedBoxInput &i) { i.vas = 0; }, ClosedBoxError::VolumeZero},
  };
  for (const auto &c : cases) {
    // Each case spoils a fresh copy, so exactly one change separates it from the input that
    // succeeded above.
    ClosedBoxInput spoilt = in;
    c.spoil(spoilt);
    const auto refused = closedBox(spoilt);
    ASSERT_FALSE(refused);
    // The cast lets gtest print the failing case's enum value.
    EXPECT_EQ(refused.error(), c.error) << static_cast<int>(c.error);
  }
}

struct ClosedRefusal {
  const char *what;
  ClosedBasis basis;
  const char *qTotal, *netVolume, *resonance;
  int textNumber;
  const char *message;
};

class ClosedRefusalTest : public voxtrel::test::CalcFixture, public testing::WithParamInterface<ClosedRefusal> {};

TEST_P(ClosedRefusalTest, ShowsItsMessageAndKeepsResultsAndSummary) {
  const ClosedRefusal &c = GetParam();
  // The first run must succeed so there are results and a summary to compare against after the
  // refusal.
  ASSERT_TRUE(CalcGeschlossen(f, driver));
  const CalculatorFields before = f;
  const GehaeuseTyp summary = driver.Gehaeuse;
  f.basis = c.basis;
  f.qTotal = QString::fromUtf8(c.qTotal);
  f.netVolume = QString::fromUtf8(c.netVolume);
  f.resonance = QString::fromUtf8(c.resonance);
  // Clearing the recorder leaves only this refusal's message to count.
  recorder().clear();

  EXPECT_FALSE(CalcGeschlossen(f, driver)) << c.what;
  ASSERT_EQ(errors().size(), 1) << c.what;
  EXPECT_TRUE(errors().first().startsWith(QString::fromUtf8(c.message))) << c.what;
  EXPECT_EQ(f.closedVolume, before.closedVolume) << c.what;
  EXPECT_EQ(driver.Gehaeuse, summary) << c.what;
}

// A resonance at or below fs (25 or 30) and a net volume of 0.04 all report the volume-zero
// message. Only a negative resonance gets the resonance message, and a Q total equal to Qts is
// refused as "less".
INSTANTIATE_TEST_SUITE_P(Cases, ClosedRefusalTest,
                         testing::Values(ClosedRefusal{"Q total equal to Qts", ClosedBasis::QTotal, "0.35", "", "",
                                                       1050, "Enclosure total Q factor less"},
                                         ClosedRefusal{"Q total not a number", ClosedBasis::QTotal, "x", "", "", 5352,
                                                       "Q total input wrong"},
                                         ClosedRefusal{"net volume unreadable", ClosedBasis::NetVolume, "0.707", "abc",
                                                       "", 1052, "Volume input wrong"},
                                         ClosedRefusal{"net volume too small", ClosedBasis::NetVolume, "0.707", "0.04",
                                                       "", 1051, "Enclosure volume zero"},
                                         ClosedRefusal{"resonance negative", ClosedBasis::Resonance, "0.707", "", "-5",
                                                       1053, "Resonance frequency input"},
                                         ClosedRefusal{"resonance below fs", ClosedBasis::Resonance, "0.707", "", "25",
                                                       1051, "Enclosure volume zero"},
                                         ClosedRefusal{"resonance equal to fs", ClosedBasis::Resonance, "0.707", "",
                                                       "30", 1051, "Enclosure volume zero"}));

// Each mark is set per field. Xmax 0 is yellow and Qes 0 is red, yet neither stops the volume
// calculation, while Le 0 does.
TEST_F(CalcClosedTest, TsCheckMarksFieldsAndBlocksOnlyWhereTheFormulasNeedIt) {
  f.ts[kTsXmax] = QStringLiteral("0");
  f.ts[kTsQes] = QStringLiteral("0");
  ASSERT_TRUE(CalcGeschlossen(f, driver)) << "Xmax and Qes are not needed for the volume";
  EXPECT_EQ(f.tsMarks[kTsXmax], FieldMark::Yellow);
  EXPECT_EQ(f.tsMarks[kTsQes], FieldMark::Red);
  EXPECT_EQ(f.tsMarks[kTsQts], FieldMark::Normal);

  // Le is not shown, but a driver without it is refused all the same.
  f.ts[kTsLe] = QStringLiteral("0");
  EXPECT_FALSE(CalcGeschlossen(f, driver));
  EXPECT_EQ(f.tsMarks[kTsLe], FieldMark::Red);
  // last() is used because the failed run may record more than one message, and the summary line
  // comes last.
  EXPECT_TRUE(errors().last().startsWith("Calculation failed! Correct red tagged"));
}

TEST_F(CalcClosedTest, UnreadableTsTextEndsTheCheckBeforeLaterFields) {
  f.ts[kTsFs] = QStringLiteral("thirty");
  f.ts[kTsRe] = QStringLiteral("8");
  // Called directly so the marks and the blocked flag can be inspected without running the
  // calculation.
  const TsCheck check = SetTHSParameter(f.ts, driver.THS);
  EXPECT_TRUE(check.blocked);
  EXPECT_EQ(check.marks[kTsFs], FieldMark::Red);
  EXPECT_FLOAT_EQ(driver.THS.Vas, 50) << "fields before the bad one are stored";
  EXPECT_FLOAT_EQ(driver.THS.Re, 0) << "fields after it are not read";
}

// Each field is read with its decimals, or more where the value needs them
// to keep four significant digits: the driver, not its display, decides.
TEST_F(CalcClosedTest, TsCheckKeepsFourSignificantDigits) {
  const struct {
    TsField field;
    const char *text;
    float value;
  } cases[] = {
      {kTsFs, "29.6", 29.6f},       {kTsFs, "29,637", 29.64f},       {kTsFs, "1234.7", 1235},
      {kTsQts, "0,35044", 0.3504f}, {kTsVas, "0.002248", 0.002248f}, {kTsVas, "123.456", 123.5f},
      {kTsLe, "0,01234", 0.01234f}, {kTsSd, "2.547", 2.547f},        {kTsRe, "5.6", 5.6f},
  };
  for (const auto &c : cases) {
    // driver.THS is shared by all the cases, so each case checks only the field it changed.
    CalculatorFields fields = f;
    fields.ts[c.field] = QString::fromUtf8(c.text);
    EXPECT_FALSE(SetTHSParameter(fields.ts, driver.THS).blocked) << c.text;
    THSTyp &ths = driver.THS;
    // read is indexed by the TsField value, so this order has to follow the field numbering.
    const float read[] = {ths.Qts, ths.Vas,  ths.fms, ths.Qes,         ths.Qms,
                          ths.SD,  ths.Xmax, ths.Re,  ths.Power_Sinus, ths.Le};
    EXPECT_FLOAT_EQ(read[c.field], c.value) << c.text;
  }
}

TEST_F(CalcClosedTest, QtsAdjustmentAddsTheSeriesResistorToQes) {
  // Qes' = 7·0.4/6 = 0.4667; Qts' = 0.4667·2.8/(0.4667 + 2.8) = 0.4000.
  EXPECT_NEAR(adjustedQts(6, 0.4f, 2.8f, 1), 0.4f, 1e-4f);
  f.rg = QStringLiteral("1");
  ASSERT_TRUE(applyQtsAdjustment(f, driver.THS));
  // The adjusted Qts is written back into the Qts text field with two decimals.
  EXPECT_EQ(f.ts[kTsQts], "0.40");

  // Re 0 is refused and records "Re input wrong!" as its message.
  f.ts[kTsRe] = QStringLiteral("0");
  EXPECT_FALSE(applyQtsAdjustment(f, driver.THS));
  EXPECT_EQ(errors().last(), "Re input wrong!");

  f.ts[kTsRe] = QStringLiteral("6");
  f.ts[kTsQms] = QStringLiteral("-1");
  EXPECT_FALSE(applyQtsAdjustment(f, driver.THS)) << "no Qts can be formed from a negative Qms";
}
