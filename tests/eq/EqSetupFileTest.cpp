// The EQ setup file: its 380-byte layout, a full round trip and the refusals.
#include "eq/EqSetupFile.h"

#include "base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace voxtrel;

namespace {

// Offsets of the layout, written out here on their own.
constexpr int kBand = 40, kBands = 16, kTarget = 376;

// Reads a little-endian value at a byte offset, so the layout checks hold on any host byte order.
int32_t i32At(const QByteArray &bytes, int at) { return qFromLittleEndian<int32_t>(bytes.constData() + at); }
float f32At(const QByteArray &bytes, int at) { return qFromLittleEndian<float>(bytes.constData() + at); }

// Every field with a value of its own.
EQSetup fullSetup() {
  EQSetup setup;
  setup.fStart = 120;
  setup.fStop = 16000;
  setup.LevelWindow = 10;
  setup.Hysteresis = 1.5f;
  setup.TargetLevel = 86.25f;
  for (int n = 0; n < kEqBands; ++n) {
    EQBand &band = setup.Bands[size_t(n)];
    band.RegionLow = 100 * (n + 1);
    band.RegionHigh = 100 * (n + 1) + 50;
    band.Irregular = uint8_t(n % 2);
    band.Extreme = 90.5f - float(n);
    band.f0 = 100 * (n + 1) + 25;
    band.Q = 0.5f + float(n);
    band.fLow = 100 * (n + 1) + 10;
    band.fHigh = 100 * (n + 1) + 40;
    band.Gain = -7.5f + float(n);
    band.Active = uint8_t(n % 3 == 0);
  }
  return setup;
}

// Compares every field one by one, with the band index in each message.
void expectSame(const EQSetup &a, const EQSetup &b) {
  EXPECT_EQ(a.fStart, b.fStart);
  EXPECT_EQ(a.fStop, b.fStop);
  EXPECT_EQ(a.LevelWindow, b.LevelWindow);
  EXPECT_EQ(a.Hysteresis, b.Hysteresis);
  EXPECT_EQ(a.TargetLevel, b.TargetLevel);
  for (size_t n = 0; n < size_t(kEqBands); ++n) {
    const EQBand &x = a.Bands[n], &y = b.Bands[n];
    EXPECT_EQ(x.RegionLow, y.RegionLow) << n;
    EXPECT_EQ(x.RegionHigh, y.RegionHigh) << n;
    EXPECT_EQ(x.Irregular, y.Irregular) << n;
    EXPECT_EQ(x.Extreme, y.Extreme) << n;
    EXPECT_EQ(x.f0, y.f0) << n;
    EXPECT_EQ(x.Q, y.Q) << n;
    EXPECT_EQ(x.fLow, y.fLow) << n;
    EXPECT_EQ(x.fHigh, y.fHigh) << n;
    EXPECT_EQ(x.Gain, y.Gain) << n;
    EXPECT_EQ(x.Active, y.Active) << n;
  }
}

class EqSetupFileTest : public testing::Test {
protected:
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Reads at most 1 MiB, enough for any file these tests write.
  static QByteArray bytesOf(const QString &fileName) { return readFileBounded(fileName, 1 << 20).bytes; }
  static void writeBytes(const QString &fileName, const QByteArray &bytes) {
    ASSERT_EQ(writeFileSafely(fileName, bytes), QString());
  }
  QTemporaryDir dir;
};

// Four 32-bit header fields take 16 bytes, and the bands then fill 40 bytes each up to the target
// at 376: 16 + 9 × 40 = 376, and 376 + 4 = 380.
TEST_F(EqSetupFileTest, WritesTheRecordByteForByte) {
  const QString file = path("box.eqs");
  ASSERT_EQ(writeEqSetupFile(file, fullSetup()), QString());
  const QByteArray bytes = bytesOf(file);
  ASSERT_EQ(bytes.size(), 380);
  EXPECT_EQ(i32At(bytes, 0), 120);
  EXPECT_EQ(i32At(bytes, 4), 16000);
  EXPECT_EQ(i32At(bytes, 8), 10);
  EXPECT_EQ(f32At(bytes, 12), 1.5f);
  // The second band (n = 1) starts at 16 + 40 = 56 and holds 200, 250, Irregular 1, three padding
  // bytes, 89.5, 225, 1.5, 210, 240 and -6.5.
  const int band2 = kBands + kBand; // the second band
  EXPECT_EQ(i32At(bytes, band2 + 0), 200);
  EXPECT_EQ(i32At(bytes, band2 + 4), 250);
  EXPECT_EQ(bytes[band2 + 8], 1); // Irregular
  EXPECT_EQ(bytes.mid(band2 + 9, 3), QByteArray(3, '\0'));
  EXPECT_EQ(f32At(bytes, band2 + 12), 89.5f);
  EXPECT_EQ(i32At(bytes, band2 + 16), 225);
  EXPECT_EQ(f32At(bytes, band2 + 20), 1.5f);
  EXPECT_EQ(i32At(bytes, band2 + 24), 210);
  EXPECT_EQ(i32At(bytes, band2 + 28), 240);
  EXPECT_EQ(f32At(bytes, band2 + 32), -6.5f);
  // 1 % 3 is not 0, so this band's Active byte is 0.
  EXPECT_EQ(bytes.mid(band2 + 36, 4), QByteArray("\0\0\0\0", 4)) << "reserved, Active 0, padding";
  // Band 1 (n = 0) is active, and its Active byte is at offset 16 + 37 = 53.
  EXPECT_EQ(bytes[kBands + 37], 1) << "band 1 is on";
  EXPECT_EQ(f32At(bytes, kTarget), 86.25f);
}

TEST_F(EqSetupFileTest, RoundTripRestoresEveryField) {
  const QString file = path("round.eqs");
  ASSERT_EQ(writeEqSetupFile(file, fullSetup()), QString());
  const EqSetupRead read = readEqSetupFile(file);
  ASSERT_TRUE(read.ok()) << qPrintable(read.error);
  expectSame(read.setup, fullSetup());
}

// Empty, 379, 381 and 4096 bytes are all refused with a message naming the 380-byte size; a
// missing file and a folder are refused as well.
TEST_F(EqSetupFileTest, RefusesFilesOfAnyOtherSize) {
  const QByteArray image = eqSetupImage(fullSetup());
  for (const QByteArray &bytes : {QByteArray(), image.left(379), image + '\0', QByteArray(4096, 'x')}) {
    writeBytes(path("bad.eqs"), bytes);
    const EqSetupRead read = readEqSetupFile(path("bad.eqs"));
    EXPECT_FALSE(read.ok()) << bytes.size() << " bytes";
    EXPECT_TRUE(read.error.contains(QStringLiteral("380 bytes"))) << qPrintable(read.error);
  }
  EXPECT_FALSE(readEqSetupFile(path("missing.eqs")).ok());
  EXPECT_FALSE(readEqSetupFile(dir.path()).ok()) << "a folder is no file";
}

TEST_F(EqSetupFileTest, ReportsAWriteThatFails) {
  // A plain file where the folder should be makes the target path impossible to create.
  writeBytes(path("plain"), "not a folder");
  const QString file = path("plain") + QStringLiteral("/box.eqs");
  const QString error = writeEqSetupFile(file, fullSetup());
  // The error names the path in native separators, and the plain file keeps its bytes.
  EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << qPrintable(error);
  EXPECT_EQ(bytesOf(path("plain")), QByteArray("not a folder"));
}

} // namespace
