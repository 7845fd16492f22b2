#pragma once
// The equivalent circuit that a circuit builder writes and the solver reads:
// up to 51 two-terminal elements between at most 50 nodes (node 0 is the
// reference). Element `sourceIndex` is the source (a unit current in parallel
// with its resistor), element `sourceIndex + 1` the probe whose voltage is the
// circuit's output.
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>

namespace voxtrel {

// Element kinds and their admittance between node a and node b.
namespace ElementKind {
inline constexpr std::int32_t Resistor = 0;          // 1/R
inline constexpr std::int32_t Inductor = 2;          // -j/(omega L)
inline constexpr std::int32_t Capacitor = 3;         // j omega C
inline constexpr std::int32_t ControlledSource = 4;  // packed nodes, value g
inline constexpr std::int32_t Line = 5;              // lossless tube, value = length in m
inline constexpr std::int32_t FrequencyResistor = 6; // 1/(v f^x)
} // namespace ElementKind

struct CircuitElement {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t kind = ElementKind::Resistor;
  double value = 0.0;
};

struct CircuitTable {
  static constexpr int kMaxNodes = 50;
  static constexpr int kMaxElements = 51;

  std::array<CircuitElement, kMaxElements + 1> elements{}; // index 0 unused
  int nodeCount = 0;
  int sourceIndex = 0;
  double lineZ0 = 0.0;            // every line element
  double lineSpeedFactor = 1.0;   // every line element
  double frequencyExponent = 0.0; // every frequency-dependent resistor
  double frequency = 0.0;         // Hz, set by the sweep before each solve
  double outputRe = 0.0;
  double outputIm = 0.0;

  void set(int index, int a, int b, std::int32_t kind, double value) {
    assert(index >= 1 && index <= kMaxElements && "element slots are 1..kMaxElements");
    elements[index] = {a, b, kind, value};
  }

  // A source that feeds g * (V(sensePlus) - V(senseMinus)) into node `into`.
  // The nodes are packed as 1000 * row + column, which is how the solver
  // reads them back.
  void setControlledSource(int index, int sensePlus, int senseMinus, int into, double g) {
    set(index, sensePlus, 1000 * into + senseMinus, ElementKind::ControlledSource, g);
  }
};

// Fills the circuit table from the current model blocks.
using CircuitBuilder = std::function<void(CircuitTable &)>;

} // namespace voxtrel
