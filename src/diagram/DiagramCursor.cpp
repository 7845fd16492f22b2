/*
 * Reads the curve of the cursor channel under the mouse, records up to two cursor values and finds
 * the y extremes. cursor.index selects the channel, clamped to 1..6, and cursor.mode selects
 * whether a pixel is turned into an x or a y value. setNextCursor fills s and sindex, and
 * channelExtremes uses them only when both x cursors are set.
 */
#include "diagram/DiagramCursor.h"

#include "diagram/Interpolation.h"

#include "base/NumberText.h"

#include <algorithm>

namespace voxtrel {
namespace {

int cursorChannel(const tCursordata &cursor) { return std::clamp<int>(cursor.index, 1, 6); }

const tachse &channelAxis(const ChannelStore &store, int channel) {
  return store.YAchse[store.Data[channel].DATAMODE == 2 ? 2 : 1];
}

} // namespace

CursorReading moveCursor(const ChannelStore &store, const PlotFrame &frame, tCursordata &cursor, QPoint mouse) {
  cursor.x = std::clamp(mouse.x(), frame.Startx, frame.Stoppx);
  cursor.y = std::clamp(mouse.y(), frame.Starty, frame.Stoppy);
  const int channel = cursorChannel(cursor);
  const TMessdatentyp work = workCopy(store.Data[channel]);
  CursorReading reading;
  if (cursor.mode == kCursorY) {
    // In y mode, the pixel is converted on the channel's own y axis (y1 or y2), not always on y1.
    reading.y = GetYVvonYPixel(frame, channelAxis(store, channel), cursor.y);
    reading.x = GetyValuex(work, static_cast<float>(reading.y), true);
  } else {
    reading.x = GetfX(frame, store.xAchse, cursor.x);
    reading.y = GetyValuex(work, static_cast<float>(reading.x));
  }
  return reading;
}

int setNextCursor(const ChannelStore &store, const PlotFrame &frame, tCursordata &cursor) {
  // After both cursors are set, the next click starts again at cursor 1. The return value is
  // therefore 1 or 2.
  if (cursor.sindex >= 2)
    cursor.sindex = 0;
  const double value =
      cursor.mode == kCursorY ? GetYVvonYPixel(frame, store.YAchse[1], cursor.y) : GetfX(frame, store.xAchse, cursor.x);
  cursor.s[cursor.sindex] = static_cast<float>(value);
  return ++cursor.sindex;
}

double readoutDelta(const QString &cursor1Text, const QString &cursor2Text) {
  // A read-out that cannot be parsed counts as 0.
  return parseNumberText(cursor2Text).value_or(0) - parseNumberText(cursor1Text).value_or(0);
}

ChannelExtremes channelExtremes(const ChannelStore &store, int channel, const tCursordata &cursor) {
  ChannelExtremes result;
  const tdata &data = store.Data[std::clamp(channel, 1, 6)];
  const int count = static_cast<int>(std::min<uint32_t>(data.DATAxCount, kMaxPoints));
  if (count < 2)
    return result;
  result.betweenCursors = cursor.mode == kCursorX && cursor.sindex >= 2;
  // The infinite bounds let every point through when the cursors are not used.
  double low = -HUGE_VAL, high = HUGE_VAL;
  if (result.betweenCursors) {
    // The cursor values are rounded, so cursors at 99.6 and 1000.4 select x from 100 to 1000.
    low = roundHalfEven(std::min(cursor.s[0], cursor.s[1]));
    high = roundHalfEven(std::max(cursor.s[0], cursor.s[1]));
  }
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (data.DATAx[i] < low || data.DATAx[i] > high)
      continue;
    if (!found) {
      result.min = result.max = data.DATAy[i];
      found = true;
    }
    result.min = std::min(result.min, data.DATAy[i]);
    result.max = std::max(result.max, data.DATAy[i]);
  }
  // When no point lies between the cursors, empty is still false, and min and max stay 0.
  result.empty = false;
  return result;
}

} // namespace voxtrel
