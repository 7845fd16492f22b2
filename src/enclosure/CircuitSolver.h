#pragma once
// Nodal analysis of a CircuitTable at its current frequency. The matrices are
// fixed members, so a sweep solves thousands of frequencies without allocating.
#include "enclosure/CircuitTable.h"

#include <array>
#include <complex>
#include <cstdint>

namespace voxtrel {

class CircuitSolver {
public:
  // Solves `table` at table.frequency and writes table.outputRe/outputIm.
  // Returns false on success and true on failure (an unknown element kind,
  // a node outside the table, or a circuit without a finite solution). The
  // solver says nothing itself: its caller tells the user.
  bool SolveCircuit(CircuitTable &table) { return !checkCircuit(table) || !solveChecked(table); }

  // The two halves of SolveCircuit, for a sweep that checks its table once
  // and then solves it at every frequency: checkCircuit also stamps the
  // elements that do not depend on the frequency, so solveChecked needs the
  // table unchanged since then except for its frequency. Both return true on
  // success and false on failure.
  bool checkCircuit(const CircuitTable &table);
  bool solveChecked(CircuitTable &table);

private:
  using Complex = std::complex<double>;
  using Mask = std::uint64_t; // one bit per row or column

  // The node matrix with the right-hand side in column nodeCount + 1, and
  // where it may hold non-zero entries (the circuits are sparse ladders).
  struct Matrix {
    // Rows 0..nodeCount (node 0 collects the reference's entries and is
    // never solved) of nodeCount + 2 columns each, one after the other, so
    // that a whole matrix is copied at once; room for 51 rows of 52.
    std::array<Complex, (CircuitTable::kMaxNodes + 1) * (CircuitTable::kMaxNodes + 2)> y{};
    int stride = 0;
    std::array<Mask, CircuitTable::kMaxNodes + 1> columnsOfRow{};
    std::array<Mask, CircuitTable::kMaxNodes + 2> rowsOfColumn{};

    Complex *row(int r) { return y.data() + r * stride; }
    void clear(int nodeCount);
    void add(int r, int column, Complex value) { row(r)[column] += value; }
    void addAdmittance(int a, int b, Complex admittance) {
      add(a, a, admittance);
      add(b, b, admittance);
      add(a, b, -admittance);
      add(b, a, -admittance);
    }
    void mark(int r, int column);
    void swapRows(int a, int b, int fromColumn);
  };

  // The elimination as the general solver ran it for this table: for each
  // pivot the rows below it with entries in its column, and the pivot row's
  // columns; then each row's columns for the back substitution. As long as
  // no row exchange is needed, replaying it does the same arithmetic in the
  // same order without the search for entries.
  struct Recording {
    static constexpr int kCapacity = 4096;
    std::array<std::int16_t, kCapacity> steps{};
    int size = 0;
    bool valid = false;
    bool overflow = false;
    void append(std::int16_t value) {
      if (size < kCapacity)
        steps[size++] = value;
      else
        overflow = true;
    }
  };

  // Declared inline (its only user is CircuitSolver.cpp, where it is defined):
  // the library is built as position-independent code, where a plain member
  // counts as replaceable at link time and cannot be inlined.
  static inline void stamp(Matrix &m, const CircuitTable &table, const CircuitElement &element, double omega);
  static void markEntries(Matrix &m, const CircuitElement &element);
  // Runs at every frequency; flatten inlines the stamp of each reactive
  // element instead of a call per element.
  [[gnu::flatten]] void prepareWork(const CircuitTable &table, bool withPattern);
  void eliminate(int nodeCount, Recording *recording);
  bool replay(int nodeCount); // false when a row exchange is needed

  Matrix base_;                                                // the frequency-independent elements and the source
  Matrix work_;                                                // base_ plus the reactive elements, eliminated in place
  std::array<int, CircuitTable::kMaxElements + 1> reactive_{}; // indices of frequency-dependent elements
  int reactiveCount_ = 0;
  Recording recording_;
  std::array<Complex, CircuitTable::kMaxNodes + 1> v_{};
};

} // namespace voxtrel
