/*
 * Maps diagram values to pixel columns and rows of the plot rectangle and back, and picks the
 * decimals of readouts. Each forward mapping computes an offset from the frame's start and limits
 * it to ±1e7. It then rounds half to even and clamps the result into the frame, so off-scale
 * values pin to an edge. The inverse mappings apply the plain linear or exponential formula
 * without clamping. The store overload of GetyLIN writes the 0 .. 100 reset back into the store's
 * axis before mapping.
 */
#include "diagram/Axis.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace voxtrel {
namespace {

// log10 of a non-positive ratio counts as -10: such a point lies far left.
double safeLog10(double value) { return value > 0 ? std::log10(value) : -10.0; }

// Clamps before converting, so that far-off values cannot overflow an int.
int clampedPixel(double pixel, int low, int high) {
  if (!(pixel >= low)) // also NaN
    return low;
  if (pixel > high)
    return high;
  // Both checks above put the value inside low .. high, so the cast cannot overflow.
  return static_cast<int>(pixel);
}

// Lines below 1 counts as one decade, so the logarithmic mappings never divide by zero.
int decades(const tachse &x) { return std::max<int>(x.Lines, 1); }

} // namespace

// Example: a 800 x 500 area with the default legend height gives columns 41 .. 760 and rows 25 ..
// 500 - 39 - 35 = 426, the struct's defaults.
PlotFrame PlotFrame::forArea(int width, int height, int shortTxtHeight) {
  PlotFrame frame;
  frame.Startx = 41;
  frame.Stoppx = width - 40;
  frame.Starty = 25;
  frame.Stoppy = height - shortTxtHeight - 35;
  return frame;
}

int GetXlogF(const PlotFrame &frame, const tachse &x, double f) {
  // With MIN 0 the ratio f / MIN cannot be taken, so every value goes to the left edge.
  if (x.MIN == 0)
    return frame.Startx;
  const double offset = safeLog10(f / x.MIN) * frame.width() / decades(x);
  if (!(offset > -1.0e7))
    return frame.Startx;
  return clampedPixel(frame.Startx + roundHalfEven(std::min(offset, 1.0e7)), frame.Startx, frame.Stoppx);
}

int GetXLIN(const PlotFrame &frame, const tachse &x, double f) {
  if (x.MAX == x.MIN)
    return frame.Startx;
  // Example: MIN 0, MAX 100, width 719, f 50 gives 359.5, which rounds to even 360, column 401.
  const double offset = static_cast<double>(frame.width()) / (x.MAX - x.MIN) * (f - x.MIN);
  return clampedPixel(frame.Startx + roundHalfEven(std::clamp(offset, -1.0e7, 1.0e7)), frame.Startx, frame.Stoppx);
}

int GetXPixel(const PlotFrame &frame, const tachse &x, double f) {
  return x.LOGMODE ? GetXlogF(frame, x, f) : GetXLIN(frame, x, f);
}

int GetyLIN(const PlotFrame &frame, const tachse &y, double value) { return RowMapping(frame, y).row(value); }

int GetyLIN(const PlotFrame &frame, ChannelStore &store, double value, int axis) {
  // Axis numbers outside 1 .. 2 are clamped. The reset changes the store's axis itself, not a
  // copy.
  tachse &y = store.YAchse[std::clamp(axis, 1, 2)];
  resetCollapsedAxis(y);
  return GetyLIN(frame, y, value);
}

double GetflogX(const PlotFrame &frame, const tachse &x, int pixel) {
  // Columns at or left of the frame's start read as 0, not MIN.
  if (pixel <= frame.Startx || frame.width() <= 0)
    return 0;
  // Inverse of GetXlogF: column Startx + width gives MIN x 10^decades.
  return x.MIN * std::pow(10.0, static_cast<double>(decades(x)) * (pixel - frame.Startx) / frame.width());
}

double GetflinX(const PlotFrame &frame, const tachse &x, int pixel) {
  if (frame.width() <= 0)
    return x.MIN;
  return x.MIN + static_cast<double>(pixel - frame.Startx) * (x.MAX - x.MIN) / frame.width();
}

double GetfX(const PlotFrame &frame, const tachse &x, int pixel) {
  return x.LOGMODE ? GetflogX(frame, x, pixel) : GetflinX(frame, x, pixel);
}

double GetYVvonYPixel(const PlotFrame &frame, const tachse &y, int pixel) {
  if (frame.height() <= 0)
    return y.MAX;
  // Row Starty reads MAX and row Stoppy reads MIN; rows outside the frame extrapolate.
  return y.MAX - static_cast<double>(pixel - frame.Starty) * (y.MAX - y.MIN) / frame.height();
}

void resetCollapsedAxis(tachse &y) {
  if (y.MAX == y.MIN) {
    y.MIN = 0;
    y.MAX = 100;
  }
}

QString dez_to_k(const QString &text, double max, int digits, const QString &k) {
  const std::optional<float> value = parseNumberText(text);
  // A text that does not parse, or whose magnitude is below max, comes back as it was.
  if (!value || std::fabs(*value) < max)
    return text;
  return FormatFixed(digits, static_cast<float>(*value / max)) + k;
}

// Example: -3 gives 1, 3.5 gives 2, 250 gives 1, 12000 gives 0.
int GetDigit(double value) {
  if (value < 0)
    return 1;
  if (value < 10)
    return 2;
  if (value <= 9999)
    return 1;
  return 0;
}

QString readoutText(double value) { return FormatFixed(GetDigit(value), static_cast<float>(value)); }

} // namespace voxtrel
