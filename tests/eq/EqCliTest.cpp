// voxtrel-cli eq, run as a user runs it.
#include "EqFixtures.h"
#include "diagram/FrdFile.h"
#include "eq/EqSetupFile.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// The band column of the CSV row for a grid frequency.
double bandAt(const QString &csv, const char *frequency) {
  // Finds the row whose text begins with the frequency followed by a comma and returns its third
  // column; a row "1005,79.0,-6.0" gives -6.
  for (const QString &line : csv.split('\n'))
    if (line.startsWith(QLatin1String(frequency) + QLatin1Char(',')))
      return line.section(',', 2, 2).toDouble();
  ADD_FAILURE() << "no row for " << frequency;
  return 0;
}

// Each test writes a fresh FRD text file into its own temporary folder before running the
// command-line tool on it.
class EqCliTest : public testing::Test {
protected:
  void SetUp() override {
    // A box at 85 dB with a 6 dB hump at 1 kHz and a 5 dB dip at 4 kHz over
    // a tweeter 3 dB louder, 1/48 octave apart.
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("* box\n");
    // Multiplying by 2^(1/48) steps 1/48 octave from 20 Hz up to 22 kHz.
    for (double f = 20; f <= 22000; f *= std::pow(2.0, 1.0 / 48)) {
      // The tweeter term 3 / (1 + (6000/f)^8) is 1.5 dB at 6 kHz and close to 3 dB an octave
      // above.
      const double level = 85 + hump(f, 1000, 6, 0.3) + hump(f, 4000, -5, 0.25) + 3 / (1 + std::pow(6000 / f, 8));
      file.write(QByteArray::number(f, 'f', 3) + ' ' + QByteArray::number(level, 'f', 3) + '\n');
    }
  }
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir;
  // dir is declared before in, so it is constructed first and path() can already use it in this
  // initializer.
  QString in = path("box.frd");
};

// The auto command prints a CSV header and nine band rows, writes the 380-byte setup file, and
// writes the corrected curve as 217 points.
TEST_F(EqCliTest, WizardSavesTheBandsAndTheCorrectedCurve) {
  const CliResult wizard = runCli({"eq", "auto", in, "-o", path("box.eqs"), "--apply", path("flat.frd")});
  ASSERT_EQ(wizard.exitCode, 0) << qPrintable(wizard.err);
  const QStringList lines = wizard.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("band,active,f0,q,gain,")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,1,")));
  EXPECT_EQ(QFile(path("box.eqs")).size(), 380);
  const FrdReadResult flat = readFrdFile(path("flat.frd"));
  ASSERT_TRUE(flat.ok()) << qPrintable(flat.error);
  EXPECT_EQ(flat.curve.frequency.size(), 217u);

  const CliResult show = runCli({"eq", "show", path("box.eqs")});
  ASSERT_EQ(show.exitCode, 0) << qPrintable(show.err);
  // Printing the saved file gives exactly the wizard's output, so nothing is lost in saving.
  EXPECT_EQ(show.out, wizard.out) << "the file holds what the wizard found";
  const CliResult range = runCli({"eq", "show", "--range", path("box.eqs")});
  ASSERT_EQ(range.exitCode, 0);
  EXPECT_TRUE(range.out.startsWith(QStringLiteral("f_start,f_stop,level_window,hysteresis,target_level\n")));
  // The level window of 10 and the hysteresis of 1 sit next to each other in the range row.
  EXPECT_TRUE(range.out.contains(QStringLiteral(",10,1,"))) << qPrintable(range.out);

  // A range of the user's own is taken as given.
  const CliResult given = runCli({"eq", "auto", in, "--from", "500", "--to", "8000", "-o", path("mid.eqs")});
  ASSERT_EQ(given.exitCode, 0) << qPrintable(given.err);
  EXPECT_TRUE(runCli({"eq", "show", "--range", path("mid.eqs")}).out.contains(QStringLiteral("\n500,8000,")));
}

TEST_F(EqCliTest, OneBandOnAFile) {
  // A single -6 dB band at 1005 Hz: the CSV adds a band column per frequency, which reaches -6 at
  // the centre row.
  const CliResult band = runCli({"eq", "band", "--f0", "1005", "--q", "2", "--gain", "-6", in, path("cut.frd")});
  ASSERT_EQ(band.exitCode, 0) << qPrintable(band.err);
  const QStringList lines = band.out.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines[0], QStringLiteral("frequency,level_db,band_db"));
  EXPECT_NEAR(bandAt(band.out, "1005"), -6, 0.05);
  const FrdReadResult cut = readFrdFile(path("cut.frd"));
  ASSERT_TRUE(cut.ok());
  // The written curve has one point per CSV row, not counting the header.
  EXPECT_EQ(cut.curve.frequency.size(), lines.size() - 1);

  const CliResult shelf =
      runCli({"eq", "band", "--type", "8", "--f0", "2000", "--q", "0,7", "--gain", "6", in, path("shelf.frd")});
  ASSERT_EQ(shelf.exitCode, 0) << qPrintable(shelf.err);
  EXPECT_NEAR(bandAt(shelf.out, "5505"), 6, 0.5) << "a high shelf lifts the top";
}

// Each bad call must end with exit code 2, name the problem on stderr and leave no output file
// behind.
TEST_F(EqCliTest, BadInputGivesAMessageAndNoFile) {
  QFile single(path("single.frd"));
  ASSERT_TRUE(single.open(QIODevice::WriteOnly));
  single.write("1000 80\n");
  single.close();
  struct Case {
    QStringList arguments;
    const char *message;
  };
  const QString out = path("out.frd");
  for (const Case &c :
       {Case{{"eq", "band", "--f0", "abc", "--q", "1", "--gain", "3", in, out}, "f0 must be a number"},
        Case{{"eq", "band", "--f0", "0", "--q", "1", "--gain", "3", in, out}, "f0 must be a number"},
        Case{{"eq", "band", "--f0", "30000", "--q", "1", "--gain", "3", in, out}, "f0 must be a number"},
        Case{{"eq", "band", "--f0", "1000", "--q", "0", "--gain", "3", in, out}, "Q must be a number"},
        Case{{"eq", "band", "--f0", "1000", "--q", "1", "--gain", "-16", in, out}, "gain must be a number"},
        Case{{"eq", "band", "--f0", "1000", "--q", "1", "--gain", "3", "--type", "10", in, out}, "filter type"},
        Case{{"eq", "band", "--f0", "1000", "--q", "1", "--gain", "3", path("single.frd"), out}, "fewer than 2 points"},
        Case{{"eq", "auto", in, "--target", "x", "-o", out}, "--target"},
        Case{{"eq", "auto", in, "--from", "5000", "--to", "1000", "-o", out}, "fStart below fStop"},
        Case{{"eq", "auto", path("single.frd"), "-o", out}, "fewer than 2 points"},
        Case{{"eq", "show", in}, "380 bytes"}}) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << qPrintable(c.arguments.join(' '));
    EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << qPrintable(result.err);
    EXPECT_FALSE(QFile::exists(out)) << qPrintable(c.arguments.join(' '));
  }
  // Asking for help is no error and exits with 0.
  EXPECT_EQ(runCli({"eq", "--help"}).exitCode, 0);
}

} // namespace
