/*
 * Computes component values of low-pass, high-pass, band-pass, level-divider and
 * impedance-correction networks and writes them into the named cells of a schematic grid. The
 * characteristic chosen with SetFilterCharacteristic supplies the g(k, N) coefficients that the
 * ladder formulas read, so it must be set before a calculation. Each ladder calculation restarts
 * the inductor and capacitor counters, so unnamed elements are numbered from 1 in every call. The
 * corrections instead use names built from CorrectionNumbers. Input rejected by the checks shows
 * an error box and writes nothing.
 */
#include "crossover/FilterFormulas.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <cmath>

namespace voxtrel {
namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// g(k, N) of each characteristic, by order N and then element k, as stored.
using CoefficientRow = std::array<std::array<float, 4>, 4>; // [N-1][k-1]
// Six rows, one per characteristic number 0..5. Within a row, entry [N-1] holds the N coefficients
// of order N; unused places are zero.
constexpr std::array<CoefficientRow, 6> kCoefficients = {{
    {{{1}, {1.414f, 0.7071f}, {1.5f, 1.3333f, 0.5f}, {1.5307f, 1.5772f, 1.0824f, 0.3827f}}},
    {{{1}, {1.3617f, 0.4539f}, {1.4631f, 0.8427f, 0.2926f}, {1.5012f, 0.9781f, 0.6127f, 0.2114f}}},
    {{{0.1526f}, {1.3911f, 0.8191f}, {1.5133f, 1.509f, 0.7164f}, {1.5107f, 1.7682f, 1.455f, 0.6725f}}},
    {{{0.3493f}, {1.3067f, 0.9748f}, {1.572f, 1.5179f, 0.9318f}, {1.4361f, 1.888f, 1.5211f, 0.9129f}}},
    {{{0.5088f}, {0.911f, 0.9957f}, {1.0118f, 1.3332f, 1.5088f}, {1.0495f, 1.4126f, 1.9093f, 1.2817f}}},
    {{{1}, {2, 0.5f}, {1, 1, 1}, {1.885f, 1.5909f, 0.9425f, 0.3537f}}},
}};

// Converts henry to millihenry and farad to microfarad, the units stored with inductors and
// capacitors.
float toMilli(long double henry) { return static_cast<float>(henry * 1000.0L); }
float toMicro(long double farad) { return static_cast<float>(farad * 1e6L); }

QString withNumber(int number, const QString &prefix) { return prefix + QString::number(number); }

} // namespace

void FilterFormulas::SetFilterCharacteristic(int number) {
  // Numbers outside 1..5 select row 0. The table is stored [N][k] and is transposed into
  // coefficients_[k][n].
  const CoefficientRow &row = kCoefficients[(number >= 1 && number <= 5) ? number : 0];
  for (int n = 0; n < 4; ++n)
    for (int k = 0; k < 4; ++k)
      coefficients_[k][n] = row[n][k];
}

void FilterFormulas::SetInductorResistance(int milliohm) {
  if (milliohm >= 0)
    inductorResistance_ = milliohm;
}

void FilterFormulas::AssignNamedValue(uint8_t type, const QString &name, uint8_t branch, tfwtype &grid, float value) {
  QString target = name;
  // An empty name is built only for inductors and capacitors; any other type without a name writes
  // nothing. The counter advances even when no cell carries the built name.
  if (target.isEmpty()) {
    if (isInductor(type))
      target = withNumber(++inductorCounter_, typeName(type));
    else if (isCapacitor(type))
      target = withNumber(++capacitorCounter_, typeName(type));
    else
      return;
  }
  // Every cell with the name is written; a name that no cell carries changes nothing. Wert2 gets
  // the inductor resistance whatever the type.
  for (FWCell &cell : grid.cells) {
    if (cell.Name != target)
      continue;
    cell.Wert = value;
    cell.Wert2 = static_cast<float>(inductorResistance_);
    cell.G = branch;
  }
}

// Example, Butterworth order 2, fg 1000 Hz, Z 8 Ω: w = 6283.2. k = 1 gives L1 = 1.414 × 8 / w =
// 1.800 mH at branch 1; k = 2 gives C1 = 0.7071 / (8 × w) = 14.07 µF at branch 2.
void FilterFormulas::CalcLowPass(int order, float fg, float z, tfwtype &grid) {
  // Series inductors at odd, shunt capacitors at even positions.
  calculateLadder(order, fg, z, grid, QStringLiteral("Abort low-pass calculation: fg or Z faulty"),
                  QStringLiteral("Abort low-pass calculation (N>Maximum), Order "),
                  [](long double g, long double z, long double w, bool series) {
                    return series ? std::pair{FwType::AirInductor, toMilli(g * z / w)}
                                  : std::pair{FwType::Capacitor, toMicro(g / (z * w))};
                  });
}

void FilterFormulas::CalcHighPass(int order, float fg, float z, tfwtype &grid) {
  // Series capacitors at odd, shunt inductors at even positions.
  calculateLadder(order, fg, z, grid, QStringLiteral("Abort high-pass calculation: f1 or Z faulty."),
                  QStringLiteral("Abort high-pass calculation (N>Maximum), Order "),
                  [](long double g, long double z, long double w, bool series) {
                    // Mirror of the low-pass: the series capacitor is C = 1 / (g Z w) and the
                    // shunt inductor is L = Z / (g w).
                    return series ? std::pair{FwType::Capacitor, toMicro(1.0L / (g * z * w))}
                                  : std::pair{FwType::AirInductor, toMilli(z / (g * w))};
                  });
}

template <typename Element> void FilterFormulas::calculateLadder(int order, float fg, float z, tfwtype &grid,
                                                                 const QString &faulty, const QString &tooHigh,
                                                                 Element element) {
  // The counters are reset before the checks, so even a rejected call restarts the numbering.
  resetCounters();
  if (fg <= 0 || z <= 0) {
    ShowErrorBox(faulty);
    return;
  }
  // The table holds orders up to 4 only. An order below 1 runs no loop and writes nothing.
  if (order > 4) {
    ShowErrorBox(tooHigh + QString::number(order));
    return;
  }
  const long double w = kTwoPi * fg;
  for (int k = 1; k <= order; ++k) {
    const auto [type, value] = element(coefficient(k, order), z, w, k % 2 == 1);
    AssignNamedValue(type, {}, static_cast<uint8_t>(k), grid, value);
  }
}

void FilterFormulas::CalcBandPass(int order, float f1, float f2, float z1, float z2, tfwtype &grid) {
  resetCounters();
  // f1 equal to f2 passes the check. Because f1 must be above 0 and at most f2, f2 is positive
  // too.
  if (f1 <= 0 || f1 > f2) {
    ShowErrorBox(QStringLiteral("Abort calculation bandpass.\r\nCut-off frequency f1 or f2 faulty."));
    return;
  }
  if (z1 <= 0 || z2 <= 0) {
    ShowErrorBox(QStringLiteral("Abort calculation bandpass.\r\nImpedance Z faulty."));
    return;
  }
  // The high-pass half of each element belongs to f1/Z1, the low-pass half to f2/Z2.
  if (order > 4) {
    ShowErrorBox(LookupText(QStringLiteral("Abort calculation bandpass (N>Maximum), Order "), 5701) +
                 QString::number(order));
    return;
  }
  const long double w1 = kTwoPi * f1;
  const long double w2 = kTwoPi * f2;
  for (int k = 1; k <= order; ++k) {
    const long double g = coefficient(k, order);
    const auto branch = static_cast<uint8_t>(k);
    // Both halves of each position share branch k. Odd positions pair a capacitor for f1/Z1 with
    // an inductor for f2/Z2, even positions the reverse, as in the high- and low-pass formulas. C
    // is assigned first, so the names run C1, L1, C2, L2.
    if (k % 2 == 1) {
      AssignNamedValue(FwType::Capacitor, {}, branch, grid, toMicro(1.0L / (g * z1 * w1)));
      AssignNamedValue(FwType::AirInductor, {}, branch, grid, toMilli(g * z2 / w2));
    } else {
      AssignNamedValue(FwType::Capacitor, {}, branch, grid, toMicro(g / (z2 * w2)));
      AssignNamedValue(FwType::AirInductor, {}, branch, grid, toMilli(z1 / (g * w1)));
    }
  }
}

void FilterFormulas::CalcLevelDivider(float attenuationDb, float z, tfwtype &grid) {
  if (attenuationDb >= 0) {
    ShowErrorBox(QStringLiteral("Abort calculation level divider.\r\nAttentuation faulty  (") +
                 FormatFixed(2, attenuationDb) + QStringLiteral(")dB"));
    return;
  }
  if (z <= 0) {
    ShowErrorBox(QStringLiteral("Abort calculation level divider.\r\nZ <= 0 Ohm, (") + FormatFixed(1, z) +
                 QStringLiteral(")"));
    return;
  }
  // e = 10^(|dB| / 20). With R2 across a load of Z and R1 in series, the input stays Z and the
  // load gets 1/e of the voltage. Example, −6 dB at Z 8 Ω: e = 1.995, R1 = 3.99 Ω, R2 = 8.04 Ω.
  const long double e = std::pow(10.0L, std::fabs(attenuationDb) * 0.05L);
  AssignNamedValue(FwType::Resistor, QStringLiteral("R1"), Branch::DividerSeries, grid,
                   static_cast<float>(z * (e - 1) / e));
  AssignNamedValue(FwType::Resistor, QStringLiteral("R2"), Branch::DividerShunt, grid, static_cast<float>(z / (e - 1)));
}

void FilterFormulas::CalcImpedanceRC(float re, float le, const CorrectionNumbers &numbers, tfwtype &grid) {
  if (re <= 0 || le <= 0) {
    ShowErrorBox(QStringLiteral("Abort calculation impedance EQ (RC).\r\nParameter faulty Re and/or Le"));
    return;
  }
  AssignNamedValue(FwType::Resistor, withNumber(numbers.i0, QStringLiteral("R")), Branch::RcResistor, grid, re);
  // C = Le / Re² with Le in mH gives µF: Re 6 Ω and Le 0.5 mH give 1000 × 0.5 / 36 = 13.89 µF. The
  // resistor equals Re.
  AssignNamedValue(FwType::Capacitor, withNumber(numbers.i1, QStringLiteral("C")), Branch::RcCapacitor, grid,
                   static_cast<float>(1000.0L * le / (static_cast<long double>(re) * re)));
}

void FilterFormulas::CalcImpedanceLCR(float re, float le, float qec, float qmc, float fmc,
                                      const CorrectionNumbers &numbers, tfwtype &grid) {
  if (re <= 0 || le <= 0 || qec <= 0 || qmc <= 0 || fmc <= 0) {
    ShowErrorBox(QStringLiteral("Abort calculation impedance EQ (LCR)\r\nParameter faulty Re,Le,Qec,Qmc or fmc"));
    return;
  }
  // The RC network is written first, once all five parameters have passed the check.
  CalcImpedanceRC(re, le, numbers, grid);
  const long double wm = kTwoPi * fmc;
  // Each value stands on its own: a value that cannot be computed becomes 0.
  const auto checked = [](long double value, const char *what) {
    // The second test catches values that are finite as long double but overflow a float.
    if (std::isfinite(value) && std::isfinite(static_cast<float>(value)))
      return static_cast<float>(value);
    ShowErrorBox(QStringLiteral("System error: Calculation %1. Check the values for Re ,Le, Qec, Qmc, or fmc.")
                     .arg(QLatin1String(what)));
    return 0.0f;
  };
  // Lm = Qec Re / wm in mH, Cm = 1 / (wm Re Qec) in µF, and Rm = Qec Re / Qmc. Each failing value
  // shows its own error box.
  AssignNamedValue(FwType::AirInductor, withNumber(numbers.i2, QStringLiteral("L")), Branch::SeriesResonance, grid,
                   checked(qec * re / wm * 1000.0L, "Lm"));
  AssignNamedValue(FwType::Capacitor, withNumber(numbers.i3, QStringLiteral("C")), Branch::SeriesResonance, grid,
                   checked(1.0L / (wm * re * qec) * 1e6L, "Cm"));
  AssignNamedValue(FwType::Resistor, withNumber(numbers.i4, QStringLiteral("R")), Branch::SeriesResonance, grid,
                   checked(static_cast<long double>(qec) * re / qmc, "Rm"));
}

} // namespace voxtrel
