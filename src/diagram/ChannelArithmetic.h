#pragma once
// Channel arithmetic of the channel tools: every operation works in place on
// the ChannelStore, reads other channels through the interpolation (0 outside
// a channel's range), reports problems with the program's messages and
// returns true when it changed the store. None of them redraws: the caller
// repaints, and after the operations for which autoScalesY() is true it runs
// the automatic y scaling.
//
// Typed operations (channel numbers 1..6):
//   f_sub_add(store, a, b, c, add)   c = a ± b, plain numbers, on a's x values
//   f_add_dB(store, a, b, c, add)    c = 20 log10(10^(a/20) ± 10^(b/20));
//                                    -140 dB where the difference is not > 0
//   f_mittelwert(store, sources, c)  mean of the sources' y (at x rounded to a
//                                    whole number) on the first source's x
//   f_offset(store, channels, v)     y += v
//   f_absolut(store, channels, x0, s)  shift so that the value at x0 is s
//   f_bezug(store, channels, r, x0)  shift every channel but r so that its
//                                    value at x0 equals r's
//   invertChannels(store, channels)  y = -y
//   f_connect(store, a, b, f)        a keeps its points below f and goes on
//                                    with b's points from f, shifted to meet;
//                                    at most 32768 points (then a warning)
// The ones with a target c check it first: a target with points is emptied
// after a Yes to "Target channel contains data. Deleting?", a No stops.
// An emptied target stays empty when a later check fails.
//
// executeChannelOperation() runs an operation from the texts of the tools
// window's fields A, B, C (channel digits like "135", values with decimal
// point or comma) and its "All Channels" box, with the window's messages for
// input that cannot be read.
#include "diagram/Tdata.h"

#include <span>
#include <vector>

namespace voxtrel {

enum class ChannelOperation {
  SubtractLin = 1,
  AddLin = 2,
  Average = 3,
  AddDb = 4,
  SubtractDb = 5,
  Offset = 11,
  Merge = 12,
  Absolute = 13,
  Normalize = 14,
};

struct ChannelFields {
  QString a;
  QString b;
  QString c;
  bool allChannels = false;
};

// Channels 1 to 6.
std::vector<int> allUserChannels();

bool autoScalesY(ChannelOperation operation);

bool f_sub_add(ChannelStore &store, int a, int b, int c, bool add);
bool f_add_dB(ChannelStore &store, int a, int b, int c, bool add);
bool f_mittelwert(ChannelStore &store, std::span<const int> sources, int target);
bool f_offset(ChannelStore &store, std::span<const int> channels, float value);
bool f_absolut(ChannelStore &store, std::span<const int> channels, float x0, float setPoint);
bool f_bezug(ChannelStore &store, std::span<const int> channels, int reference, float x0);
void invertChannels(ChannelStore &store, std::span<const int> channels);
bool f_connect(ChannelStore &store, int low, int high, float joint);

bool executeChannelOperation(ChannelStore &store, ChannelOperation operation, const ChannelFields &fields);

} // namespace voxtrel
