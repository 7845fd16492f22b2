/*
 * Tests ConstructionEditor, which works on a ConstructionModel it holds by reference, together
 * with a material list and a file name. The tests cover the unsaved-changes check before a new
 * box, saving with the cost calculation, and opening a file and choosing its material. They also
 * cover the default material, keeping the chosen material across list reloads, the object counter
 * and resolveGehPath. Every question and message goes to recorder(), so an answer must be queued
 * with answerNext before the call that asks. Save dialogs are lambdas that return a fixed path and
 * log the name they were offered.
 */
#include "construction/ConstructionEditor.h"
#include "construction/ConstructionFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Name, thickness in cm as text, then a third text value. The EX-MDF-22 entry gives the box its
// stored cost of 22.18, and FREE, with 0 there, makes the cost calculation report a fault.
const QList<PanelMaterial> kMaterials{{QStringLiteral("EX-MDF-19"), QStringLiteral("1.9"), QStringLiteral("16.9")},
                                      {QStringLiteral("EX-MDF-22"), QStringLiteral("2.2"), QStringLiteral("19.8")},
                                      {QStringLiteral("FREE"), QStringLiteral("1.6"), QStringLiteral("0")}};

class ConstructionEditorTest : public ConstructionTest {
protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    editor.setMaterials(kMaterials);
    // The editor was built on this member, so assigning a new box here changes what the editor
    // sees without binding it again.
    model = box(100, 20, 30, 2.2f, QStringLiteral("EX-MDF-22"));
    model.setElement(1, element(GehType::CutoutRound, 10, 10, 5));
  }
  // The save dialog: answers with `path` and remembers what it proposed.
  ConstructionEditor::SavePath dialog(const QString &path) {
    // Capturing `this` sends every offered name into the fixture's `proposals`. An empty `path`
    // yields a null text, which the editor treats as a cancelled dialog.
    return [this, path](const QString &proposed) {
      proposals << proposed;
      return path;
    };
  }
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir;
  ConstructionModel model;
  // Declared after `model`, so the reference binds to a member that is already constructed.
  ConstructionEditor editor{model};
  QStringList proposals;
};

TEST_F(ConstructionEditorTest, UnsavedChangesAreSavedKeptOrTheOperationStops) {
  // An unchanged model needs no question, and the check passes.
  EXPECT_TRUE(editor.CheckAenderungsFlag(dialog(path("a.geh"))));
  EXPECT_TRUE(recorder().questions.isEmpty());

  model.changed = true;
  recorder().answerNext(Answer::Cancel);
  // Cancel stops the new box before anything is cleared, so the one object stays.
  EXPECT_FALSE(editor.acNewExecute(dialog(path("a.geh"))));
  EXPECT_EQ(model.objectCount(), 1);
  EXPECT_EQ(recorder().questions, QStringList{"Enclosure file not saved! Do you want to store the file? "});

  recorder().answerNext(Answer::Yes);
  // Yes followed by an empty save path fails the check and leaves the change flag set.
  EXPECT_FALSE(editor.CheckAenderungsFlag(dialog(QString()))); // the save dialog cancelled
  EXPECT_TRUE(model.changed);

  recorder().answerNext(Answer::Yes);
  // Yes with a real path writes the file first and then resets the model: no objects, no file
  // name, cost "0" and a title without a name.
  EXPECT_TRUE(editor.acNewExecute(dialog(path("a.geh"))));
  EXPECT_TRUE(QFile::exists(path("a.geh")));
  EXPECT_EQ(model.objectCount(), 0);
  EXPECT_TRUE(editor.fileName().isEmpty());
  EXPECT_EQ(model.box.Holzpreis, QStringLiteral("0"));
  EXPECT_FALSE(model.changed);
  EXPECT_EQ(editor.title(), QStringLiteral("Enclosure: "));

  model.changed = true;
  recorder().answerNext(Answer::No);
  // No lets the operation go on without writing anything.
  EXPECT_TRUE(editor.CheckAenderungsFlag(dialog(path("b.geh"))));
  EXPECT_FALSE(QFile::exists(path("b.geh")));
}

TEST_F(ConstructionEditorTest, SaveStoresTheCostAndOpenChoosesTheMaterial) {
  model.changed = true;
  ASSERT_TRUE(editor.save(path("box.geh")));
  // The cost is worked out from the EX-MDF-22 entry and stored as text in the box when it is
  // saved.
  EXPECT_EQ(model.box.Holzpreis, QStringLiteral("22.18"));
  EXPECT_FALSE(model.changed);
  EXPECT_EQ(editor.fileName(), path("box.geh"));

  model.box.Holztyp = QStringLiteral("FREE");
  ASSERT_TRUE(editor.save(path("free.geh")));
  // The zero entry of FREE gives a cost marked "<Issue>" and one message, yet the save still
  // succeeds.
  EXPECT_EQ(model.box.Holzpreis, QStringLiteral("0.00<Issue>"));
  EXPECT_EQ(recorder().messages, QStringList{"Cost calculation faulty!"});

  ConstructionModel other;
  ConstructionEditor reader(other);
  reader.setMaterials(kMaterials);
  // Opening picks the list entry that matches the stored Holztyp and keeps the cost that was
  // stored in the file.
  ASSERT_EQ(reader.open(path("box.geh")), GehReadResult::Read);
  EXPECT_EQ(reader.chosen()->name, QStringLiteral("EX-MDF-22"));
  EXPECT_EQ(other.box.Holzpreis, QStringLiteral("22.18"));
  EXPECT_EQ(reader.title(), QStringLiteral("Enclosure: ") + path("box.geh"));

  recorder().clear();
  reader.setMaterials({});
  // With an empty list the file is still read; only a warning says the material is unknown.
  ASSERT_EQ(reader.open(path("free.geh")), GehReadResult::Read);
  EXPECT_EQ(recorder().messages, QStringList{"Enclosure article type not in database!"});

  // A file that cannot be read keeps the enclosure and its name.
  const ConstructionModel before = other;
  EXPECT_EQ(reader.open(path("none.geh")), GehReadResult::Missing);
  EXPECT_EQ(other, before);
  // The file name still names the last file that opened.
  EXPECT_EQ(reader.fileName(), path("free.geh"));
}

TEST_F(ConstructionEditorTest, BoxWithoutMaterialTakesTheFirstOfTheList) {
  model.box.Holztyp.clear();
  // An empty Holztyp takes the first entry together with its thickness, and does not mark the
  // model as changed.
  editor.giveBoxAMaterial();
  EXPECT_EQ(model.box.Holztyp, QStringLiteral("EX-MDF-19"));
  EXPECT_EQ(model.box.Holz, 1.9f);
  EXPECT_FALSE(model.changed);

  model.box.Holztyp.clear();
  editor.setMaterials({});
  editor.giveBoxAMaterial();
  // With no list the name becomes a marker text and the 2.2 cm thickness from SetUp is kept.
  EXPECT_EQ(model.box.Holztyp, QStringLiteral("Error database"));
  EXPECT_EQ(model.box.Holz, 2.2f);
}

TEST_F(ConstructionEditorTest, ChosenMaterialSurvivesAReloadOfTheList) {
  EXPECT_EQ(editor.chosen()->name, QStringLiteral("EX-MDF-19"));
  editor.chooseMaterial(2);
  // The list loses its first entry, but the choice follows the name FREE rather than the index 2.
  editor.setMaterials(kMaterials.mid(1));
  EXPECT_EQ(editor.chosen()->name, QStringLiteral("FREE"));
  EXPECT_FALSE(editor.chooseMaterial(QStringLiteral("OAK")));
  // Index 7 lies beyond the two remaining entries, so nothing is chosen.
  editor.chooseMaterial(7);
  EXPECT_EQ(editor.chosen(), std::nullopt);
}

TEST_F(ConstructionEditorTest, ObjectCounterForgetsTheHighestSlotOfAnEmptyList) {
  EXPECT_EQ(editor.objectsText(), QStringLiteral("Objects: 1"));
  model.clearElement(1);
  EXPECT_EQ(model.highestSlot, 1);
  // Building the text drops highestSlot from 1 to 0 once no object is left.
  EXPECT_EQ(editor.objectsText(), QStringLiteral("Objects: 0"));
  EXPECT_EQ(model.highestSlot, 0);
}

TEST(ResolveGehPath, NameWithoutFolderLiesInTheProjectOrEnclosureFolder) {
  // A bare name is joined to the project folder, or to the enclosure folder when the project
  // folder is empty. A path that already has a folder is kept, and an empty name gives a null
  // text.
  EXPECT_EQ(resolveGehPath("box.geh", "/p", "/e"), QStringLiteral("/p/box.geh"));
  EXPECT_EQ(resolveGehPath("box.geh", "", "/e"), QStringLiteral("/e/box.geh"));
  EXPECT_EQ(resolveGehPath("/x/box.geh", "/p", "/e"), QStringLiteral("/x/box.geh"));
  EXPECT_EQ(resolveGehPath("", "/p", "/e"), QString());
}

} // namespace
