/*
 * Keeps the diagram's channel store and the clipboard commands on it. Slot 0 of Data serves as the
 * clipboard for kop and einf, and slots 1 .. 6 are the user channels, each with a fixed default
 * colour. xykanal names the current channel. fillChannel and writeChannel put curves into a
 * channel and make it current; writeChannel and the colour commands also call StdDaten, which runs
 * each redraw listener. The copy, cut, paste and delete commands act on the current channel,
 * report an empty source, and ask before a delete or clear-all.
 */
#include "diagram/ChannelOps.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "diagram/ChannelTexts.h"

#include <algorithm>
#include <optional>

namespace voxtrel {
namespace {

// Default colours, in order, for channels 1 .. 6.
constexpr std::array<StoredColor, 6> kChannelColours = {storedColor(255, 0, 0),   storedColor(0, 128, 0),
                                                        storedColor(0, 0, 255),   storedColor(0, 128, 128),
                                                        storedColor(255, 140, 0), storedColor(128, 128, 0)};

// Both y axes start at 0 .. 100 with 10 lines. The x axis starts logarithmic at 20 Hz with 3
// decades.
void setDefaultAxes(ChannelStore &store) {
  for (int axis = 1; axis <= 2; ++axis) {
    tachse &y = store.YAchse[axis];
    y.MIN = 0;
    y.MAX = 100;
    y.Lines = 10;
    y.Amax = 32767;
    y.AMin = -32767;
  }
  tachse &x = store.xAchse;
  x.Lines = 3;
  x.MIN = 20;
  x.MAX = 2000;
  x.LOGMODE = true;
  x.Amax = 200000;
  x.AMin = 10;
  x.INFO = QStringLiteral("f/Hz");
}

// Flips the colour bits and keeps only the low 24: 0xFF0000 becomes 0x00FFFF.
StoredColor complement(StoredColor colour) { return ~colour & 0x00FFFFFFu; }

} // namespace

ChannelStore::ChannelStore() {
  // InitDiagramm runs first so that the channels are empty before the axes get their defaults.
  InitDiagramm(*this);
  setDefaultAxes(*this);
}

void ChannelStore::StdDaten() {
  tdata &current = Data[currentChannel(*this)];
  // A channel with a single point is not made visible here.
  if (current.DATAxCount > 1)
    current.DATAVISIBLE = true;
  for (const auto &listener : redrawListeners)
    listener();
}

void InitDiagramm(ChannelStore &store) {
  for (int channel = 1; channel <= 6; ++channel) {
    tdata &data = store.Data[channel];
    // Initialising also resets every channel's colour to its default.
    data.DATACOLOR = kChannelColours[channel - 1];
    data.DATAMODE = 1;
    data.DATAxCount = 0;
    data.DATASHORTTXT.clear();
    data.dataeinheit.clear();
  }
  store.xykanal = 1;
}

// An xykanal of 0 or above 6 is read as 1 or 6.
int currentChannel(const ChannelStore &store) { return std::clamp<int>(store.xykanal, 1, 6); }

// The cut is made on the CP1252 form of the text and then converted back.
QString cutShortText(const QString &text, int maxLength) { return fromCp1252(toCp1252(text).left(maxLength)); }

uint32_t writeChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                      const QString &name) {
  const uint32_t count = fillChannel(store, channel, x, y, name);
  // writeChannel is fillChannel followed by a redraw through StdDaten.
  store.StdDaten();
  return count;
}

uint32_t fillChannel(ChannelStore &store, int channel, std::span<const float> x, std::span<const float> y,
                     const QString &name) {
  tdata &data = store.Data[channel];
  // The shorter span decides the count, capped at kMaxPoints; extra values are dropped without a
  // message.
  const size_t n = std::min({x.size(), y.size(), size_t(kMaxPoints)});
  std::copy_n(x.begin(), n, data.DATAx.begin());
  std::copy_n(y.begin(), n, data.DATAy.begin());
  data.DATAxCount = static_cast<uint32_t>(n);
  data.DATAMODE = 1;
  data.DATAPENwidth = 2;
  data.DATASHORTTXT = cutShortText(name);
  data.DATAVISIBLE = true;
  // The written channel becomes the current channel.
  store.xykanal = static_cast<uint8_t>(channel);
  return data.DATAxCount;
}

uint32_t writeChannel(ChannelStore &store, int channel, const tdata &curve, const QString &name) {
  const size_t n = std::min(size_t(curve.DATAxCount), size_t(kMaxPoints));
  return writeChannel(store, channel, std::span<const float>(curve.DATAx.data(), n),
                      std::span<const float>(curve.DATAy.data(), n), name);
}

// Copies the whole channel into slot 0, colour included.
void kop(ChannelStore &store, int channel) { store.Data[0] = store.Data[channel]; }

void einf(ChannelStore &store, int channel) {
  // The target keeps its own colour. Slot 0 is emptied afterwards, so a copied curve can be pasted
  // only once.
  const StoredColor keep = store.Data[channel].DATACOLOR;
  store.Data[channel] = store.Data[0];
  store.Data[channel].DATACOLOR = keep;
  store.Data[0].DATAxCount = 0;
}

void del(ChannelStore &store, int channel) {
  // Unlike ClearKanal, del leaves the point values in the arrays and hides the channel.
  tdata &data = store.Data[channel];
  data.DATAxCount = 0;
  data.DATAVISIBLE = false;
  data.DATASHORTTXT.clear();
}

void ClearKanal(ChannelStore &store, int channel) {
  tdata &data = store.Data[channel];
  // ClearKanal zeroes both arrays but leaves visibility and the units as they were.
  data.DATAx.fill(0);
  data.DATAy.fill(0);
  data.DATAxCount = 0;
  data.DATASHORTTXT.clear();
}

void InvertFarben(ChannelStore &store) {
  for (int channel = 1; channel <= 6; ++channel)
    store.Data[channel].DATACOLOR = complement(store.Data[channel].DATACOLOR);
  store.StdDaten();
}

void InvertStyle(ChannelStore &store) {
  // The flag and the colours flip together, so two calls restore both.
  store.boXYFarbeInvert = !store.boXYFarbeInvert;
  InvertFarben(store);
}

namespace {

// The current channel when it holds points; else the error box and nothing.
std::optional<int> currentWithPoints(const ChannelStore &store, const QString &whenEmpty) {
  const int channel = currentChannel(store);
  if (store.Data[channel].DATAxCount > 0)
    return channel;
  ShowErrorBox(whenEmpty);
  return std::nullopt;
}

} // namespace

bool copyCurrentChannel(ChannelStore &store) {
  const std::optional<int> channel = currentWithPoints(store, channeltext::noDataInChannel(currentChannel(store)));
  if (channel)
    kop(store, *channel);
  return channel.has_value();
}

bool pasteIntoCurrentChannel(ChannelStore &store) {
  if (store.Data[0].DATAxCount == 0) {
    ShowErrorBox(channeltext::noDataToInsert());
    return false;
  }
  einf(store, currentChannel(store));
  return true;
}

bool cutCurrentChannel(ChannelStore &store) {
  // An empty channel is reported with the "no data to insert" message.
  const std::optional<int> channel = currentWithPoints(store, channeltext::noDataToInsert());
  if (!channel)
    return false;
  kop(store, *channel);
  del(store, *channel);
  return true;
}

bool deleteCurrentChannel(ChannelStore &store) {
  const std::optional<int> channel = currentWithPoints(store, channeltext::channelEmpty());
  // The channel is removed only after a Yes.
  if (!channel || askQuestion(channeltext::deleteChannelQuestion(*channel), Buttons::YesNo) != Answer::Yes)
    return false;
  del(store, *channel);
  return true;
}

bool clearAllChannels(ChannelStore &store) {
  // One question covers all six channels.
  if (askQuestion(channeltext::clearAllQuestion(), Buttons::YesNo) != Answer::Yes)
    return false;
  for (int channel = 1; channel <= 6; ++channel)
    del(store, channel);
  return true;
}

} // namespace voxtrel
