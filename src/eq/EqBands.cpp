/*
 * Formats the nine bands for the list, clears them, checks typed values and starts an estimate
 * from two cursor positions. A typed value is parsed by typedNumber, then passed to a problem
 * function, and is stored only when that function returns an empty text. The same problem
 * functions are public for other checks. bandFromCursors writes the region into the selected band
 * and passes it to EstimateBands, then reports open broad bands.
 */
#include "eq/EqBands.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "eq/EqWizard.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

// A number with one decimal in the user's locale, the integer part at least
// `digits` long ("00.0": 2).
QString oneDecimal(double value, int digits) {
  // The sign is handled apart, so the padding counts digits only; the subtraction removes the
  // separator and the one decimal. For example, 2.5 with digits 2 gives "2.5", 1 integer digit,
  // and becomes "02.5".
  QString text = QLocale().toString(std::abs(value), 'f', 1);
  const int integerDigits = int(text.size()) - 2;
  // -3.0 with digits 1 needs no padding and gets back its minus as "-3.0"; -0.04 gives "0.0",
  // equal to the zero text, so it stays unsigned.
  if (integerDigits < digits)
    text.prepend(QString(digits - integerDigits, QLatin1Char('0')));
  // -0.04 shows as 0.0, as the value it stands for
  return value < 0 && text != QLocale().toString(0.0, 'f', 1) ? QLatin1Char('-') + text : text;
}

// The typed number; NaN, which every check refuses, when it is none.
double typedNumber(const QString &text) {
  // NaN fails every comparison, so each range check below reports a problem for unparsable text.
  const std::optional<float> value = parseNumberText(text);
  return value ? double(*value) : std::nan("");
}

// Stores the value when `problemOf` has nothing against it; the problem.
template <typename Store> QString setChecked(double value, QString (*problemOf)(double), Store store) {
  QString problem = problemOf(value);
  if (problem.isEmpty())
    store(value);
  return problem;
}

} // namespace

// Q is not looked at: a band with f0 and a gain set counts as used whatever its Q.
bool isFreeBand(const EQBand &band) { return band.f0 == 0 || band.Gain == 0; }

bool isUsableBand(const EQBand &band) {
  // Here Q need only be above 0, not at least 0.1 as bandQProblem demands, and f0 has no upper
  // limit.
  return band.f0 > 0 && band.Q > 0 && band.Q <= kMaxBandQ && std::abs(band.Gain) <= kMaxBandGain;
}

QString bandListLine(int n, const EQBand &band) {
  // A free band shows the prompt without its number.
  if (isFreeBand(band))
    return LookupText(QStringLiteral("EQ free: Set fo/Vu/Q value"), 1653);
  // f0 is padded with zeros to five decimal digits; Q gets a two-digit integer part, the gain one.
  return QString::number(n) +
         (band.Active ? LookupText(QStringLiteral("<On >"), 1651) : LookupText(QStringLiteral("<Off>"), 1652)) +
         QStringLiteral(" fo=") + QStringLiteral("%1Hz").arg(band.f0, 5, 10, QLatin1Char('0')) +
         QStringLiteral(" Q =") + oneDecimal(band.Q, 2) + QStringLiteral(" Vu=") + oneDecimal(band.Gain, 1) +
         QStringLiteral("dB");
}

QStringList bandListLines(const EQSetup &setup) {
  QStringList lines;
  for (int n = 1; n <= kEqBands; ++n)
    lines << bandListLine(n, setup.Bands[size_t(n - 1)]);
  return lines;
}

void ClearBands(EQSetup &setup, int n) {
  for (int k = 1; k <= kEqBands; ++k) {
    // n = 0 clears every band; a number outside 1..9 clears none.
    if (n != 0 && k != n)
      continue;
    EQBand &band = setup.Bands[size_t(k - 1)];
    // Q, Irregular and Extreme are never reset.
    band.RegionLow = band.RegionHigh = band.fLow = band.fHigh = 0;
    band.Gain = 0;
    band.Active = 0;
    if (n == 0)
      band.f0 = 0;
  }
}

QString bandFrequencyProblem(double f0) {
  if (f0 >= kMinBandFrequency && f0 <= kMaxBandFrequency)
    return {};
  return LookupText(QStringLiteral("The band frequency f0 must be a number from 10 to 20000 Hz."), 7704);
}

QString bandQProblem(double q) {
  // The small tolerance lets a value that rounds to 0.1 pass despite kMinBandQ being single
  // precision.
  if (q >= double(kMinBandQ) - 1e-6 && q <= kMaxBandQ)
    return {};
  return LookupText(QStringLiteral("The band's Q must be a number from 0.1 to 10."), 7705);
}

QString bandGainProblem(double gain) {
  if (std::abs(gain) <= kMaxBandGain)
    return {};
  return LookupText(QStringLiteral("The band gain must be a number from -15 to +15 dB."), 7706);
}

QString setBandFrequency(EQBand &band, const QString &text) {
  // Rounding comes before the check: 9.6 becomes 10 and is accepted; NaN stays NaN and is refused.
  return setChecked(std::round(typedNumber(text)), bandFrequencyProblem, [&](double f0) { band.f0 = int(f0); });
}

QString setBandQ(EQBand &band, const QString &text) {
  return setChecked(typedNumber(text), bandQProblem, [&](double q) { band.Q = float(q); });
}

QString setBandGain(EQBand &band, const QString &text) {
  return setChecked(typedNumber(text), bandGainProblem, [&](double gain) { band.Gain = float(gain); });
}

bool bandFromCursors(EqState &state, float cursor1, float cursor2) {
  // A curve needs at least two points.
  if (state.WorkCurve->DATAxCount <= 1) {
    ShowErrorBox(LookupText(QStringLiteral("No measurement data found! Import first a frequency response."), 1654));
    return false;
  }
  if (state.selectedBand < 1 || state.selectedBand > kEqBands) {
    ShowErrorBox(LookupText(QStringLiteral("Select first a EQ from the list"), 1655));
    return false;
  }
  // Written negated so NaN cursors are refused along with 0 and negatives.
  if (!(cursor1 > 0) || !(cursor2 > 0)) {
    ShowErrorBox(LookupText(QStringLiteral("Set first with xy cursor 1 & 2 the range for the EQ calculation"), 1656));
    return false;
  }
  EQBand &band = state.band(state.selectedBand);
  // The cursor order does not matter: cursors at 2500.4 and 800.6 give the region 800 to 2500 Hz,
  // each end rounded.
  band.RegionLow = int(std::lround(std::min(cursor1, cursor2)));
  band.RegionHigh = int(std::lround(std::max(cursor1, cursor2)));
  band.Active = 1;
  // Cleared first so the report lists only what this estimate leaves open.
  state.openBroadBands.clear();
  // From and to are the same band, so only the selected band is estimated.
  EstimateBands(state, state.selectedBand, state.selectedBand);
  reportOpenBroadBands(state);
  return true;
}

} // namespace voxtrel
