/*
 * Solves a small node-admittance circuit at many frequencies at once, in blocks of kBlock lanes.
 * prepare turns a CircuitTable into a Program once. It collects the frequency-independent
 * admittances as base values, lists the frequency-dependent elements as stamps with their target
 * slots, and plans a fixed elimination over a sparse pattern of slots. solve then feeds each block
 * of frequencies to runBlock. runBlock fills the work array, adds the stamps, eliminates every
 * node except the probe's, and divides out the probe's voltage. Lanes whose result is not finite,
 * or that would need a row exchange, are flagged in needsReference.
 */
#include "enclosure/ChainSolver.h"

#include "base/VectorMath.h"
#include "enclosure/AcousticConstants.h"

#include <algorithm>
#include <bit>

namespace voxtrel {
namespace {

using Mask = std::uint64_t; // one bit per node, the right-hand side included

// The angular frequency as the reference solver forms it.
constexpr double kSolverTwoPi = 6.28318531;

// Index must stay below 64. The right-hand side takes bit nodeCount + 1.
Mask bit(int index) { return Mask{1} << index; }

// Where the elimination may find entries, and the slot of each entry.
class Pattern {
public:
  // The right-hand side is the column after the last node. Every slot starts at -1, meaning no
  // slot has been assigned yet.
  explicit Pattern(int nodeCount) : rhs_(nodeCount + 1) {
    for (auto &row : slots_)
      row.fill(-1);
  }
  int rhs() const { return rhs_; }
  // Marks the entry (row 0 and column 0 belong to the reference and are left
  // out) and returns its slot, or -1 for the reference's entries.
  int entry(int row, int column) {
    // Node 0 is never part of the system: entries in its row or column get no slot.
    if (row == 0 || column == 0)
      return -1;
    columnsOfRow_[row] |= bit(column);
    int &slot = slots_[row][column];
    // Slots are numbered in the order their entries are first touched. Each (row, column) pair
    // gets exactly one slot, however often it is marked.
    if (slot < 0)
      slot = slotCount_++;
    return slot;
  }
  Mask columnsOfRow(int row) const { return columnsOfRow_[row]; }
  int slotCount() const { return slotCount_; }

private:
  int rhs_;
  int slotCount_ = 0;
  std::array<Mask, CircuitTable::kMaxNodes + 1> columnsOfRow_{};
  std::array<std::array<int, CircuitTable::kMaxNodes + 2>, CircuitTable::kMaxNodes + 1> slots_{};
};

// The rows and columns an element writes, as the reference solver stamps them.
struct Entries {
  int rows[2];
  int columns[2];
};
// A controlled source packs row and column into each node field. For example, a = 3002 means row
// 3/1000 = 3 and column 3002 % 1000 = 2. Other elements use their two nodes as both rows and
// columns.
Entries entriesOf(const CircuitElement &e) {
  if (e.kind == ElementKind::ControlledSource)
    return {{e.a / 1000, e.b / 1000}, {e.a % 1000, e.b % 1000}};
  return {{e.a, e.b}, {e.a, e.b}};
}

} // namespace

bool ChainSolver::prepare(const CircuitTable &table) {
  // prepared_ is cleared first, so after a failed prepare, solve returns flagged zeros instead of
  // running the previous program.
  prepared_ = false;
  Program p;
  const int n = table.nodeCount;
  const int s = table.sourceIndex;
  const CircuitElement &probe = table.elements[s + 1];
  // The element right after the source is the probe. Exactly one of its ends must be node 0; if
  // both or neither are, prepare fails.
  if ((probe.a == 0) == (probe.b == 0))
    return false;
  const int outputNode = probe.a == 0 ? probe.b : probe.a;
  // A probe from node 0 to the node gives +1, and one from the node to node 0 gives −1.
  p.outputSign = probe.a == 0 ? 1.0 : -1.0;
  p.lineZ0 = table.lineZ0;
  p.lineSpeedFactor = table.lineSpeedFactor;
  p.frequencyExponent = table.frequencyExponent;

  Pattern pattern(n);
  const int rhs = pattern.rhs();
  // Grows the base arrays as new slots appear. Nothing in prepare adds to baseIm, so it stays
  // zero.
  auto addBase = [&](int row, int column, double re) {
    const int slot = pattern.entry(row, column);
    if (slot < 0)
      return;
    if (slot >= static_cast<int>(p.baseRe.size())) {
      p.baseRe.resize(slot + 1, 0.0);
      p.baseIm.resize(slot + 1, 0.0);
    }
    p.baseRe[slot] += re;
  };
  struct Target {
    int row, column;
    double sign;
  };
  // Each stamp owns a run of targetSlots and targetSigns starting at firstTarget. Targets in row
  // or column 0 are skipped and not counted.
  auto addStamp = [&](Form form, double value, std::initializer_list<Target> targets) {
    Stamp stamp{form, value, static_cast<int>(p.targetSlots.size()), 0};
    for (const Target &t : targets) {
      const int slot = pattern.entry(t.row, t.column);
      if (slot < 0)
        continue;
      p.targetSlots.push_back(slot);
      p.targetSigns.push_back(t.sign);
      ++stamp.targetCount;
    }
    p.stamps.push_back(stamp);
  };
  // A two-terminal admittance: + on both diagonal entries, - across.
  auto addTwoTerminal = [&](Form form, double value, int a, int b) {
    addStamp(form, value, {{a, a, 1.0}, {b, b, 1.0}, {a, b, -1.0}, {b, a, -1.0}});
  };

  // The source and the frequency-independent elements go into the base
  // values, in the reference's order; every element marks its entries.
  const CircuitElement &source = table.elements[s];
  // The source enters the right-hand side column with value 1/value. For example, a value of 8
  // puts −0.125 at node a and +0.125 at node b.
  addBase(source.a, rhs, -1.0 / source.value);
  addBase(source.b, rhs, 1.0 / source.value);
  // Only elements 1 to s + 1 are stamped, the probe included.
  for (int i = 1; i <= s + 1; ++i) {
    const CircuitElement &e = table.elements[i];
    const Entries at = entriesOf(e);
    // Every element first marks all four of its entries with 0. This gives the pattern its slots
    // even for an open element and fixes the slot order before any value is added.
    for (const int row : at.rows)
      for (const int column : at.columns)
        addBase(row, column, 0.0);
    switch (e.kind) {
    case ElementKind::Resistor:
      addBase(e.a, e.a, 1.0 / e.value);
      addBase(e.b, e.b, 1.0 / e.value);
      addBase(e.a, e.b, -1.0 / e.value);
      addBase(e.b, e.a, -1.0 / e.value);
      break;
    case ElementKind::ControlledSource:
      // A controlled source adds +value at (row 0, column 0) and (row 1, column 1), and −value
      // across.
      addBase(at.rows[0], at.columns[0], e.value);
      addBase(at.rows[1], at.columns[0], -e.value);
      addBase(at.rows[0], at.columns[1], -e.value);
      addBase(at.rows[1], at.columns[1], e.value);
      break;
    case ElementKind::Inductor:
      addTwoTerminal(Form::Inductor, e.value, e.a, e.b);
      break;
    case ElementKind::Capacitor:
      addTwoTerminal(Form::Capacitor, e.value, e.a, e.b);
      break;
    case ElementKind::Line:
      addTwoTerminal(Form::LineSeries, e.value, e.a, e.b);
      // A line contributes a series admittance between its ends and a shunt admittance at each
      // end. Both come from the same length value.
      addStamp(Form::LineShunt, e.value, {{e.a, e.a, 1.0}, {e.b, e.b, 1.0}});
      break;
    case ElementKind::FrequencyResistor:
      addTwoTerminal(Form::FrequencyResistor, e.value, e.a, e.b);
      break;
    default: // kind 1: an open element, entries but no admittance
      break;
    }
  }
  // The base values are tested with finiteValue before any elimination is planned; a zero-valued
  // resistor or source would have put 1/0 into them.
  if (!std::all_of(p.baseRe.begin(), p.baseRe.end(), finiteValue))
    return false;

  // Eliminate the nodes in their order, the probe's node last.
  Mask remaining = (bit(n) << 1) - 2;
  std::vector<int> order;
  for (int node = 1; node <= n; ++node)
    if (node != outputNode)
      order.push_back(node);
  for (const int k : order) {
    // Removing the pivot from remaining first means its row updates only the columns of nodes
    // still to be eliminated, plus the right-hand side.
    remaining &= ~bit(k);
    Step step{pattern.entry(k, k),
              static_cast<int>(p.rowSlots.size()),
              0,
              static_cast<int>(p.columnSlots.size()),
              0,
              static_cast<int>(p.updateSlots.size())};
    const Mask columns = pattern.columnsOfRow(k) & (remaining | bit(rhs));
    // m &= m − 1 clears the lowest set bit, and countr_zero gives that bit's index, so columns are
    // visited in ascending order.
    for (Mask m = columns; m; m &= m - 1) {
      p.columnSlots.push_back(pattern.entry(k, std::countr_zero(m)));
      ++step.columnCount;
    }
    // Only remaining rows that have an entry in column k are updated. Each one adds one rowSlot
    // and columnCount updateSlots, stored row after row.
    for (Mask m = remaining; m; m &= m - 1) {
      const int row = std::countr_zero(m);
      if (!(pattern.columnsOfRow(row) & bit(k)))
        continue;
      p.rowSlots.push_back(pattern.entry(row, k));
      ++step.rowCount;
      for (Mask c = columns; c; c &= c - 1)
        p.updateSlots.push_back(pattern.entry(row, std::countr_zero(c)));
    }
    p.steps.push_back(step);
  }
  p.outputDiagonal = pattern.entry(outputNode, outputNode);
  p.outputRight = pattern.entry(outputNode, rhs);
  p.slotCount = pattern.slotCount();
  // Fill-in slots created during planning start from a base value of 0.
  p.baseRe.resize(p.slotCount, 0.0);
  p.baseIm.resize(p.slotCount, 0.0);

  program_ = std::move(p);
  // For each slot, the work array holds kBlock real values followed by kBlock imaginary values.
  work_.assign(static_cast<size_t>(program_.slotCount) * 2 * kBlock, 0.0);
  prepared_ = true;
  return true;
}

void ChainSolver::solve(std::span<const double> frequencies, std::span<double> outRe, std::span<double> outIm,
                        std::span<std::uint8_t> needsReference) {
  alignas(64) double f[kBlock], re[kBlock], im[kBlock], bad[kBlock];
  const size_t count = frequencies.size();
  for (size_t start = 0; start < count; start += kBlock) {
    // Example: with a block of 4, ten frequencies run as blocks of 4, 4 and 2 lanes, and the last
    // block repeats the tenth frequency.
    const size_t lanes = std::min<size_t>(kBlock, count - start);
    // A short last block repeats its last frequency in the unused lanes.
    for (size_t k = 0; k < kBlock; ++k)
      f[k] = frequencies[start + std::min(k, lanes - 1)];
    if (prepared_) {
      runBlock(program_, f, work_.data(), re, im, bad);
    } else {
      // Without a prepared program, every output is 0 and every lane is flagged.
      std::fill_n(bad, kBlock, 1.0);
      std::fill_n(re, kBlock, 0.0);
      std::fill_n(im, kBlock, 0.0);
    }
    // Only the real lanes are copied out. outRe, outIm and needsReference must each hold at least
    // as many values as there are frequencies.
    for (size_t k = 0; k < lanes; ++k) {
      outRe[start + k] = re[k];
      outIm[start + k] = im[k];
      needsReference[start + k] = bad[k] > 0.0;
    }
  }
}

VOXTREL_SIMD_CLONES void ChainSolver::runBlock(const Program &p, const double *f, double *work, double *outRe,
                                               double *outIm, double *bad) {
  constexpr int B = kBlock;
  auto realOf = [work](int slot) { return work + static_cast<ptrdiff_t>(slot) * 2 * B; };
  auto imagOf = [work](int slot) { return work + static_cast<ptrdiff_t>(slot) * 2 * B + B; };

  alignas(64) double omega[B], yRe[B], yIm[B], notFinite[B];
  VOXTREL_SIMD_LOOP
  for (int k = 0; k < B; ++k) {
    omega[k] = kSolverTwoPi * f[k];
    bad[k] = 0.0;
    notFinite[k] = 0.0;
  }
  // Every slot restarts from its base value for each block, so the previous block's fill-in values
  // are overwritten.
  for (int slot = 0; slot < p.slotCount; ++slot) {
    double *r = realOf(slot), *i = imagOf(slot);
    const double baseRe = p.baseRe[slot], baseIm = p.baseIm[slot];
    VOXTREL_SIMD_LOOP
    for (int k = 0; k < B; ++k) {
      r[k] = baseRe;
      i[k] = baseIm;
    }
  }

  // The frequency-dependent elements, in the reference's order.
  for (const Stamp &stamp : p.stamps) {
    const double v = stamp.value;
    switch (stamp.form) {
    case Form::Inductor:
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k) {
        yRe[k] = 0.0;
        // 1/(jωL) = −j/(ωL). For example, L = 0.001 at ω = 1000 gives −j.
        yIm[k] = -1.0 / (omega[k] * v);
      }
      break;
    case Form::Capacitor:
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k) {
        yRe[k] = 0.0;
        // The admittance jωC is purely imaginary.
        yIm[k] = omega[k] * v;
      }
      break;
    case Form::LineSeries:
    case Form::LineShunt: {
      // The tube's exact pi section from the sine (in yRe) and cosine (in
      // yIm) of kl/2; two loops, as in one the compiler would merge them
      // into a scalar sincos.
      const double speed = acoustic::kSpeedOfSound * p.lineSpeedFactor;
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k)
        yRe[k] = std::sin(omega[k] * v / speed / 2.0);
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k)
        yIm[k] = std::cos(omega[k] * v / speed / 2.0);
      const double z0 = p.lineZ0;
      if (stamp.form == Form::LineSeries) {
        VOXTREL_SIMD_LOOP
        for (int k = 0; k < B; ++k) {
          // The series arm is 1/(j·Z0·sin kl), with sin kl formed as 2·sin·cos of the half angle;
          // that gives an imaginary part of −1/(Z0·sin kl).
          yIm[k] = -1.0 / (z0 * (2.0 * yRe[k] * yIm[k]));
          yRe[k] = 0.0;
        }
      } else {
        VOXTREL_SIMD_LOOP
        for (int k = 0; k < B; ++k) {
          // The shunt arm at each end is j·tan(kl/2)/Z0.
          yIm[k] = yRe[k] / yIm[k] / z0;
          yRe[k] = 0.0;
        }
      }
      break;
    }
    case Form::FrequencyResistor: {
      const double x = p.frequencyExponent;
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k) {
        // Example: x = 0.5, value 2 and f = 100 give 1/(2·10) = 0.05.
        yRe[k] = 1.0 / (v * std::pow(f[k], x));
        yIm[k] = 0.0;
      }
      break;
    }
    }
    // x * 0 is 0 for a finite x and NaN otherwise.
    VOXTREL_SIMD_LOOP
    for (int k = 0; k < B; ++k)
      notFinite[k] += yRe[k] * 0.0 + yIm[k] * 0.0;
    // Each target slot receives the admittance times its sign: + on the diagonals and − across.
    for (int t = stamp.firstTarget; t < stamp.firstTarget + stamp.targetCount; ++t) {
      double *r = realOf(p.targetSlots[t]), *i = imagOf(p.targetSlots[t]);
      const double sign = p.targetSigns[t];
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k) {
        r[k] += sign * yRe[k];
        i[k] += sign * yIm[k];
      }
    }
  }

  // The elimination. A lane where a row's entry in the pivot column is ten
  // times the pivot (squared) is one where the reference exchanges rows.
  alignas(64) double pivotScale[B], exchangeSize[B], factorRe[B], factorIm[B];
  for (const Step &step : p.steps) {
    const double *pr = realOf(step.pivotSlot), *pi = imagOf(step.pivotSlot);
    VOXTREL_SIMD_LOOP
    for (int k = 0; k < B; ++k) {
      const double size = pr[k] * pr[k] + pi[k] * pi[k];
      // The pivot's inverse is formed as conj(p)/|p|², so each lane needs one real division.
      pivotScale[k] = 1.0 / size;
      exchangeSize[k] = 10.0 * size;
    }
    for (int row = 0; row < step.rowCount; ++row) {
      const int entrySlot = p.rowSlots[step.firstRow + row];
      const double *er = realOf(entrySlot), *ei = imagOf(entrySlot);
      VOXTREL_SIMD_LOOP
      for (int k = 0; k < B; ++k) {
        // A lane is flagged when |entry|² ≥ 10·|pivot|². For example, with pivot 1, an entry of
        // 3.2 gives 10.24 and is flagged, while 3.1 gives 9.61 and is not.
        bad[k] += er[k] * er[k] + ei[k] * ei[k] >= exchangeSize[k];
        // The factor is entry/pivot, computed as entry·conj(pivot)/|pivot|².
        factorRe[k] = (er[k] * pr[k] + ei[k] * pi[k]) * pivotScale[k];
        factorIm[k] = (ei[k] * pr[k] - er[k] * pi[k]) * pivotScale[k];
      }
      // This row's update slots start row·columnCount into the step's run, in the row-after-row
      // order prepare pushed them.
      const int *updates = p.updateSlots.data() + step.firstUpdate + row * step.columnCount;
      for (int column = 0; column < step.columnCount; ++column) {
        const int sourceSlot = p.columnSlots[step.firstColumn + column];
        const double *sr = realOf(sourceSlot), *si = imagOf(sourceSlot);
        double *tr = realOf(updates[column]), *ti = imagOf(updates[column]);
        VOXTREL_SIMD_LOOP
        for (int k = 0; k < B; ++k) {
          // Complex target −= factor·source. This includes the right-hand-side column, which
          // carries the source current through the elimination.
          tr[k] -= factorRe[k] * sr[k] - factorIm[k] * si[k];
          ti[k] -= factorRe[k] * si[k] + factorIm[k] * sr[k];
        }
      }
    }
  }

  // The probe's node alone remains: its voltage is the output.
  const double *dr = realOf(p.outputDiagonal), *di = imagOf(p.outputDiagonal);
  const double *br = realOf(p.outputRight), *bi = imagOf(p.outputRight);
  const double sign = p.outputSign;
  VOXTREL_SIMD_LOOP
  for (int k = 0; k < B; ++k) {
    // The output is the complex quotient b/d. A zero diagonal gives a non-finite value, which
    // notFinite catches below.
    const double scale = 1.0 / (dr[k] * dr[k] + di[k] * di[k]);
    outRe[k] = sign * ((br[k] * dr[k] + bi[k] * di[k]) * scale);
    outIm[k] = sign * ((bi[k] * dr[k] - br[k] * di[k]) * scale);
    notFinite[k] += outRe[k] * 0.0 + outIm[k] * 0.0;
    // A non-finite stamp or output, or any row-exchange count, makes bad positive; solve turns
    // that into needsReference.
    bad[k] += notFinite[k] != 0.0; // NaN compares unequal
  }
}

} // namespace voxtrel
