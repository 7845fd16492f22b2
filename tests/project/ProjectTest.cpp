// The project with its driver database and files: opening, the cost table,
// the review's notes and the hand-overs from the other modules.
#include "project/ProjectCosts.h"
#include "project/ProjectFile.h"
#include "project/ProjectFixture.h"
#include "project/ProjectSettings.h"

namespace voxtrel::test {
namespace {

// Collects one column of the cost table, picked by a pointer to a CostRow member, in row order, so
// a whole column can be compared with one expected list.
QStringList column(const ProjectData &data, QString CostRow::*cell) {
  QStringList cells;
  for (const CostRow &row : data.costs)
    cells << row.*cell;
  return cells;
}

// Way 2 names a driver the database lacks. Opening clears only that name, refills the other ways'
// sizes and T-S values from the database, and reports the gap without marking the project changed.
TEST_F(ProjectTest, OpeningDropsDriversTheDatabaseDoesNotKnowAndSaysSo) {
  putDriver(1, kWoofer);
  putDriver(2, kMidrange);
  putDriver(3, kTweeter);
  project.data().way(2).LSPBezeichnung = QStringLiteral("Deleted Midrange");
  project.data().way(2).FWDatei = QStringLiteral("mid.fwd");
  project.data().way(1).Wandler.A = QStringLiteral("stale");
  ASSERT_TRUE(project.save(path(QStringLiteral("three.pr"))));
  project.New();
  recorder().clear();

  ASSERT_TRUE(project.open(path(QStringLiteral("three.pr"))));
  const ProjectData &data = project.data();
  EXPECT_TRUE(data.way(2).LSPBezeichnung.isEmpty());
  EXPECT_EQ(data.way(2).FWDatei, QStringLiteral("mid.fwd")) << "the rest of the way stays";
  EXPECT_EQ(data.wayCount, 2);
  // Way 1 was saved with size A set to "stale"; on opening, the database value replaces it.
  EXPECT_EQ(data.way(1).Wandler.A, QStringLiteral("186")) << "sizes come from the database";
  EXPECT_FLOAT_EQ(data.way(3).THS.fms, 750);
  EXPECT_FALSE(project.changed());
  EXPECT_TRUE(
      recorder().messages.contains(QStringLiteral("The project refers to drivers or files that are missing:\n"
                                                  "Way 2: driver not in the driver database: Deleted Midrange")))
      << recorder().messages.join('\n').toStdString();
  // Way 2 keeps its crossover file name, which is looked up as a full path. As that file was never
  // written, the cost calculation reports it.
  EXPECT_TRUE(recorder().errors.contains(QStringLiteral("Cost calculation: Crossover file not found: ") +
                                         path(QStringLiteral("mid.fwd"))));
  EXPECT_EQ(data.enclosureFile, kNotSet);
}

// Worked total: the crossover rows 21.40 and 12.50 give 33.90, the enclosure gives 88.10, and the
// drivers at 89.00 and 39.00 give 128.00, so the calculated rows sum to 250.00.
TEST_F(ProjectTest, CostTableFromCrossoversEnclosureAndDriversKeepsUserRows) {
  // Prices may be stored with a decimal comma, as "21,40" here, and are shown as 21.40.
  writeCrossover(QStringLiteral("low.fwd"), FwKind::LowPass, 2500, 0, QStringLiteral("21,40"));
  // A price with text after the number still counts as 12.50, but the calculation then reports
  // this file as incomplete.
  writeCrossover(QStringLiteral("high.fwd"), FwKind::HighPass, 2500, 0, QStringLiteral("12.5<Issue>"));
  writeEnclosure(QStringLiteral("box.geh"), QStringLiteral("88,10"));
  putDriver(1, kWoofer);
  putDriver(2, kTweeter);
  // Way 1 names its crossover file alone and way 2 names it by full path; the X-Over rows show
  // that both are found.
  project.data().way(1).FWDatei = QStringLiteral("low.fwd");
  project.data().way(2).FWDatei = path(QStringLiteral("high.fwd"));
  project.takeOverEnclosureFile(path(QStringLiteral("box.geh")));
  EXPECT_EQ(project.data().enclosureFile, QStringLiteral("box.geh")) << "stored by name in the enclosure folder";

  const ProjectData &data = project.data();
  EXPECT_EQ(column(data, &CostRow::text),
            QStringList({"Calculation from 2026, 14. Mar", "X-Over low.fwd", "X-Over high.fwd", "X-Over total",
                         "Enclosure total", "Driver: " + kWoofer, "Driver: " + kTweeter, "Driver total"}));
  EXPECT_EQ(column(data, &CostRow::amount), QStringList({"pcs.", "21.40", "12.50", "", "", "89.00", "39.00", ""}));
  EXPECT_EQ(column(data, &CostRow::total), QStringList({"Total", "", "", "33.90", "88.10", "", "", "128.00"}));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Cost calculation incomplete. Execute the \"Realizer\" function and store the "
                                       "result into: ") +
                        path(QStringLiteral("high.fwd"))});

  ASSERT_TRUE(project.insertCostRow());
  // The user row's total is entered with a comma and still counts as 12.00: 250.00 + 12.00 =
  // 262.00.
  project.data().costs.back() = {QStringLiteral("Damping material"), QString(), QStringLiteral("12,00")};
  EXPECT_EQ(project.costTotalText(), QStringLiteral("Total for a single loudspeaker box 262.00 EUR"));
  // Clearing way 2's driver recalculates the table: its row goes, the driver total drops to 89.00
  // and the total to 223.00, while the user row stays last.
  project.ClearDriver(2);
  EXPECT_EQ(data.costs.size(), 8);
  EXPECT_EQ(data.costs.back(), (CostRow{QStringLiteral("Damping material"), QString(), QStringLiteral("12,00")}));
  EXPECT_EQ(project.costTotalText(), QStringLiteral("Total for a single loudspeaker box 223.00 EUR"));

  // An enclosure file of a format too old counts 0 and is named.
  writeFile(QStringLiteral("old.geh"), "[Header]\r\nBuild=22999\r\nHolzpreis=50\r\n");
  recorder().clear();
  project.takeOverEnclosureFile(path(QStringLiteral("old.geh")));
  // Row 4 is the enclosure total, coming after the header, the two crossover rows and the
  // crossover total.
  EXPECT_EQ(data.costs.at(4).total, QStringLiteral("0.00"));
  EXPECT_TRUE(recorder().errors.contains(QStringLiteral("Cost calculation: Enclosure file can not be read! ") +
                                         path(QStringLiteral("old.geh"))));
}

// Rows can be inserted only after a cost calculation, up to kMaxCostRows in all. Removal asks
// first, showing the last row's text and total, and with only calculated rows it removes nothing.
TEST_F(ProjectTest, InsertAndRemoveRows) {
  EXPECT_FALSE(project.insertCostRow());
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Start first the cost calculation!")});
  putDriver(1, kWoofer);
  project.Kostenberechnung();
  const int calculated = project.data().costs.size();

  recorder().clear();
  EXPECT_FALSE(project.removeCostRow()) << "no user rows";
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Removes the last table row.\nDriver total/89.00")});
  EXPECT_EQ(project.data().costs.size(), calculated);

  while (project.data().costs.size() < kMaxCostRows)
    ASSERT_TRUE(project.insertCostRow());
  recorder().clear();
  EXPECT_FALSE(project.insertCostRow());
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No further input allowed.")});

  // The first removal is declined; the second, with no answer queued, takes the last user row.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(project.removeCostRow());
  EXPECT_TRUE(project.removeCostRow());
  EXPECT_EQ(project.data().costs.size(), kMaxCostRows - 1);
}

// Review puts its findings in place of the notes. Restoring brings back the earlier notes up to
// the first empty line, so "after" is lost, and it works only once.
TEST_F(ProjectTest, ReviewReplacesTheNotesUntilADoubleClickBringsThemBack) {
  project.data().notes = {QStringLiteral("my note"), QStringLiteral("second"), QString(), QStringLiteral("after")};
  project.review();
  EXPECT_EQ(project.data().notes,
            QStringList({"Some driver are not assigned!", "Project: Loudspeaker box enclosure not assigned!"}));
  EXPECT_EQ(recorder().messages.back(), QStringLiteral("Project check done. Results see here\". Tip: Double click in "
                                                       "\"Notes\" re-load previous project notes"));
  EXPECT_TRUE(project.restoreNotes());
  EXPECT_EQ(project.data().notes, QStringList({"my note", "second"}));
  EXPECT_FALSE(project.restoreNotes());
}

// Setting a driver only requests a cost calculation. The next tick runs it and clears the request,
// after which the last row holds the woofer's driver total of 89.00.
TEST_F(ProjectTest, HandOversArriveInTheCurrentWay) {
  writeCrossover(QStringLiteral("low.fwd"), FwKind::LowPass, 2500, 0, QStringLiteral("0"));
  putDriver(1, kWoofer);
  EXPECT_TRUE(project.costCalculationRequested());
  project.tick();
  EXPECT_FALSE(project.costCalculationRequested());
  EXPECT_EQ(project.data().costs.back().total, QStringLiteral("89.00"));

  // The volume lands in way 1 and is shown with two decimals, its kind and its box data.
  project.takeOverVolume(1, ProjectEnclosure::Vented, 24.6f, QStringLiteral("Round d=7cm"));
  EXPECT_EQ(wayPanel(project.data().way(1)).volumeLine, QStringLiteral("Vol(Ltr)=24.60,Vented,Round d=7cm"));

  // The editor saved way 1's crossover in the crossover folder: the way names it alone.
  project.crossoverSavedForWay(1, path(QStringLiteral("low.fwd")));
  EXPECT_EQ(project.data().way(1).FWDatei, QStringLiteral("low.fwd"));
  EXPECT_EQ(project.crossoverLabel(1), QStringLiteral("¯\\ 2500"));

  // A radiator never replaces the driver of the current way.
  const std::optional<ProjectDriver> radiator = lookUpProjectDriver(&drivers, kRadiator);
  ASSERT_TRUE(radiator);
  // The radiator goes into way 2, the next way without a driver, takes its sizes from the
  // database, raises the way count to 2 and marks the project changed.
  EXPECT_TRUE(project.takeOverRadiator(radiator->record));
  EXPECT_EQ(project.data().way(1).LSPBezeichnung, kWoofer);
  EXPECT_EQ(project.data().way(2).LSPBezeichnung, kRadiator);
  EXPECT_EQ(project.data().way(2).Wandler.Typ, QStringLiteral("RADIATOR200"));
  EXPECT_EQ(project.data().way(2).Wandler.B, QStringLiteral("210"));
  EXPECT_EQ(project.data().way(2).Wandler.Form, 0);
  EXPECT_EQ(project.data().wayCount, 2);
  EXPECT_TRUE(project.changed());
}

// Both buttons refuse while no driver is set, each with its own error, in call order.
TEST_F(ProjectTest, WayButtonsOpenWhatTheDriverNeeds) {
  EXPECT_FALSE(project.crossoverForWay(1));
  EXPECT_FALSE(project.newEnclosureFront(1.9f));
  EXPECT_EQ(recorder().errors, QStringList({"Select first a driver!", "Add first driver to project"}));

  writeCrossover(QStringLiteral("high.fwd"), FwKind::HighPass, 3000, 0, QStringLiteral("0"));
  putDriver(1, kWoofer);
  putDriver(2, kTweeter);
  putDriver(3, kMidrange);
  project.data().way(2).FWDatei = QStringLiteral("high.fwd");
  project.data().way(3).FWDatei = QStringLiteral("gone.fwd");
  recorder().clear();
  // The tweeter's way gets its crossover file as a full path and assistant filter 0, and it
  // becomes the current way.
  const std::optional<WayCrossover> tweeter = project.crossoverForWay(2);
  ASSERT_TRUE(tweeter);
  EXPECT_EQ(tweeter->file, path(QStringLiteral("high.fwd")));
  EXPECT_EQ(tweeter->assistantFilter, 0);
  EXPECT_EQ(project.data().currentWay, 2);
  // The filter index follows the driver: 1 for the woofer of way 1, 2 for the midrange of way 3.
  EXPECT_EQ(project.crossoverForWay(1)->assistantFilter, 1);
  // Way 3's file is missing, so the error names it and the editor gets an empty file, which makes
  // it start a new crossover.
  const std::optional<WayCrossover> midrange = project.crossoverForWay(3);
  EXPECT_TRUE(midrange->file.isEmpty()) << "a new crossover";
  EXPECT_EQ(midrange->assistantFilter, 2);
  EXPECT_EQ(recorder().errors, QStringList{"Crossover file not exists: " + path(QStringLiteral("gone.fwd"))});

  // 210 + 104 + 135 mm of outer sizes with 1.9 cm panels.
  const std::optional<EnclosureFront> front = project.newEnclosureFront(1.9f);
  ASSERT_TRUE(front);
  // Sizes are rounded to whole centimetres: 26.7 gives 27 and 50.6 gives 51.
  EXPECT_EQ(front->width, 27);  // 5.7 + 21
  EXPECT_EQ(front->height, 51); // 5.7 + 44.9
}

TEST_F(ProjectTest, UnsavedChangesAreAskedForOnce) {
  EXPECT_EQ(project.CheckAenderungsflag(), Answer::Yes);
  EXPECT_TRUE(recorder().questions.isEmpty());
  // Changing the way count marks the project changed, so the next check asks once and returns the
  // recorder's answer.
  project.setWayCount(3);
  recorder().answerNext(Answer::No);
  EXPECT_EQ(project.CheckAenderungsflag(), Answer::No);
  EXPECT_EQ(recorder().questions,
            QStringList{QStringLiteral("Project file not saved! Do you want to save the file now? ")});
  ASSERT_TRUE(project.save(path(QStringLiteral("p.pr"))));
  EXPECT_FALSE(project.changed());
  EXPECT_EQ(project.data().ProjektDatei, path(QStringLiteral("p.pr")));
}

TEST(RecentProjectsTest, TheNewestFirstEachOnceFiveAtMost) {
  ProjectSettings settings;
  for (const char *file : {"/p/a.pr", "/p/b.pr", "/p/c.pr", "/p/a.pr", "/p/d.pr", "/p/e.pr", "/p/f.pr"})
    rememberRecentProject(settings, QString::fromLatin1(file));
  // a.pr, opened again after c.pr, moves to its newer place instead of appearing twice, and b.pr,
  // the oldest left, falls off the end.
  const std::array<QString, kRecentProjects> expected{"/p/f.pr", "/p/e.pr", "/p/d.pr", "/p/a.pr", "/p/c.pr"};
  EXPECT_EQ(settings.recentFiles, expected);
}

TEST_F(ProjectTest, TheExampleProjectOpensWithEveryReference) {
  // The example project in the program folder opens without any message, so every driver and file
  // it names is found.
  ASSERT_TRUE(project.open(programFolder() + QStringLiteral("example-project/example-5way.pr")));
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
  const ProjectData &data = project.data();
  EXPECT_EQ(data.wayCount, 5);
  const QString corners[] = {"6000 /¯", "2500 /¯\\ 6000", "600 /¯\\ 2500", "120 /¯\\ 600", "¯\\ 120"};
  for (int n = 1; n <= kProjectWays; ++n)
    EXPECT_EQ(project.crossoverLabel(n), corners[n - 1]);
  // The last calculated row is the driver total; user rows such as "Binding posts" follow it.
  EXPECT_EQ(data.costs.at(lastCalculatedRow(data)).total, QStringLiteral("461.00"));
  EXPECT_EQ(data.costs.back().text, QStringLiteral("Binding posts"));
  // Going back past one driver row per way, plus one more row, reaches the enclosure total.
  EXPECT_EQ(data.costs.at(lastCalculatedRow(data) - kProjectWays - 1).total, QStringLiteral("60.61"));
  EXPECT_EQ(project.costTotalText(), QStringLiteral("Total for a single loudspeaker box 704.11 EUR"));
}

} // namespace
} // namespace voxtrel::test
