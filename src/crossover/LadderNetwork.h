#pragma once
// The fixed ladder network that every crossover is simulated as: generator,
// four filter elements, level divider, RC network and series-resonance branch,
// ending in the driver at node 4. Components join it by their branch number,
// not by the drawn wiring.
#include "crossover/ComplexF.h"
#include "crossover/GaussSolver.h"

#include <array>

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

  // Solves the node voltages for a 1 V source at f; false when the system is
  // singular (the error is shown for the first such frequency only).
  bool SolveLadder(double f);
  PolarF NodeVoltage(int node) const { return toPolar(system_.b[node]); }
  ComplexF nodeVoltageComplex(int node) const { return system_.b[node]; }

private:
  struct BranchValues {
    double R = 0, L = 0, C = 0;
  };
  void resetBranch(int branch);

  std::array<BranchValues, kLadderBranches> branches_{};
  std::array<std::array<bool, 3>, kLadderBranches> placed_{}; // per slot: a component value is there
  ComplexF driverAdmittance_{};
  GaussSystem system_;
  bool singularReported_ = false;
};

// Y = jwC + 1/(R + jwL): a component with its shunt values, or a driver of resistance R.
// Inline: the sweep evaluates it for most branches at every frequency.
inline ComplexF parallelAdmittance(double r, double l, double c, double w) {
  const double inverse = 1 / (r * r + w * w * l * l);
  return {static_cast<float>(r * inverse), static_cast<float>(w * c - w * l * inverse)};
}

} // namespace voxtrel
