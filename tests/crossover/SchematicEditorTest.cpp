/*
 * Tests SchematicEditor, which edits the component grid of a CrossoverDesign: placing, replacing,
 * changing values, rotating, retyping, cut and paste, marking and renumbering, all through one
 * undo stack. The fixture swaps the editor's value dialog for a lambda that records each request
 * and hands back the next queued answer. A queued nullopt acts as a cancelled dialog, and an empty
 * queue yields a fixed default. Yes/No questions and error messages go through the recording
 * prompter instead, whose replies are queued with answerNext. Each place or changeValue call that
 * opens the dialog consumes exactly one queued answer, so tests queue one answer per call, in
 * order.
 */
#include "crossover/SchematicEditor.h"

#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

class SchematicEditorTest : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    // The answer fields are, in order: value text, wire resistance text, rotation, article note
    // and an optional branch.
    editor.setValueDialog([this](const ValueRequest &request) -> std::optional<ValueAnswer> {
      requests.push_back(request);
      // With nothing queued the dialog still answers, with value "2,2" and resistance "150", so a
      // call the test did not plan for does not stall.
      if (answers.empty())
        return ValueAnswer{QStringLiteral("2,2"), QStringLiteral("150"), 0, {}, std::nullopt};
      const bool cancelled = !answers.front().has_value();
      // The answer is copied before pop_front destroys the front element.
      const ValueAnswer next = cancelled ? ValueAnswer{} : *answers.front();
      answers.pop_front();
      if (cancelled)
        return std::nullopt;
      return next;
    });
  }

  // Places the tool at (x, y) with the value text.
  bool put(uint8_t type, int x, int y, const char *value = "1") {
    editor.setTool(type);
    // Every put() answer uses resistance "120", rotation 0 and no note. Only the value text
    // differs between calls.
    answers.push_back(ValueAnswer{QString::fromLatin1(value), QStringLiteral("120"), 0, {}, std::nullopt});
    return editor.place(x, y);
  }

  FWCell &cell(int x, int y) { return design->grid.at(x, y); }

  std::unique_ptr<CrossoverDesign> design = std::make_unique<CrossoverDesign>();
  // The editor binds to *design, which works only because design is declared first and therefore
  // constructed first.
  SchematicEditor editor{*design};
  std::deque<std::optional<ValueAnswer>> answers;
  std::vector<ValueRequest> requests;
};

} // namespace

// The branch G is set on the empty cell beforehand to show that placing keeps it. The answer's
// note "L-0.60" becomes Info because the cell had no note.
TEST_F(SchematicEditorTest, PlacingTakesValueResistanceRotationAndTheLowestFreeNumber) {
  cell(3, 2).G = 4;
  editor.setTool(FwType::AirInductor);
  answers.push_back(
      ValueAnswer{QStringLiteral("0,6"), QStringLiteral("180"), 1, QStringLiteral("L-0.60"), std::nullopt});
  ASSERT_TRUE(editor.place(3, 2));
  const FWCell &l1 = cell(3, 2);
  EXPECT_EQ(l1.Bauteil, FwType::AirInductor);
  EXPECT_EQ(l1.Index, 1);
  EXPECT_FLOAT_EQ(l1.Wert, 0.6f);
  EXPECT_FLOAT_EQ(l1.Wert2, 180);
  EXPECT_EQ(l1.Ausrichtung, 1);
  EXPECT_EQ(l1.Einheit, QStringLiteral("mH"));
  EXPECT_EQ(l1.Info, QStringLiteral("L-0.60")) << "an empty note takes the article";
  EXPECT_EQ(l1.G, 4) << "the branch belongs to the cell";
  EXPECT_EQ(l1.Name, QStringLiteral("L1"));
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(editor.currentCell(), QPoint(3, 2));
  EXPECT_EQ(requests.back().caption, QStringLiteral("Value L1 in mH"));
  EXPECT_EQ(requests.back().branch, 4);
  // The last field, the branch, is set here for the first time. It overwrites G, which placing had
  // left untouched.
  answers.push_back(ValueAnswer{QStringLiteral("0,6"), QStringLiteral("180"), 1, {}, uint8_t(2)});
  EXPECT_TRUE(editor.changeValue(3, 2));
  EXPECT_EQ(l1.G, 2) << "a part drawn by hand is told its branch of the simulation";

  ASSERT_TRUE(put(FwType::FerriteInductor, 5, 2));
  EXPECT_EQ(cell(5, 2).Index, 2) << "air and ferrite inductors share one numbering";
  editor.setTool(FwType::Line);
  // A wire answer carries no value or resistance, only the rotation 3.
  answers.push_back(ValueAnswer{{}, {}, 3, {}, std::nullopt});
  ASSERT_TRUE(editor.place(4, 2));
  EXPECT_FALSE(requests.back().hasValue) << "wires only ask for the rotation";
  EXPECT_EQ(cell(4, 2).Ausrichtung, 3);
  EXPECT_EQ(cell(4, 2).Wert, 0);
}

// Three parts are placed first, so the later replacements have numbers to free and reuse: R1, C1
// and L1 at (2, 1).
TEST_F(SchematicEditorTest, ReplacingRefusesTheSameTypeAndAsksBeforeAnotherComponent) {
  ASSERT_TRUE(put(FwType::Resistor, 4, 1, "8"));
  ASSERT_TRUE(put(FwType::Capacitor, 6, 3, "4,7"));
  ASSERT_TRUE(put(FwType::AirInductor, 2, 1));

  EXPECT_FALSE(put(FwType::Resistor, 4, 1, "10"));
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Same object can not placed")));
  EXPECT_FLOAT_EQ(cell(4, 1).Wert, 8);

  // An L over the C: asked, declined, nothing changes.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(put(FwType::AirInductor, 6, 3));
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Replace component <C1> with <L>?"));
  EXPECT_EQ(cell(6, 3).Bauteil, FwType::Capacitor);
  // Accepted: the L gets the lowest free inductor number, the capacitor number is free again.
  recorder().answerNext(Answer::Yes);
  // L1 is still in use, so the inductor becomes L2. Replacing C1 frees capacitor number 1, which
  // the next capacitor takes.
  ASSERT_TRUE(put(FwType::AirInductor, 6, 3, "1,5"));
  EXPECT_EQ(cellName(cell(6, 3)), QStringLiteral("L2"));
  ASSERT_TRUE(put(FwType::Capacitor, 8, 3));
  EXPECT_EQ(cell(8, 3).Index, 1);

  // Wires are replaced without a question.
  editor.setTool(FwType::Line);
  answers.push_back(ValueAnswer{});
  ASSERT_TRUE(editor.place(9, 1));
  // The prompter is cleared so that questions reflects only the resistor placed over the wire.
  recorder().clear();
  ASSERT_TRUE(put(FwType::Resistor, 9, 1, "3,3"));
  EXPECT_TRUE(recorder().questions.isEmpty());
}

// Columns 1 to 8 alternate plain and electrolytic capacitors, and the ninth is still refused. That
// shows both types draw from one count. The refusal happens after the Yes to replacing, yet R1
// survives.
TEST_F(SchematicEditorTest, TheNinthCapacitorIsRefusedAndTheReplacedPartKeepsItsNumber) {
  for (int x = 1; x <= 8; ++x)
    ASSERT_TRUE(put(x % 2 ? FwType::Capacitor : FwType::Electrolytic, x, 2));
  ASSERT_TRUE(put(FwType::Resistor, 9, 2, "4"));
  recorder().answerNext(Answer::Yes);
  EXPECT_FALSE(put(FwType::Capacitor, 9, 2));
  EXPECT_EQ(recorder().errors.value(0), QStringLiteral("Max. qty. of objects achieved! Type:  C"));
  EXPECT_EQ(cellName(cell(9, 2)), QStringLiteral("R1"));
  ASSERT_TRUE(put(FwType::Resistor, 10, 2));
  EXPECT_EQ(cell(10, 2).Index, 2) << "R1 was not freed by the refused placement";
}

// Each bad value is refused with "Input error." and nothing changes, not even the rotation 2 in
// the same answer. The undo stack keeps its length, so refusals add no step.
TEST_F(SchematicEditorTest, BadOrCancelledValuesChangeNothing) {
  ASSERT_TRUE(put(FwType::Capacitor, 3, 4, "2,2"));
  const FWCell before = cell(3, 4);
  const int steps = editor.undoStack().count();
  for (const char *bad : {"abc", "0", "-4", ""}) {
    recorder().clear();
    answers.push_back(ValueAnswer{QString::fromLatin1(bad), {}, 2, {}, std::nullopt});
    EXPECT_FALSE(editor.changeValue(3, 4)) << bad;
    EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Input error."))) << bad;
  }
  answers.push_back(std::nullopt);
  EXPECT_FALSE(editor.changeValue(3, 4));
  editor.setTool(FwType::AirInductor);
  // The value is valid, but the wire resistance "-5" alone makes the placement fail.
  answers.push_back(ValueAnswer{QStringLiteral("1"), QStringLiteral("-5"), 0, {}, std::nullopt});
  EXPECT_FALSE(editor.place(5, 4)) << "a negative wire resistance";
  answers.push_back(std::nullopt);
  EXPECT_FALSE(editor.place(5, 4)) << "cancelled";
  EXPECT_EQ(cell(5, 4).Bauteil, FwType::Empty);
  EXPECT_FLOAT_EQ(cell(3, 4).Wert, before.Wert);
  EXPECT_EQ(cell(3, 4).Ausrichtung, before.Ausrichtung);
  EXPECT_EQ(editor.undoStack().count(), steps);
  ASSERT_TRUE(put(FwType::AirInductor, 5, 4));
  EXPECT_EQ(cell(5, 4).Index, 1) << "numbers taken by refused placements are free again";
}

// Moving carries the number, value, rotation and unit. The target cell keeps its own note and
// branch, and the source's "MKP" note and branch 2 are lost.
TEST_F(SchematicEditorTest, CutAndPasteCarryNumberValueRotationAndUnitButNotNoteOrBranch) {
  ASSERT_TRUE(put(FwType::Capacitor, 2, 2, "3,3"));
  ASSERT_TRUE(put(FwType::Capacitor, 3, 2, "1"));
  FWCell &source = cell(3, 2);
  source.Ausrichtung = 3;
  source.Info = QStringLiteral("MKP");
  source.G = 2;
  FWCell &target = cell(7, 5);
  target.Info = QStringLiteral("target note");
  target.G = 6;

  ASSERT_TRUE(editor.cut(3, 2));
  EXPECT_EQ(source.Bauteil, FwType::Empty);
  ASSERT_TRUE(editor.moveBuffer().has_value());
  ASSERT_TRUE(editor.paste(7, 5));
  EXPECT_EQ(cellName(target), QStringLiteral("C2"));
  EXPECT_FLOAT_EQ(target.Wert, 1);
  EXPECT_EQ(target.Ausrichtung, 3);
  EXPECT_EQ(target.Einheit, QStringLiteral("µF"));
  EXPECT_EQ(target.Info, QStringLiteral("target note"));
  EXPECT_EQ(target.G, 6);
  EXPECT_FALSE(editor.moveBuffer().has_value());
  EXPECT_FALSE(editor.paste(8, 5)) << "the buffer is emptied by pasting";

  // Alt + click does the same in two clicks.
  editor.moveClick(2, 2);
  editor.moveClick(9, 5);
  EXPECT_EQ(cellName(cell(9, 5)), QStringLiteral("C1"));
  EXPECT_EQ(cell(2, 2).Bauteil, FwType::Empty);
}

// Four steps are recorded: place, rotate, retype and phase toggle. The refused retype adds none.
// onChanged is attached only after the edits, so redraws counts only the four undos.
TEST_F(SchematicEditorTest, EveryChangeCanBeUndoneAndRedone) {
  ASSERT_TRUE(put(FwType::AirInductor, 4, 1, "0,6"));
  ASSERT_TRUE(editor.rotate(4, 1));
  ASSERT_TRUE(editor.retype(4, 1, FwType::FerriteInductor));
  EXPECT_FALSE(editor.retype(4, 1, FwType::Capacitor)) << "types change only within their class";
  editor.toggleDriverPhase();
  QUndoStack &undo = editor.undoStack();
  ASSERT_EQ(undo.count(), 4);
  EXPECT_EQ(undo.undoText(), QStringLiteral("Change driver phase"));

  int redraws = 0;
  editor.onChanged = [&] { ++redraws; };
  undo.undo();
  EXPECT_EQ(design->basis.Polung, 0);
  undo.undo();
  EXPECT_EQ(cell(4, 1).Bauteil, FwType::AirInductor);
  undo.undo();
  undo.undo();
  EXPECT_EQ(cell(4, 1).Bauteil, FwType::Empty);
  EXPECT_EQ(redraws, 4);
  // Redoing place and rotate brings back L1 with rotation 1, because put() placed it at rotation
  // 0.
  undo.redo();
  undo.redo();
  EXPECT_EQ(cellName(cell(4, 1)), QStringLiteral("L1"));
  EXPECT_EQ(cell(4, 1).Ausrichtung, 1);

  // Resetting empties the stack and clears the modified flag, which the edits had set.
  editor.resetHistory();
  EXPECT_EQ(undo.count(), 0);
  EXPECT_FALSE(editor.modified());
}

TEST_F(SchematicEditorTest, MarkedCellsAreRemovedTogether) {
  EXPECT_FALSE(editor.deleteMarked());
  EXPECT_EQ(recorder().errors.value(0), QStringLiteral("No parts selected to remove."));
  ASSERT_TRUE(put(FwType::Resistor, 2, 3));
  ASSERT_TRUE(put(FwType::Resistor, 3, 3));
  ASSERT_TRUE(put(FwType::Resistor, 4, 3));
  // Toggling (4, 3) three times leaves it marked, so (2, 3) and (4, 3) are removed and the
  // unmarked R2 between them stays.
  editor.toggleMark(2, 3);
  editor.toggleMark(4, 3);
  editor.toggleMark(4, 3);
  editor.toggleMark(4, 3);
  ASSERT_TRUE(editor.deleteMarked());
  EXPECT_EQ(cell(2, 3).Bauteil, FwType::Empty);
  EXPECT_EQ(cellName(cell(3, 3)), QStringLiteral("R2"));
  EXPECT_EQ(cell(4, 3).Bauteil, FwType::Empty);
  EXPECT_EQ(cell(4, 3).Markiert, 0);

  // Removing a single cell asks first. The Yes is queued before the call.
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(editor.clearCell(3, 3));
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Remove component <R2> ?"));
}

// The same value "4,7" with rotation 0 leaves only the note to change. When the user declines,
// changeValue reports no change.
TEST_F(SchematicEditorTest, ANewNoteReplacesAnOldOneOnlyWhenTheUserSaysSo) {
  ASSERT_TRUE(put(FwType::Capacitor, 3, 3, "4,7"));
  cell(3, 3).Info = QStringLiteral("my own note");
  recorder().answerNext(Answer::No);
  answers.push_back(ValueAnswer{QStringLiteral("4,7"), {}, 0, QStringLiteral("MKP-4.7"), std::nullopt});
  EXPECT_FALSE(editor.changeValue(3, 3)) << "nothing else changed";
  EXPECT_EQ(cell(3, 3).Info, QStringLiteral("my own note"));
  EXPECT_EQ(recorder().questions.value(0),
            QStringLiteral("Take over component name as note?\r\nCurrent: my own note\r\nNew    : MKP-4.7"));
  recorder().answerNext(Answer::Yes);
  answers.push_back(ValueAnswer{QStringLiteral("4,7"), {}, 0, QStringLiteral("MKP-4.7"), std::nullopt});
  EXPECT_TRUE(editor.changeValue(3, 3));
  EXPECT_EQ(cell(3, 3).Info, QStringLiteral("MKP-4.7"));
}

// Cells with Index 0 count as unnumbered. Renumbering keeps C2 and fills the others in grid order
// from the lowest unused numbers: 1, then 3, skipping 2. The stored Name field is updated as well.
TEST_F(SchematicEditorTest, RenumberingGivesFreeNumbersWithoutDuplicatingLoadedOnes) {
  // As a hand-edited file can leave it: C2 later in the grid, two without number.
  design->SetzeBauteil(1, 1, FwType::Capacitor, 0);
  design->SetzeBauteil(2, 1, FwType::Capacitor, 0);
  design->SetzeBauteil(5, 1, FwType::Capacitor, 0);
  cell(1, 1).Index = 0;
  cell(2, 1).Index = 0;
  cell(5, 1).Index = 2;
  editor.renumber();
  EXPECT_EQ(cellName(cell(1, 1)), QStringLiteral("C1"));
  EXPECT_EQ(cellName(cell(2, 1)), QStringLiteral("C3"));
  EXPECT_EQ(cellName(cell(5, 1)), QStringLiteral("C2"));
  EXPECT_EQ(cell(5, 1).Name, QStringLiteral("C2"));
}
