#pragma once
// The fixed ladder network that every crossover is simulated as: generator,
// four filter elements, level divider, RC network and series-resonance branch,
// ending in the driver at node 4. Components join it by their branch number,
// not by the drawn wiring.
#include "crossover/ComplexF.h"
#include "crossover/GaussSolver.h"

#include <array>
#include <span>

namespace voxtrel {

inline constexpr int kLadderBranches = 11; // 0..10
inline constexpr int kDriverBranch = 10;
inline constexpr int kDriverNode = 4;

enum class BranchSlot { R = 1, L = 2, C = 3 };

class LadderNetwork {
public:
  LadderNetwork() { ResetBranches(0.01f); }

  // Every branch back to its default ("short" in series, "open" in shunt
  // positions), the generator resistance rg in branch 0.
  void ResetBranches(float rg);
  // Branches 1..4 only: the filter removed, corrections kept.
  void ResetFilterBranches();
  // Puts a component's value into a slot of a branch. The first value since
  // the last reset replaces the default; further ones combine as the branch
  // joins them: resistances and inductances in series add, capacitances add
  // in a shunt branch and combine in series (1/C) in a series branch. An
  // inductor's wire resistance thus adds to the resistor of its branch.
  void SetBranchValue(int branch, BranchSlot slot, double value);
  void setDriverAdmittance(ComplexF y) { driverAdmittance_ = y; }

  struct BranchValues {
    double R = 0, L = 0, C = 0;
  };
  const BranchValues &branch(int branch) const { return branches_[branch]; }
  // Branches 1, 3 and 9 hold R, L and C in series; all others hold C
  // parallel to R + L.
  static bool isSeriesBranch(int branch) { return branch == 1 || branch == 3 || branch == 9; }

  // Solves the node voltages for a 1 V source at f; false when the system is
  // singular (the error is shown for the first such frequency only).
  bool SolveLadder(double f);
  PolarF NodeVoltage(int node) const { return toPolar(system_.b[node]); }
  ComplexF nodeVoltageComplex(int node) const { return system_.b[node]; }

  // The driver's node voltage at every frequency of a sweep, the driver's
  // admittance at frequencies[i] being driverAdmittances[i]. False when the
  // system was singular at some frequency (shown once, as by SolveLadder).
  //
  // The node equations are tridiagonal in the ladder's node order: nodes 1
  // to 3 are eliminated from the generator on and node 5 from the far end,
  // and node 4 then stands alone (no matrix, no back substitution). This
  // runs in double precision on a block of frequencies at a time, with the
  // frequency-independent parts of the branch admittances worked out once.
  // A frequency at which two pivots come out small (SolveGauss only calls a
  // system singular when, after the largest diagonals, all but one node are
  // cut off) or the result is not finite goes to SolveLadder, which then
  // decides as it always has.
  bool SolveSweep(std::span<const double> frequencies, std::span<const ComplexF> driverAdmittances,
                  std::span<ComplexF> driverVoltages);
  // SolveSweep with SolveLadder at every frequency: the reference of the tests.
  void useReferenceSolver(bool on) { referenceOnly_ = on; }

private:
  // The products of branch values that an admittance needs at every
  // frequency (series: LC, (RC)^2, RC^2; parallel: R^2, L^2), and R, L, C.
  struct BranchTerms {
    double LC = 0, RC2 = 0, RCC = 0, R2 = 0, L2 = 0, R = 0, L = 0, C = 0;
  };
  static constexpr int kSweepBlock = 32;

  void resetBranch(int branch);
  // Solves kSweepBlock frequencies; doubtful[k] > 0 marks one for SolveLadder.
  static void solveBlock(const std::array<BranchTerms, kLadderBranches> &terms, const double *__restrict f,
                         const double *__restrict driverRe, const double *__restrict driverIm,
                         double *__restrict voltageRe, double *__restrict voltageIm, double *__restrict doubtful);

  std::array<BranchValues, kLadderBranches> branches_{};
  std::array<std::array<bool, 3>, kLadderBranches> placed_{}; // per slot: a component value is there
  ComplexF driverAdmittance_{};
  GaussSystem system_;
  bool singularReported_ = false;
  bool referenceOnly_ = false;
};

// Y = jwC + 1/(R + jwL): a component with its shunt values, or a driver of resistance R.
// Inline: the sweep evaluates it for most branches at every frequency.
inline ComplexF parallelAdmittance(double r, double l, double c, double w) {
  const double inverse = 1 / (r * r + w * w * l * l);
  return {static_cast<float>(r * inverse), static_cast<float>(w * c - w * l * inverse)};
}

} // namespace voxtrel
