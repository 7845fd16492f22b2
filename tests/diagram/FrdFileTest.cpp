/*
 * Checks reading FRD and ZMA text, importing it into a channel and exporting a channel. Good
 * fixtures must parse to exactly the listed columns. Each bad input must give an error that names
 * both the file and the cause. Import and export report failures through the recording prompter,
 * whose log SetUp clears so that each test counts only its own errors.
 */
#include "diagram/FrdFile.h"

#include "diagram/ChannelOps.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// VOXTREL_FIXTURE_DIR must expand to a string literal for this concatenation to compile.
QString fixture(const char *name) {
  return QStringLiteral(VOXTREL_FIXTURE_DIR "/diagram/") + QString::fromLatin1(name);
}

// An empty phase vector stands for a file with only two columns.
struct GoodFile {
  const char *name;
  std::vector<float> frequency, value, phase;
};

class FrdReadTest : public testing::TestWithParam<GoodFile> {};

TEST_P(FrdReadTest, ReadsEverySeparatorAndCommentStyle) {
  const GoodFile &c = GetParam();
  const FrdReadResult read = readFrdFile(fixture(c.name));
  ASSERT_TRUE(read.ok()) << qPrintable(read.error);
  // EXPECT_EQ compares float vectors exactly, so parsing must give the same float as each literal.
  EXPECT_EQ(read.curve.frequency, c.frequency);
  EXPECT_EQ(read.curve.value, c.value);
  EXPECT_EQ(read.curve.phase, c.phase);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FrdReadTest,
                         testing::Values(GoodFile{"woofer.frd",
                                                  {20, 50.5f, 100, 1000},
                                                  {78.5f, 85.25f, 88, 87.75f},
                                                  {120.5f, 60, 12.5f, -30}},
                                         GoodFile{"comma.zma", {10, 100, 1000}, {5.2f, 6.8f, 12.25f}, {}},
                                         GoodFile{"semicolon.zma", {20.5f, 200.5f, 2000}, {6.4f, 5.9f, 12}, {}}));

class FrdFileTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  void writeText(const QString &fileName, const QByteArray &text) const {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir dir;
  std::unique_ptr<ChannelStore> owner = std::make_unique<ChannelStore>();
  // Must stay declared after owner: members initialise in declaration order, and owner has to
  // exist before it is dereferenced.
  ChannelStore &store = *owner;
};

TEST_F(FrdFileTest, BadFilesNameTheLine) {
  struct Bad {
    QString file;
    const char *reason;
  };
  writeText(path("columns.frd"), "100 80 10\n200 82\n");
  writeText(path("four.frd"), "100 80 10 4\n");
  writeText(path("one.frd"), "* only one point\n100 80\n");
  writeText(path("nan.frd"), "100 80\n200 nan\n");
  {
    QFile huge(path("huge.frd"));
    // resize makes a 17 MiB file, above the limit the expected error names as 16, without writing
    // its bytes one by one.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(17 * 1024 * 1024));
  }
  // Each entry pairs a file with a piece of its error text. /dev/zero is a device rather than a
  // regular file, and missing.frd is never created.
  const std::vector<Bad> cases = {
      {fixture("descending.frd"), ", line 4: the frequency does not ascend"},
      {fixture("header.frd"), ", line 1: expected frequency, value and optionally phase"},
      {path("columns.frd"), ", line 2: the number of columns differs from the first line"},
      {path("four.frd"), ", line 1: expected frequency, value and optionally phase"},
      {path("nan.frd"), ", line 2: expected frequency, value and optionally phase"},
      {path("one.frd"), "The file holds fewer than 2 points:"},
      {path("missing.frd"), "No such file"},
      {path("huge.frd"), "larger than 16"},
      {QStringLiteral("/dev/zero"), "not a regular file"},
  };
  for (const Bad &c : cases) {
    const FrdReadResult read = readFrdFile(c.file);
    EXPECT_FALSE(read.ok()) << qPrintable(c.file);
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.reason))) << qPrintable(read.error);
    EXPECT_TRUE(read.error.contains(c.file)) << qPrintable(read.error);
  }
}

// Builds UTF-16 little- and big-endian copies of a CR-only text by hand, each behind its byte
// order mark. Together with plain CR, CRLF and UTF-8 with a byte order mark, all five must give
// the same two points, with the comment line holding ö skipped.
TEST(FrdTextTest, ReadsEveryLineEndAndUnicodeWithByteOrderMark) {
  const QString text = QStringLiteral("* Hochtöner\r100 80.5\r200 81\r");
  QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
  for (const QChar c : text) {
    // Each UTF-16 code unit is split into its low and high byte: low first for little-endian, high
    // first for big-endian.
    utf16le += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    utf16be += QByteArray(1, char(c.unicode() >> 8)) + char(c.unicode() & 0xFF);
  }
  const std::vector<QByteArray> files = {"100 80.5\r200 81", "100 80.5\r\n200 81\r\n",
                                         "\xEF\xBB\xBF"
                                         "100 80.5\n200 81",
                                         utf16le, utf16be};
  for (const QByteArray &bytes : files) {
    const FrdReadResult read = parseFrdText(bytes, QStringLiteral("x.frd"));
    ASSERT_TRUE(read.ok()) << qPrintable(read.error) << bytes.toHex().constData();
    EXPECT_EQ(read.curve.frequency, (std::vector<float>{100, 200}));
    EXPECT_EQ(read.curve.value, (std::vector<float>{80.5f, 81}));
  }
  // Joined sweeps repeat the frequency where they meet; only a falling one is refused.
  const FrdReadResult joined = parseFrdText("100 80\n200 81\n200 82\n400 83\n", QStringLiteral("x.frd"));
  ASSERT_TRUE(joined.ok()) << qPrintable(joined.error);
  EXPECT_EQ(joined.curve.frequency, (std::vector<float>{100, 200, 200, 400}));
  EXPECT_EQ(joined.curve.value, (std::vector<float>{80, 81, 82, 83}));
  // Line numbers count CR-only lines too.
  EXPECT_TRUE(parseFrdText("100 80\r50 81\r", QStringLiteral("x.frd")).error.contains(QStringLiteral("line 2:")));
}

TEST_F(FrdFileTest, RefusesMoreThanTheChannelHolds) {
  QByteArray text;
  for (int i = 1; i <= kMaxPoints + 1; ++i)
    text += QByteArray::number(i) + " 80\n";
  writeText(path("long.frd"), text);
  const FrdReadResult read = readFrdFile(path("long.frd"));
  EXPECT_TRUE(read.error.endsWith(QStringLiteral(", line 32769: more than 32768 points"))) << qPrintable(read.error);
}

TEST_F(FrdFileTest, FailedImportChangesNoChannel) {
  // A good import takes the channel name from the file's base name and makes the channel current.
  // The unit follows the file type here: dB for .frd, Ohm for .zma.
  ASSERT_TRUE(importFrd(store, 3, fixture("woofer.frd")));
  EXPECT_EQ(store.Data[3].DATAxCount, 4u);
  EXPECT_EQ(store.Data[3].DATASHORTTXT, QStringLiteral("woofer"));
  EXPECT_EQ(store.Data[3].dataeinheit, QStringLiteral("dB"));
  EXPECT_EQ(store.xykanal, 3);
  ASSERT_TRUE(importFrd(store, 4, fixture("comma.zma")));
  EXPECT_EQ(store.Data[4].dataeinheit, QStringLiteral("Ohm"));

  store.xykanal = 1;
  // The descending file is refused with exactly one reported error. Channel 3 still holds the
  // woofer points (DATAy[1] is 85.25), and xykanal stays 1.
  EXPECT_FALSE(importFrd(store, 3, fixture("descending.frd")));
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(store.Data[3].DATAxCount, 4u);
  EXPECT_EQ(store.Data[3].DATAy[1], 85.25f);
  EXPECT_EQ(store.xykanal, 1);
}

TEST_F(FrdFileTest, ExportReadsBackExactly) {
  // Values with eight significant digits and a tiny 1e-7 must read back bit for bit, so the export
  // must write enough digits for each float.
  std::vector<float> x{20.0f, 21.123457f, 1234.5677f, 19999.998f}, y{-3.3333333f, 0.1f, 86.0206f, 1e-7f};
  writeChannel(store, 2, x, y, QStringLiteral("Hochtöner"));
  ASSERT_TRUE(exportFrd(store, 2, path("out.frd")));
  const FrdReadResult read = readFrdFile(path("out.frd"));
  ASSERT_TRUE(read.ok()) << qPrintable(read.error);
  EXPECT_EQ(read.curve.frequency, x);
  EXPECT_EQ(read.curve.value, y);

  // Channel 5 is empty and the folder does not exist; each failure records one error, and the
  // empty channel leaves no file behind.
  EXPECT_FALSE(exportFrd(store, 5, path("empty.frd")));
  EXPECT_FALSE(exportFrd(store, 2, path("no/such/folder/out.frd")));
  EXPECT_EQ(recorder().errors.size(), 2);
  EXPECT_FALSE(QFile::exists(path("empty.frd")));
}

} // namespace
