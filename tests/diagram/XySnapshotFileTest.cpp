/*
 * Checks the fixed-size, little-endian xy snapshot. savexy_to_file writes one record of channels,
 * title and axes, readxy_to_file loads it back, and the xy-snapshot command line prints it. The
 * test reads fields at hand-written byte offsets, with channel n starting at (n - 1) × kChannel. A
 * read must refuse a file of the wrong size, a point count above 32768 or a text longer than its
 * field, and must then leave the target store untouched. A good read hides channels with no points
 * and keeps Data[0], the y2 axis and xykanal as they were.
 */
#include "diagram/XySnapshotFile.h"

#include "diagram/ChannelOps.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace voxtrel;

namespace {

// Offsets of the record, written out here on their own so that the test does
// not share a mistake with the code.
constexpr qsizetype kChannel = 262368;
// Start offsets of the title, the y1 axis and the x axis within the record.
constexpr qsizetype kTitle = 1574208, kY1 = 1574412, kX = 1574548;

// These read without bounds checks, so the caller must first make sure the record is large enough,
// as the first test does with bytes.size().
uint32_t u32At(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<uint32_t>(bytes.constData() + at); }
float f32At(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<float>(bytes.constData() + at); }

class XySnapshotFileTest : public testing::Test {
protected:
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

  QByteArray bytesOf(const QString &fileName) const {
    QFile file(fileName);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  void writeBytes(const QString &fileName, const QByteArray &bytes) const {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A store with curves in channels 2 and 6, a title and changed axes.
  std::unique_ptr<ChannelStore> sampleStore() const {
    // Channel 6's 130-character name and the 306-character title exceed their fields of 100 and
    // 200. ö and ß check the single-byte encoding, and y2's MAX is set only to show that it is not
    // saved.
    auto store = std::make_unique<ChannelStore>();
    std::vector<float> x{20, 1000, 20000}, y{80.5f, -3.25f, 92};
    writeChannel(*store, 2, x, y, QStringLiteral("Tieftöner"));
    writeChannel(*store, 6, x, y, QString(130, QLatin1Char('x')));
    store->Data[6].dataeinheit = QStringLiteral("dB");
    store->Data[6].DATAPENSTYLE = 3;
    store->Data[2].DATAMODE = 2;
    store->Longtxt = QStringLiteral("Größe ") + QString(300, QLatin1Char('t'));
    store->xAchse.MIN = 200;
    store->xAchse.Lines = 2;
    store->YAchse[1].MAX = 110;
    store->YAchse[1].INFO = QStringLiteral("dB");
    store->YAchse[2].MAX = 55; // not part of the record
    return store;
  }

  QTemporaryDir dir;
};

TEST_F(XySnapshotFileTest, WritesTheFixedLittleEndianRecord) {
  const auto store = sampleStore();
  ASSERT_TRUE(savexy_to_file(*store, path("a.xyd")));
  const QByteArray bytes = bytesOf(path("a.xyd"));
  ASSERT_EQ(bytes.size(), 1574684);

  const qsizetype ch2 = kChannel, ch6 = 5 * kChannel;
  // Inside a channel, DATAx starts at 0, DATAy at 131072 (32768 floats of 4 bytes) and DATAxCount
  // at 262144.
  EXPECT_EQ(f32At(bytes, ch2 + 4), 1000.0f);                         // DATAx[1]
  EXPECT_EQ(f32At(bytes, ch2 + 131072 + 4), -3.25f);                 // DATAy[1]
  EXPECT_EQ(u32At(bytes, ch2 + 262144), 3u);                         // DATAxCount
  EXPECT_EQ(u32At(bytes, ch2 + 262148), 0x00008000u);                // green (0, 128, 0)
  EXPECT_EQ(bytes[ch2 + 262154], 2);                                 // DATAMODE
  // Texts are stored as a length byte followed by their bytes: the name's length sits at 262155,
  // and its text starts at 262156.
  EXPECT_EQ(bytes[ch2 + 262155], 9);                                 // name length
  EXPECT_EQ(bytes.mid(ch2 + 262156, 9), QByteArray("Tieft\xF6ner")); // Windows-1252
  EXPECT_EQ(bytes[ch2 + 262256], 1);                                 // visible
  EXPECT_EQ(bytes[ch6 + 262152], 3);                                 // pen style
  EXPECT_EQ(uint8_t(bytes[ch6 + 262155]), 100);                      // name cut to 100
  EXPECT_EQ(bytes.mid(ch6 + 262264, 3), QByteArray("\x02"
                                                   "dB")); // unit
  // Channel 1 starts at offset 0, so its count lies at 262144 itself.
  EXPECT_EQ(u32At(bytes, 262144), 0u);                     // channel 1 empty

  EXPECT_EQ(uint8_t(bytes[kTitle]), 200); // title cut to 200
  EXPECT_EQ(bytes.mid(kTitle + 1, 6), QByteArray("Gr\xF6\xDF"
                                                 "e "));
  EXPECT_EQ(f32At(bytes, kY1 + 4), 110.0f); // y1 MAX
  EXPECT_EQ(bytes.mid(kY1 + 10, 3), QByteArray("\x02"
                                               "dB"));
  EXPECT_EQ(f32At(bytes, kY1 + 116), 32767.0f); // y1 Amax
  EXPECT_EQ(f32At(bytes, kX), 200.0f);          // x MIN
  EXPECT_EQ(bytes[kX + 8], 2);                  // x Lines
  EXPECT_EQ(bytes[kX + 9], 1);                  // LOGMODE
  EXPECT_EQ(bytes.mid(kX + 10, 5), QByteArray("\x04"
                                              "f/Hz"));
  EXPECT_EQ(f32At(bytes, kX + 116), 200000.0f); // x Amax
}

TEST_F(XySnapshotFileTest, ReadsBackWhatWasWrittenAndHidesEmptyChannels) {
  auto saved = sampleStore();
  saved->Data[3].DATAVISIBLE = true; // visible but empty
  saved->Data[2].DATAx[3] = 123;     // stale point beyond the count travels too
  ASSERT_TRUE(savexy_to_file(*saved, path("a.xyd")));

  auto loaded = std::make_unique<ChannelStore>();
  loaded->Data[0].DATAxCount = 2; // clipboard, y2 axis and current channel stay
  loaded->xykanal = 4;
  ASSERT_TRUE(readxy_to_file(*loaded, path("a.xyd")));
  EXPECT_EQ(loaded->Data[2].DATAxCount, 3u);
  EXPECT_EQ(loaded->Data[2].DATAy[0], 80.5f);
  EXPECT_EQ(loaded->Data[2].DATAx[3], 123.0f);
  EXPECT_EQ(loaded->Data[2].DATASHORTTXT, QStringLiteral("Tieftöner"));
  EXPECT_EQ(loaded->Data[2].DATAMODE, 2);
  EXPECT_EQ(loaded->Data[6].DATASHORTTXT, QString(100, QLatin1Char('x')));
  EXPECT_TRUE(loaded->Data[2].DATAVISIBLE);
  EXPECT_FALSE(loaded->Data[3].DATAVISIBLE);
  EXPECT_EQ(loaded->Longtxt, saved->Longtxt.left(200));
  EXPECT_EQ(loaded->xAchse.MIN, 200.0f);
  EXPECT_EQ(loaded->YAchse[1].INFO, QStringLiteral("dB"));
  // y2 is not in the record, so it keeps its default MAX of 100.
  EXPECT_EQ(loaded->YAchse[2].MAX, 100.0f);
  EXPECT_EQ(loaded->Data[0].DATAxCount, 2u);
  EXPECT_EQ(loaded->xykanal, 4);

  // Saving the loaded store gives the same bytes again (texts already cut).
  ASSERT_TRUE(savexy_to_file(*loaded, path("b.xyd")));
  QByteArray first = bytesOf(path("a.xyd")), second = bytesOf(path("b.xyd"));
  // Channel 3 starts at 2 × kChannel. Its visible flag was 1 in the first file and became 0 on
  // loading, because the channel is empty.
  first[2 * kChannel + 262256] = 0; // only the empty channel's visible flag differs
  EXPECT_TRUE(first == second);
}

TEST_F(XySnapshotFileTest, RefusesBadFilesAndLeavesTheStoreAlone) {
  const auto store = sampleStore();
  ASSERT_TRUE(savexy_to_file(*store, path("good.xyd")));
  const QByteArray good = bytesOf(path("good.xyd"));

  QByteArray badCount = good;
  // Writes 32769, one more than the 32768 points a channel holds, into channel 2's count field.
  qToLittleEndian<uint32_t>(32769, badCount.data() + kChannel + 262144);
  QByteArray badText = good;
  // The length byte of y1's INFO now claims 101 bytes, more than its field has.
  badText[kY1 + 10] = char(101);

  const std::vector<std::pair<const char *, QByteArray>> badFiles = {
      {"truncated", good.left(good.size() - 1)}, {"too large", good + QByteArray(1, '\0')}, {"empty", QByteArray()},
      {"count beyond 32768", badCount},          {"text longer than its field", badText},
  };
  for (const auto &[what, bytes] : badFiles) {
    writeBytes(path("bad.xyd"), bytes);
    auto target = std::make_unique<ChannelStore>();
    std::vector<float> x{1, 2}, y{3, 4};
    // Channel 1 "keep" and the defaults of channel 2 and the x axis must survive every refused
    // read, so nothing may be written into the store before a file is refused.
    writeChannel(*target, 1, x, y, QStringLiteral("keep"));
    EXPECT_FALSE(readxy_to_file(*target, path("bad.xyd"))) << what;
    EXPECT_EQ(target->Data[1].DATASHORTTXT, QStringLiteral("keep")) << what;
    EXPECT_EQ(target->Data[2].DATAxCount, 0u) << what;
    EXPECT_EQ(target->xAchse.MIN, 20.0f) << what;
  }
  EXPECT_FALSE(readxy_to_file(*store, path("missing.xyd")));
  EXPECT_FALSE(savexy_to_file(*store, path("no/such/folder/x.xyd")));
}

} // namespace

namespace {

// Listing prints one CSV row per channel, with empty channel 1 as 1,0,0,0, and --channel prints
// that channel's points. A file that cannot be read exits with code 2.
TEST_F(XySnapshotFileTest, CommandLineListsAndPrintsChannels) {
  const auto store = sampleStore();
  ASSERT_TRUE(savexy_to_file(*store, path("a.xyd")));
  const auto list = voxtrel::test::runCli({QStringLiteral("xy-snapshot"), path("a.xyd")});
  ASSERT_EQ(list.exitCode, 0) << qPrintable(list.err);
  EXPECT_TRUE(list.out.startsWith(QStringLiteral("channel,points,first_x,last_x\n1,0,0,0\n2,3,20,20000\n")));
  const auto points = voxtrel::test::runCli(
      {QStringLiteral("xy-snapshot"), path("a.xyd"), QStringLiteral("--channel"), QStringLiteral("2")});
  EXPECT_EQ(points.out, QStringLiteral("x,y\n20,80.5\n1000,-3.25\n20000,92\n"));

  const auto bad = voxtrel::test::runCli({QStringLiteral("xy-snapshot"), path("missing.xyd")});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("not an xy snapshot")));

  // Stored values that are no numbers are named, not printed.
  store->Data[2].DATAy[1] = std::nanf("");
  store->Data[2].DATAx[2] = HUGE_VALF;
  ASSERT_TRUE(savexy_to_file(*store, path("nan.xyd")));
  // Both the list and the --channel mode must exit with 2, name the channel and point, and print
  // no nan.
  for (const QStringList &extra : {QStringList{}, QStringList{QStringLiteral("--channel"), QStringLiteral("2")}}) {
    const auto unusable = voxtrel::test::runCli(QStringList{QStringLiteral("xy-snapshot"), path("nan.xyd")} + extra);
    EXPECT_EQ(unusable.exitCode, 2);
    EXPECT_TRUE(unusable.err.contains(QStringLiteral("channel 2, point 2 is not a finite number")))
        << qPrintable(unusable.err);
    EXPECT_FALSE(unusable.out.contains(QStringLiteral("nan")));
  }
}

} // namespace
