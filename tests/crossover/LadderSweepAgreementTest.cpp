// The sweep solves the ladder as a tridiagonal system in double precision;
// SolveGauss, on the full system in single precision, is the reference.
// Both give the same curves for every driver model and output, and call the
// same networks singular. Single precision resolves the ladder only so far
// (deep in a stop band, or driven from 10 kOhm through shorts of 1 mOhm
// for the impedance, to some hundredths of a dB): there the exact solution
// of the same equations, in double precision, shows which one is right.
#include "crossover/CrossoverAssistant.h"
#include "crossover/DriverLoad.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <tuple>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

CrossoverDesign assistantDesign(uint8_t kind, int order, bool corrections) {
  AssistantRequest r;
  r.kind = kind;
  r.order = order;
  r.f1 = QStringLiteral("400");
  r.f2 = QStringLiteral("3000");
  r.z1 = QStringLiteral("6,5");
  r.levelDivider = corrections;
  r.correction = corrections ? ImpedanceCorrection::RCAndLCR : ImpedanceCorrection::None;
  r.re = QStringLiteral("5,6");
  r.le = QStringLiteral("0,4");
  r.qec = QStringLiteral("0,5");
  r.qmc = QStringLiteral("3");
  r.fmc = QStringLiteral("45");
  auto state = std::make_unique<CrossoverState>();
  buildCrossover(r, *state, QStringLiteral(VOXTREL_SOURCE_DATA_DIR));
  return state->design;
}

// Components by grid column with value and branch number.
CrossoverDesign handBuilt(std::initializer_list<std::tuple<int, uint8_t, float, uint8_t>> parts) {
  CrossoverDesign design;
  for (const auto &[x, type, value, branch] : parts) {
    design.SetzeBauteil(x, 1, type, 0);
    design.grid.at(x, 1).Wert = value;
    design.grid.at(x, 1).G = branch;
  }
  return design;
}

DriverModelTexts resistiveDriver() {
  return {"8", "5,6", "3", "40", "45", 0, "0", {"500", "10000", "20000"}, {}, {}, {}};
}
DriverModelTexts impedanceDriver() {
  return {"8", "5,6", "3", "40", "45", 1, "0", {"500", "10000", "20000"}, {"2", "10", "20"}, {}, {}};
}

struct Curve {
  std::vector<float> y, phase;
  QStringList errors;
};

Curve simulate(const CrossoverDesign &design, SimulationRequest request, bool reference) {
  auto channels = std::make_unique<ChannelStore>();
  SimulationStore store;
  request.referenceSolver = reference;
  recorder().clear();
  EXPECT_TRUE(StartSimu(design, request, *channels, store).done);
  const tdata &channel = channels->Data[1];
  Curve run;
  run.y.assign(channel.DATAy.begin(), channel.DATAy.begin() + channel.DATAxCount);
  run.phase.assign(store.PhaseData[1].begin(), store.PhaseData[1].begin() + channel.DATAxCount);
  run.errors = recorder().errors;
  return run;
}

} // namespace

// The node equations of the ladder as a full system, solved in double
// precision with row exchanges: the exact V4.
std::complex<double> exactDriverVoltage(const LadderNetwork &ladder, double f, ComplexF driver) {
  using C = std::complex<double>;
  const double w = 6.283185307179586 * f;
  C y[kLadderBranches];
  for (int k = 0; k < kDriverBranch; ++k) {
    const LadderNetwork::BranchValues &v = ladder.branch(k);
    const C rl(v.R, w * v.L);
    y[k] = LadderNetwork::isSeriesBranch(k) ? 1.0 / (rl + 1.0 / C(0, w * v.C)) : C(0, w * v.C) + 1.0 / rl;
  }
  y[kDriverBranch] = {driver.re, driver.im};
  C a[5][6] = {{-y[0] - y[1], y[1], 0, 0, 0, -y[0]},
               {y[1], -y[1] - y[2] - y[3], y[3], 0, 0, 0},
               {0, y[3], -y[3] - y[4] - y[5], y[5], 0, 0},
               {0, 0, y[5], -y[5] - y[6] - y[7] - y[10], y[7], 0},
               {0, 0, 0, y[7], -y[7] - y[8] - y[9], 0}};
  for (int k = 0; k < 5; ++k) {
    int p = k;
    for (int i = k + 1; i < 5; ++i)
      if (std::abs(a[i][k]) > std::abs(a[p][k]))
        p = i;
    std::swap(a[k], a[p]);
    for (int i = k + 1; i < 5; ++i) {
      const C factor = a[i][k] / a[k][k];
      for (int j = k; j < 6; ++j)
        a[i][j] -= factor * a[k][j];
    }
  }
  C v[5];
  for (int i = 4; i >= 0; --i) {
    C sum = a[i][5];
    for (int j = i + 1; j < 5; ++j)
      sum -= a[i][j] * v[j];
    v[i] = sum / a[i][i];
  }
  return v[3];
}

double levelDb(std::complex<double> v) { return 20 * std::log10(std::abs(v)); }
double phaseDeg(std::complex<double> v) { return std::arg(v) * 180 / 3.141592653589793; }
std::complex<double> toDouble(ComplexF v) { return {v.re, v.im}; }

TEST(LadderSweepAgreement, EveryDriverModelAndOutput) {
  const std::pair<const char *, CrossoverDesign> designs[] = {
      {"empty", CrossoverDesign{}},
      {"band-pass with level divider, RC and LCR", assistantDesign(FwKind::BandPass, 4, true)},
      {"low-pass", assistantDesign(FwKind::LowPass, 2, false)},
      {"high-pass", assistantDesign(FwKind::HighPass, 3, false)},
  };
  struct Output {
    SimulationOutput output;
    ImpedanceOption option;
  };
  const Output outputs[] = {{SimulationOutput::Response, ImpedanceOption::WithCorrection},
                            {SimulationOutput::Impedance, ImpedanceOption::WithCorrection},
                            {SimulationOutput::Impedance, ImpedanceOption::DriverOnly}};
  const std::vector<double> &frequencies = sweepFrequencies();
  for (const auto &[name, design] : designs) {
    for (const DriverModelTexts &driver : {resistiveDriver(), impedanceDriver()}) {
      const std::optional<DriverLoad> load = prepareDriverLoad(driver);
      ASSERT_TRUE(load);
      std::vector<ComplexF> driverAdmittances;
      for (const double f : frequencies)
        driverAdmittances.push_back(load->admittance(f));
      for (const Output &output : outputs) {
        SCOPED_TRACE(testing::Message() << name << ", driver model " << driver.Typ << ", output "
                                        << static_cast<int>(output.output) << "/" << static_cast<int>(output.option));
        // The ladder as the simulation sets it up for this output.
        const bool impedance = output.output == SimulationOutput::Impedance;
        LadderNetwork ladder;
        SetzeSimuDaten(impedance ? 10000.0f : kResponseRg, design.grid, ladder);
        if (impedance && output.option == ImpedanceOption::WithCorrection)
          ladder.ResetFilterBranches();
        else if (impedance)
          ladder.ResetBranches(10000.0f);
        std::vector<ComplexF> fast(frequencies.size());
        recorder().clear();
        EXPECT_TRUE(ladder.SolveSweep(frequencies, driverAdmittances, fast));
        for (size_t i = 0; i < frequencies.size(); ++i) {
          ladder.setDriverAdmittance(driverAdmittances[i]);
          ASSERT_TRUE(ladder.SolveLadder(frequencies[i]));
          const std::complex<double> gauss = toDouble(ladder.nodeVoltageComplex(kDriverNode));
          const std::complex<double> exact = exactDriverVoltage(ladder, frequencies[i], driverAdmittances[i]);
          const std::complex<double> v = toDouble(fast[i]);
          // Exact but for the rounding to single precision of the result.
          ASSERT_NEAR(std::abs(v - exact) / std::abs(exact), 0, 1e-6) << frequencies[i] << " Hz";
          // Within 1e-4 dB and 0.01 degrees of SolveGauss, beyond what
          // SolveGauss itself misses of the exact solution.
          ASSERT_LE(std::abs(levelDb(v) - levelDb(gauss)), std::abs(levelDb(exact) - levelDb(gauss)) + 1e-4)
              << frequencies[i] << " Hz";
          ASSERT_LE(std::abs(std::remainder(phaseDeg(v) - phaseDeg(gauss), 360.0)),
                    std::abs(std::remainder(phaseDeg(exact) - phaseDeg(gauss), 360.0)) + 0.01)
              << frequencies[i] << " Hz";
        }
        EXPECT_TRUE(recorder().errors.isEmpty());
      }
    }
  }
}

// The simulation solves with the tridiagonal solve unless told otherwise,
// and its curve is the reference's, with the modelled and the measured driver.
TEST(LadderSweepAgreement, SimulationUsesTheSweep) {
  QTemporaryDir dir;
  const auto write = [&](const char *name, const char *text) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  };
  DriverModelTexts measured = impedanceDriver();
  measured.Typ = DriverModelType::Measured;
  measured.frdFile = write("d.frd", "10 70 90\n100 88 20\n1000 90 -10\n10000 86 -80\n40000 70 -150\n");
  measured.zmaFile = write("d.zma", "10 9 20\n40 30 0\n100 8 -30\n1000 7 10\n10000 14 50\n40000 25 60\n");
  CrossoverDesign design = assistantDesign(FwKind::BandPass, 4, true);
  for (const DriverModelTexts &driver : {impedanceDriver(), measured}) {
    design.driverModel = driver;
    const Curve fast = simulate(design, {}, false), reference = simulate(design, {}, true);
    ASSERT_EQ(fast.y.size(), 363u);
    ASSERT_EQ(reference.y.size(), 363u);
    for (size_t i = 0; i < fast.y.size(); ++i) {
      ASSERT_NEAR(fast.y[i], reference.y[i], 1e-4) << "driver model " << driver.Typ << ", point " << i;
      ASSERT_NEAR(std::remainder(fast.phase[i] - reference.phase[i], 360.0), 0, 0.01)
          << "driver model " << driver.Typ << ", point " << i;
    }
  }
}

// Networks with nodes cut off from everything: the generator side (nodes 1
// and 2), or the middle of the filter (nodes 2 and 3, between open series
// capacitors and a level divider of 10 TOhm). A single cut-off node (the RC
// network's node when it is not fitted) is no singular system, and neither
// is the impedance output of the first two, which takes the filter out.
TEST(LadderSweepAgreement, SameNetworksAreSingular) {
  const std::pair<CrossoverDesign, bool> networks[] = {
      {handBuilt({{1, FwType::Resistor, 1e13f, 0},
                  {2, FwType::Capacitor, 0, 1},
                  {3, FwType::Resistor, 1e7f, 2},
                  {4, FwType::Capacitor, 0, 3}}),
       true},
      {handBuilt({{1, FwType::Capacitor, 0, 1},
                  {2, FwType::Resistor, 1e13f, 2},
                  {3, FwType::Capacitor, 0, 3},
                  {4, FwType::Resistor, 1e13f, 4},
                  {5, FwType::Resistor, 1e13f, 5}}),
       true},
      {handBuilt({{1, FwType::Resistor, 1e13f, 7}}), false},
  };
  for (const auto &[design, singular] : networks) {
    for (const SimulationOutput output : {SimulationOutput::Response, SimulationOutput::Impedance}) {
      SimulationRequest request;
      request.output = output;
      const Curve fast = simulate(design, request, false), reference = simulate(design, request, true);
      EXPECT_EQ(fast.errors, reference.errors);
      EXPECT_EQ(fast.errors.size(), singular && output == SimulationOutput::Response ? 1 : 0);
      for (size_t i = 0; i < fast.y.size(); ++i) {
        if (std::isfinite(reference.y[i]) && reference.y[i] != 0) {
          ASSERT_NEAR(fast.y[i] / reference.y[i], 1, 1e-3) << "point " << i;
        }
      }
    }
  }
}
