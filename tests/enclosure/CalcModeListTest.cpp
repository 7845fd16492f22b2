/*
 * Checks how mode lists and sketch paths are found in a program folder. The shipped lists must
 * hold a fixed number of modes per page in both languages. A page without a list, or a folder
 * without the file, yields the single entry "n/a". Only a file that exists but cannot be read is
 * reported through the recording prompter.
 */
#include "enclosure/CalcModeList.h"
#include "base/Paths.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;

// Sealed, vented and radiator pages must hold 3, 4 and 6 modes. The file name goes into the
// failure text, so a miscounted list names itself.
TEST(CalcModeListTest, ShippedListsHoldEveryModeOfTheirPageInBothLanguages) {
  const struct {
    EnclosurePage page;
    qsizetype modes;
  } pages[] = {{EnclosurePage::Sealed, 3}, {EnclosurePage::Vented, 4}, {EnclosurePage::Radiator, 6}};
  for (const auto &p : pages) {
    for (bool german : {false, true}) {
      const QStringList modes = LoadModeList(programFolder(), p.page, german);
      EXPECT_EQ(modes.size(), p.modes) << modeListFileName(p.page, german).toStdString();
    }
  }
  EXPECT_EQ(LoadModeList(programFolder(), EnclosurePage::Vented, true).at(3), "Luftgeschwindigkeit im Kanal");
  // The transmission line page has no list of its own and falls back to "n/a", just like a missing
  // file.
  EXPECT_EQ(LoadModeList(programFolder(), EnclosurePage::TransmissionLine, false), QStringList{"n/a"});
}

TEST(CalcModeListTest, MissingOrUnreadableFileLeavesOnlyNotAvailable) {
  QTemporaryDir folder;
  test::recorder().clear();
  EXPECT_EQ(LoadModeList(folder.path(), EnclosurePage::Sealed, false), QStringList{"n/a"});
  EXPECT_TRUE(test::recorder().errors.isEmpty()) << "a missing list is no error";

  QFile file(folder.filePath("_PAS.def"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("a\n");
  file.close();
  // With every permission cleared, a normal user's open fails. If the file can still be opened,
  // the unreadable case cannot be produced and the test is skipped.
  file.setPermissions(QFileDevice::Permissions{});
  if (file.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "running with rights that read any file";
  EXPECT_EQ(LoadModeList(folder.path(), EnclosurePage::Radiator, false), QStringList{"n/a"});
  // The radiator page reads "_PAS.def", and the error text names that file after the colon.
  EXPECT_EQ(test::recorder().errors, QStringList{"Error: Load combobox items from file! :_PAS.def"});
}

TEST(CalcModeListTest, SketchIsFoundOnlyWhenItExists) {
  QTemporaryDir folder;
  EXPECT_TRUE(pageSketchPath(folder.path(), EnclosurePage::Vented).isEmpty());
  EXPECT_TRUE(pageSketchPath(programFolder(), EnclosurePage::Vented).endsWith("ba2.svg"));
}
