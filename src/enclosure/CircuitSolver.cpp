#include "enclosure/CircuitSolver.h"

#include "enclosure/AcousticConstants.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace voxtrel {
namespace {

using Complex = std::complex<double>;
using Mask = std::uint64_t;

// Plain complex arithmetic: std::complex's operators take a slow path for
// infinities that a circuit of finite elements never needs.
inline Complex mul(Complex x, Complex y) {
  return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}
inline Complex div(Complex x, Complex y) {
  const double r = 1.0 / (y.real() * y.real() + y.imag() * y.imag());
  return {(x.real() * y.real() + x.imag() * y.imag()) * r, (x.imag() * y.real() - x.real() * y.imag()) * r};
}
inline double magnitudeSquared(Complex x) { return x.real() * x.real() + x.imag() * x.imag(); }

inline Mask bit(int index) { return Mask{1} << index; }
inline Mask bitsAbove(int index) { return ~((Mask{2} << index) - 1); }

// The angular frequency as the solver has always formed it.
constexpr double kSolverTwoPi = 6.28318531;

bool nodeInRange(int node, int nodeCount) { return node >= 0 && node <= nodeCount; }

bool dependsOnFrequency(std::int32_t kind) {
  return kind == ElementKind::Inductor || kind == ElementKind::Capacitor || kind == ElementKind::Line ||
         kind == ElementKind::FrequencyResistor;
}

} // namespace

void CircuitSolver::Matrix::clear(int nodeCount) {
  assert(nodeCount >= 1 && nodeCount <= CircuitTable::kMaxNodes && "checkCircuit bounds the node count");
  stride = nodeCount + 2;
  std::fill_n(y.begin(), (nodeCount + 1) * stride, Complex{});
  std::fill_n(columnsOfRow.begin(), nodeCount + 1, Mask{0});
  std::fill_n(rowsOfColumn.begin(), stride, Mask{0});
}

void CircuitSolver::Matrix::mark(int r, int column) {
  columnsOfRow[r] |= bit(column);
  rowsOfColumn[column] |= bit(r);
}

// Where an element puts entries; the same for every frequency.
void CircuitSolver::markEntries(Matrix &m, const CircuitElement &e) {
  int rows[2] = {e.a, e.b}, columns[2] = {e.a, e.b};
  if (e.kind == ElementKind::ControlledSource) {
    rows[0] = e.a / 1000, columns[0] = e.a % 1000;
    rows[1] = e.b / 1000, columns[1] = e.b % 1000;
  }
  for (const int row : rows)
    for (const int column : columns)
      m.mark(row, column);
}

void CircuitSolver::Matrix::swapRows(int a, int b, int fromColumn) {
  std::swap_ranges(row(a) + fromColumn, row(a) + stride, row(b) + fromColumn);
  for (Mask m = columnsOfRow[a] | columnsOfRow[b]; m; m &= m - 1) {
    Mask &rows = rowsOfColumn[std::countr_zero(m)];
    const bool inA = rows & bit(a), inB = rows & bit(b);
    rows = (rows & ~(bit(a) | bit(b))) | (inA ? bit(b) : 0) | (inB ? bit(a) : 0);
  }
  std::swap(columnsOfRow[a], columnsOfRow[b]);
}

bool CircuitSolver::checkCircuit(const CircuitTable &table) {
  const int n = table.nodeCount;
  const int s = table.sourceIndex;
  bool valid = n >= 1 && n <= CircuitTable::kMaxNodes && s >= 1 && s + 1 <= CircuitTable::kMaxElements &&
               table.elements[s].value != 0.0;
  for (int i = 1; valid && i <= s + 1; ++i) {
    const CircuitElement &e = table.elements[i];
    if (e.kind < 0 || e.kind > ElementKind::FrequencyResistor)
      valid = false;
    else if (e.kind == ElementKind::ControlledSource)
      valid = e.a >= 0 && e.b >= 0 && nodeInRange(e.a / 1000, n) && nodeInRange(e.a % 1000, n) &&
              nodeInRange(e.b / 1000, n) && nodeInRange(e.b % 1000, n);
    else
      valid = nodeInRange(e.a, n) && nodeInRange(e.b, n);
  }
  if (!valid)
    return false;

  // Resistors and controlled sources add only real parts, the reactive
  // elements only imaginary ones (the frequency-dependent resistor on nodes
  // of its own), so stamping them in two passes gives the same sums.
  const int rhs = n + 1;
  base_.clear(n);
  const CircuitElement &source = table.elements[s];
  base_.add(source.a, rhs, -1.0 / source.value);
  base_.add(source.b, rhs, 1.0 / source.value);
  base_.mark(source.a, rhs);
  base_.mark(source.b, rhs);
  reactiveCount_ = 0;
  recording_.valid = false;
  for (int i = 1; i <= s + 1; ++i) {
    const CircuitElement &e = table.elements[i];
    markEntries(base_, e);
    if (dependsOnFrequency(e.kind))
      reactive_[reactiveCount_++] = i;
    else
      stamp(base_, table, e, 0.0);
  }
  return true;
}

void CircuitSolver::stamp(Matrix &m, const CircuitTable &table, const CircuitElement &e, double omega) {
  switch (e.kind) {
  case ElementKind::Resistor:
    m.addAdmittance(e.a, e.b, {1.0 / e.value, 0.0});
    break;
  case ElementKind::Inductor:
    m.addAdmittance(e.a, e.b, {0.0, -1.0 / (omega * e.value)});
    break;
  case ElementKind::Capacitor:
    m.addAdmittance(e.a, e.b, {0.0, omega * e.value});
    break;
  case ElementKind::ControlledSource: {
    // Nodes packed as 1000 * row + column: a current g (V_q - V_s) into row r2.
    const int r1 = e.a / 1000, q = e.a % 1000;
    const int r2 = e.b / 1000, s = e.b % 1000;
    m.add(r1, q, e.value);
    m.add(r2, q, -e.value);
    m.add(r1, s, -e.value);
    m.add(r2, s, e.value);
    break;
  }
  case ElementKind::Line: {
    // A lossless tube as its exact pi section: series -j / (Z0 sin kl),
    // shunts j tan(kl/2) / Z0, both from the sine and cosine of kl/2.
    const double kl = omega * e.value / (acoustic::kSpeedOfSound * table.lineSpeedFactor);
    const double halfSin = std::sin(kl / 2.0), halfCos = std::cos(kl / 2.0);
    m.addAdmittance(e.a, e.b, {0.0, -1.0 / (table.lineZ0 * (2.0 * halfSin * halfCos))});
    const Complex shunt{0.0, halfSin / halfCos / table.lineZ0};
    m.add(e.a, e.a, shunt);
    m.add(e.b, e.b, shunt);
    break;
  }
  case ElementKind::FrequencyResistor:
    m.addAdmittance(e.a, e.b, {1.0 / (e.value * std::pow(table.frequency, table.frequencyExponent)), 0.0});
    break;
  default: // kind 1 has no admittance: an open element
    break;
  }
}

void CircuitSolver::eliminate(int n, Recording *recording) {
  const int rhs = n + 1;
  const Mask nodeRows = (bit(n) << 1) - 1;
  auto record = [recording](Mask m) {
    if (!recording)
      return;
    recording->append(static_cast<std::int16_t>(std::popcount(m)));
    for (; m; m &= m - 1)
      recording->append(static_cast<std::int16_t>(std::countr_zero(m)));
  };
  for (int i = 1; i < n; ++i) {
    const Mask below = work_.rowsOfColumn[i] & bitsAbove(i) & nodeRows;
    // Exchange rows only for a clearly larger pivot; this keeps the natural
    // order of the ladder where it is already well conditioned. Rows without
    // an entry in this column cannot win unless the whole column is zero,
    // and then the circuit has no solution anyway.
    int pivot = i;
    double pivotSize = magnitudeSquared(work_.row(i)[i]);
    for (Mask m = below; m; m &= m - 1) {
      const int j = std::countr_zero(m);
      const double size = magnitudeSquared(work_.row(j)[i]);
      if (size >= 10.0 * pivotSize) {
        pivot = j;
        pivotSize = size;
      }
    }
    if (pivot != i) {
      work_.swapRows(i, pivot, i);
      recording = nullptr; // the pattern of this frequency is not the usual one
    }
    // Only rows with an entry in this column change, and only in the
    // columns where the pivot row has entries.
    const Complex *pivotRow = work_.row(i);
    const Mask right = work_.columnsOfRow[i] & bitsAbove(i);
    const Mask rows = work_.rowsOfColumn[i] & bitsAbove(i) & nodeRows;
    record(rows);
    record(right);
    for (Mask m = rows; m; m &= m - 1) {
      const int j = std::countr_zero(m);
      // The entries a row may get depend on the circuit, not on the values
      // of this frequency, so that the recording fits every frequency.
      work_.columnsOfRow[j] |= right;
      for (Mask c = right; c; c &= c - 1)
        work_.rowsOfColumn[std::countr_zero(c)] |= bit(j);
      Complex *row = work_.row(j);
      if (row[i] == Complex{})
        continue;
      const Complex factor = div(row[i], pivotRow[i]);
      for (Mask c = right; c; c &= c - 1) {
        const int column = std::countr_zero(c);
        row[column] -= mul(factor, pivotRow[column]);
      }
    }
  }
  for (int i = n; i >= 1; --i) {
    const Complex *row = work_.row(i);
    Complex sum = row[rhs];
    const Mask columns = work_.columnsOfRow[i] & bitsAbove(i) & nodeRows;
    record(columns);
    for (Mask m = columns; m; m &= m - 1) {
      const int c = std::countr_zero(m);
      sum -= mul(row[c], v_[c]);
    }
    v_[i] = div(sum, row[i]);
  }
  v_[0] = {};
  if (recording)
    recording->valid = !recording->overflow;
}

bool CircuitSolver::replay(int n) {
  const int rhs = n + 1;
  const std::int16_t *step = recording_.steps.data();
  for (int i = 1; i < n; ++i) {
    const int rowCount = *step++;
    const std::int16_t *rows = step;
    step += rowCount;
    const int columnCount = *step++;
    const std::int16_t *columns = step;
    step += columnCount;

    // A row's entry in the pivot column does not change while the other
    // rows of this step are reduced, so each row is checked just before its
    // own reduction; a failed check makes the caller start again anyway.
    const Complex *pivotRow = work_.row(i);
    const Complex pivot = pivotRow[i];
    const double exchangeSize = 10.0 * magnitudeSquared(pivot);
    for (int r = 0; r < rowCount; ++r) {
      Complex *row = work_.row(rows[r]);
      const Complex entry = row[i];
      if (magnitudeSquared(entry) >= exchangeSize)
        return false;
      if (entry == Complex{})
        continue;
      const Complex factor = div(entry, pivot);
      for (int c = 0; c < columnCount; ++c)
        row[columns[c]] -= mul(factor, pivotRow[columns[c]]);
    }
  }
  for (int i = n; i >= 1; --i) {
    const Complex *row = work_.row(i);
    Complex sum = row[rhs];
    const int columnCount = *step++;
    for (int c = 0; c < columnCount; ++c, ++step)
      sum -= mul(row[*step], v_[*step]);
    v_[i] = div(sum, row[i]);
  }
  v_[0] = {};
  return true;
}

// Copies the base matrix (with the pattern of entries only where the general
// elimination needs it) and adds the frequency-dependent elements.
void CircuitSolver::prepareWork(const CircuitTable &table, bool withPattern) {
  const int n = table.nodeCount;
  work_.stride = base_.stride;
  std::copy_n(base_.y.begin(), (n + 1) * base_.stride, work_.y.begin());
  if (withPattern) {
    std::copy_n(base_.columnsOfRow.begin(), n + 1, work_.columnsOfRow.begin());
    std::copy_n(base_.rowsOfColumn.begin(), base_.stride, work_.rowsOfColumn.begin());
  }
  const double omega = kSolverTwoPi * table.frequency;
  for (int k = 0; k < reactiveCount_; ++k)
    stamp(work_, table, table.elements[reactive_[k]], omega);
}

bool CircuitSolver::solveChecked(CircuitTable &table) {
  const int n = table.nodeCount;
  if (!recording_.valid) {
    prepareWork(table, true);
    recording_.size = 0;
    recording_.overflow = false;
    eliminate(n, &recording_);
  } else if (prepareWork(table, false); !replay(n)) {
    prepareWork(table, true); // start again on the general path, which exchanges rows
    eliminate(n, nullptr);
  }

  const CircuitElement &probe = table.elements[table.sourceIndex + 1];
  const Complex out = v_[probe.b] - v_[probe.a];
  if (!std::isfinite(out.real()) || !std::isfinite(out.imag()))
    return false;
  table.outputRe = out.real();
  table.outputIm = out.imag();
  return true;
}

} // namespace voxtrel
