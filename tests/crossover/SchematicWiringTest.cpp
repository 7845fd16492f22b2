// Every schematic the assistant draws must be wired: each symbol's ends meet
// an end of the neighbouring symbol, and the input terminals sit at the left
// of rows 1 and 6.
#include "base/Paths.h"
#include "crossover/CrossoverAssistant.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;

namespace {

// Each side is one bit, so a symbol's set of ends fits in the four low bits.
enum Side { Left = 1, Up = 2, Right = 4, Down = 8 };

// The ends of a symbol at rotation 0, turned clockwise by quarter turns.
int ends(const FWCell &cell) {
  int sides = 0;
  switch (cell.Bauteil) {
  case FwType::TPiece:
    sides = Left | Right | Down;
    break;
  case FwType::Corner:
    sides = Left | Down;
    break;
  case FwType::Junction:
    sides = Left | Up | Right | Down;
    break;
  default:
    sides = Left | Right;
    break; // components, driver, straight line
  }
  // Each quarter turn shifts the bits left and wraps bit 8 back to 1. A Corner (Left | Down = 9)
  // turned once gives (18 | 1) & 15 = 3, which is Left | Up.
  for (int turn = 0; turn < cell.Ausrichtung; ++turn)
    sides = ((sides << 1) | (sides >> 3)) & 15; // left -> up -> right -> down -> left
  return sides;
}

// Reports every side where a symbol has an end but its neighbour has no facing end, or the
// reverse, as "x,y side n". Cells outside the grid and empty cells have no ends. The exception is
// column 0 of the first and last rows, where the input terminal shows a Right end.
QStringList loseEnds(const tfwtype &grid) {
  QStringList problems;
  const auto sidesAt = [&](int x, int y) {
    if (y == 1 || y == kFwRows) {
      if (x == 0)
        return int(Right); // input terminal
    }
    if (x < 1 || x > kFwColumns || y < 1 || y > kFwRows || grid.at(x, y).Bauteil == FwType::Empty)
      return 0;
    return ends(grid.at(x, y));
  };
  for (int x = 1; x <= kFwColumns; ++x)
    for (int y = 1; y <= kFwRows; ++y) {
      if (grid.at(x, y).Bauteil == FwType::Empty)
        continue;
      const int here = sidesAt(x, y);
      const struct {
        Side side;
        int dx, dy;
        Side opposite;
      } neighbours[] = {{Left, -1, 0, Right}, {Right, 1, 0, Left}, {Up, 0, -1, Down}, {Down, 0, 1, Up}};
      // Comparing both ends as booleans catches a dangling end on either side. An empty neighbour
      // beside a side without an end passes.
      for (const auto &n : neighbours)
        if (bool(here & n.side) != bool(sidesAt(x + n.dx, y + n.dy) & n.opposite))
          problems << QStringLiteral("%1,%2 side %3").arg(x).arg(y).arg(int(n.side));
    }
  return problems;
}

} // namespace

// Builds 3 kinds × 4 orders × 2 divider settings × 3 corrections = 72 designs into one reused
// state. Each build must succeed, and the list of loose ends must be empty. The failure message
// names the combination.
TEST(SchematicWiringTest, TemplatesWithEveryBlockCombinationAreWired) {
  auto state = std::make_unique<CrossoverState>();
  for (uint8_t kind : {FwKind::HighPass, FwKind::LowPass, FwKind::BandPass})
    for (int order = 1; order <= 4; ++order)
      for (bool divider : {false, true})
        for (ImpedanceCorrection correction :
             {ImpedanceCorrection::None, ImpedanceCorrection::RC, ImpedanceCorrection::RCAndLCR}) {
          AssistantRequest r;
          r.kind = kind;
          r.order = order;
          r.f1 = QStringLiteral("500");
          r.f2 = QStringLiteral("3000");
          r.z1 = QStringLiteral("8");
          r.levelDivider = divider;
          r.correction = correction;
          r.re = r.le = r.qec = r.qmc = r.fmc = QStringLiteral("1");
          ASSERT_TRUE(buildCrossover(r, *state, programFolder()).built);
          EXPECT_EQ(loseEnds(state->design.grid).join(QStringLiteral("; ")).toStdString(), "")
              << int(kind) << "/" << order << " divider " << divider << " correction " << int(correction);
        }
}
