/*
 * Tests the measured-driver path: phase recovered from magnitude alone, phase unwrapping, and
 * whole simulations whose driver comes from a response file and an impedance file. Helpers give
 * closed-form transfer functions and write them as text curves into a temporary folder, so every
 * expected value is known exactly. The fixture places a second-order low-pass before the driver
 * and runs StartSimu into a chosen channel, so results from two channels can be compared point by
 * point.
 */
#include "crossover/MeasuredDriver.h"

#include "crossover/NetworkSimulation.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Returns points spaced evenly on a log axis with both ends included; points must be at least 2,
// because the exponent divides by points - 1. For example, logSweep(10, 1000, 3) gives 10, 100,
// 1000.
std::vector<double> logSweep(double from, double to, int points) {
  std::vector<double> f;
  for (int i = 0; i < points; ++i)
    f.push_back(from * std::pow(to / from, double(i) / (points - 1)));
  return f;
}

using Transfer = std::function<std::complex<double>(double f)>;

struct ClosedForm {
  const char *name;
  Transfer h;
};

// Writes "f value [phase]" lines; value is dB of |h| for a response, |h| for an impedance.
QString writeCurve(const QTemporaryDir &dir, const char *name, const Transfer &h, bool impedance, bool withPhase) {
  // The header line starts with '*', and the 300 points from 10 Hz to 40 kHz reach past both ends
  // of the 20..20101 Hz simulation sweep.
  QString text = QStringLiteral("* made by the test\n");
  for (double f : logSweep(10, 40000, 300)) {
    const std::complex<double> v = h(f);
    text += QString::number(f, 'g', 10) + QLatin1Char(' ') +
            QString::number(impedance ? std::abs(v) : 20 * std::log10(std::abs(v)), 'g', 10);
    if (withPhase)
      text += QLatin1Char(' ') + QString::number(std::arg(v) * 180 / kPi, 'g', 10);
    text += QLatin1Char('\n');
  }
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toLatin1());
  return path;
}

// Second-order high-pass with damping sqrt(2), where s is the frequency normalized to 1 kHz; at 1
// kHz, |h| = 1/sqrt(2).
std::complex<double> highPass2(double f) {
  const std::complex<double> s(0, f / 1000);
  return s * s / (s * s + std::sqrt(2.0) * s + 1.0);
}

// First-order low-pass at 2.5 kHz: at 2500 Hz, |h| is 1/sqrt(2) (-3 dB) and the phase is -45
// degrees.
std::complex<double> lowPass1(double f) { return 1.0 / std::complex<double>(1, f / 2500); }

// A driver impedance: Re + jwLe with a resonance at 40 Hz.
std::complex<double> driverImpedance(double f) {
  const std::complex<double> jw(0, 2 * kPi * f);
  // The motional part is 30 Ohm, 0.4 mF and 40 mH in parallel. At 1/(2π·sqrt(0.04·0.0004)) = 39.8
  // Hz the reactive terms cancel and it reaches 30 Ohm, so the total is about 36 Ohm there.
  const std::complex<double> motional = 1.0 / (1.0 / 30.0 + jw * 0.0004 + 1.0 / (jw * 0.04));
  return 6.0 + jw * 0.0005 + motional;
}

} // namespace

TEST(MinimumPhaseTest, MatchesTheClosedFormOfMinimumPhaseSystems) {
  const ClosedForm cases[] = {
      {"2nd-order high-pass 1 kHz", highPass2},
      {"1st-order low-pass 2.5 kHz", lowPass1},
      {"driver impedance", driverImpedance},
  };
  const std::vector<double> f = logSweep(20, 20000, 200);
  for (const ClosedForm &c : cases) {
    std::vector<double> level;
    for (double x : f)
      level.push_back(20 * std::log10(std::abs(c.h(x))));
    // The impedance case is picked by its label and gets the impedance extension of the curve
    // ends; the two filters get the response extension.
    const bool impedance = std::string(c.name) == "driver impedance";
    const std::vector<double> phase =
        minimumPhase(f, level, impedance ? CurveExtension::impedance() : CurveExtension::response());
    for (size_t i = 0; i < f.size(); ++i) {
      // Only 100 Hz to 10 kHz is compared, within 3 degrees, which keeps a decade away from each
      // end of the 20 Hz..20 kHz data.
      if (f[i] >= 100 && f[i] <= 10000) {
        EXPECT_NEAR(phase[i], std::arg(c.h(f[i])) * 180 / kPi, 3.0) << c.name << " at " << f[i] << " Hz";
      }
    }
  }
}

TEST(MinimumPhaseTest, UnwrappingRemovesJumpsOf360Degrees) {
  // From 179 to -175 the jump is -354, so -175 becomes 185 and -160 becomes 200. The steps from
  // 200 to 175 and from 175 to 100 are small and stay as they are.
  std::vector<double> phase{170, 179, -175, -160, 175, 100};
  unwrapPhase(phase);
  EXPECT_EQ(phase, (std::vector<double>{170, 179, 185, 200, 175, 100}));
}

class MeasuredModelTest : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    // A second-order low-pass at 3 kHz into the driver.
    design->SetzeBauteil(1, 1, FwType::AirInductor, 0);
    design->grid.at(1, 1).Wert = 0.6f;
    design->grid.at(1, 1).G = 1;
    design->SetzeBauteil(2, 3, FwType::Capacitor, 1);
    design->grid.at(2, 3).Wert = 4.69f;
    design->grid.at(2, 3).G = 2;
  }

  SimulationOutcome simulate(int channel) {
    SimulationRequest request;
    request.channel = channel;
    return StartSimu(*design, request, *channels, *store);
  }

  QTemporaryDir dir;
  std::unique_ptr<CrossoverDesign> design = std::make_unique<CrossoverDesign>();
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
  std::unique_ptr<SimulationStore> store = std::make_unique<SimulationStore>();
};

TEST_F(MeasuredModelTest, AFlatDriverMeasuredAsEightOhmsEqualsTheResistorModel) {
  const auto flat = [](double) { return std::complex<double>(1, 0); };
  const auto eightOhm = [](double) { return std::complex<double>(8, 0); };
  // The reference run in channel 1 uses the resistor model at 8 Ohm. The measured run in channel
  // 2, with a flat 0 dB response and 8 Ohm impedance, must match it within 0.01 dB and half a
  // degree at every 20th point, so the SPL text of 87 must not shift it.
  design->driverModel.R = QStringLiteral("8");
  ASSERT_TRUE(simulate(1).done);

  DriverModelTexts &model = design->driverModel;
  model.Typ = DriverModelType::Measured;
  model.SPL = QStringLiteral("87"); // the measured response carries its own level
  model.frdFile = writeCurve(dir, "flat.frd", flat, false, true);
  model.zmaFile = writeCurve(dir, "eight.zma", eightOhm, true, false);
  ASSERT_TRUE(simulate(2).done) << recorder().messages.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < kSimulationPoints; i += 20) {
    EXPECT_NEAR(channels->Data[2].DATAy[i], channels->Data[1].DATAy[i], 0.01) << channels->Data[1].DATAx[i];
    EXPECT_NEAR(store->PhaseData[2][i], store->PhaseData[1][i], 0.5) << channels->Data[1].DATAx[i];
  }
}

TEST_F(MeasuredModelTest, TheDriverPlaysTheNetworksTransferTimesItsResponseWithItsPhase) {
  DriverModelTexts &model = design->driverModel;
  model.Typ = DriverModelType::Measured;
  model.zmaFile = writeCurve(dir, "driver.zma", driverImpedance, true, true);
  model.frdFile = writeCurve(
      dir, "driver.frd", [](double f) { return 30.0 * lowPass1(f); }, false, false);
  ASSERT_TRUE(simulate(1).done);
  // The same driver with its polarity swapped in the measurement: the two ways cancel.
  model.frdFile = writeCurve(
      dir, "swapped.frd", [](double f) { return -30.0 * lowPass1(f); }, false, true);
  ASSERT_TRUE(simulate(2).done);
  AddKomplexAmpl(*channels, *store);
  for (int i = 0; i < kSimulationPoints; i += 30)
    EXPECT_LT(channels->Data[6].DATAy[i], channels->Data[1].DATAy[i] - 20) << channels->Data[1].DATAx[i];

  // The level at 10 kHz: network into the measured impedance, plus the response.
  LadderNetwork ladder;
  // The expected level is rebuilt by hand. The ladder is built from the grid, loaded with the
  // admittance of the closed-form impedance at 10001 Hz and solved there. The result is the driver
  // node level in dB plus the response in dB.
  SetzeSimuDaten(0.01f, design->grid, ladder);
  const std::complex<double> z = driverImpedance(10001);
  ladder.setDriverAdmittance(ComplexF{1, 0} / ComplexF{float(z.real()), float(z.imag())});
  ladder.SolveLadder(10001);
  const double expected =
      20 * std::log10(ladder.NodeVoltage(kDriverNode).magnitude) + 20 * std::log10(30 * std::abs(lowPass1(10001)));
  const std::vector<double> &sweep = sweepFrequencies();
  // 10001 Hz must be a sweep point; if find returns end, the index equals the size and the ASSERT
  // stops the test.
  const size_t at10k = static_cast<size_t>(std::find(sweep.begin(), sweep.end(), 10001.0) - sweep.begin());
  ASSERT_LT(at10k, sweep.size());
  EXPECT_NEAR(channels->Data[1].DATAy[at10k], expected, 0.1);
}

TEST_F(MeasuredModelTest, MissingOrUnusableFilesStopTheRunWithAMessage) {
  DriverModelTexts &model = design->driverModel;
  model.Typ = DriverModelType::Measured;
  const QString frd = writeCurve(dir, "ok.frd", lowPass1, false, false);
  const QString shortedZma = writeCurve(
      dir, "short.zma", [](double) { return std::complex<double>(0, 0); }, true, false);
  // Each case names text the first error must contain: an empty impedance path, a file that does
  // not exist, and an impedance of 0 Ohm at every point. Each case must also leave channel 3
  // empty.
  const struct {
    QString frd, zma;
    const char *message;
  } cases[] = {
      {frd, {}, "needs a response file (.frd) and an impedance file (.zma)"},
      {frd, dir.filePath(QStringLiteral("none.zma")), "none.zma"},
      {frd, shortedZma, "impedances must be above 0"},
  };
  for (const auto &c : cases) {
    recorder().clear();
    model.frdFile = c.frd;
    model.zmaFile = c.zma;
    EXPECT_FALSE(simulate(3).done) << c.message;
    EXPECT_TRUE(recorder().errors.value(0).contains(QLatin1String(c.message)))
        << recorder().errors.value(0).toStdString();
    EXPECT_EQ(channels->Data[3].DATAxCount, 0u);
  }
}
