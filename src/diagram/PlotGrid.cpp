#include "diagram/PlotGrid.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

constexpr int kLogGridEntries = 50;

// Decimals that show value / 1000 without rounding it ("1.25k", "2.5k", "3k").
int thousandsDigits(double value) {
  const double thousands = std::fabs(value) / 1000;
  int digits = 0;
  while (digits < 3 &&
         std::fabs(thousands * std::pow(10.0, digits) - std::round(thousands * std::pow(10.0, digits))) > 1e-3)
    ++digits;
  return digits;
}

QString axisLabel(double value, int decimals) {
  return dez_to_k(FormatFixed(decimals, static_cast<float>(value)), 1000, thousandsDigits(value), QStringLiteral("k"));
}

// Grid frequency of log table entry 1..50: m x 10^(d+1) with entry = 10 d + m.
double logGridFrequency(int entry) {
  const int d = (entry - 1) / 10;
  const int m = entry - 10 * d;
  return m * std::pow(10.0, d + 1);
}

// The first table entry drawn for an axis starting at `min`.
int firstLogGridEntry(double min) {
  int d = 4;
  if (min < 100)
    d = 0;
  else if (min < 1000)
    d = 1;
  else if (min < 10000)
    d = 2;
  else if (min < 100000)
    d = 3;
  const int m = roundHalfEven(min / std::pow(10.0, d + 1));
  return std::max(10 * d + m, 2);
}

} // namespace

std::vector<GridMark> logXGridMarks(const PlotFrame &frame, const tachse &x) {
  std::vector<GridMark> marks;
  const int decades = std::max<int>(x.Lines, 1);
  const int first = firstLogGridEntry(x.MIN);
  // One entry past 10 x Lines, so that the end of the axis gets its label too.
  const int last = std::min(first + 10 * decades, kLogGridEntries);
  const double end = x.MIN * std::pow(10.0, decades);
  const bool everyEntry = frame.width() >= 600;
  QString previous;
  bool lowerRow = true;
  for (int entry = first; entry <= last; ++entry) {
    const double f = logGridFrequency(entry);
    const QString label = dez_to_k(QString::number(static_cast<long long>(f)), 1000, 0, QStringLiteral("k"));
    const bool repeated = label == previous; // the tenth entry of a decade is the first of the next
    previous = label;
    // Entries outside the axis would sit on the frame with a wrong label.
    if (repeated || f < x.MIN * 0.9999 || f > end * 1.0001)
      continue;
    GridMark mark;
    mark.position = GetXlogF(frame, x, f);
    const int m = entry - 10 * ((entry - 1) / 10);
    mark.major = m == 1 || m == 10;
    if (everyEntry || entry % 2 == 0) {
      mark.label = label;
      mark.labelTop = frame.Stoppy + (lowerRow ? 15 : 2);
      lowerRow = !lowerRow;
    }
    marks.push_back(mark);
  }
  return marks;
}

std::vector<GridMark> linearXGridMarks(const PlotFrame &frame, const tachse &x) {
  std::vector<GridMark> marks;
  const int lines = std::max<int>(x.Lines, 1);
  const double span = x.MAX - x.MIN;
  const int decimals = std::fabs(span) <= 1 ? 2 : (std::fabs(span) < 10 ? 1 : 0);
  const int step = roundHalfEven(static_cast<double>(frame.width()) / lines);
  marks.reserve(static_cast<size_t>(lines) + 1);
  for (int u = 0; u < lines; ++u)
    marks.push_back(
        {frame.Startx + u * step, u > 0, false, axisLabel(x.MIN + u * span / lines, decimals), frame.Stoppy + 10});
  marks.push_back({frame.Stoppx, false, false, axisLabel(x.MAX, decimals), frame.Stoppy + 10});
  return marks;
}

std::vector<GridMark> yAxisMarks(const PlotFrame &frame, const tachse &y) {
  std::vector<GridMark> marks;
  const int lines = std::max<int>(y.Lines, 1);
  const double span = y.MAX - y.MIN;
  const int decimals = (std::fabs(span) < 10 || std::fabs(span) > 1000) ? 1 : 0;
  for (int u = 0; u <= lines; ++u) {
    const double value = y.MAX - u * span / lines;
    marks.push_back({GetyLIN(frame, y, value), u > 0 && u < lines, false, axisLabel(value, decimals), 0});
  }
  return marks;
}

} // namespace voxtrel
