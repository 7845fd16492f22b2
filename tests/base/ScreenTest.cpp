/*
 * Checks fitOnScreen, which moves a window and shrinks it if need be so that the window and its
 * frame margins fit the available area. A minimum size larger than the room is lowered to it.
 */
#include "base/Screen.h"

#include <gtest/gtest.h>

using namespace voxtrel;

TEST(ScreenTest, WindowsMoveAndShrinkOntoTheAvailableScreen) {
  struct Case {
    const char *what;
    QRect wanted;
    QSize minimum;
    QRect fitted;
  };
  const QRect available(0, 30, 1280, 690); // 1920x1080 at scale 1.5, less a panel on top
  const QMargins frame(4, 26, 4, 4);
  // Worked numbers: off the right edge, x = 1280 - 4 - 600 = 676. Above the top, y = 30 + 26 = 56.
  // Too tall, height = 690 - 26 - 4 = 660. Too wide, width = 1280 - 8 = 1272 at x = 4.
  const Case cases[] = {
      {"inside stays", {100, 100, 600, 400}, {}, {100, 100, 600, 400}},
      {"off the right edge moves left", {1000, 100, 600, 400}, {}, {676, 100, 600, 400}},
      {"above the top moves down below the panel", {10, 0, 600, 400}, {}, {10, 56, 600, 400}},
      {"taller than the screen shrinks", {10, 100, 600, 900}, {}, {10, 56, 600, 660}},
      {"a minimum above the room is lowered to it", {10, 100, 1600, 400}, {1500, 0}, {4, 100, 1272, 400}},
      {"a minimum within the room holds", {10, 100, 200, 100}, {300, 150}, {10, 100, 300, 150}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(fitOnScreen(c.wanted, available, frame, c.minimum), c.fitted) << c.what;
}
