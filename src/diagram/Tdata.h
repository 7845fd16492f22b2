#pragma once
// The shared store of xy channels that every curve of the program lives in.
//
// Writer's contract: fill the first n entries of DATAx (ascending) and DATAy,
// set DATAxCount = n (2..32768), DATAMODE = 1, DATAPENwidth = 2,
// DATASHORTTXT, DATAVISIBLE, optionally the axis INFO texts, make the channel
// current (xykanal) and call ChannelStore::StdDaten() so the diagram redraws.
// diagram/ChannelOps.h has writeChannel(), which does all of that in one call.
//
// A new ChannelStore starts in the diagram's initial state (InitDiagramm():
// the six channel colours, every channel empty on y1, current channel 1) with
// the default axes (x log 20 Hz, 3 decades, "f/Hz"; y1 and y2 0..100 in 10
// divisions).
//
// StdDaten(): makes the current channel visible when it has more than one
// point, then calls every redraw listener (the diagram window registers one
// that redraws and shows itself).
//
// `history` keeps what the channels held before their last changes, for the
// diagram's undo (ChannelHistory.h).
#include "diagram/ChannelHistory.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace voxtrel {

inline constexpr int kMaxPoints = 32768;
using tdataxy = std::array<float, kMaxPoints>;

// Colour as stored: red in the low byte, then green, then blue.
using StoredColor = uint32_t;
constexpr StoredColor storedColor(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

struct tdata {
  tdataxy DATAx{};
  tdataxy DATAy{};
  uint32_t DATAxCount = 0; // valid points; 0 = empty
  StoredColor DATACOLOR = 0;
  uint8_t DATAPENSTYLE = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  uint8_t DATAPENwidth = 2;
  uint8_t DATAMODE = 1; // 1 = y1 (left axis), 2 = y2
  QString DATASHORTTXT; // legend name, up to 100 characters
  bool DATAVISIBLE = false;
  uint8_t DATATAG = 0;
  float DATADUMMY = 0;
  QString dataeinheit; // unit text of y ("dB", "Ω", "mm"...), up to 100 characters

  // Beside the stored record; the snapshot file keeps none of these.
  QString xUnit;            // unit of x ("Hz", "ms"); empty when not known
  std::vector<float> phase; // degrees, one per point, when the curve has a phase (see hasPhase)
  bool imported = false;    // brought in from a file or a measurement, not simulated
};

// True when the curve carries a phase for each of its points.
inline bool hasPhase(const tdata &curve) { return curve.DATAxCount > 0 && curve.phase.size() == curve.DATAxCount; }

struct tachse {
  float MIN = 0;
  float MAX = 0;
  uint8_t Lines = 0; // grid divisions; decades on a log x axis
  bool LOGMODE = false;
  QString INFO; // unit text, e.g. "f/Hz"
  bool ACHSEOFF = false;
  StoredColor TXTCOLOR = 0;
  float Amax = 0; // absolute limits
  float AMin = 0;
  float StdMin = 0; // standard range
  float StdMax = 0;
  bool LineMode = false;
};

// Work copy of a curve, as the interpolation receives it.
struct TMessdatentyp {
  tdataxy x{};
  tdataxy y{};
  uint32_t eintraege = 0;
  uint8_t tag = 0;
  QString XYGrafikText;
};

// The channel store of the diagram window: channel 0 is the clipboard, 1..6
// the user channels; Intervall[1], Intervall[2] are the overlay curves.
struct ChannelStore {
  std::array<tdata, 7> Data;
  std::array<tdata, 3> Intervall; // index 1 and 2 used
  std::array<tachse, 3> YAchse;   // index 1 (y1) and 2 (y2) used
  tachse xAchse;
  uint8_t xykanal = 1;          // current channel 1..6
  QString Longtxt;              // diagram title
  bool boXYFarbeInvert = false; // dark scheme

  ChannelStore();

  // Called by StdDaten(): the diagram window listens here to redraw.
  std::vector<std::function<void()>> redrawListeners;
  void StdDaten();

  ChannelHistory history;
};

} // namespace voxtrel
