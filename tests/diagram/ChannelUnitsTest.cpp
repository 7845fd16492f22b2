/*
 * Follows the units, phase and history of curves through the channel operations. Curves are
 * written with a CurveInfo that carries a name, x and y units, a phase and an imported flag. The
 * checks then look at which y axis a curve lands on and what the axis labels and legend lines say.
 * They also check which curves the x axis unit lets through, when phase survives an operation, and
 * how units and phase pass through FRD files. Finally they cover when a simulation must ask before
 * overwriting, and how undo and redo restore channels.
 */
#include "diagram/ChannelUnits.h"

#include "diagram/ChannelArithmetic.h"
#include "diagram/ChannelOps.h"
#include "diagram/FrdFile.h"
#include "diagram/Smoothing.h"
#include "support/RecordingPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

class ChannelUnitsTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }

  void write(int channel, const QString &xUnit, const QString &yUnit, std::vector<float> phase = {},
             bool imported = false) {
    // Every curve has the same four points, so channels differ only in units, phase and the
    // imported flag.
    const std::vector<float> x{100, 200, 400, 800}, y{80, 82, 84, 83};
    CurveInfo info;
    info.name = QStringLiteral("c%1").arg(channel);
    info.xUnit = xUnit;
    info.yUnit = yUnit;
    info.phase = phase;
    info.imported = imported;
    writeChannel(store, channel, x, y, info);
  }

  std::unique_ptr<ChannelStore> owner = std::make_unique<ChannelStore>();
  ChannelStore &store = *owner;
};

TEST_F(ChannelUnitsTest, CurvesOfOtherUnitsGoToTheFreeAxisOrMakeItMixed) {
  // The stale INFO is ignored, and the label comes from the visible curves.
  store.YAchse[1].INFO = QStringLiteral("m/s"); // a stale label from an earlier simulation
  write(1, kUnitHz, kUnitDb);
  EXPECT_EQ(yAxisLabel(store, 1), kUnitDb);

  // Ohm becomes the Ω unit and goes to the right axis, which is switched on. In the legend, >
  // marks the right axis and < the left.
  write(2, kUnitHz, QStringLiteral("Ohm")); // impedance prefers the right axis
  EXPECT_EQ(store.Data[2].DATAMODE, 2);
  EXPECT_FALSE(store.YAchse[2].ACHSEOFF);
  EXPECT_EQ(yAxisLabel(store, 2), kUnitOhm);
  EXPECT_EQ(legendUnitLine(store, 2), QStringLiteral("2:Ω>"));

  write(3, kUnitHz, QStringLiteral("mm")); // both axes taken: stays left, the axis says so
  EXPECT_EQ(store.Data[3].DATAMODE, 1);
  EXPECT_EQ(yAxisLabel(store, 1), QStringLiteral("mixed"));
  EXPECT_EQ(legendUnitLine(store, 3), QStringLiteral("3:<mm"));

  store.Data[3].DATAVISIBLE = false; // the label follows what is drawn
  EXPECT_EQ(yAxisLabel(store, 1), kUnitDb);
  store.YAchse[1].INFO = QStringLiteral("Vu/dB");
  EXPECT_EQ(yAxisLabel(store, 1), QStringLiteral("Vu/dB")) << "the axis's own text when it shows the unit";
}

TEST_F(ChannelUnitsTest, TimeCurvesAreNeverDrawnOnAFrequencyAxis) {
  write(1, kUnitHz, kUnitDb);
  ASSERT_EQ(xAxisUnit(store), kUnitHz);
  write(2, kUnitMs, QStringLiteral("%")); // the step response takes the x axis over
  EXPECT_EQ(xAxisUnit(store), kUnitMs);
  // The time axis is linear.
  EXPECT_FALSE(store.xAchse.LOGMODE);
  EXPECT_TRUE(curveDrawn(store, 2));
  EXPECT_FALSE(curveDrawn(store, 1));
  // Hz curves stay in their channels but are not drawn, and their legend line says why.
  EXPECT_EQ(legendUnitLine(store, 1), QStringLiteral("1: hidden, x in Hz"));

  write(3, kUnitHz, kUnitDb); // a frequency curve again: the step response hides
  EXPECT_EQ(xAxisUnit(store), kUnitHz);
  EXPECT_TRUE(curveDrawn(store, 1));
  EXPECT_FALSE(curveDrawn(store, 2));
}

TEST_F(ChannelUnitsTest, PhaseFollowsTheOperationsThatKeepItAndIsDroppedWithANote) {
  const std::vector<float> phase{-10, -20, -40, -80};
  write(1, kUnitHz, kUnitDb, phase);
  write(2, kUnitHz, kUnitDb, phase);
  ASSERT_TRUE(hasPhase(store.Data[1]));

  const int one[] = {1};
  // f_offset and invertChannels take a list of channels.
  ASSERT_TRUE(f_offset(store, one, 3.0f));
  EXPECT_EQ(store.Data[1].phase, phase) << "a level offset keeps the phase";
  invertChannels(store, one);
  EXPECT_EQ(store.Data[1].phase, (std::vector<float>{10, 20, 40, 80})) << "the reciprocal has the negative phase";
  kop(store, 1);
  einf(store, 4);
  EXPECT_TRUE(hasPhase(store.Data[4])) << "copy and paste keep it";

  recorder().clear();
  // Adding in dB drops the phase but keeps the dB unit, and it says so once, naming the target
  // channel.
  ASSERT_TRUE(f_add_dB(store, 1, 2, 5, true));
  EXPECT_FALSE(hasPhase(store.Data[5]));
  EXPECT_EQ(store.Data[5].dataeinheit, kUnitDb);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_EQ(recorder().messages.front(),
            QStringLiteral("Channel 5 has no phase any more: adding in dB does not keep it."));

  // smoothproc works on the current channel, here 2, and drops its phase with one message.
  store.xykanal = 2;
  recorder().clear();
  ASSERT_EQ(smoothproc(store, 1, false), SmoothingOutcome::Applied);
  EXPECT_FALSE(hasPhase(store.Data[2]));
  EXPECT_EQ(recorder().messages.size(), 1);

  recorder().clear(); // without phase there is nothing to say
  ASSERT_TRUE(f_add_dB(store, 2, 5, 6, true));
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(ChannelUnitsTest, PhaseAndUnitsTravelThroughFrdFiles) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("driver.zma"));
  write(1, kUnitHz, kUnitOhm, {5, 10, -5, -30});
  // The impedance curve is saved with its phase, then read back into a different channel after the
  // source is emptied.
  ASSERT_TRUE(exportFrd(store, 1, path));
  del(store, 1);
  ASSERT_TRUE(importFrd(store, 3, path));
  EXPECT_EQ(store.Data[3].phase, (std::vector<float>{5, 10, -5, -30}));
  EXPECT_EQ(store.Data[3].dataeinheit, QStringLiteral("Ohm")) << "single-byte text, as stored";
  EXPECT_EQ(store.Data[3].DATAMODE, 2) << "an impedance file lands on the right axis";
  EXPECT_TRUE(store.Data[3].imported);

  // The command line's CSV reads back, its header giving the units.
  const FrdReadResult csv =
      parseFrdText(QByteArrayLiteral("t_ms,step_percent\n0,0\n0.5,80\n1,100\n"), QStringLiteral("step.csv"));
  ASSERT_TRUE(csv.ok()) << qPrintable(csv.error);
  EXPECT_EQ(csv.curve.xUnit, kUnitMs);
  EXPECT_EQ(csv.curve.yUnit, QStringLiteral("%"));
  EXPECT_EQ(csv.curve.value.size(), 3u);
}

TEST_F(ChannelUnitsTest, ASimulationAsksBeforeItReplacesAnImportedCurve) {
  // The last argument marks the curve as imported.
  write(1, kUnitHz, kUnitDb, {}, true);
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(mayReplaceCurve(store, 1));
  EXPECT_EQ(recorder().questions.size(), 1);
  // The question names the curve in quotes.
  EXPECT_TRUE(recorder().questions.front().contains(QStringLiteral("\"c1\"")));
  write(2, kUnitHz, kUnitDb); // a simulated curve is replaced without a question
  EXPECT_TRUE(mayReplaceCurve(store, 2));
  EXPECT_TRUE(mayReplaceCurve(store, 5)) << "an empty channel";
  // Only the imported curve asked, so the count is still 1.
  EXPECT_EQ(recorder().questions.size(), 1);
}

TEST_F(ChannelUnitsTest, UndoTakesBackEveryKindOfChannelChangeTenStepsAndMore) {
  // reset starts an empty history, so there is nothing to undo yet.
  store.history.reset(store);
  EXPECT_FALSE(store.history.undo(store));
  write(1, kUnitHz, kUnitDb, {1, 2, 3, 4});
  // settle records the changes made since the last settle as one step.
  store.history.settle(store);
  const std::vector<float> x{10, 20};
  for (int step = 0; step < 12; ++step) { // twelve writes of channel 2
    writeChannel(store, 2, x, std::vector<float>{float(step), float(step)}, QStringLiteral("s%1").arg(step));
    store.history.settle(store);
  }
  del(store, 1); // not settled yet: the undo settles it first
  ASSERT_TRUE(store.history.undo(store));
  EXPECT_EQ(store.Data[1].DATAxCount, 4u);
  EXPECT_EQ(store.Data[1].phase, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(store.Data[1].dataeinheit, kUnitDb);
  // Each further undo steps channel 2 back by one write, down to the first. So more than ten steps
  // are kept.
  for (int step = 11; step > 0; --step) {
    ASSERT_TRUE(store.history.undo(store));
    EXPECT_EQ(store.Data[2].DATAy[0], float(step - 1));
  }
  // Redo reapplies the step after the oldest write, whose value is 1.
  ASSERT_TRUE(store.history.redo(store));
  EXPECT_EQ(store.Data[2].DATAy[0], 1.0f);

  // Showing and hiding is no change; a new change ends the redo line.
  store.Data[2].DATAVISIBLE = false;
  // settle reports false when nothing that counts has changed.
  EXPECT_FALSE(store.history.settle(store));
  invertChannels(store, std::vector<int>{2});
  // The inversion, though not settled, already clears what could be redone.
  EXPECT_FALSE(store.history.redo(store));
  EXPECT_FALSE(store.history.canRedo());
}

} // namespace
