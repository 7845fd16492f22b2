/*
 * Runs the command line's smooth and channel commands on FRD files in a temporary folder and reads
 * each output back with readFrdFile. SetUp writes one flat 80 dB curve that every test uses as
 * input. The checks cover the printed point counts, the values written, and the exit codes: 0 on
 * success, 1 when saving fails, 2 for refused input or results. They also check that a failing run
 * keeps an old output file or creates none.
 */
#include "diagram/FrdFile.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using voxtrel::readFrdFile;
using voxtrel::test::runCli;

namespace {

class ChannelCliTest : public testing::Test {
protected:
  void SetUp() override {
    // 80 dB from 20 Hz to 20 kHz, one point per 1/48 octave.
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("* flat\n");
    // 20·2^(k/48) stays at or below 20000 for k up to 478, so the file has 479 points.
    for (double f = 20; f <= 20000; f *= std::pow(2.0, 1.0 / 48))
      file.write(QByteArray::number(f, 'f', 3) + "\t80\t0\n");
  }
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir;
  // This member is initialised after dir, because members are set up in declaration order and
  // path() needs the folder.
  QString in = path("flat.frd");
};

TEST_F(ChannelCliTest, SmoothsAFile) {
  const auto result =
      runCli({QStringLiteral("smooth"), QStringLiteral("--fraction"), QStringLiteral("3"), in, path("smooth.frd")});
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  // Smoothing to 1/3 octave turns the 479 input points into 24.
  EXPECT_EQ(result.out, QStringLiteral("points_in,points_out\n479,24\n"));
  const auto read = readFrdFile(path("smooth.frd"));
  ASSERT_TRUE(read.ok());
  EXPECT_NEAR(read.curve.frequency[1], 29.6296f, 1e-3f);
  EXPECT_FLOAT_EQ(read.curve.value[1], 80.0f);
}

TEST_F(ChannelCliTest, CombinesTwoFiles) {
  struct Case {
    const char *op;
    float value;
  };
  // The same file is both inputs, so the expected values are those of two equal 80 dB levels:
  // 6.0206 dB more, the -140 dB floor, 160, 0 and the mean 80.
  for (const Case c : {Case{"add-db", 86.0206f}, Case{"sub-db", -140}, Case{"add-lin", 160}, Case{"sub-lin", 0},
                       Case{"average", 80}}) {
    const auto result =
        runCli({QStringLiteral("channel"), QStringLiteral("--op"), QString::fromLatin1(c.op), in, in, path("out.frd")});
    ASSERT_EQ(result.exitCode, 0) << c.op << qPrintable(result.err);
    const auto read = readFrdFile(path("out.frd"));
    ASSERT_TRUE(read.ok());
    // The output keeps all 479 points.
    EXPECT_EQ(read.curve.frequency.size(), 479u);
    EXPECT_NEAR(read.curve.value[100], c.value, 1e-3f) << c.op;
  }
}

TEST_F(ChannelCliTest, FullDiskKeepsTheOldFileAndFails) {
  const QString out = path("out.frd");
  {
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("* old\n100 80\n200 81\n");
  }
  voxtrel::test::CliOptions fullDisk;
  // A 16-byte limit makes every save fail with File too large, as it would on a full disk.
  fullDisk.fileSizeLimit = 16;
  for (const QStringList &arguments :
       {QStringList{"smooth", "--fraction", "3", in, out}, QStringList{"channel", "--op", "add-db", in, in, out}}) {
    const auto result = runCli(arguments, fullDisk);
    EXPECT_EQ(result.exitCode, 1) << qPrintable(arguments.join(' '));
    EXPECT_TRUE(result.err.contains(QStringLiteral("Cannot save ") + out + QStringLiteral(": File too large")))
        << qPrintable(result.err);
    EXPECT_TRUE(result.out.isEmpty()) << "no success line";
    const auto read = readFrdFile(out);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_EQ(read.curve.frequency, (std::vector<float>{100, 200}));
  }
  // Only the input and the untouched old output remain, so a failed save leaves no temporary file
  // behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"flat.frd", "out.frd"})) << "no temporary left";
}

TEST_F(ChannelCliTest, ResultBeyondAnyNumberIsNotWritten) {
  QFile loud(path("loud.frd"));
  ASSERT_TRUE(loud.open(QIODevice::WriteOnly));
  // 3e38 is a valid level, but neither its double nor its reading as dB fits a float.
  loud.write("100 3e38\n200 7000\n");
  loud.close();
  for (const char *op : {"add-lin", "add-db"}) {
    const auto result = runCli({"channel", "--op", op, path("loud.frd"), path("loud.frd"), path("out.frd")});
    EXPECT_EQ(result.exitCode, 2) << op;
    EXPECT_TRUE(result.err.contains(QStringLiteral("is beyond any number"))) << qPrintable(result.err);
  }
  EXPECT_FALSE(QFile::exists(path("out.frd")));
}

TEST_F(ChannelCliTest, BadInputGivesAMessageAndNoFile) {
  QFile bad(path("bad.frd"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("100 80\n50 81\n");
  bad.close();
  const QStringList out{path("never.frd")};
  // Each case below is refused with exit code 2 and a message naming the problem: fraction 0, a
  // falling frequency, missing arguments, an unknown operation, a missing file, and a device that
  // is no regular file.
  const std::vector<std::pair<QStringList, QString>> cases = {
      {QStringList{"smooth", "--fraction", "0", in} + out, "--fraction"},
      {QStringList{"smooth", "--fraction", "3", path("bad.frd")} + out, "line 2: the frequency does not ascend"},
      {QStringList{"smooth", in} + out, "give --fraction N, IN and OUT"},
      {QStringList{"channel", "--op", "mul", in, in} + out, "unknown operation"},
      {QStringList{"channel", "--op", "add-db", in, path("missing.frd")} + out, "No such file"},
      {QStringList{"smooth", "--fraction", "3", "/dev/zero"} + out, "/dev/zero: not a regular file"},
      {QStringList{"channel", "--op", "add-db", in, "/dev/zero"} + out, "/dev/zero: not a regular file"},
  };
  for (const auto &[arguments, message] : cases) {
    const auto result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << qPrintable(arguments.join(' '));
    EXPECT_TRUE(result.err.contains(message)) << qPrintable(result.err);
  }
  // None of the refused runs created the output.
  EXPECT_FALSE(QFile::exists(out.front()));
}

} // namespace
