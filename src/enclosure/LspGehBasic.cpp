#include "enclosure/LspGehBasic.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/VectorMath.h"
#include "enclosure/AcousticConstants.h"
#include "enclosure/StepResponseWorkspace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxtrel {

using namespace acoustic;

namespace {

// The sweep grid: 0.5 Hz steps up to 100 Hz, 1 Hz up to 1 kHz, 10 Hz above;
// 1181 points from 10 to 1990.5 Hz.
const std::vector<double> &sweepGrid() {
  static const std::vector<double> grid = [] {
    constexpr double kFirstFrequency = 10.0;
    constexpr double kLastFrequency = 2000.0;
    constexpr size_t kMaxPoints = 1996;
    std::vector<double> f;
    for (double v = kFirstFrequency; v <= kLastFrequency && f.size() < kMaxPoints; v += v <= 100.0    ? 0.5
                                                                                        : v <= 1000.0 ? 1.0
                                                                                                      : 10.0)
      f.push_back(v);
    return f;
  }();
  return grid;
}

constexpr double kDegreesPerRadian = 57.29578;

// The curves from the circuit's output U at frequency f, with P = j f G U
// the pressure at 1 m in half space (j omega rho U / 2 pi) over p_ref, U
// scaled from the circuit's unit source to the real drive by G. Each writes
// points 0..count-1 of its arrays.
struct SweepPoints {
  const double *f;
  const double *uRe;
  const double *uIm;
  double G;
  int count;
};

// 10 log10 |P|^2 (the level without the overflow-safe square root of
// std::abs) against `reference`, and the phase in degrees.
VOXTREL_SIMD_CLONES void levelAndPhase(SweepPoints in, double reference, double *level, double *phase) {
  VOXTREL_SIMD_LOOP
  for (int i = 0; i < in.count; ++i) {
    const double re = -in.uIm[i] * in.f[i] * in.G, im = in.uRe[i] * in.f[i] * in.G;
    level[i] = 10.0 * std::log10(re * re + im * im) - reference;
    phase[i] = std::atan2(im, re) * kDegreesPerRadian;
  }
}

// scale |P| / f^power.
VOXTREL_SIMD_CLONES void scaledMagnitude(SweepPoints in, double scale, int power, double *value) {
  VOXTREL_SIMD_LOOP
  for (int i = 0; i < in.count; ++i) {
    const double re = -in.uIm[i] * in.f[i] * in.G, im = in.uRe[i] * in.f[i] * in.G;
    const double divisor = in.f[i] * (power == 2 ? in.f[i] : 1.0);
    value[i] = std::sqrt(re * re + im * im) * scale / divisor;
  }
}

} // namespace

void showCircuitError() { ShowErrorBox(LookupText(QStringLiteral("General Circuit Error!"), 5300)); }

EnclosureSimulator::EnclosureSimulator() = default;

EnclosureSimulator::~EnclosureSimulator() = default;

bool EnclosureSimulator::InitDriverModel(float fs, float Re, float Qms, float Qes, float Sd, float Vas, float Xmax,
                                         float Le, float P, float Rg) {
  return voxtrel::InitDriverModel(driver_, fs, Re, Qms, Qes, Sd, Vas, Xmax, Le, P, Rg);
}

bool EnclosureSimulator::InitClosedBox(float Vb, BoxLosses losses) {
  return voxtrel::InitClosedBox(closed_, driver_, Vb, losses);
}

bool EnclosureSimulator::InitVentedBox(float d, float Vb, float fb, bool portResonance, BoxLosses losses) {
  return voxtrel::InitVentedBox(vented_, driver_, d, Vb, fb, portResonance, losses);
}

bool EnclosureSimulator::InitPassiveBox(float fsp, float Mmp, float Qmp, float Sdp, float Xpmax, float Vb,
                                        BoxLosses losses) {
  return voxtrel::InitPassiveBox(passive_, driver_, fsp, Mmp, Qmp, Sdp, Xpmax, Vb, losses);
}

CircuitBuilder EnclosureSimulator::closedCircuit() const {
  return [this](CircuitTable &t) { BuildClosedCircuit(driver_, closed_, t); };
}

CircuitBuilder EnclosureSimulator::ventedCircuit(VentedProbe probe) const {
  return [this, probe](CircuitTable &t) { BuildVentedCircuit(driver_, vented_, probe, t); };
}

CircuitBuilder EnclosureSimulator::passiveCircuit(PassiveProbe probe) const {
  return [this, probe](CircuitTable &t) { BuildPassiveCircuit(driver_, passive_, probe, t); };
}

bool EnclosureSimulator::SolveCircuit() {
  const bool failed = solver_.SolveCircuit(circuit_);
  if (failed)
    showCircuitError();
  return failed;
}

int EnclosureSimulator::solveAt(const CircuitBuilder &builder, std::span<const double> frequencies) {
  if (!driver_.valid)
    return -1;
  builder(circuit_);
  if (!solver_.checkCircuit(circuit_)) {
    showCircuitError();
    return -1;
  }
  const size_t count = frequencies.size();
  outputRe_.resize(count);
  outputIm_.resize(count);
  needsReference_.resize(count);
  if (!referenceOnly_ && chain_.prepare(circuit_))
    chain_.solve(frequencies, outputRe_, outputIm_, needsReference_);
  else
    std::fill(needsReference_.begin(), needsReference_.end(), std::uint8_t{1});
  for (size_t i = 0; i < count; ++i) {
    if (!needsReference_[i])
      continue;
    circuit_.frequency = frequencies[i];
    if (!solver_.solveChecked(circuit_)) {
      showCircuitError();
      return static_cast<int>(i);
    }
    outputRe_[i] = circuit_.outputRe;
    outputIm_[i] = circuit_.outputIm;
  }
  return static_cast<int>(count);
}

template <typename Write> bool EnclosureSimulator::sweep(const CircuitBuilder &builder, Write write) {
  const std::vector<double> &grid = sweepGrid();
  const int solved = solveAt(builder, grid);
  if (solved < 0)
    return false;
  std::copy_n(grid.begin(), solved, result_.x.begin() + 1);
  write(SweepPoints{grid.data(), outputRe_.data(), outputIm_.data(),
                    kAirDensity / kReferencePressure * driver_.DriveScale, solved});
  if (solved < static_cast<int>(grid.size()))
    return false; // stopped at a frequency without a solution; the count stays
  result_.count = static_cast<std::int16_t>(grid.size() + 1);
  return true;
}

bool EnclosureSimulator::SweepLevel(const CircuitBuilder &builder) {
  return sweep(builder, [this](SweepPoints points) {
    levelAndPhase(points, driver_.SPLmax, result_.value.data() + 1, result_.phase.data() + 1);
  });
}

bool EnclosureSimulator::SweepExcursion(const CircuitBuilder &builder, double area) {
  // |P| p_ref = rho f |U|, so this is sqrt(2) |U| / (omega A) in mm.
  const double scale = kReferencePressure * std::numbers::sqrt2 * 1000.0 / (kAirDensity * kTwoPi * area);
  return sweep(builder, [&](SweepPoints points) { scaledMagnitude(points, scale, 2, result_.value.data() + 1); });
}

std::optional<double> EnclosureSimulator::SweepAirSpeed(const CircuitBuilder &builder, double area) {
  // sqrt(2) |U| / A: the peak velocity of the air in the opening.
  const double scale = std::numbers::sqrt2 * kReferencePressure / (kAirDensity * area);
  if (!sweep(builder, [&](SweepPoints points) { scaledMagnitude(points, scale, 1, result_.value.data() + 1); }))
    return std::nullopt;
  return *std::max_element(result_.value.begin() + 1, result_.value.begin() + result_.count);
}

} // namespace voxtrel
