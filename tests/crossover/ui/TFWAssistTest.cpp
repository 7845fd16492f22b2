// The crossover assistant on an editor: the driver values it reads, the
// rules of its lists and pages, and the crossover it builds.
#include "EditorFixture.h"

#include "crossover/ui/DriverModelPanel.h"
#include "crossover/ui/TFWAssist.h"
#include "drivers/DriverSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Gives the editor a fixed driver sheet and a visible assistant tied to that editor.
class TFWAssistTest : public EditorFixture {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // Pairs of sheet row and text; the correction fields must read these back unchanged.
    const std::pair<int, const char *> values[] = {
        {DriverSheet::Type, "WOOFER"}, {DriverSheet::Name, "W 200"}, {DriverSheet::Re, "5.6"},
        {DriverSheet::Le, "0.5"},      {DriverSheet::Qes, "0.41"},   {DriverSheet::Qms, "3.1"},
        {DriverSheet::Fs, "38"},       {DriverSheet::Z, "8"},        {DriverSheet::Zres, "42"}};
    for (const auto &[row, text] : values)
      sheet.setValue(row, QString::fromLatin1(text));
    // The editor asks this lambda for its driver sheet; it points at the fixture's own sheet,
    // which lives as long as the fixture.
    editor->setDriverSheetSource([this] { return &sheet; });
    assistant = std::make_unique<TFWAssist>();
    assistant->setEditor(editor.get());
    assistant->show();
  }
  // The assistant holds the editor it was given, so it is destroyed before the base fixture drops
  // the editor.
  void TearDown() override {
    assistant.reset();
    EditorFixture::TearDown();
  }

  DriverSheet sheet;
  std::unique_ptr<TFWAssist> assistant;
};

} // namespace

TEST_F(TFWAssistTest, ReadDriverValuesFillsTheCorrectionFieldsFromTheDriverSheet) {
  // Choosing correction 2 reads Re, Le, Qes, Qms and Fs from the sheet into the fields as typed,
  // and switches the driver panel to the impedance model.
  assistant->correctionGroup()->button(2)->click();
  EXPECT_EQ(assistant->reField()->text(), QStringLiteral("5.6"));
  EXPECT_EQ(assistant->leField()->text(), QStringLiteral("0.5"));
  EXPECT_EQ(assistant->qecField()->text(), QStringLiteral("0.41"));
  EXPECT_EQ(assistant->qmcField()->text(), QStringLiteral("3.1"));
  EXPECT_EQ(assistant->fmcField()->text(), QStringLiteral("38"));
  EXPECT_EQ(assistant->correctionGroup()->checkedId(), 2);
  EXPECT_EQ(editor->driverPanel()->model(), DriverModelType::Impedance) << "the correction needs the Z model";
  EXPECT_TRUE(recorder().messages.value(0).startsWith(QStringLiteral("Note: For sealed design")));

  // Without free-air values the three are the user's to type; declining falls back to RC.
  assistant->freeAirBox()->setChecked(false);
  // The recorder is cleared and No is queued before the click, so the question and its answer
  // belong to this click alone.
  recorder().clear();
  recorder().answerNext(Answer::No);
  assistant->correctionGroup()->button(2)->click();
  EXPECT_TRUE(assistant->qecField()->text().isEmpty());
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Qec,Qmc and/or fmc missed. Add the values manually?"));
  EXPECT_EQ(assistant->correctionGroup()->checkedId(), 1);

  recorder().clear();
  // readDriverValues can also run on its own; its last message names the driver from the sheet.
  ASSERT_TRUE(assistant->readDriverValues());
  EXPECT_EQ(recorder().messages.last(), QStringLiteral("Transfer done :W 200"));
}

// The messages imply that order index 1 is second order and index 3 is fourth order. Index 0 is
// refused when Linkwitz-Riley is chosen, and index 2 is refused once it is active; each refusal
// falls back to 1 with its own message.
TEST_F(TFWAssistTest, LinkwitzRileyKeepsAnEvenOrder) {
  assistant->orderList()->setCurrentIndex(0);
  recorder().clear();
  assistant->functionList()->setCurrentIndex(Characteristic::LinkwitzRiley);
  EXPECT_EQ(assistant->orderList()->currentIndex(), 1);
  EXPECT_EQ(recorder().messages.value(0), QStringLiteral("Only slope 2. and 4. allowed with a Linkwitz-Riley filter"));
  recorder().clear();
  assistant->orderList()->setCurrentIndex(2);
  EXPECT_EQ(assistant->orderList()->currentIndex(), 1);
  EXPECT_EQ(recorder().messages.value(0),
            QStringLiteral("With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed"));
  assistant->orderList()->setCurrentIndex(3);
  EXPECT_EQ(assistant->orderList()->currentIndex(), 3);
}

TEST_F(TFWAssistTest, PagesAfterTheFirstNeedTheCutOffFrequency) {
  // A cut-off of 0 blocks every page after the first: the tab jumps back to 0 and an error names
  // the field. With 2500, page 2 opens.
  assistant->f1Field()->setText(QStringLiteral("0"));
  assistant->tabs()->setCurrentIndex(2);
  EXPECT_EQ(assistant->tabs()->currentIndex(), 0);
  EXPECT_EQ(recorder().errors.value(0), QStringLiteral("fg/Lower(Hz) invalid,"));
  assistant->f1Field()->setText(QStringLiteral("2500"));
  assistant->tabs()->setCurrentIndex(2);
  EXPECT_EQ(assistant->tabs()->currentIndex(), 2);
}

TEST_F(TFWAssistTest, SchematicBuildsTheCrossoverInTheEditorAndSimulatesIt) {
  // Channel list index 2 makes the simulation write channel slot 3 of the store.
  assistant->kindList()->setCurrentIndex(1); // woofer
  assistant->f1Field()->setText(QStringLiteral("3000"));
  assistant->z1Field()->setText(QStringLiteral("8"));
  assistant->channelList()->setCurrentIndex(2);
  ASSERT_TRUE(assistant->schematic());
  EXPECT_FALSE(assistant->isVisible()) << "the assistant closes after the build";
  const CrossoverDesign &built = design();
  // No order was picked, so the assistant's default gives 12 dB per octave.
  EXPECT_EQ(built.basis.FilterOrdnungdB, 12);
  EXPECT_EQ(built.basis.fu, 3000);
  EXPECT_EQ(built.fwTyp, FwKind::LowPass);
  EXPECT_NEAR(cell(1, 1).Wert, 0.6001, 1e-3);
  EXPECT_EQ(appState().channels->Data[3].DATAxCount, 363u) << "simulated into the chosen channel";
  // The build marks the editor as changed, which the trailing "*" shows.
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Simulation : *"));

  // One undo brings the design before the assistant back.
  editor->editor().undoStack().undo();
  // The whole build is one undo step.
  EXPECT_EQ(cell(1, 1).Bauteil, FwType::Empty);
}

TEST_F(TFWAssistTest, ReadZLeavesTheEditorsDesignAlone) {
  // A capacitor at (5,3) stands for the editor's design, which readZ must not touch.
  place(FwType::Capacitor, 5, 3, QStringLiteral("10"));
  editor->driverPanel()->edz()->setText(QStringLiteral("6"));
  editor->commitDriverModel();
  assistant->f1Field()->setText(QStringLiteral("2000"));
  ASSERT_TRUE(assistant->readZ());
  // z1 takes the model's resistance of 6, formatted with two decimals.
  EXPECT_EQ(assistant->z1Field()->text(), QStringLiteral("6.00")) << "the R model reads its resistance";
  EXPECT_EQ(cellName(cell(5, 3)), QStringLiteral("C1"));
}
