/*
 * Keeps saved window geometry on the screen. checkscreen replaces a single out-of-range coordinate
 * or extent with a default. fitOnScreen clamps a whole rectangle into the available area one axis
 * at a time, leaving room for the frame.
 */
#include "base/Screen.h"

#include <algorithm>

namespace voxtrel {

int checkscreen(ScreenKind kind, int value, QSize screen) {
  // Left and Width are checked against the screen's width, Top and Height against its height.
  const int extent = kind == ScreenKind::Left || kind == ScreenKind::Width ? screen.width() : screen.height();
  if (value > 0 && value <= extent)
    return value;
  // For example, width 0 on a screen 1920 wide gives 960.
  return kind == ScreenKind::Left || kind == ScreenKind::Top ? 5 : extent / 2;
}

namespace {

// One axis: the client extent and its start, frame `before` and `after` it.
void fitAxis(int &start, int &extent, int minimum, int availableStart, int availableExtent, int before, int after) {
  // At least 1, so a frame wider than the available area still leaves a positive extent.
  const int room = std::max(availableExtent - before - after, 1);
  // The minimum is capped at room, so the clamp's low bound never exceeds its high bound.
  extent = std::clamp(extent, std::min(minimum, room), room);
  const int lowest = availableStart + before;
  const int highest = availableStart + availableExtent - after - extent;
  // When the window cannot fit, max keeps the range valid and the window sits at the start plus
  // the frame. For example, with available 0..1000, frames of 8, width 400 and start 900, highest
  // is 592, so start becomes 592.
  start = std::clamp(start, lowest, std::max(lowest, highest));
}

} // namespace

QRect fitOnScreen(QRect wanted, QRect available, QMargins frame, QSize minimum) {
  int left = wanted.left(), top = wanted.top(), width = wanted.width(), height = wanted.height();
  fitAxis(left, width, minimum.width(), available.left(), available.width(), frame.left(), frame.right());
  fitAxis(top, height, minimum.height(), available.top(), available.height(), frame.top(), frame.bottom());
  return QRect(left, top, width, height);
}

} // namespace voxtrel
