#pragma once
// Where the diagram puts its grid lines and axis labels. Kept apart from the
// painting so that the layout can be checked without drawing.
#include "diagram/Axis.h"

#include <QString>

#include <vector>

namespace voxtrel {

// One mark of an axis: a grid line and/or a label at a pixel position
// (column on the x axis, row on a y axis).
struct GridMark {
  int position = 0;
  bool line = true;   // a grid line is drawn here
  bool major = false; // a decade line
  QString label;      // empty: not labelled
  int labelTop = 0;   // x axis: row of the label's top
};

// Logarithmic x axis: the table of grid frequencies 10 Hz .. 1 MHz (1, 2 ..
// 10 times each power of ten) from the entry of MIN's decade on, 10 per
// decade of the axis. Below 600 pixels of plot width only every second entry
// is labelled; labels alternate between 15 and 2 pixels below the plot.
std::vector<GridMark> logXGridMarks(const PlotFrame &frame, const tachse &x);

// Linear x axis: Lines equal divisions; the end value labelled at the right.
std::vector<GridMark> linearXGridMarks(const PlotFrame &frame, const tachse &x);

// A y axis from MAX down to MIN in Lines steps (grid lines between the ends).
std::vector<GridMark> yAxisMarks(const PlotFrame &frame, const tachse &y);

} // namespace voxtrel
