#include "crossover/LadderNetwork.h"

#include "base/Prompter.h"

namespace voxtrel {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kTiny = 1e-12;
constexpr double kHuge = 1e12;
constexpr double kOpen = 1e6;
constexpr double kShort = 0.001;

// Branches that hold R, L and C in series; all others hold C parallel to R + L.
bool isSeriesBranch(int branch) { return branch == 1 || branch == 3 || branch == 9; }

// Y = 1/(R + jwL + 1/(jwC))
ComplexF seriesAdmittance(double r, double l, double c, double w) {
  const double resonance = 1 - w * w * l * c;
  const double inverse = 1 / (resonance * resonance + (w * r * c) * (w * r * c));
  return {static_cast<float>(w * w * r * c * c * inverse),
          static_cast<float>((w * c - w * w * w * l * c * c) * inverse)};
}

} // namespace

void LadderNetwork::resetBranch(int branch) {
  if (isSeriesBranch(branch))
    branches_[branch] = {kShort, kTiny, kHuge};
  else
    branches_[branch] = {kOpen, kTiny, kTiny};
  placed_[branch] = {};
}

void LadderNetwork::ResetBranches(float rg) {
  for (int branch = 0; branch < kLadderBranches; ++branch)
    resetBranch(branch);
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
  A[1][1] = ComplexF{} - y[0] - y[1];
  A[1][2] = A[2][1] = y[1];
  A[2][2] = ComplexF{} - y[1] - y[2] - y[3];
  A[2][3] = A[3][2] = y[3];
  A[3][3] = ComplexF{} - y[3] - y[4] - y[5];
  A[3][4] = A[4][3] = y[5];
  A[4][4] = ComplexF{} - y[5] - y[6] - y[7] - y[10];
  A[4][5] = A[5][4] = y[7];
  A[5][5] = ComplexF{} - y[7] - y[8] - y[9];
  system_.b[1] = ComplexF{} - y[0];
  if (SolveGauss(system_, kMaxEquations) != 0) {
    // Once per network: a sweep would otherwise raise one box per frequency.
    if (!singularReported_)
      ShowErrorBox(QStringLiteral("Gauss Fehler"));
    singularReported_ = true;
    return false;
  }
  return true;
}

} // namespace voxtrel
