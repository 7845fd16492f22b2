// Derived T-S parameters: the worked values, and the sheet actions with their
// confirmations and messages.
#include "drivers/DriverSheetActions.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <deque>

using namespace voxtrel;
using voxtrel::test::recorder;
using Row = DriverSheet::Row;

namespace {

// Answers input boxes from a list and records their captions and prompts.
struct ScriptedInput {
  // Answers are handed out in order. Once the queue is empty, the box returns nullopt, as a
  // cancelled box would.
  std::deque<std::optional<QString>> answers;
  QStringList prompts;
  // The returned function captures this, so the ScriptedInput must outlive every box taken from
  // it. Each call records "caption | prompt".
  InputBox box() {
    return [this](const QString &caption, const QString &prompt) -> std::optional<QString> {
      prompts << caption + QStringLiteral(" | ") + prompt;
      std::optional<QString> answer;
      if (!answers.empty()) {
        // The answer is swapped out of the front element before that element is popped.
        answer.swap(answers.front());
        answers.pop_front();
      }
      return answer;
    };
  }
};

// Only the listed rows are set, and every other row keeps the value a fresh DriverSheet has.
DriverSheet sheetWith(std::initializer_list<std::pair<int, const char *>> values) {
  DriverSheet sheet;
  for (const auto &[row, text] : values)
    sheet.setValue(row, QString::fromUtf8(text));
  return sheet;
}

class SheetCalculationTest : public testing::Test {
protected:
  // The recorder is shared by all tests, so it is cleared before each one.
  void SetUp() override { recorder().clear(); }
  ScriptedInput input;
};

} // namespace

TEST(DriverCalcTest, WorkedValues) {
  // Qts = 2·0.5/(2+0.5) = 0.4 and EBP = 40/0.4 = 100. Nref ≈ 9.64e-10·40³·50/0.4 ≈ 0.771 %, and
  // SPL = 112 + 10·log10(0.00771) ≈ 90.9.
  EXPECT_NEAR(calcQts(2.0f, 0.5f), 0.4f, 1e-6);
  EXPECT_NEAR(calcEbp(40, 0.4f), 100.0f, 1e-4);
  EXPECT_NEAR(calcNref(40, 50, 0.4f), 0.771f, 5e-4);
  EXPECT_NEAR(calcSpl(0.771f), 90.9f, 0.05);
  EXPECT_NEAR(calcSd(20, false), 380.1f, 0.05);
  EXPECT_NEAR(calcSd(10, true), 95.0f, 0.05);
  // Cms = 1/((2π·40)²·0.020 kg) ≈ 0.79 mm/N. Qms from the Q values is 0.5·0.4/(0.5-0.4) = 2. From
  // the impedance it is 36·√9/(45-30) = 7.2.
  EXPECT_NEAR(calcCms(40, 20), 0.79f, 0.005);
  EXPECT_NEAR(calcLe(8, 6), 0.084f, 0.0005);
  EXPECT_NEAR(calcQmsFromQ(0.5f, 0.4f), 2.0f, 1e-5);
  EXPECT_NEAR(calcQmsFromImpedance(36, 9, 45, 30), 7.2f, 1e-4);
}

TEST(DriverCalcTest, EbpBarUsesStoredValueOrFsOverQesAndStaysInRange) {
  EXPECT_EQ(ebpBarPosition(100, 0, 0), 100);
  EXPECT_EQ(ebpBarPosition(0, 40, 0.4f), 100);
  EXPECT_EQ(ebpBarPosition(62.5f, 0, 0), 62); // ties to even
  EXPECT_EQ(ebpBarPosition(63.5f, 0, 0), 64);
  EXPECT_EQ(ebpBarPosition(500, 0, 0), 120);
  EXPECT_EQ(ebpBarPosition(0, 0, 0), 20);
}

// The text forms return "0" for zero, unreadable input, or a Z below Re (5 against Re 6).
TEST(DriverCalcTest, TextFormsRefuseBadInput) {
  EXPECT_EQ(CalcCms(QStringLiteral("40"), QStringLiteral("20")), QStringLiteral("0.79"));
  EXPECT_EQ(CalcCms(QStringLiteral("0"), QStringLiteral("20")), QStringLiteral("0"));
  EXPECT_EQ(CalcCms(QStringLiteral("x"), QStringLiteral("20")), QStringLiteral("0"));
  EXPECT_EQ(CalcLe(QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("7")), QStringLiteral("0.084"));
  EXPECT_EQ(CalcLe(QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("?")), QStringLiteral("0"));
  EXPECT_EQ(CalcLe(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")), QStringLiteral("0"));
}

// Each case fills the sheet, queues the typed answers, accepts the one question, and checks both
// the row and the exact question. Per the table, Nref is the only case where runSheetCalculation
// returns false.
TEST_F(SheetCalculationTest, AcceptedResultsGoIntoTheirRows) {
  struct Case {
    SheetCalculation calculation;
    std::initializer_list<std::pair<int, const char *>> inputs;
    std::vector<QString> typed;
    int row;
    const char *value;
    const char *question;
    bool marksChanged;
  };
  const Case cases[] = {
      {SheetCalculation::Qts,
       {{Row::Qms, "2"}, {Row::Qes, "0.5"}},
       {},
       Row::Qts,
       "0.400",
       "Use calculated Qts? 0.400",
       true},
      {SheetCalculation::Ebp,
       {{Row::Fs, "40"}, {Row::Qes, "0.4"}},
       {},
       Row::Ebp,
       "100.0",
       "Accept EBP(Hz) 100.0?",
       true},
      {SheetCalculation::Nref,
       {{Row::Fs, "40"}, {Row::Vas, "50"}, {Row::Qes, "0.4"}},
       {},
       Row::Nref,
       "0.771",
       "Accept Nref(%) 0.771?",
       false},
      {SheetCalculation::Spl, {{Row::Nref, "0.771"}}, {}, Row::Spl, "90.9", "Accept SPL(dB) 90.9?", true},
      {SheetCalculation::Sd, {{Row::Type, "WOOFER200"}}, {"20"}, Row::Sd, "380.1", "Accept Sd(cm2) 380.1?", true},
      {SheetCalculation::Sd, {{Row::Type, "mid100"}}, {"10"}, Row::Sd, "95.0", "Accept Sd(cm2) 95.0?", true},
      {SheetCalculation::Cms,
       {{Row::Fs, "40"}, {Row::Mms, "20"}},
       {},
       Row::Cms,
       "0.79",
       "Take over Cms 0.79 mm/N?",
       true},
      {SheetCalculation::Le, {{Row::Re, "6"}, {Row::Bl, "7"}}, {"8"}, Row::Le, "0.084", "Input Le(mH)? 0.084", true},
      {SheetCalculation::Qms, {{Row::Qes, "0.5"}, {Row::Qts, "0.4"}}, {}, Row::Qms, "2.00", "Input Qms? 2.00", true},
      {SheetCalculation::Qms,
       {{Row::Re, "6"}, {Row::Zres, "54"}, {Row::Fs, "36"}},
       {"30", "45"},
       Row::Qms,
       "7.20",
       "Input Qms? 7.20",
       true},
  };
  // The same input is reused for every case, and each case's answers are all used up, so the queue
  // starts empty for the next case.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.question);
    recorder().clear();
    DriverSheet sheet = sheetWith(c.inputs);
    for (const QString &typed : c.typed)
      input.answers.push_back(typed);
    EXPECT_EQ(runSheetCalculation(sheet, c.calculation, input.box()), c.marksChanged);
    EXPECT_EQ(sheet.value(c.row), QString::fromUtf8(c.value));
    EXPECT_EQ(recorder().questions, QStringList{QString::fromUtf8(c.question)});
    EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  }
}

TEST_F(SheetCalculationTest, NoMeansTheRowStaysAsItWas) {
  DriverSheet sheet = sheetWith({{Row::Qms, "2"}, {Row::Qes, "0.5"}, {Row::Qts, "0.38"}});
  // Answering No leaves the old Qts in place and returns false.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(runSheetCalculation(sheet, SheetCalculation::Qts, input.box()));
  EXPECT_EQ(sheet.value(Row::Qts), QStringLiteral("0.38"));
}

TEST_F(SheetCalculationTest, ImpedanceMethodShowsTheMeasuringLevelAndStopsOnEmptyAnswer) {
  DriverSheet sheet = sheetWith({{Row::Re, "6"}, {Row::Zres, "54"}, {Row::Fs, "36"}, {Row::Qms, "3"}});
  // The empty second answer stops the calculation before any question is asked.
  input.answers = {QStringLiteral("30"), QString()};
  EXPECT_FALSE(runSheetCalculation(sheet, SheetCalculation::Qms, input.box()));
  ASSERT_EQ(input.prompts.size(), 2);
  // With Zres 54 and Re 6, the prompt level is 6·√(54/6) = 18 Ohm. The two prompts differ in
  // spacing, and both are pinned exactly.
  EXPECT_EQ(input.prompts[0], QStringLiteral("Frequency 1 at displayed impedance | Frequency 1 at Z= 18.0 Ohm"));
  EXPECT_EQ(input.prompts[1], QStringLiteral("Frequency 2 at displayed impedance | Frequency 2 at Z=18.0 Ohm"));
  EXPECT_EQ(sheet.value(Row::Qms), QStringLiteral("3"));
  EXPECT_TRUE(recorder().questions.isEmpty());
}

// Every case must end with exactly one error and no question.
TEST_F(SheetCalculationTest, MissingOrWrongInputsGiveTheirMessages) {
  struct Case {
    SheetCalculation calculation;
    std::initializer_list<std::pair<int, const char *>> inputs;
    std::vector<QString> typed;
    const char *message;
  };
  const Case cases[] = {
      {SheetCalculation::Qts, {{Row::Qms, "2"}, {Row::Qes, "0"}}, {}, "Parameter Qes or Qms missing"},
      {SheetCalculation::Qts, {{Row::Qms, "abc"}, {Row::Qes, "0.5"}}, {}, "Parameter Qes or Qms missing"},
      {SheetCalculation::Ebp, {{Row::Fs, "40"}}, {}, "Parameter Qes or fs missing."},
      {SheetCalculation::Nref, {{Row::Fs, "40"}, {Row::Qes, "0.4"}}, {}, "Parameter fs, Qes or Vas missing"},
      {SheetCalculation::Spl, {{Row::Nref, "0"}}, {}, "Parameter \"Nref\" missing"},
      {SheetCalculation::Sd, {{Row::Type, "WOOFER"}}, {"twenty"}, "Value faulty"},
      {SheetCalculation::Cms, {{Row::Fs, "-40"}, {Row::Mms, "20"}}, {}, "Mms or fs wrong!"},
      {SheetCalculation::Le, {{Row::Re, "6"}, {Row::Bl, "7"}}, {"0"}, "Z input wrong"},
      {SheetCalculation::Le, {{Row::Re, "6"}, {Row::Bl, "7"}}, {"5"}, "Error: Z > Re expected!"},
      {SheetCalculation::Qms,
       {{Row::Re, "0"}, {Row::Zres, "54"}, {Row::Fs, "36"}},
       {},
       "Abort Qms calculation: Wrong Zres, fres or Re input."},
      {SheetCalculation::Qms,
       {{Row::Re, "6"}, {Row::Zres, "54"}, {Row::Fs, "36"}},
       {"30", "30"},
       "Abort Qms calculation: Wrong Zres, fres or Re input."},
      {SheetCalculation::Qms,
       {{Row::Qes, "0.4"}, {Row::Qts, "0.5"}},
       {},
       "Abort Qms calculation: Wrong Zres, fres or Re input."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    recorder().clear();
    DriverSheet sheet = sheetWith(c.inputs);
    for (const QString &typed : c.typed)
      input.answers.push_back(typed);
    EXPECT_FALSE(runSheetCalculation(sheet, c.calculation, input.box()));
    EXPECT_EQ(recorder().errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(recorder().questions.isEmpty());
  }
}

// With an unreadable Bl the calculation ends without any message and leaves Le as it was.
TEST_F(SheetCalculationTest, LeWithoutReadableBlEndsSilently) {
  DriverSheet sheet = sheetWith({{Row::Re, "6"}, {Row::Bl, ""}, {Row::Le, "0.5"}});
  input.answers = {QStringLiteral("8")};
  EXPECT_FALSE(runSheetCalculation(sheet, SheetCalculation::Le, input.box()));
  EXPECT_TRUE(recorder().messages.isEmpty());
  EXPECT_EQ(sheet.value(Row::Le), QStringLiteral("0.5"));
}

TEST_F(SheetCalculationTest, GermanNotationIsReadAndWritten) {
  // Under the German locale both "2,0" and "0.5" are read, and the result is written with a comma.
  test::LocaleGuard german(test::LocaleGuard::german());
  DriverSheet sheet = sheetWith({{Row::Qms, "2,0"}, {Row::Qes, "0.5"}});
  EXPECT_TRUE(runSheetCalculation(sheet, SheetCalculation::Qts, input.box()));
  EXPECT_EQ(sheet.value(Row::Qts), QStringLiteral("0,400"));
}
