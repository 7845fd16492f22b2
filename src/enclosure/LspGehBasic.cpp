#include "enclosure/LspGehBasic.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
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
constexpr double kFirstFrequency = 10.0;
constexpr double kLastFrequency = 2000.0;
constexpr int kMaxPoints = 1996;

double gridStep(double f) { return f <= 100.0 ? 0.5 : f <= 1000.0 ? 1.0 : 10.0; }

constexpr double kDegreesPerRadian = 57.29578;

} // namespace

void showCircuitError() { ShowErrorBox(LookupText(QStringLiteral("General Circuit Error!"), 5300)); }

EnclosureSimulator::EnclosureSimulator() : stepWork_(std::make_unique<StepResponseWorkspace>()) {}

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

template <typename PointFunction> bool EnclosureSimulator::sweep(const CircuitBuilder &builder, PointFunction point) {
  if (!driver_.valid)
    return false;
  builder(circuit_);
  if (!solver_.checkCircuit(circuit_)) {
    showCircuitError();
    return false;
  }
  // P = j f G U: the pressure at 1 m in half space (j omega rho U / 2 pi)
  // over p_ref, with U scaled from the circuit's unit source to the real drive.
  const double G = kAirDensity / kReferencePressure * driver_.DriveScale;
  int points = 0;
  for (double f = kFirstFrequency; f <= kLastFrequency && points < kMaxPoints; f += gridStep(f)) {
    circuit_.frequency = f;
    if (!solver_.solveChecked(circuit_)) {
      showCircuitError();
      return false;
    }
    ++points;
    const std::complex<double> P{-circuit_.outputIm * f * G, circuit_.outputRe * f * G};
    result_.x[points] = f;
    point(points, f, P);
  }
  result_.count = static_cast<std::int16_t>(points + 1);
  return true;
}

bool EnclosureSimulator::SweepLevel(const CircuitBuilder &builder) {
  return sweep(builder, [this](int i, double, std::complex<double> P) {
    // 10 log10 |P|^2: the level without the overflow-safe square root of std::abs.
    result_.value[i] = 10.0 * std::log10(P.real() * P.real() + P.imag() * P.imag()) - driver_.SPLmax;
    result_.phase[i] = std::atan2(P.imag(), P.real()) * kDegreesPerRadian;
  });
}

bool EnclosureSimulator::SweepExcursion(const CircuitBuilder &builder, double area) {
  // |P| p_ref = rho f |U|, so this is sqrt(2) |U| / (omega A) in mm.
  return sweep(builder, [this, area](int i, double f, std::complex<double> P) {
    result_.value[i] =
        std::abs(P) * kReferencePressure * std::numbers::sqrt2 * 1000.0 / (kAirDensity * kTwoPi * f * f * area);
  });
}

std::optional<double> EnclosureSimulator::SweepAirSpeed(const CircuitBuilder &builder, double area) {
  double largest = 0.0;
  // sqrt(2) |U| / A: the peak velocity of the air in the opening.
  const bool ok = sweep(builder, [this, area, &largest](int i, double f, std::complex<double> P) {
    result_.value[i] = std::numbers::sqrt2 * kReferencePressure * std::abs(P) / (kAirDensity * area * f);
    largest = std::max(largest, result_.value[i]);
  });
  if (!ok)
    return std::nullopt;
  return largest;
}

} // namespace voxtrel
