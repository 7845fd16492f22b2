/*
 * Implements the channel tools' arithmetic on the ChannelStore. executeChannelOperation reads
 * channel numbers and values from the window's field texts, then dispatches to the typed f_
 * functions. The two-channel operations share combineChannels. It validates the channels, asks
 * before overwriting a target that holds points, and samples b at each of a's x values.
 * finishTarget then writes the result only when every y is finite. The shift operations change y
 * in place through shiftChannel. valueAt makes a fresh work copy for each lookup.
 */
#include "diagram/ChannelArithmetic.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelTexts.h"
#include "diagram/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace voxtrel {
namespace {

// 20 log10(1e-7): the level of a dB difference that is not above 0.
constexpr float kSilenceDb = -140.0f;

// 10^(level / 20), through exp, which is several times faster than pow.
double amplitudeOf(float levelDb) { return std::exp(double(levelDb) * (M_LN10 / 20.0)); }

// Slot 0 and any number above 6 are refused, as are the -1 that digitValue gives for a non-digit.
bool isUserChannel(int channel) { return channel >= 1 && channel <= 6; }

bool hasPoints(const ChannelStore &store, int channel) { return store.Data[channel].DATAxCount > 0; }

// A target that holds a curve is emptied only after the user agrees.
bool targetMayBeWritten(ChannelStore &store, int target) {
  if (!hasPoints(store, target))
    return true;
  // On Yes the target is cleared at once, so a later refusal leaves it empty.
  if (askQuestion(channeltext::targetHasData(), Buttons::YesNo) != Answer::Yes)
    return false;
  ClearKanal(store, target);
  return true;
}

// Writes the computed points into the (empty) target. A result that is not a
// finite number everywhere (levels beyond any float) is refused: nothing is
// written.
bool finishTarget(ChannelStore &store, int target, std::span<const float> xs, std::span<const float> ys) {
  // The check runs before anything is copied, so a refused result leaves the cleared target
  // untouched.
  const auto bad = std::find_if(ys.begin(), ys.end(), [](float y) { return !std::isfinite(y); });
  if (bad != ys.end()) {
    ShowErrorBox(channeltext::resultNotFinite(xs[size_t(bad - ys.begin())]));
    return false;
  }
  tdata &c = store.Data[target];
  std::copy(xs.begin(), xs.end(), c.DATAx.begin());
  std::copy(ys.begin(), ys.end(), c.DATAy.begin());
  // Callers pass at most kMaxPoints values, so the copies stay inside the fixed arrays.
  c.DATAxCount = static_cast<uint32_t>(xs.size());
  c.DATAVISIBLE = true;
  c.DATAMODE = 1;
  // The written target becomes the current channel.
  store.xykanal = static_cast<uint8_t>(target);
  return true;
}

// c = combine(a.y, value of b at a.x) over a's points, after the checks that
// all two-channel operations share.
template <typename Combine> bool combineChannels(ChannelStore &store, int a, int b, int c, Combine combine) {
  if (!isUserChannel(a) || !isUserChannel(b) || !isUserChannel(c)) {
    ShowErrorBox(channeltext::inputError());
    return false;
  }
  // Any two equal channel numbers are refused, even when only b and c coincide.
  if (a == b || a == c || b == c) {
    ShowErrorBox(channeltext::sourceIsTarget());
    return false;
  }
  // The target question comes before the source check, so an empty source is reported only after
  // the target may already have been cleared.
  if (!targetMayBeWritten(store, c))
    return false;
  if (!hasPoints(store, a)) {
    ShowErrorBox(channeltext::noDataInSource());
    return false;
  }
  // b is read through its own work copy, so b may be any channel distinct from a and c.
  const TMessdatentyp work = workCopy(store.Data[b]);
  CurveSampler valueOfB(work);
  const tdata &source = store.Data[a];
  const uint32_t n = std::min<uint32_t>(source.DATAxCount, kMaxPoints);
  std::vector<float> ys(n);
  for (uint32_t i = 0; i < n; ++i)
    ys[i] = combine(source.DATAy[i], valueOfB(source.DATAx[i]));
  // The result takes a's x values, limited to the same n points.
  return finishTarget(store, c, std::span(source.DATAx.data(), n), ys);
}

void shiftChannel(tdata &channel, float delta) {
  const uint32_t n = std::min<uint32_t>(channel.DATAxCount, kMaxPoints);
  for (uint32_t i = 0; i < n; ++i)
    channel.DATAy[i] += delta;
}

float valueAt(const tdata &channel, float x) { return GetyValuex(workCopy(channel), x); }

// 1-based position of the first point with x >= f; 0 when there is none.
uint32_t firstPositionFrom(const tdata &channel, float f) {
  const uint32_t n = std::min<uint32_t>(channel.DATAxCount, kMaxPoints);
  for (uint32_t i = 0; i < n; ++i)
    if (channel.DATAx[i] >= f)
      return i + 1;
  return 0;
}

// ---- reading the tools window's fields ----

std::optional<int> singleChannel(const QString &field) {
  const QString text = field.trimmed();
  // Exactly one character is accepted: "3" reads as 3, while "35" and "7" are refused.
  if (text.size() != 1 || !isUserChannel(text.at(0).digitValue()))
    return std::nullopt;
  return text.at(0).digitValue();
}

// The first character of a field, as the two-channel operations read it.
std::optional<int> firstChannel(const QString &field) {
  const QString text = field.trimmed();
  // Only the first character counts, so "35" reads as channel 3.
  if (text.isEmpty() || !isUserChannel(text.at(0).digitValue()))
    return std::nullopt;
  return text.at(0).digitValue();
}

std::optional<std::vector<int>> channelList(const QString &field) {
  std::vector<int> channels;
  for (const QChar character : field.trimmed()) {
    // Every character must be a digit 1 .. 6: "135" gives 1, 3 and 5, and an inner space refuses
    // the list. Repeated digits are kept, and each counts as a source.
    if (!isUserChannel(character.digitValue()))
      return std::nullopt;
    channels.push_back(character.digitValue());
  }
  if (channels.empty())
    return std::nullopt;
  return channels;
}

std::optional<float> number(const QString &field) { return parseNumberText(field.trimmed()); }

std::optional<std::vector<int>> channelsOrAll(const ChannelFields &fields) {
  // The "All Channels" box wins over whatever field A holds.
  if (fields.allChannels)
    return allUserChannels();
  if (const std::optional<int> channel = singleChannel(fields.a))
    return std::vector<int>{*channel};
  return std::nullopt;
}

bool inputError() {
  ShowErrorBox(channeltext::inputError());
  return false;
}

bool runTwoChannel(ChannelStore &store, ChannelOperation operation, const ChannelFields &fields) {
  const std::optional<int> a = firstChannel(fields.a), b = firstChannel(fields.b), c = firstChannel(fields.c);
  // All three fields are read by their first character only.
  if (!a || !b || !c)
    return inputError();
  switch (operation) {
  case ChannelOperation::SubtractLin:
    return f_sub_add(store, *a, *b, *c, false);
  case ChannelOperation::AddLin:
    return f_sub_add(store, *a, *b, *c, true);
  case ChannelOperation::AddDb:
    return f_add_dB(store, *a, *b, *c, true);
  // Covers SubtractDb, the only other operation that reaches this point.
  default:
    return f_add_dB(store, *a, *b, *c, false);
  }
}

bool runAverage(ChannelStore &store, const ChannelFields &fields) {
  // A field of fewer than two characters gets its own message before the list is parsed.
  if (fields.a.trimmed().size() < 2) {
    ShowErrorBox(channeltext::onlyOneSource());
    return false;
  }
  const std::optional<std::vector<int>> sources = channelList(fields.a);
  const std::optional<int> target = firstChannel(fields.c);
  if (!sources || !target) {
    ShowErrorBox(channeltext::averageInputError());
    return false;
  }
  return f_mittelwert(store, *sources, *target);
}

bool runOffset(ChannelStore &store, const ChannelFields &fields) {
  const std::optional<std::vector<int>> channels = channelsOrAll(fields);
  if (!channels)
    return inputError();
  // An empty or unreadable field C shifts by 0 instead of being reported.
  return f_offset(store, *channels, number(fields.c).value_or(0.0f));
}

bool runAbsolute(ChannelStore &store, const ChannelFields &fields) {
  const std::optional<std::vector<int>> channels = channelsOrAll(fields);
  const std::optional<float> x0 = number(fields.b), setPoint = number(fields.c);
  if (!channels || !x0 || !setPoint)
    return inputError();
  return f_absolut(store, *channels, *x0, *setPoint);
}

bool runNormalize(ChannelStore &store, const ChannelFields &fields) {
  const std::optional<std::vector<int>> channels =
      fields.allChannels ? std::optional(allUserChannels()) : channelList(fields.a);
  const std::optional<int> reference = firstChannel(fields.b);
  const std::optional<float> x0 = number(fields.c);
  if (!channels || !reference || !x0)
    return inputError();
  return f_bezug(store, *channels, *reference, *x0);
}

bool runMerge(ChannelStore &store, const ChannelFields &fields) {
  const std::optional<int> low = firstChannel(fields.a), high = firstChannel(fields.b);
  const std::optional<float> joint = number(fields.c);
  if (!low || !high || !joint)
    return inputError();
  return f_connect(store, *low, *high, *joint);
}

} // namespace

std::vector<int> allUserChannels() { return {1, 2, 3, 4, 5, 6}; }

bool autoScalesY(ChannelOperation operation) {
  // Normalize and Merge keep the current y scale; every other operation rescales.
  return operation != ChannelOperation::Normalize && operation != ChannelOperation::Merge;
}

bool f_sub_add(ChannelStore &store, int a, int b, int c, bool add) {
  return combineChannels(store, a, b, c, [add](float x, float y) { return add ? x + y : x - y; });
}

bool f_add_dB(ChannelStore &store, int a, int b, int c, bool add) {
  return combineChannels(store, a, b, c, [add](float x, float y) {
    const double linearA = amplitudeOf(x), linearB = amplitudeOf(y);
    const double sum = add ? linearA + linearB : linearA - linearB;
    // Example: 0 dB plus 0 dB gives 2, about 6.02 dB. 0 dB minus 0 dB gives 0, which is not above
    // 0, so -140 dB.
    return sum > 0.0 ? static_cast<float>(20.0 * std::log10(sum)) : kSilenceDb;
  });
}

bool f_mittelwert(ChannelStore &store, std::span<const int> sources, int target) {
  // Every source is checked before the target question, so a bad source never costs the target its
  // points.
  if (sources.size() < 2) {
    ShowErrorBox(channeltext::onlyOneSource());
    return false;
  }
  if (!isUserChannel(target)) {
    ShowErrorBox(channeltext::averageInputError());
    return false;
  }
  for (const int source : sources) {
    if (!isUserChannel(source)) {
      ShowErrorBox(channeltext::averageInputError());
      return false;
    }
    if (source == target) {
      ShowErrorBox(channeltext::sourceIsTarget());
      return false;
    }
    if (!hasPoints(store, source)) {
      ShowErrorBox(channeltext::noDataInChannel(source));
      return false;
    }
  }
  if (!targetMayBeWritten(store, target))
    return false;

  const tdata &first = store.Data[sources.front()];
  const uint32_t n = std::min<uint32_t>(first.DATAxCount, kMaxPoints);
  const std::span<const float> xs(first.DATAx.data(), n);
  std::vector<double> sums(n, 0.0); // double: a sum of large levels stays finite
  for (const int source : sources) {
    const TMessdatentyp work = workCopy(store.Data[source]);
    CurveSampler valueOfSource(work);
    for (uint32_t j = 0; j < n; ++j)
      sums[j] += valueOfSource(std::rint(xs[j]));
  }
  std::vector<float> ys(n);
  for (uint32_t j = 0; j < n; ++j)
    ys[j] = static_cast<float>(sums[j] / double(sources.size()));
  return finishTarget(store, target, xs, ys);
}

bool f_offset(ChannelStore &store, std::span<const int> channels, float value) {
  // Channels outside 1 .. 6 are skipped silently, and an empty channel has no points to shift, so
  // the result is always true.
  for (const int channel : channels)
    if (isUserChannel(channel))
      shiftChannel(store.Data[channel], value);
  return true;
}

bool f_absolut(ChannelStore &store, std::span<const int> channels, float x0, float setPoint) {
  for (const int channel : channels) {
    if (!isUserChannel(channel) || !hasPoints(store, channel))
      continue;
    tdata &data = store.Data[channel];
    // Example: a value of 70 at x0 and a set point of 60 give a shift of -10.
    shiftChannel(data, -(valueAt(data, x0) - setPoint));
  }
  return true;
}

bool f_bezug(ChannelStore &store, std::span<const int> channels, int reference, float x0) {
  if (!isUserChannel(reference))
    return inputError();
  const float referenceValue = valueAt(store.Data[reference], x0);
  for (const int channel : channels) {
    // The reference keeps its own values; only the other channels move to meet its value at x0.
    if (!isUserChannel(channel) || channel == reference)
      continue;
    tdata &data = store.Data[channel];
    shiftChannel(data, -(valueAt(data, x0) - referenceValue));
  }
  return true;
}

void invertChannels(ChannelStore &store, std::span<const int> channels) {
  for (const int channel : channels) {
    if (!isUserChannel(channel))
      continue;
    tdata &data = store.Data[channel];
    const uint32_t n = std::min<uint32_t>(data.DATAxCount, kMaxPoints);
    for (uint32_t i = 0; i < n; ++i)
      data.DATAy[i] = -data.DATAy[i];
  }
}

bool f_connect(ChannelStore &store, int low, int high, float joint) {
  if (!isUserChannel(low) || !isUserChannel(high))
    return inputError();
  tdata &a = store.Data[low];
  const tdata &b = store.Data[high];
  const float valueA = valueAt(a, joint), valueB = valueAt(b, joint);
  const uint32_t iA = firstPositionFrom(a, joint), iB = firstPositionFrom(b, joint);
  // A value of exactly 0 at the joint counts as no intersection, just like a channel with no point
  // at or after the joint.
  if (valueA == 0.0f || valueB == 0.0f || iA == 0 || iB == 0) {
    ShowErrorBox(channeltext::noIntersection());
    return false;
  }
  // Positions iA.. of a take b's positions iB..count(b), shifted to meet at f.
  const int64_t wanted = int64_t(std::min<uint32_t>(b.DATAxCount, kMaxPoints)) + iA - iB;
  const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(wanted, kMaxPoints));
  // Subtracting valueB - valueA from b's y makes b's value at the joint equal a's.
  const float shift = valueB - valueA;
  // For the same channel iA equals iB and wanted equals the count, so nothing has to move.
  if (&a != &b) {
    for (uint32_t v = iA; v <= count; ++v) {
      a.DATAx[v - 1] = b.DATAx[v + iB - iA - 1];
      a.DATAy[v - 1] = b.DATAy[v + iB - iA - 1] - shift;
    }
  }
  a.DATAxCount = count;
  if (wanted > kMaxPoints)
    showWarning(channeltext::mergeCut());
  return true;
}

bool executeChannelOperation(ChannelStore &store, ChannelOperation operation, const ChannelFields &fields) {
  switch (operation) {
  case ChannelOperation::SubtractLin:
  case ChannelOperation::AddLin:
  case ChannelOperation::AddDb:
  case ChannelOperation::SubtractDb:
    return runTwoChannel(store, operation, fields);
  case ChannelOperation::Average:
    return runAverage(store, fields);
  case ChannelOperation::Offset:
    return runOffset(store, fields);
  case ChannelOperation::Absolute:
    return runAbsolute(store, fields);
  case ChannelOperation::Normalize:
    return runNormalize(store, fields);
  case ChannelOperation::Merge:
    return runMerge(store, fields);
  }
  // Reached only for a value outside the listed operations.
  return false;
}

} // namespace voxtrel
