#include "enclosure/CircuitSolver.h"

#include "app/Prompter.h"
#include "app/TextCatalog.h"
#include "enclosure/AcousticConstants.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

using Complex = std::complex<double>;

// Plain complex arithmetic: std::complex's operators take a slow path for
// infinities that a circuit of finite elements never needs.
inline Complex mul(Complex x, Complex y) {
  return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}
inline Complex div(Complex x, Complex y) {
  const double d = y.real() * y.real() + y.imag() * y.imag();
  return {(x.real() * y.real() + x.imag() * y.imag()) / d, (x.imag() * y.real() - x.real() * y.imag()) / d};
}
inline double magnitudeSquared(Complex x) { return x.real() * x.real() + x.imag() * x.imag(); }

// The angular frequency as the solver has always formed it.
constexpr double kSolverTwoPi = 6.28318531;

bool nodeInRange(int node, int nodeCount) { return node >= 0 && node <= nodeCount; }

bool fail() {
  ShowErrorBox(LookupText(QStringLiteral("General Circuit Error!"), 5300));
  return true;
}

} // namespace

bool CircuitSolver::structureValid(const CircuitTable &table) const {
  const int n = table.nodeCount;
  const int s = table.sourceIndex;
  if (n < 1 || n > CircuitTable::kMaxNodes || s < 1 || s + 1 > CircuitTable::kMaxElements)
    return false;
  if (table.elements[s].value == 0.0)
    return false;
  for (int i = 1; i <= s + 1; ++i) {
    const CircuitElement &e = table.elements[i];
    if (e.kind < 0 || e.kind > ElementKind::FrequencyResistor)
      return false;
    if (e.kind == ElementKind::ControlledSource) {
      if (e.a < 0 || e.b < 0 || !nodeInRange(e.a / 1000, n) || !nodeInRange(e.a % 1000, n) ||
          !nodeInRange(e.b / 1000, n) || !nodeInRange(e.b % 1000, n))
        return false;
    } else if (!nodeInRange(e.a, n) || !nodeInRange(e.b, n)) {
      return false;
    }
  }
  return true;
}

void CircuitSolver::addAdmittance(int a, int b, Complex y) {
  y_[a][a] += y;
  y_[b][b] += y;
  y_[a][b] -= y;
  y_[b][a] -= y;
}

void CircuitSolver::stamp(const CircuitTable &table, const CircuitElement &e, double omega) {
  switch (e.kind) {
  case ElementKind::Resistor:
    addAdmittance(e.a, e.b, {1.0 / e.value, 0.0});
    break;
  case ElementKind::Inductor:
    addAdmittance(e.a, e.b, {0.0, -1.0 / (omega * e.value)});
    break;
  case ElementKind::Capacitor:
    addAdmittance(e.a, e.b, {0.0, omega * e.value});
    break;
  case ElementKind::ControlledSource: {
    const int r1 = e.a / 1000, q = e.a % 1000;
    const int r2 = e.b / 1000, s = e.b % 1000;
    y_[r1][q] += e.value;
    y_[r2][q] -= e.value;
    y_[r1][s] -= e.value;
    y_[r2][s] += e.value;
    break;
  }
  case ElementKind::Line: {
    // A lossless tube as its exact pi section.
    const double kl = omega * e.value / (acoustic::kSpeedOfSound * table.lineSpeedFactor);
    addAdmittance(e.a, e.b, {0.0, -1.0 / (table.lineZ0 * std::sin(kl))});
    const Complex shunt{0.0, std::tan(kl / 2.0) / table.lineZ0};
    y_[e.a][e.a] += shunt;
    y_[e.b][e.b] += shunt;
    break;
  }
  case ElementKind::FrequencyResistor:
    addAdmittance(e.a, e.b, {1.0 / (e.value * std::pow(table.frequency, table.frequencyExponent)), 0.0});
    break;
  default: // kind 1 has no admittance: an open element
    break;
  }
}

void CircuitSolver::eliminate(int n) {
  const int rhs = n + 1;
  for (int i = 1; i < n; ++i) {
    // Exchange rows only for a clearly larger pivot; this keeps the natural
    // order of the ladder where it is already well conditioned.
    int pivot = i;
    for (int j = i + 1; j <= n; ++j)
      if (magnitudeSquared(y_[j][i]) >= 10.0 * magnitudeSquared(y_[pivot][i]))
        pivot = j;
    if (pivot != i)
      std::swap_ranges(y_[i].begin() + i, y_[i].begin() + rhs + 1, y_[pivot].begin() + i);
    for (int j = i + 1; j <= n; ++j) {
      if (y_[j][i] == Complex{})
        continue;
      const Complex factor = div(y_[j][i], y_[i][i]);
      for (int c = i + 1; c <= rhs; ++c)
        if (y_[i][c] != Complex{})
          y_[j][c] -= mul(factor, y_[i][c]);
    }
  }
  for (int i = n; i >= 1; --i) {
    Complex sum = y_[i][rhs];
    for (int m = i + 1; m <= n; ++m)
      sum -= mul(y_[i][m], v_[m]);
    v_[i] = div(sum, y_[i][i]);
  }
  v_[0] = {};
}

bool CircuitSolver::SolveCircuit(CircuitTable &table) {
  if (!structureValid(table))
    return fail();
  const int n = table.nodeCount;
  const int rhs = n + 1;
  // Only rows and columns of this circuit are ever read, so only they are cleared.
  for (int r = 0; r <= n; ++r)
    std::fill_n(y_[r].begin(), rhs + 1, Complex{});

  const CircuitElement &source = table.elements[table.sourceIndex];
  y_[source.a][rhs] -= 1.0 / source.value;
  y_[source.b][rhs] += 1.0 / source.value;

  const double omega = kSolverTwoPi * table.frequency;
  for (int i = 1; i <= table.sourceIndex + 1; ++i)
    stamp(table, table.elements[i], omega);
  eliminate(n);

  const CircuitElement &probe = table.elements[table.sourceIndex + 1];
  const Complex out = v_[probe.b] - v_[probe.a];
  if (!std::isfinite(out.real()) || !std::isfinite(out.imag()))
    return fail();
  table.outputRe = out.real();
  table.outputIm = out.imag();
  return false;
}

} // namespace voxtrel
