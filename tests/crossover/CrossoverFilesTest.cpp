/*
 * Tests file handling around the crossover editor. transferToProject hands a file to the current
 * project way after asking: it stores a bare name when the file lies in the crossover folder and
 * the full path otherwise. CheckAenderungsFlag asks about unsaved changes and turns a failed save
 * into Cancel. infoLine sums the design header into one line, and cellAtPixel maps a click to a
 * grid cell only near its centre. Prompts are answered through the shared recorder.
 */
#include "crossover/CrossoverFiles.h"

#include "crossover/InfoLine.h"
#include "crossover/SchematicRenderer.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

TEST(CrossoverFilesTest, ToProjectHandsTheFileToTheCurrentWay) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("xover"));
  QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
  const QString inFolder = dir.filePath(QStringLiteral("xover/tp.fwd"));
  const QString outside = dir.filePath(QStringLiteral("elsewhere/hp.fwd"));
  for (const QString &file : {inFolder, outside})
    QFile(file).open(QIODevice::WriteOnly);

  QString entry;
  // The callback records the entry that would be written to the way. wayFile is replaced for each
  // case.
  ProjectWayAccess project{2, QString(), dir.filePath(QStringLiteral("project")), [&](const QString &e) { entry = e; },
                           QStringLiteral("W 200")};
  const QString crossoverFolder = dir.filePath(QStringLiteral("xover"));
  // A file the way already names gives AlreadyInProject and writes nothing. A missing file and the
  // name "?" both stop before anything is written, and a No declines.
  const struct {
    QString file;
    QString wayFile;
    Answer answer;
    TransferOutcome outcome;
    QString entry;
  } cases[] = {
      {inFolder, {}, Answer::Yes, TransferOutcome::Transferred, QStringLiteral("tp.fwd")},
      {outside, {}, Answer::Yes, TransferOutcome::Transferred, outside},
      {outside, {}, Answer::No, TransferOutcome::Declined, {}},
      {inFolder, QStringLiteral("tp.fwd"), Answer::Yes, TransferOutcome::AlreadyInProject, {}},
      {dir.filePath(QStringLiteral("gone.fwd")), {}, Answer::Yes, TransferOutcome::FileMissing, {}},
      {QStringLiteral("?"), {}, Answer::Yes, TransferOutcome::NoFile, {}},
  };
  for (const auto &c : cases) {
    recorder().clear();
    entry.clear();
    project.wayFile = c.wayFile;
    recorder().answerNext(c.answer);
    EXPECT_EQ(transferToProject(c.file, crossoverFolder, project), c.outcome) << c.file.toStdString();
    EXPECT_EQ(entry, c.entry);
  }
  recorder().clear();
  recorder().answerNext(Answer::Yes);
  transferToProject(inFolder, crossoverFolder, project);
  // The question names the full path and channel 2 from the project access.
  EXPECT_EQ(recorder().questions.value(0),
            QStringLiteral("Transfer audio crossover to project: %1 Channel: 2?").arg(inFolder));
  recorder().clear();
  // A default ProjectWayAccess counts as no open project and raises an error.
  EXPECT_EQ(transferToProject(inFolder, crossoverFolder, ProjectWayAccess{}), TransferOutcome::NoProject);
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("No project is open.")));
}

TEST(CrossoverFilesTest, UnsavedChangesAreAskedAboutAndAFailedSaveCancels) {
  int saves = 0;
  // The save succeeds only on its first call, so the second Yes meets a failed save.
  const auto save = [&] { return ++saves == 1; };
  // With no changes, nothing is asked or saved, and the answer is Yes.
  EXPECT_EQ(CheckAenderungsFlag(false, QStringLiteral("a.fwd"), save), Answer::Yes);
  EXPECT_EQ(saves, 0);
  recorder().clear();
  recorder().answerNext(Answer::Yes);
  EXPECT_EQ(CheckAenderungsFlag(true, QStringLiteral("a.fwd"), save), Answer::Yes);
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("X-Over file not saved! Do you want to save it? a.fwd"));
  recorder().answerNext(Answer::Yes);
  EXPECT_EQ(CheckAenderungsFlag(true, QStringLiteral("a.fwd"), save), Answer::Cancel) << "the save failed";
  recorder().answerNext(Answer::No);
  // No skips saving, so the count stays at 2.
  EXPECT_EQ(CheckAenderungsFlag(true, QStringLiteral("a.fwd"), save), Answer::No);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(editorCaption(QStringLiteral("/x/woofer.fwd")), QStringLiteral("X-Over: woofer.fwd"));
  // An empty file name is refused.
  EXPECT_FALSE(saveCrossoverFile(QString(), CrossoverDesign{}));
}

TEST(CrossoverFilesTest, InfoLineSumsUpTheHeader) {
  LocaleGuard german(LocaleGuard::german());
  CrossoverDesign design;
  EXPECT_EQ(infoLine(design), QString()) << "nothing before a cut-off frequency is set";
  design.basis.fu = 400;
  design.basis.Zu = 6.5f;
  design.basis.fo = 3000;
  design.basis.Zo = 7;
  design.basis.db = -2.5f;
  design.basis.Filterart = 0;
  design.fwTyp = FwKind::BandPass;
  design.driverModel.SPL = QStringLiteral("88");
  // The driver name is taken only while Lsp_Name is empty, as the second call shows.
  takeDriverNameWhenMissing(design.basis, QStringLiteral("M 130"));
  // The German locale writes 6,50 and -2,5. Filterart 0 appears as Butterworth.
  EXPECT_EQ(infoLine(design).toStdString(),
            "Butterworth, f1=400Hz Z1=6,50Ohm , f2=3000Hz, Z2=7Ohm  Vu:-2,5dB, SPL=88dB, Lsp: M 130");
  takeDriverNameWhenMissing(design.basis, QStringLiteral("other"));
  EXPECT_EQ(design.basis.Lsp_Name, QStringLiteral("M 130"));
}

TEST(CrossoverFilesTest, AClickHitsACellOnlyNearItsCentre) {
  // Cell (x, y) is centred at pixel (55x, 55y), and a click counts only within 14 pixels of that
  // centre on each axis. For example, 69 hits while 70 misses. Pixel (769, 384) is that close to
  // (770, 385), but the cell (14, 7) there is not accepted.
  const struct {
    QPoint pixel;
    std::optional<QPoint> cell;
  } cases[] = {
      {{55, 55}, QPoint(1, 1)},   {{69, 41}, QPoint(1, 1)},    {{70, 55}, std::nullopt},
      {{55, 39}, std::nullopt},   {{715, 330}, QPoint(13, 6)}, {{385, 220}, QPoint(7, 4)},
      {{401, 220}, std::nullopt}, {{5, 5}, std::nullopt},      {{769, 384}, std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(cellAtPixel(c.pixel), c.cell) << c.pixel.x() << "," << c.pixel.y();
}
