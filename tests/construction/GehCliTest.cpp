/*
 * Runs the command-line `geh` subcommands volume, bom and render on a box file written in SetUp.
 * The box is 100 x 20 x 30 cm with 2.2 cm EX-MDF-22 panels, a 1.6 cm limiter at 50 cm and a
 * 2-litre midrange sub-enclosure. The tests check the CSV rows printed on stdout and the size of
 * the images written. They also check that wrong input exits with code 2, prints its reason on
 * stderr and prints nothing on stdout.
 */
#include "components/ComponentStore.h"
#include "construction/ConstructionFixture.h"
#include "construction/GehFile.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class GehCliTest : public ConstructionTest {
protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("EX-MDF-22"));
    // A material name with a comma and quotes checks the CSV quoting of the bill of materials.
    model.setElement(1, limiter(50, 1.6f, QStringLiteral("Birke, \"roh\"")));
    model.setElement(2, midrange(10, 10, 10, 2, 1.6f, QStringLiteral("EX-MDF-16")));
    ASSERT_TRUE(GehFileSave(geh, model));
  }
  // Skipping empty parts drops the trailing newline.
  QStringList lines(const QString &text) const { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

  QTemporaryDir dir;
  // `dir` is declared before this member, so the temporary folder exists when the path is built.
  const QString geh = dir.filePath(QStringLiteral("box.geh"));
};

TEST_F(GehCliTest, VolumeListsTheChambersAndTheWholeBox) {
  const CliResult result = runCli({"geh", "volume", geh});
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  const QStringList rows = lines(result.out);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0], QStringLiteral("chamber,top_cm,bottom_cm,litres"));
  // 47 cm high less the sub-enclosure (13.2 x 13.2 x 21.6 cm).
  EXPECT_EQ(rows[1], QStringLiteral("1,2.2,49.2,15.0063"));
  // Chamber 2 holds the full 18.7699 litres.
  EXPECT_EQ(rows[2], QStringLiteral("2,50.8,97.8,18.7699"));
  // Chamber 0 is the whole box, the sum of both chambers.
  EXPECT_EQ(rows[3], QStringLiteral("0,2.2,97.8,33.7763"));
}

TEST_F(GehCliTest, BomPricesTheRowsFromTheComponentDatabase) {
  const QString parts = dir.filePath(QStringLiteral("parts.db"));
  ASSERT_TRUE(ComponentStore::createWithExamples(parts, nullptr));
  const CliResult result = runCli({"geh", "bom", geh, "--parts", parts});
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  const QStringList rows = lines(result.out);
  // A header, eight part rows and a total line.
  ASSERT_EQ(rows.size(), 1 + 3 + 1 + 3 + 1);
  EXPECT_EQ(rows[0], QStringLiteral("row,width_cm,height_cm,thickness_cm,quantity,note,material,cost"));
  EXPECT_EQ(rows[1], QStringLiteral("1,20,100,2.2,2,\"front/rear (sawed on mitre)\",\"EX-MDF-22\",7.92"));
  // Quotes inside the material are doubled. The cost is 0 because this material has no price.
  EXPECT_EQ(rows[4], QStringLiteral("4,25.6,15.6,1.6,1,\"Vol. limiter\",\"Birke, \"\"roh\"\"\",0"));
  EXPECT_EQ(rows[7], QStringLiteral("7,13.2,13.2,1.6,1,\"Mid: rear\",\"EX-MDF-16\",0.2526"));
  EXPECT_TRUE(rows[8].startsWith(QStringLiteral("total,,,,,,,")));
  EXPECT_NEAR(rows[8].section(QLatin1Char(','), -1).toDouble(), 22.176 + 0.0264 * 2 * 14.5 + 0.02 * 2 * 14.5 + 0.2526,
              1e-3);
  // The limiter's material is not in the database.
  EXPECT_TRUE(result.err.contains(QStringLiteral("Enclosure material without a price!")));
}

TEST_F(GehCliTest, RenderWritesEachViewAsPngOrSvg) {
  for (const char *view : {"front", "side", "3d"}) {
    const QString png = dir.filePath(QStringLiteral("%1.png").arg(QLatin1String(view)));
    const CliResult result = runCli({"geh", "render", geh, "--view", view, "-o", png, "--scale", "4"});
    ASSERT_EQ(result.exitCode, 0) << view << qPrintable(result.err);
    const QImage image(png);
    // Front and side images are the box's width or depth, and its height, times the scale plus 36
    // pixels. The 3D view is a fixed 800 x 600.
    const QSize expected = QString::fromLatin1(view) == QLatin1String("front")  ? QSize(20 * 4 + 36, 100 * 4 + 36)
                           : QString::fromLatin1(view) == QLatin1String("side") ? QSize(30 * 4 + 36, 100 * 4 + 36)
                                                                                : QSize(800, 600);
    EXPECT_EQ(image.size(), expected) << view;
  }
  const QString svg = dir.filePath(QStringLiteral("front.svg"));
  // The file extension picks SVG; --rear draws the rear panel.
  ASSERT_EQ(runCli({"geh", "render", geh, "--view", "front", "-o", svg, "--rear"}).exitCode, 0);
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<svg"));
}

TEST_F(GehCliTest, BadInputSaysWhyAndFails) {
  QFile damaged(dir.filePath(QStringLiteral("damaged.geh")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // A negative height makes the file invalid; the expected message below stops at "H", before the
  // key's non-ASCII letter.
  damaged.write("[Header]\r\nBuild=23001\r\nH\xf6he=-1\r\n");
  damaged.close();
  struct Case {
    QStringList arguments;
    const char *message;
  };
  const Case cases[] = {
      {{"geh", "volume", dir.filePath(QStringLiteral("none.geh"))}, "Can not find enclosure file"},
      {{"geh", "volume", damaged.fileName()}, "is not a valid value for H"},
      {{"geh", "bom", geh, "--parts", dir.filePath(QStringLiteral("none.db"))}, "cannot read the component database"},
      {{"geh", "render", geh, "--view", "top", "-o", dir.filePath(QStringLiteral("x.png"))},
       "--view must be front, side or 3d"},
      {{"geh", "render", geh, "--view", "front", "-o", dir.filePath(QStringLiteral("x.bmp"))}, ".png or .svg"},
      {{"geh", "render", geh, "--view", "3d", "--size", "10x10", "-o", dir.filePath(QStringLiteral("x.png"))},
       "--size"},
      {{"geh", "fly"}, "unknown subcommand 'fly' (volume, bom or render)"},
  };
  for (const Case &c : cases) {
    const CliResult result = runCli(c.arguments);
    // Every error exits with code 2 and leaves stdout empty.
    EXPECT_EQ(result.exitCode, 2) << qPrintable(c.arguments.join(' '));
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << qPrintable(result.err);
    EXPECT_TRUE(result.out.isEmpty()) << qPrintable(c.arguments.join(' '));
  }
  EXPECT_EQ(runCli({"geh", "--help"}).exitCode, 0);
}

} // namespace
