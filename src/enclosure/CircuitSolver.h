#pragma once
// Nodal analysis of a CircuitTable at its current frequency. The matrix is a
// fixed member, so a sweep solves thousands of frequencies without allocating.
#include "enclosure/CircuitTable.h"

#include <array>
#include <complex>

namespace voxtrel {

class CircuitSolver {
public:
  // Solves `table` at table.frequency and writes table.outputRe/outputIm.
  // Returns false on success and true on failure (an unknown element kind,
  // a node outside the table, or a circuit without a finite solution); a
  // failure shows "General Circuit Error!".
  bool SolveCircuit(CircuitTable &table);

private:
  using Complex = std::complex<double>;
  bool structureValid(const CircuitTable &table) const;
  void stamp(const CircuitTable &table, const CircuitElement &element, double omega);
  void addAdmittance(int a, int b, Complex y);
  void eliminate(int nodeCount);

  // Rows 0..50 (node 0 collects the reference's entries and is never
  // solved), columns 0..51 (the last used column holds the right-hand side).
  std::array<std::array<Complex, CircuitTable::kMaxNodes + 2>, CircuitTable::kMaxNodes + 1> y_{};
  std::array<Complex, CircuitTable::kMaxNodes + 1> v_{};
};

} // namespace voxtrel
