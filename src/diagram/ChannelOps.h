#pragma once
// Operations on whole channels of the ChannelStore (channel numbers 1..6;
// channel 0 is the clipboard).
//
//   currentChannel(store)      xykanal within 1..6
//   InitDiagramm(store)        initial state: colours, all channels empty on
//                              y1, current channel 1 (axes untouched)
//   writeChannel(...)          the writer's contract in one call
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

// Fills channel `channel` with the first min(x.size(), y.size(), 32768)
// points, DATAMODE 1, pen width 2, visible, the name cut to 100 characters;
// makes it current and calls StdDaten(). Returns the number of points written.
uint32_t writeChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                      const QString &name);
// The same with the points of a curve (a measurement fetched into a tdata).
uint32_t writeChannel(ChannelStore &store, int channel, const tdata &curve, const QString &name);
// The same without StdDaten(), for a writer that fills several channels and
// then redraws once.
uint32_t fillChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                     const QString &name);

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
