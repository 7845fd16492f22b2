/*
 * Saves and loads the xy snapshot record by writing each field at a fixed byte offset into a
 * zero-filled buffer and reading it back from the same offset. RecordWriter and RecordReader
 * handle the little-endian numbers and the length-prefixed texts, and the channel and axis helpers
 * map each tdata and tachse field to its offset. Loading decodes everything into a Snapshot first
 * and checks point counts and text lengths. Only then does it replace channels 1..6, the title, y1
 * and x, so a rejected record leaves the store as it was. openSnapshot and saveSnapshot add the
 * error boxes, and openSnapshot also redraws after a load.
 */
#include "diagram/XySnapshotFile.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace voxtrel {
namespace {

// Two arrays of 32768 floats (262144 bytes), then count, colour, three style bytes, the 101-byte
// name, visible, tag, dummy at 262260 and the 101-byte unit ending at 262365, padded to 262368.
constexpr qsizetype kChannelSize = 262368;
constexpr qsizetype kTitleOffset = 6 * kChannelSize; // 1574208
constexpr qsizetype kY1Offset = kTitleOffset + 204;  // title 201 bytes + 3 padding
// An axis record is 136 bytes: its last field, lineMode, sits at 132 and the rest is padding.
constexpr qsizetype kXOffset = kY1Offset + 136;
constexpr int kShortTextLength = 100;
constexpr int kTitleLength = 200;

// Offsets inside one channel record.
namespace ch {
constexpr qsizetype x = 0, y = 131072, count = 262144, colour = 262148, penStyle = 262152, penWidth = 262153,
                    mode = 262154, name = 262155, visible = 262256, tag = 262257, dummy = 262260, unit = 262264;
}
// Offsets inside one axis record.
namespace ax {
constexpr qsizetype min = 0, max = 4, lines = 8, logMode = 9, info = 10, axisOff = 111, textColour = 112, absMax = 116,
                    absMin = 120, stdMin = 124, stdMax = 128, lineMode = 132;
}

// 1574208 + 204 + 136 + 136 = 1574684; changing a record size without the header's constant stops
// the build here.
static_assert(kXOffset + 136 == kSnapshotSize);

class RecordWriter {
public:
  // Zero-filled, so padding and the unused tail of every text field go out as zeros.
  RecordWriter() : bytes_(kSnapshotSize, '\0') {}
  const QByteArray &bytes() const { return bytes_; }

  void u8(qsizetype at, uint8_t v) { bytes_[at] = char(v); }
  void u32(qsizetype at, uint32_t v) { qToLittleEndian(v, bytes_.data() + at); }
  void f32(qsizetype at, float v) { qToLittleEndian(v, bytes_.data() + at); }
  void floats(qsizetype at, const tdataxy &values) {
    for (int i = 0; i < kMaxPoints; ++i)
      f32(at + 4 * qsizetype(i), values[i]);
  }
  // Cuts the encoded bytes, not the characters, to maxLength, so the length byte fits its field; a
  // longer text is shortened without notice.
  void text(qsizetype at, const QString &value, int maxLength) {
    const QByteArray encoded = toCp1252(value).left(maxLength);
    u8(at, uint8_t(encoded.size()));
    std::memcpy(bytes_.data() + at + 1, encoded.constData(), size_t(encoded.size()));
  }

private:
  QByteArray bytes_;
};

// Holds a reference to the bytes, which must outlive the reader, and checks no offsets itself;
// readSnapshotRecord's exact-size check keeps them inside the buffer.
class RecordReader {
public:
  explicit RecordReader(const QByteArray &bytes) : bytes_(bytes) {}
  bool valid() const { return valid_; }

  uint8_t u8(qsizetype at) const { return uint8_t(bytes_[at]); }
  uint32_t u32(qsizetype at) const { return qFromLittleEndian<uint32_t>(bytes_.constData() + at); }
  float f32(qsizetype at) const { return qFromLittleEndian<float>(bytes_.constData() + at); }
  void floats(qsizetype at, tdataxy &values) const {
    for (int i = 0; i < kMaxPoints; ++i)
      values[i] = f32(at + 4 * qsizetype(i));
  }
  // A length beyond the field marks a record that is not ours.
  QString text(qsizetype at, int maxLength) {
    const int length = u8(at);
    if (length > maxLength) {
      // The flag stays false for the rest of the read; reading goes on, and the caller checks
      // valid() once at the end.
      valid_ = false;
      return {};
    }
    return fromCp1252(bytes_.mid(at + 1, length));
  }

private:
  const QByteArray &bytes_;
  bool valid_ = true;
};

void writeChannelRecord(RecordWriter &out, qsizetype base, const tdata &data) {
  out.floats(base + ch::x, data.DATAx);
  out.floats(base + ch::y, data.DATAy);
  out.u32(base + ch::count, data.DATAxCount);
  out.u32(base + ch::colour, data.DATACOLOR);
  out.u8(base + ch::penStyle, data.DATAPENSTYLE);
  out.u8(base + ch::penWidth, data.DATAPENwidth);
  out.u8(base + ch::mode, data.DATAMODE);
  out.text(base + ch::name, data.DATASHORTTXT, kShortTextLength);
  out.u8(base + ch::visible, data.DATAVISIBLE ? 1 : 0);
  out.u8(base + ch::tag, data.DATATAG);
  out.f32(base + ch::dummy, data.DATADUMMY);
  out.text(base + ch::unit, data.dataeinheit, kShortTextLength);
}

void readChannelRecord(RecordReader &in, qsizetype base, tdata &data) {
  in.floats(base + ch::x, data.DATAx);
  in.floats(base + ch::y, data.DATAy);
  data.DATAxCount = in.u32(base + ch::count);
  data.DATACOLOR = in.u32(base + ch::colour);
  data.DATAPENSTYLE = in.u8(base + ch::penStyle);
  data.DATAPENwidth = in.u8(base + ch::penWidth);
  data.DATAMODE = in.u8(base + ch::mode);
  data.DATASHORTTXT = in.text(base + ch::name, kShortTextLength);
  data.DATATAG = in.u8(base + ch::tag);
  data.DATADUMMY = in.f32(base + ch::dummy);
  data.dataeinheit = in.text(base + ch::unit, kShortTextLength);
  // The stored visible byte is never read: a loaded channel shows exactly when it has points.
  data.DATAVISIBLE = data.DATAxCount != 0;
}

void writeAxisRecord(RecordWriter &out, qsizetype base, const tachse &axis) {
  out.f32(base + ax::min, axis.MIN);
  out.f32(base + ax::max, axis.MAX);
  out.u8(base + ax::lines, axis.Lines);
  out.u8(base + ax::logMode, axis.LOGMODE ? 1 : 0);
  out.text(base + ax::info, axis.INFO, kShortTextLength);
  out.u8(base + ax::axisOff, axis.ACHSEOFF ? 1 : 0);
  out.u32(base + ax::textColour, axis.TXTCOLOR);
  out.f32(base + ax::absMax, axis.Amax);
  out.f32(base + ax::absMin, axis.AMin);
  out.f32(base + ax::stdMin, axis.StdMin);
  out.f32(base + ax::stdMax, axis.StdMax);
  out.u8(base + ax::lineMode, axis.LineMode ? 1 : 0);
}

void readAxisRecord(RecordReader &in, qsizetype base, tachse &axis) {
  axis.MIN = in.f32(base + ax::min);
  axis.MAX = in.f32(base + ax::max);
  axis.Lines = in.u8(base + ax::lines);
  axis.LOGMODE = in.u8(base + ax::logMode) != 0;
  axis.INFO = in.text(base + ax::info, kShortTextLength);
  axis.ACHSEOFF = in.u8(base + ax::axisOff) != 0;
  axis.TXTCOLOR = in.u32(base + ax::textColour);
  axis.Amax = in.f32(base + ax::absMax);
  axis.AMin = in.f32(base + ax::absMin);
  axis.StdMin = in.f32(base + ax::stdMin);
  axis.StdMax = in.f32(base + ax::stdMax);
  axis.LineMode = in.u8(base + ax::lineMode) != 0;
}

// Everything a snapshot replaces, decoded before the store is touched.
struct Snapshot {
  std::array<tdata, 6> channels;
  QString title;
  tachse y1;
  tachse x;
};

} // namespace

bool savexy_to_file(const ChannelStore &store, const QString &fileName, QString *error) {
  RecordWriter out;
  for (int channel = 1; channel <= 6; ++channel)
    writeChannelRecord(out, (channel - 1) * kChannelSize, store.Data[channel]);
  out.text(kTitleOffset, store.Longtxt, kTitleLength);
  writeAxisRecord(out, kY1Offset, store.YAchse[1]);
  writeAxisRecord(out, kXOffset, store.xAchse);

  // An empty failure text means success; `error` receives it only when a pointer was given.
  const QString failure = writeFileSafely(fileName, out.bytes());
  if (error)
    *error = failure;
  return failure.isEmpty();
}

bool readxy_to_file(ChannelStore &store, const QString &fileName) {
  const FileBytes file = readFileBounded(fileName, kSnapshotSize);
  return file.ok() && readSnapshotRecord(store, file.bytes);
}

bool readSnapshotRecord(ChannelStore &store, const QByteArray &bytes) {
  // Any size other than exactly one record is refused before a single offset is read.
  if (bytes.size() != kSnapshotSize)
    return false;
  RecordReader in(bytes);
  // Each tdata holds two 32768-float arrays, so six of them come to about 1.5 MB, which is why the
  // Snapshot goes on the heap.
  auto snapshot = std::make_unique<Snapshot>();
  for (int i = 0; i < 6; ++i) {
    readChannelRecord(in, i * kChannelSize, snapshot->channels[i]);
    // Refused at once: a count above kMaxPoints cannot be backed by the point arrays.
    if (snapshot->channels[i].DATAxCount > uint32_t(kMaxPoints))
      return false;
  }
  snapshot->title = in.text(kTitleOffset, kTitleLength);
  readAxisRecord(in, kY1Offset, snapshot->y1);
  readAxisRecord(in, kXOffset, snapshot->x);
  if (!in.valid())
    return false;

  // The store is written only from here on. Whole tdata objects are replaced, so xUnit, phase and
  // imported return to their defaults. xykanal, y2, channel 0 and the overlays stay as they were,
  // and nothing is redrawn here.
  for (int i = 0; i < 6; ++i)
    store.Data[i + 1] = std::move(snapshot->channels[i]);
  store.Longtxt = snapshot->title;
  store.YAchse[1] = snapshot->y1;
  store.xAchse = snapshot->x;
  return true;
}

QString snapshotFileFilter() {
  return LookupText(QStringLiteral("xy snapshot"), 5518) + QStringLiteral(" (*.") + kSnapshotSuffix + QLatin1Char(')');
}

bool openSnapshot(ChannelStore &store, const QString &fileName) {
  if (!readxy_to_file(store, fileName)) {
    ShowErrorBox(LookupText(QStringLiteral("This file is not an xy snapshot or cannot be read:"), 5519) +
                 QLatin1Char(' ') + fileName);
    return false;
  }
  // The redraw is left to this caller, after the store has changed.
  store.StdDaten();
  return true;
}

bool saveSnapshot(const ChannelStore &store, const QString &fileName) {
  QString error;
  if (!savexy_to_file(store, fileName, &error)) {
    ShowErrorBox(LookupText(QStringLiteral("The xy snapshot could not be written:"), 5520) + QLatin1Char(' ') + error);
    return false;
  }
  return true;
}

} // namespace voxtrel
