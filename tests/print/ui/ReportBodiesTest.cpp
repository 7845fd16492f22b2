// What the crossover, construction and project printouts put on paper,
// before it becomes a page: the tables, the overview's lines and the size of
// the enclosure views.
#include "construction/GehFile.h"
#include "crossover/FwdFile.h"
#include "print/ConstructionReport.h"
#include "print/CrossoverReport.h"
#include "print/ProjectReport.h"
#include "project/ProjectFixture.h"

#include <QImage>
#include <QPainter>

namespace voxtrel::test {
namespace {

// Resolves a shipped example file inside the program folder's example-project directory.
QString example(const char *name) { return programFolder() + QStringLiteral("example-project/") + QLatin1String(name); }

TEST(CrossoverReportTest, PartsListHasTheEditorsColumnsAndOneRowPerPart) {
  auto design = std::make_unique<CrossoverDesign>();
  ASSERT_TRUE(ReadFwdFile(example("example-woofer.fwd"), *design));
  // The table is the header row followed by one row per part; only the first four columns are
  // checked.
  const QList<QStringList> table = partsListTable(design->grid);
  ASSERT_GE(table.size(), 3);
  EXPECT_EQ(table[0], (QStringList{"#", "Component", "Value", "Qty.", "Note"}));
  EXPECT_EQ(table[1].mid(0, 4), (QStringList{"1", "C1", QStringLiteral("82.89µF"), "1"}));
  EXPECT_EQ(table[2].mid(0, 4), (QStringList{"2", "L1", "4.24mH", "1"}));
}

// The bounding box of what was painted on white.
QRect inked(const QImage &image) {
  // Unites a 1 by 1 rectangle for each non-white pixel; an all-white image gives an empty
  // rectangle.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255))
        box |= QRect(x, y, 1, 1);
  return box;
}

QImage paintViews(const ConstructionModel &model, const QRectF &box, float divisor) {
  // A white 400 by 600 image, so inked() finds only what the views painted.
  QImage image(400, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Scale 1.0 makes one drawing unit one pixel, so the painted size can be compared with
  // printedViewsSize.
  paintViewsBody(painter, box, 1.0, model, false, divisor);
  return image;
}

TEST(ConstructionReportTest, ViewsArePrintedAQuarterMillimetrePerPixelAndShrunkOnlyToFit) {
  ConstructionModel model;
  ASSERT_EQ(GehFileOPen(example("example-5way.geh"), model), GehReadResult::Read);
  const QSizeF quarter = printedViewsSize(model, false, 4);
  // Halving the divisor doubles the width, and the height apart from the fixed gap kViewsGap: a
  // height h at divisor 4 becomes 2(h - gap) + gap at divisor 2.
  const QSizeF half = printedViewsSize(model, false, 2);
  EXPECT_NEAR(half.width(), 2 * quarter.width(), 1e-9);
  EXPECT_NEAR(half.height() - kViewsGap, 2 * (quarter.height() - kViewsGap), 1e-9);
  // An unreadable divisor prints as the setting's fallback 5.
  EXPECT_EQ(printedViewsSize(model, false, 0), printedViewsSize(model, false, 5));

  // At 1 unit per mm the views keep their size in a box large enough ...
  const QRect roomy = inked(paintViews(model, QRectF(10, 10, 380, 580), 4));
  // In the roomy box the views stay within the size printedViewsSize gives, allowing 2 pixels of
  // tolerance, and keep at least 95% of its height, so they were not shrunk.
  EXPECT_TRUE(QRectF(QPointF(10, 10), quarter).toAlignedRect().adjusted(-2, -2, 2, 2).contains(roomy));
  EXPECT_GT(roomy.height(), 0.95 * quarter.height());
  // ... and shrink into a smaller one without spilling over, the pairs side
  // by side when the tall box shows larger so.
  const QRectF small(20, 30, 100, 150);
  const QRect shrunk = inked(paintViews(model, small, 4));
  // In a 100 by 150 box the ink stays within 1 pixel of the box; a width over 95 with a height
  // under 100 shows the pairs set side by side.
  EXPECT_TRUE(small.toAlignedRect().adjusted(-1, -1, 1, 1).contains(shrunk))
      << shrunk.width() << "x" << shrunk.height();
  EXPECT_GT(shrunk.width(), 95);
  EXPECT_LT(shrunk.height(), 100);
}

TEST(ConstructionReportTest, BomTableNumbersTheRowsUnderTheEditorsHeader) {
  ConstructionModel model;
  // Element 1 is a 2.2-thick pine volume limiter; the table gets a header and four rows.
  model.box = {100, 20, 30, 2.2f, QStringLiteral("MDF"), QStringLiteral("0"), 3};
  ElementTyp limiter;
  limiter.Typ = GehType::VolumeLimiter;
  limiter.A = 2.2f;
  limiter.Holztyp = QStringLiteral("Pine");
  model.setElement(1, limiter);
  const QList<QStringList> table = bomTable(model);
  ASSERT_EQ(table.size(), 5);
  EXPECT_EQ(table[0], (QStringList{"#", "Width", "Height", "Thick(cm)", "Qty", "Note", "Material"}));
  EXPECT_EQ(table[1], (QStringList{"1", "20.0", "100.0", "2.2", "2", "front/rear (sawed on mitre)", "MDF"}));
  // The limiter's 25.6 and 15.6 equal 30 and 20, each less twice its 2.2 thickness.
  EXPECT_EQ(table[4], (QStringList{"4", "25.6", "15.6", "2.2", "1", "Vol. limiter", "Pine"}));
}

TEST_F(ProjectTest, OverviewOfTheExampleProject) {
  ASSERT_TRUE(project.open(example("example-5way.pr")));
  // The currency given here is appended to the cost line.
  const ProjectOverview page = projectOverview(project.data(), QStringLiteral("EUR"));
  EXPECT_EQ(page.info, QStringLiteral("Project: example-5way.pr"));
  // The heading ends with a space after the last column name.
  EXPECT_EQ(page.heading, QStringLiteral("Driver | Enclosure | X-Over "));
  ASSERT_EQ(page.wayLines.size(), 5);
  EXPECT_EQ(page.wayLines[0], QStringLiteral("Example Tweeter 25 Silk Dome | n/a | example-tweeter.fwd"));
  EXPECT_TRUE(page.wayLines[3].startsWith(QStringLiteral("Example Woofer 200 Vented | Vol(Ltr)=24.60,Vented,")));
  EXPECT_EQ(page.costLine, QStringLiteral("Project cost: 704.11 EUR"));
  EXPECT_EQ(page.costs.size(), project.data().costs.size());
  EXPECT_EQ(page.enclosureLine, QStringLiteral("Enclosure file: example-5way.geh"));
  // The project has no measuring file, so the line ends after its label.
  EXPECT_EQ(page.measurementLine, QStringLiteral("Measuring file: "));
  EXPECT_EQ(page.notes.size(), 5);
}

TEST(ProjectReportTest, NotesEndAtTheFirstEmptyLineAndAfterTen) {
  ProjectData data;
  for (int i = 0; i < 12; ++i)
    data.notes << QStringLiteral("note %1").arg(i);
  // Of 12 notes only the first 10 are kept; once note 3 is emptied, only notes 0 to 2 remain, as
  // the empty line ends the list.
  EXPECT_EQ(projectOverview(data, {}).notes, data.notes.mid(0, 10));
  data.notes[3].clear();
  EXPECT_EQ(projectOverview(data, {}).notes, data.notes.mid(0, 3));
}

} // namespace
} // namespace voxtrel::test
