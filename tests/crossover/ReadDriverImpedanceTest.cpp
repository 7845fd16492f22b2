/*
 * Tests readDriverImpedance, which reads the driver's impedance at the assistant's cut-off
 * frequencies into text fields. Each test starts from a Z model driver with xykanal set to 2. The
 * first test also checks that the reading leaves the channels, the selected channel, the grid and
 * the driver model as they were.
 */
#include "crossover/ReadDriverImpedance.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "crossover/DriverLoad.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// A Z model (type 1) with R 8, Re 6, Qms 3, Zres 40 and fres 50, plus three table frequencies and
// three Z values.
DriverModelTexts zModel() {
  return {QStringLiteral("8"),
          QStringLiteral("6"),
          QStringLiteral("3"),
          QStringLiteral("40"),
          QStringLiteral("50"),
          1,
          QStringLiteral("0"),
          {"500", "10000", "20000"},
          {"2", "10", "20"},
          {},
          {}};
}

class ReadDriverImpedanceTest : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    state->design.driverModel = zModel();
    channels->xykanal = 2;
  }
  std::unique_ptr<CrossoverState> state = std::make_unique<CrossoverState>();
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
};

} // namespace

TEST_F(ReadDriverImpedanceTest, ReadsTheModelAtBothCutOffsAndLeavesNothingBehind) {
  test::LocaleGuard german(test::LocaleGuard::german());
  AssistantRequest request;
  request.kind = FwKind::BandPass;
  request.order = 3;
  request.f1 = QStringLiteral("0");
  request.f2 = QStringLiteral("5000");
  // With f1 given as "0", the reading uses 1000 Hz. Both values are compared against DriverLoad's
  // impedance in parallel with 10 kOhm.
  const ImpedanceReading reading = readDriverImpedance(request, QString(), *state, programFolder(), *channels);
  ASSERT_TRUE(reading.done);
  EXPECT_EQ(reading.f1, QStringLiteral("1000"));
  const DriverLoad load = *prepareDriverLoad(zModel());
  const auto expected = [&](double f) {
    const ComplexF z = load.impedance(f);
    const double ohm = std::hypot(z.re, z.im);
    return ohm * 10000 / (10000 + ohm); // through the 10 kOhm source
  };
  EXPECT_NEAR(parseNumberText(reading.z1).value(), expected(1000), 0.02);
  EXPECT_NEAR(parseNumberText(reading.z2).value(), expected(5000), 0.05);
  EXPECT_TRUE(reading.z1.contains(QLatin1Char(','))) << "two decimals in the current locale";
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();

  EXPECT_EQ(channels->Data[6].DATAxCount, 0u);
  EXPECT_EQ(channels->xykanal, 2);
  for (const FWCell &cell : state->design.grid.cells)
    ASSERT_EQ(cell.Bauteil, FwType::Empty);
  EXPECT_EQ(state->design.driverModel.Typ, 1) << "the driver model stays";
}

TEST_F(ReadDriverImpedanceTest, FrequenciesOutsideTheSweepAreReported) {
  AssistantRequest request;
  request.f1 = QStringLiteral("25000");
  // 25000 Hz lies beyond the sweep's last point at 20101 Hz.
  EXPECT_FALSE(readDriverImpedance(request, QStringLiteral("8"), *state, programFolder(), *channels).done);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Frequency out of range")});

  recorder().clear();
  request.f1 = QStringLiteral("20");
  // At 20 Hz, the sweep's first point, the reading fails with the "gg" message, and z1 keeps the
  // text passed in, "8".
  const ImpedanceReading atStart =
      readDriverImpedance(request, QStringLiteral("8"), *state, programFolder(), *channels);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Missing impedance values \"gg\"")});
  EXPECT_EQ(atStart.z1, QStringLiteral("8")) << "the field keeps the driver impedance";
}
