#pragma once
// A complex linear system of up to five equations in single precision,
// solved by elimination with pivots chosen on the diagonal.
#include "crossover/ComplexF.h"

#include <array>

namespace voxtrel {

inline constexpr int kMaxEquations = 5;

struct GaussSystem {
  // 1-based: row r, column c; index 0 is unused.
  std::array<std::array<ComplexF, kMaxEquations + 1>, kMaxEquations + 1> A{};
  std::array<ComplexF, kMaxEquations + 1> b{};
  std::array<int, kMaxEquations + 1> perm{};

  void clear() { *this = GaussSystem{}; }
};

// Solves the first n equations in place: the solution replaces b. Returns 0,
// or the last row whose pivot was (nearly) zero.
int SolveGauss(GaussSystem &system, int n);

} // namespace voxtrel
