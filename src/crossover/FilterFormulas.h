#pragma once
// Component values of passive crossover sections for a resistive load,
// written into the cells of a schematic that already carry the right names
// ("L1", "C2", "R1", ...). Every written cell also gets the branch of the
// simulation ladder that the value belongs to.
#include "crossover/FwModel.h"

#include <array>
#include <cstdint>

namespace voxtrel {

// Filter characteristics by number, as the assistant's function list orders them.
namespace Characteristic {
inline constexpr int Butterworth = 0;
inline constexpr int Bessel = 1;
inline constexpr int Chebyshev01 = 2;
inline constexpr int Chebyshev05 = 3;
inline constexpr int Chebyshev1 = 4;
inline constexpr int LinkwitzRiley = 5;
} // namespace Characteristic

// Numbers of the impedance-correction components, recorded when the blocks
// are placed: i0/i1 resistor and capacitor of the RC network, i2/i3/i4
// inductor, capacitor and resistor of the series-resonance branch.
struct CorrectionNumbers {
  int i0 = 1, i1 = 1, i2 = 1, i3 = 1, i4 = 1;
};

// Ladder branches that the formulas assign.
namespace Branch {
inline constexpr uint8_t DividerSeries = 5;
inline constexpr uint8_t DividerShunt = 6;
inline constexpr uint8_t RcResistor = 7;
inline constexpr uint8_t RcCapacitor = 8;
inline constexpr uint8_t SeriesResonance = 9;
} // namespace Branch

class FilterFormulas {
public:
  FilterFormulas() { SetFilterCharacteristic(Characteristic::Butterworth); }

  // Butterworth first; characteristics 1..5 replace it, any other number keeps it.
  void SetFilterCharacteristic(int number);
  // Wire resistance in milliohm written as `Wert2`; negative values are ignored.
  void SetInductorResistance(int milliohm);
  int inductorResistance() const { return inductorResistance_; }
  // g(k, N), k and N 1..4.
  float coefficient(int k, int order) const { return coefficients_[k - 1][order - 1]; }

  void CalcLowPass(int order, float fg, float z, tfwtype &grid);
  void CalcHighPass(int order, float fg, float z, tfwtype &grid);
  void CalcBandPass(int order, float f1, float f2, float z1, float z2, tfwtype &grid);
  void CalcLevelDivider(float attenuationDb, float z, tfwtype &grid);
  void CalcImpedanceRC(float re, float le, const CorrectionNumbers &numbers, tfwtype &grid);
  void CalcImpedanceLCR(float re, float le, float qec, float qmc, float fmc, const CorrectionNumbers &numbers,
                        tfwtype &grid);

  // Writes value to every cell named `name`; an empty name is built from the
  // type's prefix and the next number of its counter.
  void AssignNamedValue(uint8_t type, const QString &name, uint8_t branch, tfwtype &grid, float value);

private:
  void resetCounters() { inductorCounter_ = capacitorCounter_ = 0; }
  // Low- and high-pass: checks, then element k at branch k from element(g, Z, w, series).
  template <typename Element> void calculateLadder(int order, float fg, float z, tfwtype &grid, const QString &faulty,
                                                   const QString &tooHigh, Element element);

  std::array<std::array<float, 4>, 4> coefficients_{}; // [k-1][N-1]
  int inductorResistance_ = 100;
  uint8_t inductorCounter_ = 0;
  uint8_t capacitorCounter_ = 0;
};

} // namespace voxtrel
