/*
 * Checks the single-channel edits of a ChannelStore: its starting state, writing a curve, copy,
 * cut, paste, delete, clearing all channels, inverting colours and StdDaten. After a cut, channel
 * 0 holds the curve taken out. The recorder captures the error texts and questions and supplies
 * the next answer. Each test starts from a fresh store, so the colours, modes and axis checked
 * first are those of a new diagram.
 */
#include "diagram/ChannelOps.h"

#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

class ChannelOpsTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }

  void fill(int channel, std::vector<float> x, std::vector<float> y, const QString &name) {
    writeChannel(store, channel, x, y, name);
  }

  std::unique_ptr<ChannelStore> owner = std::make_unique<ChannelStore>();
  ChannelStore &store = *owner;
};

TEST_F(ChannelOpsTest, StartsInTheDiagramsInitialState) {
  EXPECT_EQ(store.Data[1].DATACOLOR, storedColor(255, 0, 0));
  EXPECT_EQ(store.Data[5].DATACOLOR, storedColor(255, 140, 0));
  EXPECT_EQ(store.Data[6].DATACOLOR, storedColor(128, 128, 0));
  // All six channels start empty on DATAMODE 1.
  for (int channel = 1; channel <= 6; ++channel) {
    EXPECT_EQ(store.Data[channel].DATAxCount, 0u);
    EXPECT_EQ(store.Data[channel].DATAMODE, 1);
  }
  // A new diagram starts on channel 1, with a logarithmic x axis from 20 Hz over 3 decades.
  EXPECT_EQ(store.xykanal, 1);
  EXPECT_TRUE(store.xAchse.LOGMODE);
  EXPECT_EQ(store.xAchse.MIN, 20.0f);
  EXPECT_EQ(store.xAchse.Lines, 3);
}

TEST_F(ChannelOpsTest, WriterContractInOneCall) {
  int redraws = 0;
  // Counts redraw requests; one write must cause exactly one.
  store.redrawListeners.push_back([&] { ++redraws; });
  const QString longName = QString(120, QLatin1Char('n')) + QStringLiteral("€✓");
  fill(4, {20, 200, 2000}, {80, 85, 82}, longName);
  const tdata &data = store.Data[4];
  EXPECT_EQ(data.DATAxCount, 3u);
  EXPECT_EQ(data.DATAy[1], 85.0f);
  // The name is cut to 100 characters, so the trailing € and ✓ never arrive.
  EXPECT_EQ(data.DATASHORTTXT, longName.left(100));
  EXPECT_TRUE(data.DATAVISIBLE);
  // Writing makes the channel current and visible.
  EXPECT_EQ(store.xykanal, 4);
  EXPECT_EQ(redraws, 1);

  // Beyond the 32768 points a channel holds, nothing is written.
  std::vector<float> many(kMaxPoints + 10, 1.0f);
  EXPECT_EQ(writeChannel(store, 2, many, many, QStringLiteral("many")), uint32_t(kMaxPoints));
  // Characters Windows-1252 cannot hold become '?'.
  EXPECT_EQ(cutShortText(QStringLiteral("5€ ✓")), QStringLiteral("5€ ?"));
}

TEST_F(ChannelOpsTest, PasteWorksOnceAndKeepsTheTargetsColour) {
  fill(1, {20, 200}, {80, 90}, QStringLiteral("woofer"));
  store.xykanal = 1;
  ASSERT_TRUE(copyCurrentChannel(store));

  store.xykanal = 3;
  // Paste takes the points and the name, but channel 3 keeps its own blue.
  ASSERT_TRUE(pasteIntoCurrentChannel(store));
  EXPECT_EQ(store.Data[3].DATAxCount, 2u);
  EXPECT_EQ(store.Data[3].DATASHORTTXT, QStringLiteral("woofer"));
  EXPECT_EQ(store.Data[3].DATACOLOR, storedColor(0, 0, 255));

  store.xykanal = 4;
  // The first paste uses up the copy, so a second paste finds nothing.
  EXPECT_FALSE(pasteIntoCurrentChannel(store));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No data to insert")});
  EXPECT_EQ(store.Data[4].DATAxCount, 0u);
}

TEST_F(ChannelOpsTest, CutEmptiesTheChannelButKeepsItsPoints) {
  fill(2, {20, 200}, {80, 90}, QStringLiteral("tweeter"));
  store.xykanal = 2;
  // Cut sets the count to 0, hides the channel and clears its name, while the old points stay in
  // the arrays. Channel 0 now holds the two cut points.
  ASSERT_TRUE(cutCurrentChannel(store));
  EXPECT_EQ(store.Data[2].DATAxCount, 0u);
  EXPECT_FALSE(store.Data[2].DATAVISIBLE);
  EXPECT_TRUE(store.Data[2].DATASHORTTXT.isEmpty());
  EXPECT_EQ(store.Data[2].DATAy[1], 90.0f);
  EXPECT_EQ(store.Data[0].DATAxCount, 2u);
}

TEST_F(ChannelOpsTest, EmptyChannelsGiveTheirMessagesAndChangeNothing) {
  store.xykanal = 5;
  // Each operation on empty channel 5 reports its own text, in call order. None of them asks a
  // question, and channel 0 stays empty.
  EXPECT_FALSE(copyCurrentChannel(store));
  EXPECT_FALSE(cutCurrentChannel(store));
  EXPECT_FALSE(deleteCurrentChannel(store));
  EXPECT_EQ(recorder().errors, (QStringList{QStringLiteral("No data in channel = 5"),
                                            QStringLiteral("No data to insert"), QStringLiteral("Channel empty")}));
  EXPECT_TRUE(recorder().questions.isEmpty());
  EXPECT_EQ(store.Data[0].DATAxCount, 0u);
}

TEST_F(ChannelOpsTest, DeleteAndClearAllAskFirst) {
  fill(1, {20, 200}, {80, 90}, QStringLiteral("a"));
  fill(6, {20, 200}, {80, 90}, QStringLiteral("b"));
  store.xykanal = 6;
  // The No covers only the next question; the second delete is answered yes and succeeds.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(deleteCurrentChannel(store));
  EXPECT_EQ(store.Data[6].DATAxCount, 2u);
  EXPECT_TRUE(deleteCurrentChannel(store));
  EXPECT_EQ(store.Data[6].DATAxCount, 0u);
  EXPECT_EQ(recorder().questions.front(), QStringLiteral("Delete data in channel 6?"));

  recorder().answerNext(Answer::No);
  EXPECT_FALSE(clearAllChannels(store));
  EXPECT_EQ(store.Data[1].DATAxCount, 2u);
  EXPECT_TRUE(clearAllChannels(store));
  EXPECT_EQ(store.Data[1].DATAxCount, 0u);
  EXPECT_EQ(recorder().questions.back(), QStringLiteral("Clear data in all channels?"));
}

TEST_F(ChannelOpsTest, InvertingColoursTwiceRestoresThem) {
  // Inverting stores 255 minus each component. Channel 2's (0, 128, 0) becomes (255, 127, 255),
  // and channel 5's (255, 140, 0) becomes (0, 115, 255).
  InvertStyle(store);
  EXPECT_TRUE(store.boXYFarbeInvert);
  EXPECT_EQ(store.Data[2].DATACOLOR, storedColor(255, 127, 255));
  EXPECT_EQ(store.Data[5].DATACOLOR, storedColor(0, 115, 255));
  InvertStyle(store);
  EXPECT_FALSE(store.boXYFarbeInvert);
  EXPECT_EQ(store.Data[2].DATACOLOR, storedColor(0, 128, 0));
}

TEST_F(ChannelOpsTest, StdDatenShowsTheCurrentChannelWhenItHasACurve) {
  // The count is set by hand: two points are enough for StdDaten to show the current channel, one
  // is not.
  store.Data[3].DATAxCount = 2;
  store.xykanal = 3;
  store.StdDaten();
  EXPECT_TRUE(store.Data[3].DATAVISIBLE);
  store.Data[4].DATAxCount = 1;
  store.xykanal = 4;
  store.StdDaten();
  EXPECT_FALSE(store.Data[4].DATAVISIBLE);
}

} // namespace
