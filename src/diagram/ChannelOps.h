#pragma once
// Operations on whole channels of the ChannelStore (channel numbers 1..6;
// channel 0 is the clipboard).
//
//   currentChannel(store)      xykanal within 1..6
//   InitDiagramm(store)        initial state: colours, all channels empty on
//                              y1, current channel 1 (axes untouched)
//   writeChannel(...)          the writer's contract in one call, with the
//                              curve's units, phase and origin
//   mayReplaceCurve(...)       before a simulation writes: asks before it
//                              replaces a curve the user imported
//   cutShortText(text, max)    a text as the single-byte fields store it
//   kop / einf / del           copy to clipboard / paste (keeps the target's
//                              colour, empties the clipboard) / empty a channel
//   ClearKanal                 empty a channel and zero all of its points
//   InvertFarben / InvertStyle complementary colours / toggle the dark scheme
//
// The user actions of the diagram window check their condition, report with
// the program's messages, ask where a question is due and return whether they
// changed the store (then the caller redraws; the window changes the pointer
// after copy and paste):
//   copyCurrentChannel, pasteIntoCurrentChannel, cutCurrentChannel,
//   deleteCurrentChannel (asks), clearAllChannels (asks).
#include "diagram/Tdata.h"

#include <span>

namespace voxtrel {

void InitDiagramm(ChannelStore &store);

// xykanal, kept within 1..6.
int currentChannel(const ChannelStore &store);

// Unicode text cut to `maxLength` single-byte (Windows-1252) characters;
// characters that code page cannot hold become '?'.
QString cutShortText(const QString &text, int maxLength = 100);

// What a writer tells about its curve besides the points.
struct CurveInfo {
  QString name;
  QString xUnit;                // "Hz", "ms"; empty when not known
  QString yUnit;                // "dB", "Ω", "mm"...; empty when not known
  std::span<const float> phase; // degrees per point; empty when the curve has none
  bool imported = false;        // from a file or a measurement
};

// Fills channel `channel` with the first min(x.size(), y.size(), 32768)
// points, DATAMODE 1, pen width 2, visible, the name cut to 100 characters,
// the units, the phase (when given for every point) and the origin; puts it
// on the y axis of its unit (placeOnAxis), lets a frequency or time x axis
// follow a curve of the other kind; makes it current and calls StdDaten().
// Returns the number of points written.
uint32_t writeChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                      const CurveInfo &info);
uint32_t writeChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                      const QString &name);
// The same with the points of a measurement fetched into a tdata: imported, x in Hz.
uint32_t writeChannel(ChannelStore &store, int channel, const tdata &curve, const QString &name);
// The same without StdDaten(), for a writer that fills several channels and
// then redraws once.
uint32_t fillChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                     const CurveInfo &info);

// True when the channel may take a simulated curve: it holds no imported
// curve, or the user answered Yes to replacing it.
bool mayReplaceCurve(const ChannelStore &store, int channel);

void kop(ChannelStore &store, int channel);
void einf(ChannelStore &store, int channel);
void del(ChannelStore &store, int channel);
void ClearKanal(ChannelStore &store, int channel);
void InvertFarben(ChannelStore &store);
void InvertStyle(ChannelStore &store);

bool copyCurrentChannel(ChannelStore &store);
bool pasteIntoCurrentChannel(ChannelStore &store);
bool cutCurrentChannel(ChannelStore &store);
bool deleteCurrentChannel(ChannelStore &store);
bool clearAllChannels(ChannelStore &store);

} // namespace voxtrel
