/*
 * Solves A x = b in place for 1-based complex rows. Each pivot is the largest remaining diagonal,
 * and the order is tracked in perm instead of moving rows.
 */
#include "crossover/GaussSolver.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace voxtrel {

int SolveGauss(GaussSystem &s, int n) {
  assert(n >= 0 && n <= kMaxEquations && "the ladder networks have at most five meshes");
  auto &A = s.A;
  auto &b = s.b;
  auto &perm = s.perm;
  for (int i = 1; i <= n; ++i)
    perm[i] = i;
  int error = 0;
  // Elimination runs from the last position down and clears column t from the rows before k. Row
  // perm[i] then uses only columns perm[1..i], so substitution runs forward.
  for (int k = n; k >= 2; --k) {
    int p = 1;
    for (int i = 2; i <= k; ++i)
      if (squaredMagnitude(A[perm[i]][perm[i]]) > squaredMagnitude(A[perm[p]][perm[p]]))
        p = i;
    std::swap(perm[p], perm[k]);
    const int t = perm[k];
    // A tiny pivot is recorded, but elimination still divides by it; only an exactly zero diagonal
    // is skipped below.
    if (squaredMagnitude(A[t][t]) < 1e-12f)
      error = t;
    for (int m = 1; m <= k - 1; ++m) {
      const int r = perm[m];
      if (A[r][t].re == 0 && A[r][t].im == 0)
        continue;
      const ComplexF f = A[r][t] / A[t][t];
      b[r] = b[r] - f * b[t];
      for (int j = 1; j <= k - 1; ++j) {
        const int c = perm[j];
        A[r][c] = A[r][c] - f * A[t][c];
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    const int r = perm[i];
    if (A[r][r].re == 0 && A[r][r].im == 0) {
      error = r;
      continue;
    }
    ComplexF sum = b[r];
    for (int j = 1; j < i; ++j)
      sum = sum - A[r][perm[j]] * b[perm[j]];
    b[r] = sum / A[r][r];
  }
  return error;
}

} // namespace voxtrel
