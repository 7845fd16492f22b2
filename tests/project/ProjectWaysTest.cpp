// The ways of a project: rearranging, the review, and what the panels show.
#include "project/ProjectWays.h"
#include "project/ProjectReview.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// A driver with every dimension, T-S value, volume and crossover set.
LSPtyp complete(const QString &name, const QString &type, const QString &sizeA = QStringLiteral("100")) {
  LSPtyp way;
  way.LSPBezeichnung = name;
  way.Wandler = {sizeA, QStringLiteral("120"), QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("0"), type, 0};
  way.THS.fms = 40;
  way.THS.Qms = 3;
  way.THS.Qes = 0.4f;
  way.THS.Qts = 0.35f;
  way.THS.Vas = 30;
  way.THS.Re = 5.6f;
  way.Gehaeuse.Volumen = 20;
  way.Gehaeuse.Typ = ProjectEnclosure::Vented;
  // The crossover file is derived from the name, so a test can tell whether a whole way moved with
  // its driver.
  way.FWDatei = name + QStringLiteral(".fwd");
  return way;
}

// Drivers in ways 1, 3 and 5 are packed into ways 1 to 3 and sorted by size A as numbers (8, 16,
// 25); text order would give 16, 25, 8.
TEST(ProjectWaysTest, RearrangeMovesDriversToTheFrontAndSortsBySize) {
  recorder().clear();
  ProjectData data;
  data.way(1) = complete(QStringLiteral("big"), QStringLiteral("WOOFER"), QStringLiteral("25"));
  data.way(3) = complete(QStringLiteral("small"), QStringLiteral("TWEETER"), QStringLiteral("8"));
  data.way(5) = complete(QStringLiteral("mid"), QStringLiteral("MID"), QStringLiteral("16"));
  data.wayCount = 5;
  ASSERT_TRUE(rearrangeWays(data));
  const char *expected[] = {"small", "mid", "big"};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(data.way(n).LSPBezeichnung, QString::fromLatin1(expected[n - 1]));
    EXPECT_EQ(data.way(n).FWDatei, data.way(n).LSPBezeichnung + QStringLiteral(".fwd")) << "the whole way moves";
  }
  for (int n = 4; n <= 5; ++n)
    EXPECT_FALSE(hasDriver(data.way(n)));
  EXPECT_EQ(data.way(5).Gehaeuse.Typ, ProjectEnclosure::None) << "a moved way is cleared";
  EXPECT_TRUE(data.way(5).FWDatei.isEmpty());
  // The way count shrinks to the number of ways in use, and the change is flagged.
  EXPECT_EQ(data.wayCount, 3);
  EXPECT_TRUE(data.Aenderungsflag);
  EXPECT_TRUE(recorder().errors.isEmpty());
}

// The move to the front happens before the sort. With size "n/a" the sort fails and reports, but
// ways 2 and 4 already sit in ways 1 and 2 and the way count stays 4.
TEST(ProjectWaysTest, RearrangeStopsAfterTheMoveWhenASizeIsNoNumber) {
  recorder().clear();
  ProjectData data;
  data.way(2) = complete(QStringLiteral("b"), QStringLiteral("WOOFER"), QStringLiteral("25"));
  data.way(4) = complete(QStringLiteral("a"), QStringLiteral("MID"), QStringLiteral("n/a"));
  data.wayCount = 4;
  EXPECT_FALSE(rearrangeWays(data));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Error: Sort not possible!")});
  EXPECT_EQ(data.way(1).LSPBezeichnung, QStringLiteral("b"));
  EXPECT_EQ(data.way(2).LSPBezeichnung, QStringLiteral("a"));
  EXPECT_EQ(data.wayCount, 4);
}

// Each case gives the volume line and whether the volume and crossover buttons are offered.
TEST(ProjectWaysTest, PanelsShowWhatEachDriverNeeds) {
  struct Case {
    const char *name;
    LSPtyp way;
    const char *volumeLine;
    bool volumeButton;
    bool crossoverButton;
  };
  LSPtyp radiator = complete(QStringLiteral("r"), QStringLiteral("RADIATOR200"));
  LSPtyp tweeter = complete(QStringLiteral("t"), QStringLiteral("TWEETER25"));
  LSPtyp woofer = complete(QStringLiteral("w"), QStringLiteral("WOOFER200"));
  woofer.Gehaeuse.Volumen = 24.6f;
  woofer.Gehaeuse.Boxdaten = QStringLiteral("Round d=7cm");
  LSPtyp tiny = woofer;
  tiny.Gehaeuse.Volumen = 0.05f;
  LSPtyp none;
  // A radiator gets neither button and a tweeter only the crossover one, while a volume below 0.1
  // or no driver shows "n/a" with both buttons left on.
  const Case cases[] = {
      {"radiator", radiator, "Radiator", false, false},
      {"tweeter", tweeter, "n/a", false, true},
      {"woofer", woofer, "Vol(Ltr)=24.60,Vented,Round d=7cm", true, true},
      {"volume below 0.1", tiny, "n/a", true, true},
      {"no driver", none, "n/a", true, true},
  };
  for (const Case &c : cases) {
    const WayPanel panel = wayPanel(c.way);
    EXPECT_EQ(panel.volumeLine, QString::fromUtf8(c.volumeLine)) << c.name;
    EXPECT_EQ(panel.volumeButton, c.volumeButton) << c.name;
    EXPECT_EQ(panel.crossoverButton, c.crossoverButton) << c.name;
  }
  EXPECT_EQ(wayPanel(none).driverLine, kNotSet);
  EXPECT_FALSE(wayPanel(none).driverSet);
  EXPECT_TRUE(wayPanel(woofer).driverSet && wayPanel(woofer).volumeSet && wayPanel(woofer).crossoverSet);

  // The overview lists only ways with a driver, way 1 and way 3 here, each as name, volume line
  // and crossover file.
  ProjectData data;
  data.way(1) = woofer;
  data.way(3) = tweeter;
  EXPECT_EQ(overviewWayLines(data), QStringList({"w | Vol(Ltr)=24.60,Vented,Round d=7cm | w.fwd", "t | n/a | t.fwd"}));
}

// Checks depend on the driver kind: a radiator is not asked for Qes, Qts, Re, volume or crossover,
// and a tweeter with Re and Vas both 0 is reported for Re alone.
TEST(ProjectReviewTest, FindingsPerWayAndForTheBox) {
  const QString tsIssue = QStringLiteral("-> T-S parameter issue(s). Check T-S values in the driver database.");
  LSPtyp radiator = complete(QStringLiteral("r"), QStringLiteral("RADIATOR200"));
  radiator.THS.Qes = radiator.THS.Qts = radiator.THS.Re = 0;
  radiator.Gehaeuse.Volumen = 0;
  radiator.FWDatei = kNotSet;
  LSPtyp tweeter = complete(QStringLiteral("t"), QStringLiteral("TWEETER25"));
  tweeter.THS.Re = 0;
  tweeter.THS.Vas = 0;
  tweeter.Gehaeuse.Volumen = 0;
  LSPtyp woofer = complete(QStringLiteral("w"), QStringLiteral("WOOFER200"));
  woofer.THS.fms = 0;
  woofer.Wandler.C.clear();
  woofer.Gehaeuse.Volumen = 0;
  woofer.FWDatei.clear();

  struct Case {
    const char *name;
    std::vector<LSPtyp> ways;
    int wayCount;
    QString enclosure;
    QStringList findings;
  };
  // The woofer case shows the order of findings, one line each: T-S values, dimension, volume,
  // crossover. Three ways with two drivers give the unassigned-driver finding, and the enclosure
  // "?" counts as not assigned.
  const Case cases[] = {
      {"radiator not asked for qes, qts, Re, volume or crossover",
       {radiator},
       1,
       "box.geh",
       {"Project review result: No issues found."}},
      {"tweeter with Re 0 gives one line", {tweeter}, 1, "box.geh", {"Way 1: Re, " + tsIssue}},
      {"each finding on its own line",
       {woofer},
       1,
       "box.geh",
       {"Way 1: fms, " + tsIssue, "Driver dimension missing (see Driver Database)!",
        "Way 1: Volume calculation missing!", "Way 1: Audio crossover file not assigned!"}},
      {"3 ways with 2 drivers, no enclosure",
       {complete("a", "WOOFER"), complete("b", "MID")},
       3,
       "?",
       {"Some driver are not assigned!", "Project: Loudspeaker box enclosure not assigned!"}},
  };
  // Each case starts from a fresh ProjectData, fills ways from 1 on, and sets the way count and
  // enclosure file.
  for (const Case &c : cases) {
    ProjectData data;
    for (size_t i = 0; i < c.ways.size(); ++i)
      data.way(static_cast<int>(i) + 1) = c.ways[i];
    data.wayCount = c.wayCount;
    data.enclosureFile = c.enclosure;
    EXPECT_EQ(reviewProject(data), c.findings) << c.name;
  }
}

} // namespace
} // namespace voxtrel::test
