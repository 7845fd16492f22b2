/*
 * Tests runHeaderChain, which fills the header fields of a CrossoverDesign from a chain of answers
 * given by a HeaderInput callback. The checks cover which fields each chain sets for each filter
 * kind, how an empty answer ends the chain and keeps earlier answers, and how a bad answer gives
 * one error and leaves the basis unchanged.
 */
#include "crossover/HeaderNotes.h"

#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

namespace {

// Answers the chain's questions in order; runs out as a cancelled question.
HeaderInput answering(QStringList answers, QStringList *prompts = nullptr) {
  // The lambda is mutable so that takeFirst works on its own captured copy of the answers. Once
  // the answers run out, it returns nullopt, which acts like a cancelled question.
  return [answers, prompts](const QString &prompt, const QString &) mutable -> std::optional<QString> {
    if (prompts)
      *prompts << prompt;
    if (answers.isEmpty())
      return std::nullopt;
    return answers.takeFirst();
  };
}

} // namespace

TEST(HeaderNotesTest, TheChainSetsTheHeaderForEachFilterKind) {
  LocaleGuard us(LocaleGuard::us());
  CrossoverDesign design;
  QStringList prompts;
  ASSERT_TRUE(runHeaderChain(HeaderChain::SchematicNote, design,
                             answering({"W 200", "5", "4", "400", "6.5", "3000", "7", "-3"}, &prompts)));
  EXPECT_EQ(design.basis.Lsp_Name, QStringLiteral("W 200"));
  EXPECT_EQ(design.basis.Filterart, 5);
  EXPECT_EQ(design.fwTyp, FwKind::BandPass);
  EXPECT_EQ(design.basis.Filtertyp, FwKind::BandPass);
  EXPECT_EQ(design.basis.fu, 400);
  EXPECT_FLOAT_EQ(design.basis.Zu, 6.5f);
  EXPECT_EQ(design.basis.fo, 3000);
  EXPECT_EQ(design.basis.Zo, 7);
  EXPECT_EQ(design.basis.db, -3);
  EXPECT_EQ(prompts.size(), 8);

  // "Note driver" asks no characteristic; a low-pass takes its cut-off as fo too.
  ASSERT_TRUE(runHeaderChain(HeaderChain::DriverNote, design, answering({"W 200", "2", "2500", "8", "0"})));
  EXPECT_EQ(design.fwTyp, FwKind::LowPass);
  EXPECT_EQ(design.basis.fu, 2500);
  EXPECT_EQ(design.basis.fo, 2500);
  EXPECT_EQ(design.basis.Filterart, 5);

  // An empty answer ends the chain and keeps what was answered before it.
  ASSERT_TRUE(runHeaderChain(HeaderChain::DriverNote, design, answering({"T 25", "1", ""})));
  EXPECT_EQ(design.basis.Lsp_Name, QStringLiteral("T 25"));
  EXPECT_EQ(design.fwTyp, FwKind::HighPass);
  EXPECT_EQ(design.basis.fu, 2500);
}

// Each case must return false and record exactly its one message. basis must still compare equal
// to `untouched`, and fwTyp must stay 0. Among the cases are characteristic 7, kind 3, a word in
// place of a number, a cut-off of 0, impedance -8 and level 3.
TEST(HeaderNotesTest, LettersZeroOrNegativeValuesChangeNothing) {
  const struct {
    HeaderChain chain;
    QStringList answers;
    const char *message;
  } cases[] = {
      {HeaderChain::SchematicNote, {"X", "7"}, "Input error."},
      {HeaderChain::SchematicNote, {"X", "1", "3"}, "X-Over typ wrong. Allowed:1,2,4"},
      {HeaderChain::DriverNote, {"X", "Tiefpass"}, "Crossover typ wrong. Allowed:1,2,4"},
      {HeaderChain::DriverNote, {"X", "2", "abc"}, "Input error."},
      {HeaderChain::DriverNote, {"X", "2", "0"}, "Input error."},
      {HeaderChain::DriverNote, {"X", "2", "2500", "-8"}, "Input error."},
      {HeaderChain::DriverNote, {"X", "2", "2500", "8", "3"}, "Input error."},
  };
  TFWBasis untouched;
  untouched.Lsp_Name = QStringLiteral("before");
  for (const auto &c : cases) {
    recorder().clear();
    CrossoverDesign design;
    design.basis = untouched;
    EXPECT_FALSE(runHeaderChain(c.chain, design, answering(c.answers))) << c.message;
    EXPECT_EQ(recorder().errors, QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(design.basis == untouched) << c.message;
    EXPECT_EQ(design.fwTyp, 0);
  }
}
