#pragma once
// The measurement cursor of the diagram: reading a curve under the mouse,
// setting cursor 1 and 2, and the minimum and maximum between them.
#include "diagram/Axis.h"
#include "diagram/PlotRenderer.h"
#include "diagram/Tdata.h"

#include <QPoint>

namespace voxtrel {

enum CursorMode : uint8_t { kCursorOff = 0, kCursorX = 1, kCursorY = 2 };

struct tCursordata {
  int x = 0; // last mouse position in pixels, inside the plot
  int y = 0;
  uint8_t index = 1; // cursor channel 1..6
  uint8_t mode = kCursorOff;
  std::array<float, 2> s{}; // values of cursor 1 and 2 (x in x mode, y on y1 in y mode)
  uint8_t sindex = 0;       // how many of the two are set

  CursorMarks marks() const { return {mode, s, sindex}; }
  void clear() { sindex = 0; }
};

// What the cursor reads off the cursor channel.
struct CursorReading {
  double x = 0;
  double y = 0;
};

// Moves the cursor to the mouse (clamped to the plot) and reads the cursor
// channel there: in x mode its value at the frequency under the mouse, in y
// mode the x at which it reaches the value under the mouse.
CursorReading moveCursor(const ChannelStore &store, const PlotFrame &frame, tCursordata &cursor, QPoint mouse);

// A click: after two set cursors both are cleared; then the next one takes
// the value under the mouse. Returns the number (1 or 2) of the cursor set.
int setNextCursor(const ChannelStore &store, const PlotFrame &frame, tCursordata &cursor);

// "Delta": cursor 2 minus cursor 1 as the readouts show them.
double readoutDelta(const QString &cursor1Text, const QString &cursor2Text);

struct ChannelExtremes {
  bool empty = true; // fewer than 2 points
  bool betweenCursors = false;
  float min = 0;
  float max = 0;
};

// Smallest and largest y of the channel, over the points whose x lies between
// the rounded cursor positions when both x cursors are set, else over all.
ChannelExtremes channelExtremes(const ChannelStore &store, int channel, const tCursordata &cursor);

} // namespace voxtrel
