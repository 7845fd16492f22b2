/*
 * Checks the grid marks built for log x, linear x and y axes: their pixel positions, labels, label
 * rows and the major and line flags. A US LocaleGuard fixes the number format, so labels such as
 * "1.25k" and "0.50" compare as plain text.
 */
#include "diagram/PlotGrid.h"

#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

namespace voxtrel {
namespace {

using test::LocaleGuard;

// Only MIN and the decade count in Lines are set; MAX keeps its default.
tachse logAxis(float min, int decades) {
  tachse x;
  x.LOGMODE = true;
  x.MIN = min;
  x.Lines = static_cast<uint8_t>(decades);
  return x;
}

// Unlabelled marks are dropped, so an index into the result does not match an index into the
// marks.
QStringList labels(const std::vector<GridMark> &marks) {
  QStringList all;
  for (const GridMark &mark : marks)
    if (!mark.label.isEmpty())
      all << mark.label;
  return all;
}

TEST(PlotGrid, LogAxisFrom20HzOverThreeDecadesOnAWidePlot) {
  LocaleGuard guard(LocaleGuard::us());
  const PlotFrame frame = PlotFrame::forArea(1000, 600); // plot 919 pixels wide
  // Each frequency appears once, so the decade borders are not counted twice; the first mark sits
  // on the left edge and the last on the right.
  const std::vector<GridMark> marks = logXGridMarks(frame, logAxis(20, 3));
  // 20 .. 90, 100 .. 900, 1k .. 9k, 10k, 20k: each frequency once.
  ASSERT_EQ(marks.size(), 8u + 9 + 9 + 2);
  EXPECT_EQ(marks.front().position, frame.Startx);
  EXPECT_EQ(marks.back().position, frame.Stoppx);
  const QStringList all = labels(marks);
  EXPECT_EQ(all.mid(0, 10), QStringList({"20", "30", "40", "50", "60", "70", "80", "90", "100", "200"}));
  EXPECT_TRUE(all.contains("1k"));
  EXPECT_EQ(all.back(), "20k");
  EXPECT_EQ(all.size(), 28); // every entry labelled from 600 pixels on
  // Decade lines are the strong ones; labels alternate between two rows.
  EXPECT_TRUE(marks[8].major);  // 100 Hz
  EXPECT_FALSE(marks[9].major); // 200 Hz
  // Labels alternate between Stoppy + 15 and Stoppy + 2, starting with the lower row at the first
  // mark.
  EXPECT_EQ(marks[0].labelTop, frame.Stoppy + 15);
  EXPECT_EQ(marks[1].labelTop, frame.Stoppy + 2);
  EXPECT_EQ(marks[2].labelTop, frame.Stoppy + 15);
}

TEST(PlotGrid, NarrowPlotsLabelEverySecondEntry) {
  LocaleGuard guard(LocaleGuard::us());
  const PlotFrame frame = PlotFrame::forArea(600, 400); // plot 519 pixels wide
  // At 519 pixels 30 goes unlabelled, while the expected list still holds 100 and 200 side by
  // side.
  const QStringList all = labels(logXGridMarks(frame, logAxis(20, 3)));
  EXPECT_EQ(all.mid(0, 6), QStringList({"20", "40", "60", "80", "100", "200"}));
  EXPECT_FALSE(all.contains("30"));
}

TEST(PlotGrid, LogGridStartsInTheDecadeOfMin) {
  LocaleGuard guard(LocaleGuard::us());
  const PlotFrame frame = PlotFrame::forArea(1000, 600);
  const struct {
    float min;
    int decades;
    const char *first;
    const char *last;
  } cases[] = {{10, 3, "20", "10k"}, {200, 2, "200", "20k"}, {1500, 1, "2k", "10k"}, {25, 1, "30", "200"}};
  // In these cases the first label can be the next grid value above min (25 gives 30, 1500 gives
  // 2k). The last is the highest value at or below min times ten to the decades: 25 × 10 = 250
  // gives 200, and 200 × 100 gives 20k.
  for (const auto &c : cases) {
    const QStringList all = labels(logXGridMarks(frame, logAxis(c.min, c.decades)));
    ASSERT_FALSE(all.isEmpty()) << c.min;
    EXPECT_EQ(all.front(), c.first) << c.min;
    EXPECT_EQ(all.back(), c.last) << c.min;
  }
}

TEST(PlotGrid, LinearXAndYLabels) {
  LocaleGuard guard(LocaleGuard::us());
  const PlotFrame frame = PlotFrame::forArea(800, 500);
  tachse x;
  x.MIN = 0;
  x.MAX = 5000;
  x.Lines = 4;
  const std::vector<GridMark> xs = linearXGridMarks(frame, x);
  EXPECT_EQ(labels(xs), QStringList({"0", "1.25k", "2.5k", "3.75k", "5k"}));
  EXPECT_EQ(xs[1].position, frame.Startx + 180); // 719 / 4 = 179.75
  // The end marks carry labels but have their line flag cleared.
  EXPECT_FALSE(xs.front().line);
  EXPECT_FALSE(xs.back().line);
  x.MAX = 0.5f; // span at most 1: two decimals
  x.Lines = 2;
  EXPECT_EQ(labels(linearXGridMarks(frame, x)), QStringList({"0.00", "0.25", "0.50"}));

  tachse y;
  y.MIN = -10;
  y.MAX = 40;
  y.Lines = 5;
  const std::vector<GridMark> ys = yAxisMarks(frame, y);
  // The y labels run from MAX at the top, Starty, down to MIN at the bottom, Stoppy.
  EXPECT_EQ(labels(ys), QStringList({"40", "30", "20", "10", "0", "-10"}));
  EXPECT_EQ(ys.front().position, frame.Starty);
  EXPECT_EQ(ys.back().position, frame.Stoppy);
  y.MIN = 0; // span below 10: one decimal
  y.MAX = 5;
  EXPECT_EQ(labels(yAxisMarks(frame, y)).front(), "5.0");
  y.MAX = 2000; // span above 1000: one decimal, thousands as k
  y.Lines = 2;
  EXPECT_EQ(labels(yAxisMarks(frame, y)), QStringList({"2k", "1k", "0.0"}));
}

} // namespace
} // namespace voxtrel
