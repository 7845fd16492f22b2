/*
 * Converts an EQSetup to and from a fixed 380-byte little-endian image, and wraps that image in
 * file reads and writes. The layout puts four header fields at bytes 0 to 15, nine 40-byte band
 * blocks from 16 and the target level at 376. ImageWriter starts from zeros, so bytes no field
 * writes (9 to 11, 36, 38 and 39 of each band) stay 0. ImageReader reads back the same offsets,
 * and floats pass through int32 as their bit pattern so the byte-order conversion covers them too.
 */
#include "eq/EqSetupFile.h"

#include "base/SafeFile.h"
#include "base/TextCatalog.h"

#include <QDir>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace voxtrel {
namespace {

constexpr int kBandsOffset = 16;
constexpr int kBandSize = 40;
// 16 + 9 × 40 = 376; the static_assert ties this layout to the 380-byte size, so changing kEqBands
// or kBandSize without the size fails to compile.
constexpr int kTargetOffset = kBandsOffset + kEqBands * kBandSize;
static_assert(kTargetOffset + 4 == kEqSetupFileSize);

class ImageWriter {
public:
  ImageWriter() : bytes_(int(kEqSetupFileSize), '\0') {}
  // Offsets come only from the fixed layout below, and the buffer holds 380 bytes, so each 4-byte
  // write ends at or before the last byte.
  void int32(int offset, int32_t value) { qToLittleEndian(value, bytes_.data() + offset); }
  void float32(int offset, float value) { int32(offset, std::bit_cast<int32_t>(value)); }
  void byte(int offset, uint8_t value) { bytes_[offset] = char(value); }
  const QByteArray &bytes() const { return bytes_; }

private:
  QByteArray bytes_;
};

class ImageReader {
public:
  explicit ImageReader(const QByteArray &bytes) : bytes_(bytes) {}
  int32_t int32(int offset) const { return qFromLittleEndian<int32_t>(bytes_.constData() + offset); }
  float float32(int offset) const { return std::bit_cast<float>(int32(offset)); }
  uint8_t byte(int offset) const { return uint8_t(bytes_[offset]); }

private:
  // Holds a reference, so a reader must not outlive the QByteArray it was given; in
  // eqSetupFromImage both live in the same scope.
  const QByteArray &bytes_;
};

} // namespace

QByteArray eqSetupImage(const EQSetup &setup) {
  ImageWriter out;
  out.int32(0, setup.fStart);
  out.int32(4, setup.fStop);
  out.int32(8, setup.LevelWindow);
  out.float32(12, setup.Hysteresis);
  for (int n = 0; n < kEqBands; ++n) {
    const EQBand &band = setup.Bands[n];
    const int at = kBandsOffset + n * kBandSize;
    out.int32(at + 0, band.RegionLow);
    out.int32(at + 4, band.RegionHigh);
    // byte() takes a uint8_t, so only the low 8 bits of Irregular and Active reach the file.
    out.byte(at + 8, band.Irregular);
    out.float32(at + 12, band.Extreme);
    out.int32(at + 16, band.f0);
    out.float32(at + 20, band.Q);
    out.int32(at + 24, band.fLow);
    out.int32(at + 28, band.fHigh);
    out.float32(at + 32, band.Gain);
    out.byte(at + 37, band.Active);
  }
  out.float32(kTargetOffset, setup.TargetLevel);
  return out.bytes();
}

std::optional<EQSetup> eqSetupFromImage(const QByteArray &bytes) {
  // Only the length is checked; any 380 bytes decode, whatever values they hold.
  if (bytes.size() != kEqSetupFileSize)
    return std::nullopt;
  const ImageReader in(bytes);
  EQSetup setup;
  setup.fStart = in.int32(0);
  setup.fStop = in.int32(4);
  setup.LevelWindow = in.int32(8);
  setup.Hysteresis = in.float32(12);
  for (int n = 0; n < kEqBands; ++n) {
    EQBand &band = setup.Bands[n];
    const int at = kBandsOffset + n * kBandSize;
    band.RegionLow = in.int32(at + 0);
    band.RegionHigh = in.int32(at + 4);
    band.Irregular = in.byte(at + 8);
    band.Extreme = in.float32(at + 12);
    band.f0 = in.int32(at + 16);
    band.Q = in.float32(at + 20);
    band.fLow = in.int32(at + 24);
    band.fHigh = in.int32(at + 28);
    band.Gain = in.float32(at + 32);
    band.Active = in.byte(at + 37);
  }
  setup.TargetLevel = in.float32(kTargetOffset);
  return setup;
}

QString writeEqSetupFile(const QString &fileName, const EQSetup &setup) {
  return writeFileSafely(fileName, eqSetupImage(setup));
}

EqSetupRead readEqSetupFile(const QString &fileName) {
  EqSetupRead read;
  const FileBytes file = readFileBounded(fileName, kEqSetupFileSize);
  const std::optional<EQSetup> setup = file.ok() ? eqSetupFromImage(file.bytes) : std::nullopt;
  // The file's own error wins; the size message appears only when the bytes were read but did not
  // decode, which the length check alone decides.
  if (setup)
    read.setup = *setup;
  else if (!file.ok())
    read.error = file.error;
  else
    read.error = LookupText(QStringLiteral("This is not an EQ setup file (it must have exactly 380 bytes): "), 7700) +
                 QDir::toNativeSeparators(fileName);
  return read;
}

QString eqSetupFileFilter() { return QStringLiteral("EQ Setup (*.eqs);;All / Alle (*.*)"); }

} // namespace voxtrel
