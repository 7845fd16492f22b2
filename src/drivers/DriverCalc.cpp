/*
 * Computes derived driver parameters as float formulas and wraps three of them for text fields.
 * Each wrapper normalises its inputs through NormalizeNumberText with a digit count, answers
 * unusable input with "0", and formats the result with fixed decimals. CalcQms chooses between the
 * Q formula and the impedance method. The impedance method asks for two frequencies through the
 * supplied InputBox and shows an error box for inconsistent input.
 */
#include "drivers/DriverCalc.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

// nullopt when NormalizeNumberText signals failure with kErrorText; otherwise the normalised text
// is converted.
std::optional<float> readNumber(const QString &text, int digits) {
  const QString normalized = NormalizeNumberText(text, digits);
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

const QString kNoResult = QStringLiteral("0");

QString qmsInputError() {
  ShowErrorBox(LookupText(QStringLiteral("Abort Qms calculation: Wrong Zres, fres or Re input."), 1229));
  // The error path returns the same "0" as a cancelled or empty result, so callers cannot tell
  // them apart by value.
  return kNoResult;
}

} // namespace

// Series combination of the two Qs: qms = 4, qes = 0.4 gives 1.6 / 4.4 ≈ 0.364.
float calcQts(float qms, float qes) { return qes * qms / (qes + qms); }

float calcEbp(float fs, float qes) { return fs / qes; }

float calcNref(float fs, float vas, float qes) { return 9.64e-10f * fs * fs * fs * vas / qes * 100.0f; }

float calcSpl(float nrefPercent) { return 112.0f + 10.0f * std::log10(nrefPercent / 100.0f); }

float calcSd(float diameterCm, bool midrange) {
  // A 20 cm diameter gives radius 11 cm (10.5 for a midrange) and Sd = pi * 121 ≈ 380 cm^2.
  const float radius = diameterCm / 2.0f + (midrange ? 0.5f : 1.0f);
  return static_cast<float>(M_PI) * radius * radius;
}

float calcCms(float fs, float mmsGrams) {
  const float omega = 6.283f * fs;
  // Mass goes from grams to kilograms; fs = 50, mms = 20 gives omega ≈ 314.15 and 1000 / (0.02 *
  // 98690) ≈ 0.507 mm/N.
  return 1000.0f / ((mmsGrams / 1000.0f) * omega * omega);
}

// z10k = 10, re = 6: sqrt(100 - 36) = 8, then 8 / 62800 * 1000 ≈ 0.127 mH; z10k below re makes the
// root NaN.
float calcLe(float z10k, float re) { return std::sqrt(z10k * z10k - re * re) / (6.28f * 10000.0f) * 1000.0f; }

// Inverse of calcQts: qes = 0.4, qts = 0.364 gives about 4; qes equal to qts would divide by zero,
// which CalcQms rejects first.
float calcQmsFromQ(float qes, float qts) { return qes * qts / (qes - qts); }

float calcQmsFromImpedance(float fres, float r0, float f1, float f2) {
  // The bandwidth is an absolute difference, so the two frequencies may come in either order.
  return fres * std::sqrt(r0) / (std::max(f1, f2) - std::min(f1, f2));
}

int ebpBarPosition(float ebp, float fs, float qes) {
  float position = ebp;
  // Falls back to fs/qes only when no EBP is stored and qes is positive; with both 0 the bar sits
  // at 20.
  if (ebp == 0.0f && qes > 0.0f)
    position = fs / qes;
  // 70.5 becomes 70 and 71.5 becomes 72, then the value is held to 20..120.
  const int rounded = static_cast<int>(std::nearbyint(position)); // default mode: half to even
  return std::clamp(rounded, 20, 120);
}

QString CalcCms(const QString &fs, const QString &mms) {
  const std::optional<float> f = readNumber(fs, 4);
  const std::optional<float> m = readNumber(mms, 4);
  // Both inputs must be positive; a zero mass or fs would divide by zero in calcCms.
  if (!f || !m || *f <= 0 || *m <= 0)
    return kNoResult;
  return FormatFixed(2, calcCms(*f, *m));
}

QString CalcLe(const QString &z10k, const QString &re, const QString &bl) {
  const std::optional<float> z = readNumber(z10k, 2);
  const std::optional<float> r = readNumber(re, 2);
  // Re above the 10 kHz impedance is rejected so the root in calcLe stays real.
  if (!z || !r || !readNumber(bl, 4) || *z <= 0 || *r > *z)
    return kNoResult;
  return FormatFixed(3, calcLe(*z, *r));
}

QString CalcQms(const QString &zres, const QString &fres, const QString &re, const QString &qts, const QString &qes,
                const InputBox &input) {
  // Missing or unreadable Q values count as 0, which sends the calculation to the impedance
  // method.
  const float qe = readNumber(qes, 5).value_or(0);
  const float qt = readNumber(qts, 5).value_or(0);
  if (qe > 0 && qt > 0) {
    // The total Q is always below the electrical Q; anything else is a typing error.
    if (qe <= qt)
      return qmsInputError();
    return FormatFixed(2, calcQmsFromQ(qe, qt));
  }

  const std::optional<float> r = readNumber(re, 3);
  const std::optional<float> z = readNumber(zres, 2);
  const std::optional<float> f = readNumber(fres, 1);
  // Re divides Zres below, so all three values must be non-zero.
  if (!r || !z || !f || *r == 0 || *z == 0 || *f == 0)
    return qmsInputError();
  const float r0 = *z / *r;
  // The impedance at which the user reads both frequencies: Re = 6, Zres = 54 gives r0 = 9 and 6 *
  // 3 = "18.0" Ohm.
  const QString z12 = FormatFixed(1, *r * std::sqrt(r0));
  const std::optional<QString> answer1 =
      input(LookupText(QStringLiteral("Frequency 1 at displayed impedance"), 1209),
            LookupText(QStringLiteral("Frequency 1 at Z= "), 1210) + z12 + QStringLiteral(" Ohm"));
  // Cancel or an empty answer ends quietly with "0", without the error box.
  if (!answer1 || answer1->isEmpty())
    return kNoResult;
  const std::optional<QString> answer2 =
      input(LookupText(QStringLiteral("Frequency 2 at displayed impedance"), 1211),
            LookupText(QStringLiteral("Frequency 2 at Z="), 1212) + z12 + QStringLiteral(" Ohm"));
  if (!answer2 || answer2->isEmpty())
    return kNoResult;
  const std::optional<float> f1 = readNumber(*answer1, 1);
  const std::optional<float> f2 = readNumber(*answer2, 1);
  // Equal frequencies would give zero bandwidth and a division by zero in calcQmsFromImpedance.
  if (!f1 || !f2 || *f1 == *f2)
    return qmsInputError();
  return FormatFixed(2, calcQmsFromImpedance(*f, r0, *f1, *f2));
}

} // namespace voxtrel
