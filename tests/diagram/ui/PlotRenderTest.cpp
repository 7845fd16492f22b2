// The painted diagram, read back pixel by pixel. With VOXTREL_SCREENSHOTS set
// to a folder the pictures are also saved there to look at.
#include "diagram/DiagramExport.h"

#include "DemoCurves.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace voxtrel {
namespace {

// Every render in this file uses this size, and frame_ below is built from the same size, so rows
// and columns from GetyLIN and GetXlogF can be checked directly against pixels of the rendered
// images.
constexpr QSize kArea(800, 500);

// Writes the PNG only when VOXTREL_SCREENSHOTS names a folder; with the variable unset or empty
// nothing is written, so the tests run without side effects.
void keepScreenshot(const QImage &image, const QString &name) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (!folder.isEmpty())
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Compares red, green and blue separately and ignores alpha, so antialiased edges still match:
// (230, 20, 20) is near red, since 25, 20 and 20 are all within 40.
bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of column x between rows y1 and y2 has the colour.
bool columnHas(const QImage &image, int x, int y1, int y2, QColor color) {
  // Rows y1 to y2 are both included. When y1 > y2 no row is read and the answer is false.
  for (int y = y1; y <= y2; ++y)
    if (near(image.pixelColor(x, y), color))
      return true;
  return false;
}

// gtest builds a new fixture for each test, so every test gets its own empty ChannelStore and
// draws straight into images, without windows.
class PlotRenderTest : public testing::Test {
protected:
  ChannelStore &store() { return *store_; }
  // A straight line at level y across 20 Hz .. 20 kHz in channel 1.
  void flatLine(float y) {
    // With 2 points, fillChannel spaces them at 20 * 1000^0 = 20 Hz and 20 * 1000^1 = 20 kHz, so
    // the line spans the whole default x axis on y1 (DATAMODE 1).
    test::fillChannel(
        store().Data[1], QStringLiteral("flat"), [y](double) { return y; }, 2);
  }
  std::unique_ptr<ChannelStore> store_ = std::make_unique<ChannelStore>();
  // This is the frame the renderer is expected to use for kArea; each pixel check below relies on
  // the two agreeing.
  const PlotFrame frame_ = PlotFrame::forArea(kArea.width(), kArea.height());
};

// Channel 1 is drawn red. The check allows one row either side because the pen is 2 pixels wide.
TEST_F(PlotRenderTest, CurveFrameAndLegendStandWhereTheMappingSays) {
  flatLine(50);
  const QImage image = renderDiagramImage(store(), kArea);
  const int row = GetyLIN(frame_, store().YAchse[1], 50);
  EXPECT_TRUE(columnHas(image, 400, row - 1, row + 1, Qt::red));
  // Starting at Starty + 2 skips the top frame line. Stopping at row - 3 leaves out the curve's
  // own antialiased edge.
  EXPECT_FALSE(columnHas(image, 400, frame_.Starty + 2, row - 3, Qt::red));
  EXPECT_EQ(image.pixelColor(frame_.Startx, 200), QColor(Qt::black)); // frame
  EXPECT_EQ(image.pixelColor(frame_.Startx + 5, frame_.Starty + 5), QColor(Qt::white));
  // Legend columns in the channel colours, along the bottom.
  const int column = kArea.width() / 6;
  // The bottom strip holds one legend column per channel, each 800 / 6 = 133 pixels wide. x = 2
  // falls in channel 1's column and x = 667 in channel 6's, at row 498.
  EXPECT_EQ(image.pixelColor(2, kArea.height() - 2), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(5 * column + 2, kArea.height() - 2), QColor(128, 128, 0));
  keepScreenshot(image, "flat-line");
}

// On a screen with two device pixels per pixel the 2-pixel pen is 4 device
// pixels, without gaps, on the same rows as the logical pixels.
TEST_F(PlotRenderTest, HighResolutionScreensGetSolidCurves) {
  flatLine(50);
  // The image is 1600 x 1000 device pixels at ratio 2, so painting still uses 800 x 500 logical
  // coordinates and logical column 400 is device column 800.
  QImage image(kArea * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  {
    QPainter painter(&image);
    // The inner block destroys the painter, which ends painting before any pixel is read.
    paintDiagram(painter, kArea, store());
  }
  const int row = GetyLIN(frame_, store().YAchse[1], 50);
  // Logical row r covers device rows 2r and 2r + 1, and the 2-pixel pen covers rows 2r to 2r + 3.
  // These exact colour checks expect no antialiased blend inside that band.
  for (int device = 2 * row; device < 2 * row + 4; ++device)
    EXPECT_EQ(image.pixelColor(800, device), QColor(Qt::red)) << device;
  EXPECT_NE(image.pixelColor(800, 2 * row - 1), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(800, 2 * row + 4), QColor(Qt::red));
}

TEST_F(PlotRenderTest, HiddenAndEmptyChannelsDrawNothing) {
  flatLine(50);
  store().Data[1].DATAVISIBLE = false;
  const QImage image = renderDiagramImage(store(), kArea);
  const int row = GetyLIN(frame_, store().YAchse[1], 50);
  // Two rows either side: hiding the channel must leave no trace of the curve, antialiased edges
  // included.
  EXPECT_FALSE(columnHas(image, 400, row - 2, row + 2, Qt::red));
}

TEST_F(PlotRenderTest, DarkSchemeAndY2Curve) {
  // The flag alone does not recolour anything: applySchemeToAxes carries the dark scheme over to
  // the axes before rendering.
  store().boXYFarbeInvert = true;
  applySchemeToAxes(store());
  flatLine(30);
  store().Data[1].DATAMODE = 2;
  store().YAchse[2].MIN = 20;
  store().YAchse[2].MAX = 40; // 30 is the middle of y2, 30 % on y1
  const QImage image = renderDiagramImage(store(), kArea);
  EXPECT_EQ(image.pixelColor(frame_.Startx + 5, frame_.Starty + 5), QColor(40, 40, 40));
  EXPECT_EQ(image.pixelColor(frame_.Stoppx, 200), QColor(Qt::white));
  // The row comes from the y2 axis, because DATAMODE 2 maps the channel there. With y2 at 20..40,
  // the value 30 sits in the middle of the plot height.
  const int row = GetyLIN(frame_, store().YAchse[2], 30);
  EXPECT_TRUE(columnHas(image, 400, row - 1, row + 1, Qt::red));
}

TEST_F(PlotRenderTest, CursorLinesAndOverlays) {
  flatLine(50);
  // The overlay lives in the Intervall array, not in Data, and is drawn in its own colour, blue
  // here, at level 80.
  tdata &overlay = store().Intervall[1];
  test::fillChannel(
      overlay, {}, [](double) { return 80.0; }, 2);
  overlay.DATACOLOR = storedColor(0, 0, 255);
  PlotOptions options;
  options.cursors = {1, {1000, 0}, 1};
  const QImage image = renderDiagramImage(store(), kArea, options);
  const int column = GetXlogF(frame_, store().xAchse, 1000);
  // The first cursor setting is expected to give a red vertical line at the 1000 Hz column, found
  // in the top 40 rows of the plot.
  EXPECT_TRUE(columnHas(image, column, frame_.Starty + 1, frame_.Starty + 40, Qt::red));
  const int overlayRow = GetyLIN(frame_, store().YAchse[1], 80);
  EXPECT_TRUE(columnHas(image, 300, overlayRow - 1, overlayRow + 1, Qt::blue));

  options.cursors = {2, {20, 0}, 1}; // y cursor at 20 on y1
  const QImage yImage = renderDiagramImage(store(), kArea, options);
  const int row = GetyLIN(frame_, store().YAchse[1], 20);
  bool found = false;
  // The horizontal cursor line is searched along the first 40 columns of row 20 dB. The loop stops
  // at the first red-enough pixel.
  for (int x = frame_.Startx + 1; x < frame_.Startx + 40 && !found; ++x)
    found = near(yImage.pixelColor(x, row), Qt::red);
  EXPECT_TRUE(found);
}

TEST_F(PlotRenderTest, PngAndSvgFilesAreWrittenWhole) {
  // fillTwoWayBox sets Longtxt, and the SVG check below expects that title text inside the file.
  test::fillTwoWayBox(store());
  QTemporaryDir dir;
  const QString png = dir.filePath("diagram.png");
  const QString svg = dir.filePath("diagram.svg");
  ASSERT_TRUE(exportDiagramPng(store(), kArea, png));
  ASSERT_TRUE(exportDiagramSvg(store(), kArea, svg));
  EXPECT_EQ(QImage(png).size(), kArea);
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("Two-way bookshelf"));

  // The recorder is cleared first, so the single error counted comes from the failing export only.
  test::recorder().clear();
  // The folder does not exist, so the export fails. The test expects it to return false and report
  // one error naming the file.
  EXPECT_FALSE(exportDiagramPng(store(), kArea, dir.filePath("missing/folder/x.png")));
  ASSERT_EQ(test::recorder().errors.size(), 1);
  EXPECT_TRUE(test::recorder().errors[0].contains("x.png"));
}

// Pictures to look at: several curves, both schemes, log and linear x axes.
TEST_F(PlotRenderTest, Screenshots) {
  // This test mostly saves pictures; its only checks are that the linear-axis setting is accepted
  // and that the render is not null.
  test::fillTwoWayBox(store());
  keepScreenshot(renderDiagramImage(store(), QSize(1000, 600)), "two-way-light");
  keepScreenshot(renderDiagramImage(store(), QSize(600, 400)), "two-way-small");
  store().boXYFarbeInvert = true;
  applySchemeToAxes(store());
  // Each channel colour is replaced by its complement, so red (255, 0, 0) becomes (0, 255, 255)
  // and stays visible on the dark background.
  for (int i = 1; i <= 6; ++i) {
    const QColor c = toQColor(store().Data[i].DATACOLOR);
    store().Data[i].DATACOLOR = storedColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
  }
  PlotOptions options;
  options.cursors = {1, {2200, 5000}, 2};
  keepScreenshot(renderDiagramImage(store(), QSize(1000, 600), options), "two-way-dark");
  // The render after this call is saved as the linear-axis picture. The y1 range is narrowed to
  // 60..95 so the curves fill the height.
  ASSERT_TRUE(applyXAxisSetting(store().xAchse, false, 10, 0, 5000));
  store().YAchse[1].MIN = 60;
  store().YAchse[1].MAX = 95;
  const QImage linear = renderDiagramImage(store(), QSize(1000, 600));
  keepScreenshot(linear, "two-way-linear");
  EXPECT_FALSE(linear.isNull());
}

} // namespace
} // namespace voxtrel
