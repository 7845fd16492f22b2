/*
 * Tests the passive-radiator preparation and the transmission-line calculation on the shared
 * woofer fixture. radiatorRunVolumes spreads the volume into up to six runs. preparePassiveRuns
 * turns the radiator fields into run labels and an enclosure summary in the driver record.
 * CalcTransmission writes the line's sizes into the fields as texts. Each refusal is checked by
 * its recorded message and by results and summaries left as they were.
 */
#include "CalcFixture.h"
#include "enclosure/CalcPassive.h"
#include "enclosure/CalcTransmission.h"

using namespace voxtrel;
using voxtrel::test::recorder;

struct StepCase {
  float volume;
  int step;
  std::vector<float> runs;
};

class RadiatorVolumeStepTest : public testing::TestWithParam<StepCase> {};

// Runs go two steps below the volume and three above, but never start under one step. For 30 with
// step 2 the runs are 26..36. For 10 with step 8 the start would be −6, so the runs begin at 8. A
// step of 0 keeps the volume alone.
TEST_P(RadiatorVolumeStepTest, SixRunsAroundTheVolumeNeverBelowOneStep) {
  EXPECT_EQ(radiatorRunVolumes(GetParam().volume, GetParam().step), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadiatorVolumeStepTest,
                         testing::Values(StepCase{10, 8, {8, 16, 24, 32, 40, 48}},
                                         StepCase{30, 2, {26, 28, 30, 32, 34, 36}},
                                         StepCase{20, 10, {10, 20, 30, 40, 50, 60}}, StepCase{12.5f, 0, {12.5f}}));

class CalcPassiveTest : public voxtrel::test::CalcFixture {
protected:
  void SetUp() override {
    CalcFixture::SetUp();
    f.radiatorName = QStringLiteral("Example radiator 10");
    f.fsp = QStringLiteral("20");
    f.mmp = QStringLiteral("120");
    f.qmp = QStringLiteral("8");
    f.sdp = QStringLiteral("330");
    f.xpmax = QStringLiteral("12");
    f.radiatorVolume = QStringLiteral("10");
  }
};

TEST_F(CalcPassiveTest, RunsAreWholeLitresAndTheSummaryNamesTheRadiator) {
  f.volumeStep = 8;
  // The run labels are whole litres. The record, however, gets type 2 and the typed 10 l, not one
  // of the run volumes.
  EXPECT_EQ(preparePassiveRuns(f, driver), QStringList({"8", "16", "24", "32", "40", "48"}));
  EXPECT_EQ(f.radiatorVolume, "10") << "the typed volume stays in its field";
  EXPECT_EQ(driver.Gehaeuse.Typ, 2);
  EXPECT_FLOAT_EQ(driver.Gehaeuse.Volumen, 10);
  EXPECT_EQ(driver.Gehaeuse.Boxdaten, "Radiator: Example radiator 10");
  f.volumeStep = 0;
  EXPECT_EQ(preparePassiveRuns(f, driver), QStringList({"10"}));
}

// A 1 Hz resonance, a non-number and a Qmp of 0 each give the radiator message. An empty volume
// gives its own message. None of them writes a summary, so the record stays default.
TEST_F(CalcPassiveTest, BadRadiatorOrMissingVolumeIsRefusedWithoutSummary) {
  for (const char *fsp : {"1", "x"}) {
    f.fsp = QString::fromUtf8(fsp);
    EXPECT_TRUE(preparePassiveRuns(f, driver).isEmpty());
  }
  f.fsp = QStringLiteral("20");
  f.qmp = QStringLiteral("0");
  EXPECT_TRUE(preparePassiveRuns(f, driver).isEmpty());
  f.qmp = QStringLiteral("8");
  f.radiatorVolume = QString();
  EXPECT_TRUE(preparePassiveRuns(f, driver).isEmpty());
  EXPECT_EQ(errors(),
            QStringList({"Check parameter of radiator", "Check parameter of radiator", "Check parameter of radiator",
                         "Input at first the planned volume size of your enclosure."}));
  EXPECT_EQ(driver.Gehaeuse, GehaeuseTyp{});
}

class CalcTransmissionTest : public voxtrel::test::CalcFixture {
protected:
  void SetUp() override {
    CalcFixture::SetUp();
    f.ts[kTsSd] = QStringLiteral("132");
    f.driverWidth = QStringLiteral("170");
    f.thickness = QStringLiteral("19");
    f.lineFs = QStringLiteral("40");
  }
};

// Walls of 19 mm make 3.8 cm in total. The depths divide each area by the 17 cm inner width. The
// length is 343·0.8/(4·35) = 1.96 m less 0.15 m.
TEST_F(CalcTransmissionTest, LineCrossSectionsDepthAndLength) {
  f.lineFs = QStringLiteral("35");
  ASSERT_TRUE(CalcTransmission(f, 343));
  // Outside 17 + 3.8 = 20.8 cm, inside 20.8 − 3.8 = 17 cm.
  EXPECT_EQ(f.outsideWidth, "20.8");
  EXPECT_EQ(f.exitAreaText, "Line area at exit= 132cm2");
  EXPECT_EQ(f.behindAreaText, "Line area behind the driver=198cm2");
  EXPECT_EQ(f.exitDepthText, "Line depth at exit=7.8cm");              // 132/17
  EXPECT_EQ(f.behindDepthText, "Line depth behind the driver=11.6cm"); // 198/17
  EXPECT_EQ(f.minDepthText, "25.1cm");                                 // 5.7 + 7.76 + 11.65
  EXPECT_EQ(f.lineLengthText, "1.81m");                                // 343·0.8/140 − 0.15
  // The same formula at 40 Hz gives 343·0.8/160 − 0.15 = 1.565 m.
  EXPECT_NEAR(transmissionLineLength(0, 0.8, 40, 0.15), 1.565, 1e-9) << "C of 0 means 343 m/s";
}

// A refusal case holds a label for the failure output, a member pointer to the field to spoil, the
// text put into it, and the one message expected.
struct TlRefusal {
  const char *what;
  QString CalculatorFields::*field;
  const char *value;
  const char *message;
};

class TlRefusalTest : public CalcTransmissionTest, public testing::WithParamInterface<TlRefusal> {};

// A first good run fills the results. The spoiled field must then give exactly its message and
// leave the earlier width and length texts in place.
TEST_P(TlRefusalTest, ShowsItsMessageAndKeepsTheResults) {
  ASSERT_TRUE(CalcTransmission(f, 343));
  const CalculatorFields before = f;
  const TlRefusal &c = GetParam();
  f.*c.field = QString::fromUtf8(c.value);
  recorder().clear();
  EXPECT_FALSE(CalcTransmission(f, 343)) << c.what;
  EXPECT_EQ(errors(), QStringList{QString::fromUtf8(c.message)}) << c.what;
  EXPECT_EQ(f.outsideWidth, before.outsideWidth) << c.what;
  EXPECT_EQ(f.lineLengthText, before.lineLengthText) << c.what;
}

// A width of "?" cannot be parsed, while "0" parses but leaves no room inside the walls. At 500 Hz
// the length is 343·0.8/2000 − 0.15, which is below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TlRefusalTest,
    testing::Values(
        TlRefusal{"no driver", &CalculatorFields::driverName, "", "Driver not selected!"},
        TlRefusal{"driver width", &CalculatorFields::driverWidth, "?",
                  "Driver width or/and enclosure thickness wrong!"},
        TlRefusal{"vortex factor", &CalculatorFields::vf, "", "Vortex factor wrong!"},
        TlRefusal{"reduction factor", &CalculatorFields::rf, "0", "Reduction factor RF wrong!"},
        TlRefusal{"line fs", &CalculatorFields::lineFs, "", "Transmission-Line: fs missing! Enter \"fs\" in Hz"},
        TlRefusal{"no room inside", &CalculatorFields::driverWidth, "0", "Transmission-Line: Enclosure width wrong!"},
        TlRefusal{"too high a line frequency", &CalculatorFields::lineFs, "500",
                  "Design invalid. Check line length. Change the parameter or select another driver."}));

// In the fixture's US locale, an Sd written with a comma decimal is refused with the Sd message
// and is not read as a number.
TEST_F(CalcTransmissionTest, SdWithDecimalsIsRefused) {
  f.ts[kTsSd] = QStringLiteral("132,5");
  EXPECT_FALSE(CalcTransmission(f, 343));
  EXPECT_EQ(errors(), QStringList{"Transmission-Line: Driver Sd wrong!"});
}
