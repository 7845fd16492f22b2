/*
 * Exercises the operations that add, subtract, average, shift, normalise, invert and join channels
 * of a ChannelStore. They are driven both through executeChannelOperation, with text fields as a
 * dialog would pass them, and through the f_ functions directly. Each test starts with a fresh
 * store and a cleared recorder, which captures errors, messages and questions and supplies the
 * next answer. The checks cover the arithmetic, where the result is written, which inputs are
 * refused with which message, and that a refusal or an overflow leaves every channel as it was.
 */
#include "diagram/ChannelArithmetic.h"

#include "diagram/ChannelOps.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

namespace {

class ChannelArithmeticTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }

  void fill(int channel, std::vector<float> x, std::vector<float> y) {
    writeChannel(store, channel, x, y, QStringLiteral("ch%1").arg(channel));
  }
  void flat(int channel, float level, std::vector<float> x = {20, 100, 1000, 20000}) {
    fill(channel, x, std::vector<float>(x.size(), level));
  }
  // Only the first DATAxCount values belong to the curve; points past that count can be left over
  // from earlier writes.
  std::vector<float> ys(int channel) const {
    const tdata &data = store.Data[channel];
    return {data.DATAy.begin(), data.DATAy.begin() + data.DATAxCount};
  }
  // Depending on the operation, field a lists the source channels, b holds a second channel or an
  // x value, and c holds the target or a value. The all flag applies the operation to every filled
  // channel.
  bool run(ChannelOperation operation, const char *a, const char *b, const char *c, bool all = false) {
    return executeChannelOperation(store, operation,
                                   {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), all});
  }

  std::unique_ptr<ChannelStore> owner = std::make_unique<ChannelStore>();
  ChannelStore &store = *owner;
};

TEST_F(ChannelArithmeticTest, AddsAndSubtractsLevelsAsAmplitudes) {
  flat(1, 80);
  flat(2, 80);
  // Two equal 80 dB levels add as amplitudes: 20·log10(2) = 6.0206 dB more, giving 86.0206 dB.
  ASSERT_TRUE(run(ChannelOperation::AddDb, "1", "2", "3"));
  for (const float y : ys(3))
    EXPECT_NEAR(y, 86.0206f, 1e-3f);
  // The result becomes the current channel and is shown.
  EXPECT_EQ(store.xykanal, 3);
  EXPECT_TRUE(store.Data[3].DATAVISIBLE);

  // Equal levels cancel to zero amplitude, which comes back as the -140 dB floor rather than minus
  // infinity.
  ASSERT_TRUE(run(ChannelOperation::SubtractDb, "1", "2", "4"));
  EXPECT_EQ(ys(4), std::vector<float>(4, -140.0f));

  // The Lin operations work on the numbers as given: 80 + 80 = 160 and 80 - 80 = 0.
  ASSERT_TRUE(run(ChannelOperation::AddLin, "1", "2", "5"));
  EXPECT_EQ(ys(5), std::vector<float>(4, 160.0f));
  ASSERT_TRUE(run(ChannelOperation::SubtractLin, "1", "2", "6"));
  EXPECT_EQ(ys(6), std::vector<float>(4, 0.0f));
}

TEST_F(ChannelArithmeticTest, ResultBeyondAnyNumberIsNotWritten) {
  // Levels that every reader accepts, but whose sum overflows a float.
  fill(1, {100, 200, 300}, {80, 3e38f, 7000});
  flat(2, 3e38f, {100, 200, 300});
  const struct {
    ChannelOperation operation;
    const char *a, *b;
    const char *at;
  } cases[] = {{ChannelOperation::AddLin, "1", "2", "200"},
               {ChannelOperation::AddDb, "1", "2", "100"},
               {ChannelOperation::SubtractDb, "2", "1", "100"}};
  // For AddLin, 80 + 3e38 at 100 still fits, so the first failure is 3e38 + 3e38 at 200. For the
  // dB operations, 3e38 dB is already beyond any float amplitude, so they fail at the first point,
  // 100. The message names the first x that fails.
  for (const auto &c : cases) {
    recorder().clear();
    EXPECT_FALSE(run(c.operation, c.a, c.b, "4")) << int(c.operation);
    // The refused target stays empty.
    EXPECT_EQ(store.Data[4].DATAxCount, 0u);
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(QStringLiteral("the result at %1 is beyond any number").arg(c.at)))
        << qPrintable(recorder().errors[0]);
  }
  // The mean of large levels stays a number.
  ASSERT_TRUE(run(ChannelOperation::Average, "12", "", "3"));
  EXPECT_FLOAT_EQ(ys(3)[1], 3e38f);
}

TEST_F(ChannelArithmeticTest, ReadsTheSecondCurveOnTheFirstCurvesGrid) {
  fill(1, {100, 200, 300, 400}, {1, 2, 3, 4});
  fill(2, {150, 250}, {10, 20}); // no value before 150 and after 250
  // At 200, channel 2 is read linearly between 150 and 250 as 15, giving 2 + 15 = 17. At 100, 300
  // and 400 it has no value, so channel 1 passes through unchanged and its grid is kept.
  ASSERT_TRUE(f_sub_add(store, 1, 2, 3, true));
  EXPECT_EQ(ys(3), (std::vector<float>{1, 17, 3, 4}));
  EXPECT_EQ(store.Data[3].DATAx[3], 400.0f);
}

TEST_F(ChannelArithmeticTest, TargetThatHoldsACurveIsEmptiedOnlyAfterYes) {
  flat(1, 80);
  flat(2, 70);
  flat(3, 50);
  // No keeps the target, and the call fails before any arithmetic.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(f_add_dB(store, 1, 2, 3, true));
  EXPECT_EQ(ys(3), std::vector<float>(4, 50.0f));
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Target channel contains data. Deleting?")});

  // Yes empties the target, and it stays empty when the source is empty.
  recorder().answerNext(Answer::Yes);
  // Channel 4 is empty. Yes has already cleared the target, zeroing its points as well, by the
  // time the empty source is reported.
  EXPECT_FALSE(f_add_dB(store, 4, 2, 3, true));
  EXPECT_EQ(store.Data[3].DATAxCount, 0u);
  EXPECT_EQ(store.Data[3].DATAy[0], 0.0f);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Tools: No data in the source channel")});
}

struct FieldCase {
  ChannelOperation operation;
  const char *a, *b, *c;
  const char *error;
};

class ChannelFieldErrorTest : public ChannelArithmeticTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(ChannelFieldErrorTest, RefusesWithTheToolsMessage) {
  // Every channel gets its own level, so a write to the wrong channel would show.
  for (int channel = 1; channel <= 6; ++channel)
    flat(channel, 60.0f + channel);
  const FieldCase &c = GetParam();
  EXPECT_FALSE(run(c.operation, c.a, c.b, c.c));
  EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.error)});
  for (int channel = 1; channel <= 6; ++channel)
    EXPECT_EQ(ys(channel), std::vector<float>(4, 60.0f + channel));
}

const char *const kInputError = "Tools: input error channel / value!";
// Channel 7, letters and empty fields are input errors. Average wants at least two digits in its
// source field, and a target that appears among them counts as Source=Target.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelFieldErrorTest,
    testing::Values(FieldCase{ChannelOperation::AddLin, "1", "1", "3", "Tools: Source=Target"},
                    FieldCase{ChannelOperation::SubtractDb, "1", "2", "2", "Tools: Source=Target"},
                    FieldCase{ChannelOperation::AddDb, "", "2", "3", kInputError},
                    FieldCase{ChannelOperation::AddDb, "7", "2", "3", kInputError},
                    FieldCase{ChannelOperation::Offset, "12", "", "1", kInputError},
                    FieldCase{ChannelOperation::Absolute, "1", "x", "0", kInputError},
                    FieldCase{ChannelOperation::Normalize, "0", "2", "100", kInputError},
                    FieldCase{ChannelOperation::Merge, "1", "2", "", kInputError},
                    FieldCase{ChannelOperation::Average, "1", "", "3",
                              "Tools: Only one source channel indicated (min 2)"},
                    FieldCase{ChannelOperation::Average, "1a", "", "3",
                              "Tools:input error mean average value (Tip: Choose multiple channels via Ctrl + Mouse)"},
                    FieldCase{ChannelOperation::Average, "13", "", "3", "Tools: Source=Target"}));

TEST_F(ChannelArithmeticTest, AverageIgnoresWhatTheTargetHeldBefore) {
  flat(1, 80, {20, 100.4f, 1000});
  fill(2, {20, 100, 1000}, {70, 70, 90});
  fill(3, {20, 100, 1000}, {500, 500, 500});
  // del empties the channel but leaves the old 500s in its arrays; the average must not read them.
  del(store, 3); // empty, but the old points are still in the arrays
  // The result lies on channel 1's grid, so the middle point keeps x = 100.4, while the mean there
  // is (80 + 70) / 2 = 75.
  ASSERT_TRUE(run(ChannelOperation::Average, "12", "", "3"));
  // Read at whole Hz: channel 1 at 100 (not 100.4) is still 80 (flat).
  EXPECT_EQ(ys(3), (std::vector<float>{75, 75, 85}));
  EXPECT_EQ(store.Data[3].DATAx[1], 100.4f);
}

TEST_F(ChannelArithmeticTest, AverageNamesTheEmptySource) {
  flat(1, 80);
  // Digit 4 names an empty channel, and the message says which one.
  EXPECT_FALSE(run(ChannelOperation::Average, "14", "", "3"));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No data in channel = 4")});
}

TEST_F(ChannelArithmeticTest, OffsetTakesADecimalComma) {
  LocaleGuard german(LocaleGuard::german());
  flat(2, 80);
  flat(3, 70);
  // -2,5 is read with the German decimal comma: 80 - 2.5 = 77.5.
  ASSERT_TRUE(run(ChannelOperation::Offset, "2", "", "-2,5"));
  EXPECT_EQ(ys(2), std::vector<float>(4, 77.5f));
  // With all set, every filled channel is shifted. The dot form 1.5 is still read under the German
  // locale: 77.5 + 1.5 = 79 and 70 + 1.5 = 71.5.
  ASSERT_TRUE(run(ChannelOperation::Offset, "", "", "1.5", true));
  EXPECT_EQ(ys(2), std::vector<float>(4, 79.0f));
  EXPECT_EQ(ys(3), std::vector<float>(4, 71.5f));
}

TEST_F(ChannelArithmeticTest, AbsoluteSetsTheValueAtX) {
  fill(1, {100, 200, 400}, {80, 90, 70});
  fill(2, {20, 50}, {60, 60}); // ends below x0: value 0 there, shifted by the set point
  // Channel 1 reads 85 at 150, halfway between 80 and 90, so it moves by -85. Empty channel 3
  // stays empty.
  ASSERT_TRUE(run(ChannelOperation::Absolute, "", "150", "0", true));
  EXPECT_EQ(ys(1), (std::vector<float>{-5, 5, -15}));
  EXPECT_EQ(ys(2), (std::vector<float>{60, 60}));
  EXPECT_EQ(store.Data[3].DATAxCount, 0u);
}

TEST_F(ChannelArithmeticTest, NormaliseLeavesTheReference) {
  fill(1, {100, 1000}, {80, 80});
  fill(2, {100, 1000}, {70, 90});
  fill(4, {100, 1000}, {60, 60});
  // Each channel is shifted so that its value at 550 Hz equals the reference's. Channel 2 reads 70
  // + 20·450/900 = 80 there, so channel 1 stays where it is and channel 4 rises by 20.
  ASSERT_TRUE(run(ChannelOperation::Normalize, "", "2", "550", true));
  EXPECT_EQ(ys(2), (std::vector<float>{70, 90}));
  EXPECT_EQ(ys(1), (std::vector<float>{80, 80}));
  EXPECT_EQ(ys(4), (std::vector<float>{80, 80}));
  // Normalize leaves the y scale as it was.
  EXPECT_FALSE(autoScalesY(ChannelOperation::Normalize));
}

TEST_F(ChannelArithmeticTest, InvertChangesTheSign) {
  fill(1, {100, 1000}, {3, -4});
  invertChannels(store, std::vector<int>{1});
  EXPECT_EQ(ys(1), (std::vector<float>{-3, 4}));
}

TEST_F(ChannelArithmeticTest, MergeJoinsLowAndHighAtTheJoint) {
  fill(1, {20, 50, 100, 200, 400}, {90, 91, 92, 93, 94}); // sub
  fill(2, {50, 100, 200, 1000}, {80, 82, 84, 86});        // front
  // The sub keeps its points up to the joint, and the front supplies those above it; the result
  // replaces channel 1.
  ASSERT_TRUE(run(ChannelOperation::Merge, "1", "2", "100"));
  const tdata &merged = store.Data[1];
  ASSERT_EQ(merged.DATAxCount, 5u);
  EXPECT_EQ((std::vector<float>{merged.DATAx.begin(), merged.DATAx.begin() + 5}),
            (std::vector<float>{20, 50, 100, 200, 1000}));
  // The front is shifted by 92 - 82 so that both meet at 100 Hz.
  EXPECT_EQ(ys(1), (std::vector<float>{90, 91, 92, 94, 96}));
}

TEST_F(ChannelArithmeticTest, MergeNeedsAValueOnBothSides) {
  // A value of exactly 0 at the joint counts as no intersection.
  fill(1, {20, 100, 200}, {-1, 0, 1}); // exactly 0 at the joint
  fill(2, {50, 1000}, {80, 86});
  fill(3, {20, 60}, {80, 86}); // ends below the joint
  // Both calls fail, and channel 1 keeps its curve.
  EXPECT_FALSE(f_connect(store, 1, 2, 100));
  EXPECT_FALSE(f_connect(store, 2, 3, 100));
  EXPECT_EQ(recorder().errors, QStringList(2, QStringLiteral("no intersection point at f(Hz)")));
  EXPECT_EQ(ys(1), (std::vector<float>{-1, 0, 1}));
}

TEST_F(ChannelArithmeticTest, MergeStopsAtThePointLimit) {
  // A dense sub (0.1 Hz apart) and a front 1 Hz apart from 110 Hz on.
  std::vector<float> subX(kMaxPoints), frontX(kMaxPoints - 100);
  for (int i = 0; i < kMaxPoints; ++i)
    subX[i] = 10.0f + 0.1f * float(i);
  for (int i = 0; i < kMaxPoints - 100; ++i)
    frontX[i] = 110.0f + float(i);
  writeChannel(store, 1, subX, std::vector<float>(subX.size(), 80), QStringLiteral("sub"));
  writeChannel(store, 2, frontX, std::vector<float>(frontX.size(), 70), QStringLiteral("front"));
  // Joined at the sub's point 10001, which is the front's point 901 (1010 Hz):
  // 10000 + 32668 - 900 points would exceed the limit.
  ASSERT_EQ(store.Data[2].DATAx[900], 1010.0f);
  // The sub's 10001 points up to 1010 Hz plus the rest of the front would come to 41768 points.
  // The join stops at kMaxPoints, and the front, shifted up by 80 - 70, reads 80 at its last kept
  // point.
  ASSERT_TRUE(f_connect(store, 1, 2, 1010));
  EXPECT_EQ(store.Data[1].DATAxCount, uint32_t(kMaxPoints));
  EXPECT_EQ(store.Data[1].DATAx[kMaxPoints - 1], 110.0f + float(kMaxPoints - 1 - 10000 + 900));
  EXPECT_EQ(store.Data[1].DATAy[kMaxPoints - 1], 80.0f);
  // The cut-off is reported once as a message, not as an error.
  EXPECT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().errors.isEmpty());
}

} // namespace
