/*
 * Models the crossover as a ladder of branches, each held as R, L and C, and solves its node
 * voltages for a 1 V source. SetBranchValue builds branch values up from the reset defaults.
 * SolveLadder forms the five-node system for one frequency and hands it to SolveGauss. SolveSweep
 * solves blocks of frequencies in closed form and passes any doubtful lane to SolveLadder.
 */
#include "crossover/LadderNetwork.h"

#include "base/Prompter.h"
#include "base/VectorMath.h"

#include <algorithm>

namespace voxtrel {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kTiny = 1e-12;
constexpr double kHuge = 1e12;
constexpr double kOpen = 1e6;
constexpr double kShort = 0.001;

// Y = 1/(R + jwL + 1/(jwC))
ComplexF seriesAdmittance(double r, double l, double c, double w) {
  const double resonance = 1 - w * w * l * c;
  const double inverse = 1 / (resonance * resonance + (w * r * c) * (w * r * c));
  return {static_cast<float>(w * w * r * c * c * inverse),
          static_cast<float>((w * c - w * w * w * l * c * c) * inverse)};
}

} // namespace

void LadderNetwork::resetBranch(int branch) {
  // A reset series branch is a near short (R = kShort, C huge). A reset parallel branch is a near
  // open (R = kOpen, L and C tiny). Clearing placed below makes the next SetBranchValue replace
  // these defaults.
  if (isSeriesBranch(branch))
    branches_[branch] = {kShort, kTiny, kHuge};
  else
    branches_[branch] = {kOpen, kTiny, kTiny};
  placed_[branch] = {};
}

void LadderNetwork::ResetBranches(float rg) {
  for (int branch = 0; branch < kLadderBranches; ++branch)
    resetBranch(branch);
  // These override the generic reset: branch 0 takes rg, branch 9 gets R = kOpen and branch 5 gets
  // R = kShort.
  branches_[0].R = rg;
  branches_[9].R = kOpen;
  branches_[5].R = kShort;
}

void LadderNetwork::ResetFilterBranches() {
  for (int branch = 1; branch <= 4; ++branch)
    resetBranch(branch);
}

void LadderNetwork::SetBranchValue(int branch, BranchSlot slot, double value) {
  if (branch < 0 || branch >= kLadderBranches)
    return;
  BranchValues &values = branches_[branch];
  bool &placed = placed_[branch][static_cast<size_t>(slot) - 1];
  double &held = slot == BranchSlot::R ? values.R : (slot == BranchSlot::L ? values.L : values.C);
  // The first value replaces the default. Later values add, as R and L in series or C in parallel
  // do. A series C combines instead: 10 and 10 give 5, and a zero sum gives 0.
  if (!placed)
    held = value;
  else if (slot != BranchSlot::C || !isSeriesBranch(branch))
    held += value;
  else
    held = held + value != 0 ? held * value / (held + value) : 0; // capacitors in series
  placed = true;
}

bool LadderNetwork::SolveLadder(double f) {
  const double w = kTwoPi * f;
  std::array<ComplexF, kLadderBranches> y;
  for (int branch = 0; branch < kDriverBranch; ++branch) {
    const BranchValues &v = branches_[branch];
    y[branch] = isSeriesBranch(branch) ? seriesAdmittance(v.R, v.L, v.C, w) : parallelAdmittance(v.R, v.L, v.C, w);
  }
  y[kDriverBranch] = driverAdmittance_;

  system_.clear();
  auto &A = system_.A;
  // A is the negated node admittance matrix. Each diagonal is minus the sum of the branches at
  // that node, and each coupling is the branch between two nodes. With b[1] = -y0, this feeds the
  // 1 V source through branch 0.
  A[1][1] = ComplexF{} - y[0] - y[1];
  A[1][2] = A[2][1] = y[1];
  A[2][2] = ComplexF{} - y[1] - y[2] - y[3];
  A[2][3] = A[3][2] = y[3];
  A[3][3] = ComplexF{} - y[3] - y[4] - y[5];
  A[3][4] = A[4][3] = y[5];
  // Node 4, the driver node, also carries the driver admittance y[10].
  A[4][4] = ComplexF{} - y[5] - y[6] - y[7] - y[10];
  A[4][5] = A[5][4] = y[7];
  A[5][5] = ComplexF{} - y[7] - y[8] - y[9];
  system_.b[1] = ComplexF{} - y[0];
  // singularReported_ is never cleared here, so after the first failure later ones return false
  // without a box.
  if (SolveGauss(system_, kMaxEquations) != 0) {
    // Once per network: a sweep would otherwise raise one box per frequency.
    if (!singularReported_)
      ShowErrorBox(QStringLiteral("Gauss Fehler"));
    singularReported_ = true;
    return false;
  }
  return true;
}

namespace {

// Complex arithmetic of one frequency inside a vectorised loop.
struct Cx {
  double re, im;
};
inline Cx operator-(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx operator-(Cx a) { return {-a.re, -a.im}; }
inline Cx operator*(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline double norm(Cx a) { return a.re * a.re + a.im * a.im; }
// The conjugate over the squared magnitude; a zero input gives non-finite parts, which the
// doubtful test catches.
inline Cx inverse(Cx a) {
  const double r = 1 / norm(a);
  return {a.re * r, -a.im * r};
}

// The two branch models, from the products worked out once per network:
// series 1/(R + jwL + 1/(jwC)), parallel jwC + 1/(R + jwL).
template <typename Terms> inline Cx seriesBranch(const Terms &t, double w, double w2) {
  const double resonance = 1 - w2 * t.LC;
  const double r = 1 / (resonance * resonance + w2 * t.RC2);
  return {w2 * t.RCC * r, w * t.C * resonance * r};
}
template <typename Terms> inline Cx parallelBranch(const Terms &t, double w, double w2) {
  const double r = 1 / (t.R2 + w2 * t.L2);
  return {t.R * r, w * t.C - w * t.L * r};
}

// A pivot (squared) this small may belong to a singular system; SolveGauss's
// own limit is 1e-12.
constexpr double kSmallPivot = 1e-6;

} // namespace

// The loop vectorises without VOXTREL_SIMD_LOOP, which would keep the
// complex temporaries of each lane in memory; the terms are copied and the
// arrays marked unaliased so that nothing stands in the way.
VOXTREL_SIMD_CLONES void LadderNetwork::solveBlock(const std::array<BranchTerms, kLadderBranches> &terms,
                                                   const double *__restrict f, const double *__restrict driverRe,
                                                   const double *__restrict driverIm, double *__restrict voltageRe,
                                                   double *__restrict voltageIm, double *__restrict doubtful) {
  const std::array<BranchTerms, kLadderBranches> t = terms;
  for (int k = 0; k < kSweepBlock; ++k) {
    const double w = kTwoPi * f[k], w2 = w * w;
    const Cx y0 = parallelBranch(t[0], w, w2), y1 = seriesBranch(t[1], w, w2), y2 = parallelBranch(t[2], w, w2),
             y3 = seriesBranch(t[3], w, w2), y4 = parallelBranch(t[4], w, w2), y5 = parallelBranch(t[5], w, w2),
             y6 = parallelBranch(t[6], w, w2), y7 = parallelBranch(t[7], w, w2), y8 = parallelBranch(t[8], w, w2),
             y9 = seriesBranch(t[9], w, w2), y10{driverRe[k], driverIm[k]};
    // Diagonal d_n of node n; node n couples to node n + 1 through the
    // series branch between them (y1, y3, y5, y7). Only node 1 is driven.
    const Cx d1 = -y0 - y1, d2 = -y1 - y2 - y3, d3 = -y3 - y4 - y5, d4 = -y5 - y6 - y7 - y10, d5 = -y7 - y8 - y9;
    // Node 5 couples only to node 4, so it is eliminated from below (f5), while nodes 1 to 3 are
    // eliminated downward. Only v4, the driver node, is solved.
    const Cx f1 = y1 * inverse(d1);
    const Cx p2 = d2 - f1 * y1, b2 = f1 * y0;
    const Cx f2 = y3 * inverse(p2);
    const Cx p3 = d3 - f2 * y3, b3 = -(f2 * b2);
    const Cx f3 = y5 * inverse(p3), f5 = y7 * inverse(d5);
    const Cx p4 = d4 - f3 * y5 - f5 * y7, b4 = -(f3 * b3);
    const Cx v4 = b4 * inverse(p4);
    voltageRe[k] = v4.re;
    voltageIm[k] = v4.im;
    const int small = (norm(d1) < kSmallPivot) + (norm(p2) < kSmallPivot) + (norm(p3) < kSmallPivot) +
                      (norm(d5) < kSmallPivot) + (norm(p4) < kSmallPivot);
    // Two or more small pivots, or a non-finite v4, send the lane to the general solve; one small
    // pivot alone is accepted.
    doubtful[k] = (small >= 2) + (finiteValue(v4.re) + finiteValue(v4.im) < 2);
  }
}

// driverAdmittances and driverVoltages must each hold at least frequencies.size() entries, since
// both are indexed by frequency position.
bool LadderNetwork::SolveSweep(std::span<const double> frequencies, std::span<const ComplexF> driverAdmittances,
                               std::span<ComplexF> driverVoltages) {
  // Products that depend only on branch values are worked out once per sweep; the driver
  // admittance comes per lane.
  std::array<BranchTerms, kLadderBranches> terms;
  for (int branch = 0; branch < kDriverBranch; ++branch) {
    const BranchValues &v = branches_[branch];
    terms[branch] = {v.L * v.C, (v.R * v.C) * (v.R * v.C), v.R * v.C * v.C, v.R * v.R, v.L * v.L, v.R, v.L, v.C};
  }
  constexpr int B = kSweepBlock;
  alignas(64) double f[B], driverRe[B], driverIm[B], voltageRe[B], voltageIm[B], doubtful[B];
  bool solved = true;
  const size_t count = frequencies.size();
  for (size_t start = 0; start < count; start += B) {
    const size_t lanes = std::min<size_t>(B, count - start);
    // A short last block repeats its last frequency in the unused lanes.
    for (size_t k = 0; k < B; ++k) {
      // With B = 8 and 10 frequencies, the second block has 2 lanes, and lanes 2 to 7 copy index
      // 9.
      const size_t i = start + std::min(k, lanes - 1);
      f[k] = frequencies[i];
      driverRe[k] = driverAdmittances[i].re;
      driverIm[k] = driverAdmittances[i].im;
    }
    // referenceOnly_ marks every lane doubtful, so each frequency goes through SolveLadder.
    if (referenceOnly_)
      std::fill_n(doubtful, B, 1.0);
    else
      solveBlock(terms, f, driverRe, driverIm, voltageRe, voltageIm, doubtful);
    for (size_t k = 0; k < lanes; ++k) {
      ComplexF &v = driverVoltages[start + k];
      if (doubtful[k] == 0) {
        v = {static_cast<float>(voltageRe[k]), static_cast<float>(voltageIm[k])};
        continue;
      }
      setDriverAdmittance(driverAdmittances[start + k]);
      // SolveLadder is called first so that it still runs after an earlier failure; one failure
      // makes the whole sweep false.
      solved = SolveLadder(f[k]) && solved;
      v = nodeVoltageComplex(kDriverNode);
    }
  }
  return solved;
}

} // namespace voxtrel
