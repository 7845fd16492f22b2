#pragma once
// Pixel mappings of the xy diagram and the number formats of its labels and
// readouts. Every module that shows a result in the diagram relies on the
// same mapping, so it lives here, free of any window.
#include "diagram/Tdata.h"

#include <QString>

namespace voxtrel {

// Height of the legend strip below the plot, in pixels.
inline constexpr int kShortTxtHeight = 39;

// The plot rectangle inside a drawing area of W x H pixels.
struct PlotFrame {
  int Startx = 41;
  int Stoppx = 760;
  int Starty = 25;
  int Stoppy = 426;

  static PlotFrame forArea(int width, int height, int shortTxtHeight = kShortTxtHeight);
  int width() const { return Stoppx - Startx; }
  int height() const { return Stoppy - Starty; }
};

// Rounds half to even, as every pixel mapping of the diagram does. Adding
// and taking away 1.5 x 2^52 drops the fraction in the default rounding mode,
// which rounds ties to even; far faster than nearbyint in the drawing loops.
inline int roundHalfEven(double value) {
  constexpr double kShift = 6755399441055744.0;
  constexpr double kLimit = 2.0e9;
  if (!(value > -kLimit)) // also NaN
    return static_cast<int>(-kLimit);
  if (value > kLimit)
    return static_cast<int>(kLimit);
  return static_cast<int>((value + kShift) - kShift);
}

// y value -> pixel row on one axis, clamped to the plot (see GetyLIN).
class RowMapping {
public:
  RowMapping(const PlotFrame &frame, const tachse &y)
      : top_(frame.Starty), bottom_(frame.Stoppy), min_(y.MAX == y.MIN ? 0.0 : y.MIN),
        scale_(static_cast<double>(frame.height()) / (y.MAX == y.MIN ? 100.0 : y.MAX - min_)) {}

  int row(double value) const {
    const double offset = scale_ * (value - min_);
    const int row = bottom_ - roundHalfEven(offset < -1.0e7 ? -1.0e7 : (offset > 1.0e7 ? 1.0e7 : offset));
    return row < top_ ? top_ : (row > bottom_ ? bottom_ : row);
  }

private:
  int top_, bottom_;
  double min_, scale_;
};

// Frequency -> pixel column on a logarithmic x axis spanning MIN .. MIN x 10^Lines.
int GetXlogF(const PlotFrame &frame, const tachse &x, double f);
// Value -> pixel column on a linear x axis MIN .. MAX.
int GetXLIN(const PlotFrame &frame, const tachse &x, double f);
// GetXlogF or GetXLIN, as the axis's LOGMODE says.
int GetXPixel(const PlotFrame &frame, const tachse &x, double f);
// y value -> pixel row. An axis with MAX = MIN maps as if it were 0 .. 100
// (see resetCollapsedAxis).
int GetyLIN(const PlotFrame &frame, const tachse &y, double value);

// The same by axis number of the store (0 counts as 1, above 2 as 2); a
// collapsed axis is first reset to 0 .. 100.
int GetyLIN(const PlotFrame &frame, ChannelStore &store, double value, int axis);

// The inverses (not clamped).
double GetflogX(const PlotFrame &frame, const tachse &x, int pixel);
double GetflinX(const PlotFrame &frame, const tachse &x, int pixel);
double GetfX(const PlotFrame &frame, const tachse &x, int pixel);
double GetYVvonYPixel(const PlotFrame &frame, const tachse &y, int pixel);

// A y axis whose MAX equals MIN cannot be drawn: it becomes 0 .. 100.
void resetCollapsedAxis(tachse &y);

// "1500" -> "1.5k" (max 1000, digits 1, k "k"): values of at least `max` in
// magnitude are divided by it and marked; other texts come back unchanged.
QString dez_to_k(const QString &text, double max, int digits, const QString &k);

// Decimals of a readout: 1 below 0, 2 below 10, 1 up to 9999, 0 above.
int GetDigit(double value);
// A readout: fixed-point with GetDigit decimals.
QString readoutText(double value);

} // namespace voxtrel
