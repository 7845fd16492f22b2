/*
 * Checks how the diagram turns axis values into pixel columns and rows and back, and how it
 * formats numbers for axis labels and readouts. Every mapping runs against one fixed 800 x 500
 * frame, so each expected pixel can be worked out by hand from the frame's 719-pixel width and
 * 401-pixel height. The mappings round half to even and clamp to the plot edges. The text checks
 * pin the locale, so that decimal points and commas come out the same on every machine.
 */
#include "diagram/Axis.h"
#include "diagram/DiagramAxes.h"

#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <memory>

namespace voxtrel {
namespace {
using test::LocaleGuard;

// An 800 x 500 drawing area: plot from column 41 to 760, row 25 to 426.
const PlotFrame kFrame = PlotFrame::forArea(800, 500);

// MAX is left at 2000, yet the checks below put 20000 at the right edge and 200 a third of the way
// across. So the log span comes from MIN and the decade count in Lines, not from MAX.
tachse logAxis(float min, int decades) {
  tachse x;
  x.LOGMODE = true;
  x.MIN = min;
  x.MAX = 2000;
  x.Lines = static_cast<uint8_t>(decades);
  return x;
}

tachse linearAxis(float min, float max) {
  tachse a;
  a.MIN = min;
  a.MAX = max;
  a.Lines = 10;
  return a;
}

TEST(PlotFrame, LayoutOfTheDrawingArea) {
  // The plot is 760 - 41 = 719 pixels wide and 426 - 25 = 401 pixels high; the expected pixels
  // below are derived from these two spans.
  EXPECT_EQ(kFrame.Startx, 41);
  EXPECT_EQ(kFrame.Stoppx, 760);
  EXPECT_EQ(kFrame.Starty, 25);
  EXPECT_EQ(kFrame.Stoppy, 500 - 39 - 35);
}

TEST(AxisMapping, RoundsHalfToEven) {
  // Halves go to the even neighbour, so 0.5 and -0.5 both give 0 and 2.5 gives 2. Values that are
  // not halves round normally, so -3.2 gives -3.
  EXPECT_EQ(roundHalfEven(0.5), 0);
  EXPECT_EQ(roundHalfEven(1.5), 2);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(-0.5), 0);
  EXPECT_EQ(roundHalfEven(-3.2), -3);
}

TEST(AxisMapping, LogarithmicXAtTheEndsAndBeyond) {
  const tachse x = logAxis(20, 3); // 20 Hz .. 20 kHz over 719 pixels
  EXPECT_EQ(GetXlogF(kFrame, x, 20), kFrame.Startx);
  EXPECT_EQ(GetXlogF(kFrame, x, 20000), kFrame.Stoppx);
  EXPECT_EQ(GetXlogF(kFrame, x, 200), 41 + 240);    // 719 / 3 = 239.67
  EXPECT_EQ(GetXlogF(kFrame, x, 5), kFrame.Startx); // below MIN
  EXPECT_EQ(GetXlogF(kFrame, x, 0), kFrame.Startx); // log of 0 counts as -10
  EXPECT_EQ(GetXlogF(kFrame, x, -1), kFrame.Startx);
  EXPECT_EQ(GetXlogF(kFrame, x, 1e12), kFrame.Stoppx);
  // With MIN at 0, even 1000 Hz lands on the left edge.
  tachse zero = x;
  zero.MIN = 0;
  EXPECT_EQ(GetXlogF(kFrame, zero, 1000), kFrame.Startx);
}

TEST(AxisMapping, LinearXAndYClampToThePlot) {
  const tachse x = linearAxis(0, 719); // one unit per pixel
  // With 0..719 spread over 719 pixels, the column is Startx plus the value, which makes the
  // half-to-even rounding directly visible.
  EXPECT_EQ(GetXLIN(kFrame, x, 0), kFrame.Startx);
  EXPECT_EQ(GetXLIN(kFrame, x, 719), kFrame.Stoppx);
  EXPECT_EQ(GetXLIN(kFrame, x, 100.5), 41 + 100); // half to even
  EXPECT_EQ(GetXLIN(kFrame, x, 101.5), 41 + 102);
  EXPECT_EQ(GetXLIN(kFrame, x, -50), kFrame.Startx);
  EXPECT_EQ(GetXLIN(kFrame, x, 5000), kFrame.Stoppx);
  // Equal MIN and MAX leave no span to divide by; only a column inside the plot is required, not a
  // particular one.
  const tachse flat = linearAxis(30, 30);
  const int column = GetXLIN(kFrame, flat, 30);
  EXPECT_GE(column, kFrame.Startx);
  EXPECT_LE(column, kFrame.Stoppx);

  const tachse y = linearAxis(0, 100);
  EXPECT_EQ(GetyLIN(kFrame, y, 0), kFrame.Stoppy);
  EXPECT_EQ(GetyLIN(kFrame, y, 100), kFrame.Starty);
  EXPECT_EQ(GetyLIN(kFrame, y, 50), kFrame.Stoppy - 200); // 401 / 2 = 200.5 -> 200
  EXPECT_EQ(GetyLIN(kFrame, y, 1e30), kFrame.Starty);
  EXPECT_EQ(GetyLIN(kFrame, y, -1e30), kFrame.Stoppy);
  // A collapsed axis maps as 0 .. 100 and is repaired as such.
  tachse collapsed = linearAxis(7, 7);
  EXPECT_EQ(GetyLIN(kFrame, collapsed, 100), kFrame.Starty);
  // The repair writes back into the axis the 0..100 that the mapping already assumed.
  resetCollapsedAxis(collapsed);
  EXPECT_EQ(collapsed.MIN, 0);
  EXPECT_EQ(collapsed.MAX, 100);

  // By axis number: 0 counts as y1, 3 as y2; the store's collapsed axis is repaired.
  auto store = std::make_unique<ChannelStore>();
  store->YAchse[1] = linearAxis(0, 50);
  store->YAchse[2] = linearAxis(20, 20);
  // Axis 0 reads YAchse[1] (0..50), so 50 is the top row. Axis 3 reads the collapsed YAchse[2],
  // which maps as 0..100, so 100 is the top row too.
  EXPECT_EQ(GetyLIN(kFrame, *store, 50, 0), kFrame.Starty);
  EXPECT_EQ(GetyLIN(kFrame, *store, 100, 3), kFrame.Starty);
  EXPECT_EQ(store->YAchse[2].MIN, 0);
  EXPECT_EQ(store->YAchse[2].MAX, 100);
}

TEST(AxisMapping, InversesReturnTheValueUnderAPixel) {
  const tachse x = logAxis(20, 3);
  // The left edge reads back as 0, not as MIN.
  EXPECT_EQ(GetflogX(kFrame, x, kFrame.Startx), 0);
  EXPECT_NEAR(GetflogX(kFrame, x, kFrame.Stoppx), 20000, 0.01);
  // One pixel over three decades is a factor of 10^(3/719), about 0.96 %. Rounding to the nearest
  // pixel can therefore miss by half of that, about 0.48 %, which lies inside the 0.006 tolerance.
  for (double f : {31.5, 1000.0, 12500.0})
    EXPECT_NEAR(GetflogX(kFrame, x, GetXlogF(kFrame, x, f)) / f, 1.0, 0.006) << f;
  // 1438 units over 719 pixels is exactly 2 per pixel, so both ends read back exactly.
  const tachse lin = linearAxis(100, 1538);
  EXPECT_DOUBLE_EQ(GetflinX(kFrame, lin, kFrame.Startx), 100);
  EXPECT_DOUBLE_EQ(GetflinX(kFrame, lin, kFrame.Stoppx), 1538);
  const tachse y = linearAxis(-10, 40);
  EXPECT_DOUBLE_EQ(GetYVvonYPixel(kFrame, y, kFrame.Starty), 40);
  EXPECT_DOUBLE_EQ(GetYVvonYPixel(kFrame, y, kFrame.Stoppy), -10);
}

TEST(NumberFormats, DezToKMarksThousands) {
  LocaleGuard guard(LocaleGuard::us());
  // Values below 1000 pass through as given. From 1000 up they are divided by 1000, printed with
  // the given decimals and suffixed. Text that is no number comes back unchanged.
  EXPECT_EQ(dez_to_k("20", 1000, 0, "k"), "20");
  EXPECT_EQ(dez_to_k("999", 1000, 0, "k"), "999");
  EXPECT_EQ(dez_to_k("1000", 1000, 0, "k"), "1k");
  EXPECT_EQ(dez_to_k("20000", 1000, 0, "k"), "20k");
  EXPECT_EQ(dez_to_k("1500.0", 1000, 1, "k"), "1.5k");
  EXPECT_EQ(dez_to_k("-2500", 1000, 1, "k"), "-2.5k");
  EXPECT_EQ(dez_to_k("abc", 1000, 0, "k"), "abc");
}

TEST(NumberFormats, ReadoutDecimalsFollowTheValue) {
  LocaleGuard guard(LocaleGuard::us());
  // The decimals shrink as the value grows: two below 10, one up to 9999, none at 12000. -3.14
  // gets one decimal where 5.25 gets two, so a negative value under 10 does not get the second
  // decimal.
  const struct {
    double value;
    int digits;
    const char *text;
  } cases[] = {{5.25, 2, "5.25"}, {125.3, 1, "125.3"}, {12000, 0, "12000"}, {-3.14, 1, "-3.1"},
               {0, 2, "0.00"},    {9999, 1, "9999.0"}, {10, 1, "10.0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(GetDigit(c.value), c.digits) << c.value;
    EXPECT_EQ(readoutText(c.value), c.text) << c.value;
  }
}

TEST(NumberFormats, GermanReadoutsUseTheDecimalComma) {
  LocaleGuard guard(LocaleGuard::german());
  EXPECT_EQ(readoutText(5.25), "5,25");
  // Under the German locale the input to dez_to_k is read with the comma as well.
  EXPECT_EQ(dez_to_k("1500,0", 1000, 1, "k"), "1,5k");
}

} // namespace
} // namespace voxtrel
