/*
 * Tests the free functions that edit the elements of a ConstructionModel: creating one at a mouse
 * point and asking its sizes, editing its properties and position, dragging, picking by mouse,
 * selecting, centring, switching panel and deleting. Input boxes are answered by a ScriptedInput,
 * where a null entry or the end of the script cancels. Yes/No questions and messages go through
 * recorder(). The base box is 100 cm high, 20 wide and 30 deep, with 2.2 cm EX-MDF-22 panels.
 */
#include "construction/ElementEditing.h"
#include "construction/ConstructionFixture.h"

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

const PanelMaterial kMdf19{QStringLiteral("EX-MDF-19"), QStringLiteral("1.9"), QStringLiteral("16.9")};
const PanelMaterial kHdf8{QStringLiteral("EX-HDF-8"), QStringLiteral("0.8"), QStringLiteral("9.6")};

class ElementEditingTest : public ConstructionTest {
protected:
  // Bundles the input callback, the material selected in the list (used by limiters and midrange
  // boxes) and whether the rear panel is the one shown.
  EditContext context(ScriptedInput &input, std::optional<PanelMaterial> material = std::nullopt, bool rear = false) {
    return {input.ask(), std::move(material), rear};
  }
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("EX-MDF-22"));
};

// One element type with its answers, the prompts it must ask in order, and the expected A to E.
struct SizeCase {
  uint8_t typ;
  std::initializer_list<const char *> answers;
  QStringList prompts;
  float a, b, c, d, e;
};

TEST_F(ElementEditingTest, EachTypeAsksItsOwnSizes) {
  // Answers do not map to fields in prompt order. For TweeterSquare the answers 6, 12, 9, 4 land
  // in A, B, D, C, and for TweeterSquare2 the width, height, front width, front height and depth
  // land in A, E, B, D, C. Sizes that are not asked keep their defaults, such as B 21 and C 5 for
  // CutoutRound. "7,5" shows that a decimal comma is read.
  const SizeCase cases[] = {
      {GehType::TweeterRound,
       {"7,5", "10.4", "3"},
       {"Driver cutout Ø", "Driver front diameter Ø", "Driver depth"},
       7.5f,
       10.4f,
       3,
       0,
       0},
      {GehType::TweeterSquare,
       {"6", "12", "9", "4"},
       {"Driver enclosure cutout Ø", "Driver front width", "Driver front height", "Driver depth"},
       6,
       12,
       4,
       9,
       0},
      {GehType::TweeterSquare2,
       {"4", "8", "10", "14", "4.2"},
       {"Driver enclosure cutout Width", "Driver cutout Height", "Driver front width", "Driver front height",
        "Driver depth"},
       4,
       10,
       4.2f,
       14,
       8},
      {GehType::CutoutRectangle, {"5", "8"}, {"Height", "Width"}, 5, 8, 5, 0, 0},
      {GehType::CutoutRound, {"6"}, {"Diameter Ø"}, 6, 21, 5, 0, 0},
      {GehType::BassReflexPort,
       {"7", "9", "14"},
       {"Assembling diameter Ø in cm (enclosure)", "Front diameter Ø in cm", "Length in cm"},
       7,
       9,
       14,
       0,
       0},
  };
  // Each type starts from a fresh copy of the box, so its element always lands in slot 1.
  for (const SizeCase &c : cases) {
    ConstructionModel m = model;
    ScriptedInput input(c.answers);
    const std::optional<int> slot = NeuesElement(m, c.typ, {10, 30}, context(input));
    ASSERT_EQ(slot, 1) << elementTypeName(c.typ).toStdString();
    EXPECT_EQ(input.prompts, c.prompts);
    const ElementTyp &e = m.element(1);
    EXPECT_EQ(std::make_tuple(e.A, e.B, e.C, e.D, e.E), std::make_tuple(c.a, c.b, c.c, c.d, c.e))
        << elementTypeName(c.typ).toStdString();
  }
  // No case may abort or warn.
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(ElementEditingTest, NewElementShowsDefaultsAndStandsAtTheMouseOnThePanelShown) {
  ScriptedInput input{"12", "17", "8"};
  ASSERT_EQ(NeuesElement(model, GehType::ConeRound, {8, 40}, context(input, std::nullopt, true)), 1);
  // The defaults 15.0, 21.0 and 5.0 are offered in the input boxes before the answers replace
  // them.
  EXPECT_EQ(input.shown, (QStringList{"15.0", "21.0", "5.0"}));
  const ElementTyp &e = model.element(1);
  EXPECT_EQ(std::make_pair(e.X, e.Y), std::make_pair(8.0f, 40.0f));
  // The rear flag of the context puts the new element on the rear panel.
  EXPECT_TRUE(e.onRear());
  EXPECT_EQ(model.currentSlot, 1);
  EXPECT_EQ(model.highestSlot, 1);
  EXPECT_TRUE(model.changed);

  // Beyond the box: the middle of the panel.
  ScriptedInput more{"6"};
  // The point (25, -3) lies outside the 20 x 100 box, so the element goes to the middle, (10, 50),
  // on the front panel because the rear flag is false.
  ASSERT_EQ(NeuesElement(model, GehType::CutoutRound, {25, -3}, context(more)), 2);
  EXPECT_EQ(std::make_pair(model.element(2).X, model.element(2).Y), std::make_pair(10.0f, 50.0f));
  EXPECT_FALSE(model.element(2).onRear());
}

TEST_F(ElementEditingTest, AbortedNewElementIsOfferedForDeletion) {
  // A size of 0, or the questions cancelled; then the deletion agreed or not.
  for (const auto &[cancel, delete_] :
       {std::pair{false, Answer::Yes}, std::pair{true, Answer::Yes}, std::pair{false, Answer::No}}) {
    recorder().clear();
    ConstructionModel m = model;
    // An empty script cancels at the first prompt.
    ScriptedInput input = cancel ? ScriptedInput{} : ScriptedInput{"0"};
    recorder().answerNext(delete_);
    const std::optional<int> slot = NeuesElement(m, GehType::CutoutRound, {10, 10}, context(input));
    EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Abort")});
    EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Delete object <Cutout round> ?")});
    // Only No keeps the element and returns its slot; Yes removes it and returns nothing.
    EXPECT_EQ(slot.has_value(), delete_ == Answer::No);
    EXPECT_EQ(m.objectCount(), delete_ == Answer::No ? 1 : 0);
  }
}

TEST_F(ElementEditingTest, UnreadableAnswersAreAskedAgain) {
  // "zwölf" cannot be read and "-3" is negative. Each raises an error and the question is asked
  // again with the rejected text shown as its value; "12,5" then gives 12.5.
  ScriptedInput input{"zwölf", "-3", "12,5"};
  ASSERT_EQ(NeuesElement(model, GehType::CutoutRound, {10, 10}, context(input)), 1);
  EXPECT_EQ(model.element(1).A, 12.5f);
  EXPECT_EQ(recorder().errors.size(), 2);
  EXPECT_EQ(input.shown, (QStringList{"15.0", "zwölf", "-3"}));
}

TEST_F(ElementEditingTest, FiftyFirstElementIsRefused) {
  // Fills every slot with a cut-out, each at its own height.
  for (int slot = 1; slot <= kElementSlots; ++slot)
    model.setElement(slot, element(GehType::CutoutRound, 10, 1.5f * slot, 1));
  const ConstructionModel full = model;
  ScriptedInput input{"5"};
  EXPECT_EQ(NeuesElement(model, GehType::CutoutRound, {10, 10}, context(input)), std::nullopt);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("All 50 element places are used. Delete an element first.")});
  EXPECT_EQ(model, full);
  // The full list is refused before any question is asked, and the model stays as it was.
  EXPECT_EQ(input.prompts, QStringList{});
}

TEST_F(ElementEditingTest, NewLimiterTakesTheSelectedMaterialAndMustNotOverlap) {
  ScriptedInput none{};
  // A limiter asks nothing: its thickness and material come from the selected 1.9 cm material, and
  // its height from the mouse.
  ASSERT_EQ(NeuesElement(model, GehType::VolumeLimiter, {5, 40}, context(none, kMdf19)), 1);
  EXPECT_EQ(model.element(1).Holztyp, kMdf19.name);
  EXPECT_EQ(model.element(1).A, 1.9f);
  EXPECT_EQ(model.element(1).Y, 40);

  const ConstructionModel before = model;
  // A second limiter at 41 cm would overlap the one at 40 cm. It is refused with an error naming
  // the existing limiter, and the model is unchanged.
  EXPECT_EQ(NeuesElement(model, GehType::VolumeLimiter, {5, 41}, context(none, kMdf19)), std::nullopt);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("The volume limiter would overlap the volume limiter at 40.0 cm.")});
  EXPECT_EQ(model, before);
}

TEST_F(ElementEditingTest, LimiterMaterialIsReplacedOnlyWhenTheUserAgrees) {
  model.setElement(1, limiter(50, 1.9f, kMdf19.name));
  ScriptedInput none{};
  recorder().answerNext(Answer::No);
  // The selected material differs from the limiter's, so the user is asked first; No keeps the old
  // material.
  EXPECT_TRUE(EingabeElementdaten(model, 1, false, context(none, kHdf8)));
  EXPECT_EQ(recorder().questions,
            QStringList{QStringLiteral("Replace enclosure material <EX-MDF-19> with <EX-HDF-8> ?")});
  EXPECT_EQ(model.element(1).Holztyp, kMdf19.name);

  // With no answer queued, the replacement goes ahead and the thickness follows the new material,
  // 0.8 cm.
  EXPECT_TRUE(EingabeElementdaten(model, 1, false, context(none, kHdf8)));
  EXPECT_EQ(model.element(1).Holztyp, kHdf8.name);
  EXPECT_EQ(model.element(1).A, 0.8f);

  recorder().clear();
  // The limiter already has the selected material, so there is only a hint to pick another one.
  EXPECT_TRUE(EingabeElementdaten(model, 1, false, context(none, kHdf8)));
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("To change the wood type select first another wood type "
                                                            "under \"enclosure material\"")});

  // A material whose thickness cannot be read changes nothing.
  recorder().clear();
  const ConstructionModel before = model;
  // The thickness "dick" cannot be read, so the call fails with an error before anything changes.
  EXPECT_FALSE(EingabeElementdaten(model, 1, false,
                                   context(none, PanelMaterial{QStringLiteral("BAD"), QStringLiteral("dick"), {}})));
  EXPECT_EQ(recorder().errors.value(0),
            QStringLiteral("Error enclosure material thickness. Check the article database values."));
  EXPECT_EQ(model, before);
}

TEST_F(ElementEditingTest, MidrangeAsksUntilItsFrontAndVolumeArePositive) {
  // "0" for the front is refused, then "-" and "0" for the litres, so the width is asked twice and
  // the litres three times.
  ScriptedInput input{"0", "12", "-", "0", "2.5"};
  ASSERT_EQ(NeuesElement(model, GehType::MidrangeVolume, {10, 10}, context(input, kHdf8)), 1);
  EXPECT_EQ(input.prompts,
            (QStringList{"MID-range speaker width or speaker outer-diameter Ø",
                         "MID-range speaker width or speaker outer-diameter Ø", "Liter", "Liter", "Liter"}));
  // The second width question shows "10.00" again, not the refused "0".
  EXPECT_EQ(input.shown.value(1), QStringLiteral("10.00"));
  const ElementTyp &e = model.element(1);
  EXPECT_EQ(e.A, 12);
  EXPECT_EQ(e.B, 2.5f);
  // 2.5 litres is 2500 cm³; spread over the 12 x 12 = 144 cm² front, that gives 17.4 cm, rounded
  // to 17.
  EXPECT_EQ(e.C, 17); // round(2500 / 144)
  // The wall thickness is taken from the selected 0.8 cm material.
  EXPECT_EQ(e.D, 0.8f);
  EXPECT_EQ(e.Holztyp, kHdf8.name);
}

TEST_F(ElementEditingTest, CancelledPropertiesKeepTheElement) {
  model.setElement(1, element(GehType::ConeRound, 10, 30, 15, 21, 5));
  const ConstructionModel before = model;
  ScriptedInput input{"12"};
  // The script runs out after the first size, so editing an existing element stops with no change
  // and no question.
  EXPECT_FALSE(EingabeElementdaten(model, 1, false, context(input, std::nullopt, true)));
  EXPECT_EQ(model, before);
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(ElementEditingTest, PositionsOutsideTheBoxOrOnAnotherLimiterAreRefused) {
  // Slot 1 asks X then Y, limiters ask only Y, and the port in slot 4 is given an empty script,
  // which cancels straight away.
  model.setElement(1, element(GehType::CutoutRound, 10, 30, 6));
  model.setElement(2, limiter(50, 2.2f));
  model.setElement(3, limiter(70, 2.2f));
  model.setElement(4, element(GehType::BassReflexPort, 10, 80, 7, 9, 14));
  struct Case {
    int slot;
    std::initializer_list<const char *> answers;
    bool moved;
    const char *error;
  };
  // The limiter bounds match the 2.2 cm panel plus half of the 2.2 cm limiter: 2.2 + 1.1 = 3.3 and
  // 100 - 3.3 = 96.7. A cancel returns false without an error.
  const Case cases[] = {
      {1, {"12", "40"}, true, nullptr},
      {1, {"21", "40"}, false, "The position lies outside the box (width 20.0 cm, height 100.0 cm)."},
      {1, {"5", "-1"}, false, "The position lies outside the box (width 20.0 cm, height 100.0 cm)."},
      {2, {"60"}, true, nullptr},
      {2, {"68"}, false, "The volume limiter would overlap the volume limiter at 70.0 cm."},
      {2, {"97"}, false, "A volume limiter must lie inside the box, between 3.3 cm and 96.7 cm."},
      {4, {}, false, nullptr},
  };
  for (const Case &c : cases) {
    recorder().clear();
    ConstructionModel m = model;
    ScriptedInput input(c.answers);
    EXPECT_EQ(EingabePosition(m, c.slot, context(input)), c.moved);
    EXPECT_EQ(recorder().errors.value(0), QString::fromUtf8(c.error ? c.error : ""));
    // The model changes exactly when the position is accepted.
    EXPECT_EQ(m == model, !c.moved);
  }
}

TEST_F(ElementEditingTest, DraggingKeepsTheFrontOnThePanel) {
  model.setElement(1, element(GehType::ConeRound, 10, 30, 15, 21, 5));
  model.setElement(2, limiter(50, 2.2f));
  model.setElement(3, limiter(70, 2.2f));
  // With a 21 cm front, half is 10.5 cm: at y 10 the front reaches -0.5 and at y 90 it reaches
  // 100.5. At y 11 it spans 0.5 to 21.5.
  EXPECT_FALSE(dragElement(model, 1, {10, 10})); // the 21 cm front would stand out at the top
  EXPECT_FALSE(dragElement(model, 1, {10, 90})); // and at the bottom
  EXPECT_TRUE(dragElement(model, 1, {12, 11}));
  EXPECT_FALSE(dragElement(model, 2, {10, 69})); // onto the other limiter
  EXPECT_TRUE(dragElement(model, 2, {10, 60}));
  EXPECT_EQ(model.element(2).Y, 60);
  EXPECT_TRUE(model.changed);
}

TEST_F(ElementEditingTest, MouseSelectsTheElementsOfThePanelShown) {
  model.setElement(1, element(GehType::CutoutRound, 10, 30, 6));
  ElementTyp rearPort = element(GehType::BassReflexPort, 10, 60, 7, 9, 14);
  rearPort.Front = kRearPanel;
  model.setElement(2, rearPort);
  model.setElement(3, limiter(80, 2.2f));
  // The hits show a per-axis check: (12, 32) is 2 cm off on each axis and is found, while (13, 30)
  // is 3 cm off in X and is not.
  const float tolerance = 8.0f / 3; // 8 pixels at 3 pixels per cm
  EXPECT_EQ(elementNear(model, {12, 32}, tolerance, false), 1);
  EXPECT_EQ(elementNear(model, {13, 30}, tolerance, false), 0);
  // The port is on the rear panel, so it is found only when the rear is shown.
  EXPECT_EQ(elementNear(model, {10, 60}, tolerance, false), 0);
  EXPECT_EQ(elementNear(model, {10, 60}, tolerance, true), 2);
  // A limiter is found at any X of its height.
  EXPECT_EQ(elementNear(model, {1, 80}, tolerance, true), 3);
  selectElement(model, 2);
  EXPECT_TRUE(model.element(2).selected);
  EXPECT_EQ(model.currentSlot, 2);
  // Slot 0 clears the selection but leaves currentSlot at the last element.
  selectElement(model, 0);
  EXPECT_FALSE(model.element(2).selected);
  EXPECT_EQ(model.currentSlot, 2);
}

TEST_F(ElementEditingTest, DeleteCentreAndPanelSwitch) {
  model.setElement(1, element(GehType::CutoutRound, 3, 30, 6));
  model.setElement(2, element(GehType::CutoutRound, 17, 60, 6));
  centerElements(model);
  // Centring sets every X to half the 20 cm width.
  EXPECT_EQ(model.element(1).X, 10);
  EXPECT_EQ(model.element(2).X, 10);
  toggleFrontRear(model, 2);
  EXPECT_TRUE(model.element(2).onRear());
  toggleFrontRear(model, 2);
  EXPECT_FALSE(model.element(2).onRear());

  recorder().answerNext(Answer::No);
  // Deleting asks first; No keeps both elements.
  EXPECT_FALSE(deleteElement(model, 1));
  EXPECT_EQ(model.objectCount(), 2);
  EXPECT_TRUE(deleteElement(model, 1));
  // The deleted slot goes back to a default element and becomes the first free slot.
  EXPECT_EQ(model.element(1), ElementTyp{});
  EXPECT_EQ(model.objectCount(), 1);
  EXPECT_EQ(model.firstEmptySlot(), 1);
}

} // namespace
