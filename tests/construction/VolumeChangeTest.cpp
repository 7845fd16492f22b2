/*
 * Tests CalcVolumenChange, which shows the volume of the chamber at a given height and asks
 * through the supplied input whether to change it. With a limiter selected, it moves that limiter
 * until the chamber holds the new volume. In a box without limiters, it asks which outer size to
 * change and resizes the box. Any other selection in a box with limiters is refused.
 */
#include "construction/VolumeChange.h"
#include "construction/ConstructionFixture.h"
#include "construction/NetVolume.h"

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class VolumeChangeTest : public ConstructionTest {};

TEST_F(VolumeChangeTest, SelectedLimiterMovesUntilTheChamberHoldsTheNewVolume) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, limiter(50, 2.2f));
  // The limiters span 48.9 to 51.1 and 73.9 to 76.1, so the middle chamber is 22.8 cm * 399.36 cm²
  // = 9.1 l.
  model.setElement(2, limiter(75, 2.2f));
  // The chamber at 60 cm lies between the limiters: 9.1 litres. The upper
  // limiter bounds it from above, the lower one from below.
  for (const auto &[current, answer, litres, limiterY] :
       {std::tuple{1, "15", 15.0f, 35.24f}, std::tuple{2, "10", 10.0f, 77.24f}}) {
    // Each case works on a fresh copy, so the first move cannot shift the second starting point.
    ConstructionModel m = model;
    m.currentSlot = current;
    ScriptedInput input{answer};
    EXPECT_NEAR(CalcVolumenChange(m, 60, input.ask()), litres, 1e-3);
    EXPECT_NEAR(m.element(current).Y, limiterY, 0.01);
    EXPECT_TRUE(m.changed);
  }
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Volume in ltr. 9.1\nChange the volume?"));
}

TEST_F(VolumeChangeTest, LimiterThatWouldLeaveTheBoxStays) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, limiter(50, 2.2f));
  model.currentSlot = 1;
  ScriptedInput input{"40"};
  // The upper chamber would need 40000 / 399.36 = 100.2 cm, which pushes the limiter past the
  // lowest allowed centre of 97.8 - 1.1 = 96.7. The limiter keeps its place.
  CalcVolumenChange(model, 20, input.ask());
  EXPECT_EQ(model.element(1).Y, 50);
  EXPECT_EQ(recorder().errors, QStringList{"A volume limiter must lie inside the box, between 3.3 cm and 96.7 cm."});
}

TEST_F(VolumeChangeTest, WithoutLimitersTheChosenSizeChangesForTheNetVolume) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, midrange(5, 10, 10, 2, 1.6f));
  model.setElement(2, element(GehType::CutoutRound, 4, 80, 5));
  // The first prompt asks for W, D or H. The answer "x" is asked again, "depth" picks the depth
  // and 40 is the litres, which makes three prompts in all.
  ScriptedInput input{"x", "depth", "40"};
  CalcVolumenChange(model, 50, input.ask());
  EXPECT_EQ(input.prompts.value(0), QStringLiteral("Press W, D or H "));
  EXPECT_EQ(input.prompts.size(), 3);
  EXPECT_NEAR(CalcVolumen(model, 50), 40, 0.1); // the depth is kept to 1 decimal
  EXPECT_FLOAT_EQ(model.box.Tiefe, 33.7f);
  EXPECT_EQ(model.box.Breite, 20);
  // Elements that were at X 5 and 4 end up at the centre of the unchanged 20 cm width.
  EXPECT_EQ(model.element(1).X, 10); // centred
  EXPECT_EQ(model.element(2).X, 10);
}

TEST_F(VolumeChangeTest, OtherElementSelectedInABoxWithLimitersChangesNothing) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, limiter(50, 2.2f));
  model.setElement(2, element(GehType::CutoutRound, 4, 80, 5));
  model.currentSlot = 2;
  ScriptedInput input{"10"};
  // A selected cut-out cannot move the limiter, so the call stops before any prompt.
  CalcVolumenChange(model, 20, input.ask());
  EXPECT_EQ(recorder().errors, QStringList{"No \"vol. limiter\" selected."});
  EXPECT_TRUE(input.prompts.isEmpty());
  EXPECT_EQ(model.element(1).Y, 50);

  recorder().answerNext(Answer::No);
  model.changed = false;
  // Answering No to the question leaves the model unmarked.
  CalcVolumenChange(model, 20, input.ask());
  EXPECT_FALSE(model.changed);
}

} // namespace
