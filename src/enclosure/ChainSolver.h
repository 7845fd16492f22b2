#pragma once
// The fast solver of the enclosure circuits, for whole sweeps.
//
// Every box circuit is a chain: a node joins the next through a series
// element and carries shunt branches to the reference, and the probe sits at
// the end. ChainSolver eliminates the nodes one after the other along that
// order towards the probe's node, which then holds the output: no back
// substitution, and only the entries the circuit can have (the program of
// the elimination is worked out once per circuit). The elements that do not
// depend on the frequency are stamped once per circuit; the program then
// runs on a block of frequencies at a time, each of its steps one loop over
// the block that the compiler vectorises.
//
// The arithmetic is that of CircuitSolver, in the same order, at every
// frequency at which CircuitSolver would not exchange rows. A frequency at
// which it would, or whose result is not finite here, is marked for the
// reference solver, which then also decides whether the circuit has a
// solution there.
#include "enclosure/CircuitTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace voxtrel {

class ChainSolver {
public:
  static constexpr int kBlock = 32; // frequencies per run of the program

  // Works out the program for a table that CircuitSolver::checkCircuit
  // accepted. False for a circuit this solver leaves to the reference (a
  // probe between two nodes, a frequency-independent element without a
  // finite admittance).
  bool prepare(const CircuitTable &table);

  // The circuit's output at each frequency. needsReference[i] is set where
  // the reference solver has to solve frequency i (out[i] is then unusable)
  // and cleared elsewhere.
  void solve(std::span<const double> frequencies, std::span<double> outRe, std::span<double> outIm,
             std::span<std::uint8_t> needsReference);

private:
  // How a frequency-dependent element is stamped.
  enum class Form : std::uint8_t { Inductor, Capacitor, LineSeries, LineShunt, FrequencyResistor };
  struct Stamp {
    Form form;
    double value;
    int firstTarget; // into targetSlots/targetSigns
    int targetCount;
  };
  // One elimination step: the pivot, the rows below it with an entry in its
  // column, and the pivot row's entries to the right; the entries a row
  // update writes follow row by row.
  struct Step {
    int pivotSlot;
    int firstRow, rowCount;
    int firstColumn, columnCount;
    int firstUpdate;
  };
  struct Program {
    int slotCount = 0;
    std::vector<double> baseRe, baseIm; // per slot: the frequency-independent sums
    std::vector<Stamp> stamps;
    std::vector<int> targetSlots;
    std::vector<double> targetSigns;
    std::vector<Step> steps;
    std::vector<int> rowSlots, columnSlots, updateSlots;
    int outputDiagonal = 0, outputRight = 0; // the probe node's entries after the last step
    double outputSign = 1.0;                 // +1: probe from the reference to the node
    double lineZ0 = 0, lineSpeedFactor = 1, frequencyExponent = 0;
  };

  // Runs the program on kBlock frequencies; bad[k] > 0 marks a lane for the reference.
  static void runBlock(const Program &program, const double *frequencies, double *work, double *outRe, double *outIm,
                       double *bad);

  Program program_;
  bool prepared_ = false;
  std::vector<double> work_; // per slot a block of real parts, then a block of imaginary parts
};

} // namespace voxtrel
