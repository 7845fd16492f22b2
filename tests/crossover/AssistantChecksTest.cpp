/*
 * Tests the assistant's input checks. confirmCorrection lowers a requested impedance correction
 * when driver values are missing or unreadable, unless the user agrees to add them.
 * checkPageChange refuses to leave a page whose frequencies or impedances are invalid, and it
 * lists every bad field along with the tab to show. Answers are queued on the shared recorder
 * before each call. The recorder is cleared first so that questions and errors from one case do
 * not count in the next.
 */
#include "crossover/AssistantChecks.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// Fills only the five correction fields, from Latin-1 text. Every other request member keeps its
// default.
AssistantRequest fields(const char *re, const char *le, const char *qec, const char *qmc, const char *fmc) {
  AssistantRequest r;
  r.re = QLatin1String(re);
  r.le = QLatin1String(le);
  r.qec = QLatin1String(qec);
  r.qmc = QLatin1String(qmc);
  r.fmc = QLatin1String(fmc);
  return r;
}

} // namespace

TEST(AssistantChecksTest, MissingDriverValuesLowerTheCorrectionUnlessTheUserAddsThem) {
  using C = ImpedanceCorrection;
  struct Case {
    C requested;
    AssistantRequest values;
    std::vector<Answer> answers;
    C result;
    int questions;
  };
  // Each row queues its answers and then expects the resulting level and the number of questions
  // asked. In the fourth row, le is unreadable and qec is zero. The first No drops RCAndLCR to RC
  // and the second drops RC to None, so two questions are asked. An le of 0,0001 still raises a
  // question, while 0,5 with a decimal comma passes silently.
  const Case cases[] = {
      {C::RCAndLCR, fields("6", "0.5", "0.5", "3", "40"), {}, C::RCAndLCR, 0},
      {C::RCAndLCR, fields("6", "0.5", "0.5", "", "40"), {Answer::Yes}, C::RCAndLCR, 1},
      {C::RCAndLCR, fields("6", "0.5", "0", "3", "40"), {Answer::No}, C::RC, 1},
      {C::RCAndLCR, fields("6", "x", "0", "3", "40"), {Answer::No, Answer::No}, C::None, 2},
      {C::RC, fields("6", "0,0001", "", "", ""), {Answer::No}, C::None, 1},
      {C::RC, fields("6", "0,5", "", "", ""), {}, C::RC, 0},
      {C::None, fields("", "", "", "", ""), {}, C::None, 0},
  };
  for (const Case &c : cases) {
    recorder().clear();
    for (Answer a : c.answers)
      recorder().answerNext(a);
    EXPECT_EQ(confirmCorrection(c.requested, c.values), c.result);
    EXPECT_EQ(recorder().questions.size(), c.questions);
  }
  // With every field empty, both checks run in a fixed order. The qec/qmc/fmc question comes first
  // and its No drops the level to RC. The re/le question follows, and its Yes keeps RC.
  recorder().clear();
  recorder().answerNext(Answer::No);
  recorder().answerNext(Answer::Yes);
  EXPECT_EQ(confirmCorrection(C::RCAndLCR, fields("", "", "", "", "")), C::RC);
  EXPECT_EQ(recorder().questions, (QStringList{QStringLiteral("Qec,Qmc and/or fmc missed. Add the values manually?"),
                                               QStringLiteral("Le and/or Re missing. Add the value manually?")}));
}

TEST(AssistantChecksTest, PagesAfterTheFirstNeedFrequenciesAndTheLastNeedsImpedances) {
  AssistantRequest r;
  r.kind = FwKind::BandPass;
  r.f1 = QStringLiteral("500");
  r.f2 = QStringLiteral("400");
  r.z1 = QStringLiteral("0,5");
  recorder().clear();
  // Leaving the first page needs no valid field at all.
  EXPECT_TRUE(checkPageChange(0, r).allowed);
  // Page 3 is checked against everything. The upper frequency lies below the lower one and neither
  // impedance is usable, so all three are listed, one per line. The tab to show is 0, and the same
  // text is also reported as an error.
  PageCheck check = checkPageChange(3, r);
  EXPECT_FALSE(check.allowed);
  EXPECT_EQ(check.showTab, 0);
  EXPECT_EQ(check.message, QStringLiteral("f Upper(Hz) invalid,\r\nZ1 invalid,\r\nZ2 invalid,"));
  EXPECT_EQ(recorder().errors, QStringList{check.message});

  r.f2 = QStringLiteral("4000");
  EXPECT_TRUE(checkPageChange(2, r).allowed) << "impedances matter only for the last page";
  // With the frequencies now valid, only the impedances fail, so the tab to show moves to 2.
  check = checkPageChange(3, r);
  EXPECT_EQ(check.showTab, 2);
  r.z1 = QStringLiteral("6");
  EXPECT_TRUE(checkPageChange(3, r).allowed) << "an empty Z2 takes Z1";
  r.kind = FwKind::HighPass;
  r.f1 = QStringLiteral("0");
  // Page 1 checks only the frequencies, and a zero f1 is reported under the lower-frequency label.
  check = checkPageChange(1, r);
  EXPECT_EQ(check.message, QStringLiteral("fg/Lower(Hz) invalid,"));
}
