/*
 * Tests the number-text helpers under a locale fixed by LocaleGuard. NormalizeNumberText accepts a
 * decimal comma or point and answers in the current locale with the given decimals. It rejects
 * thousands separators, infinity, non-numbers and empty text with "ERROR". FormatFixed and
 * FormatSignificant turn floats into text at a fixed or a significant-digit precision.
 */
#include "base/NumberText.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;

// One input and its expected result in German and in US notation; digits is the number of decimals
// asked for.
struct NormalizeCase {
  const char *input;
  int digits;
  const char *inGerman;
  const char *inUs;
};

class NormalizeNumberTextTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeNumberTextTest, AcceptsEitherNotationAndAnswersInTheCurrentLocale) {
  const NormalizeCase &c = GetParam();
  {
    // Scoped, so the US guard below takes over once this block ends.
    LocaleGuard german(LocaleGuard::german());
    EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(c.input), c.digits), QString::fromUtf8(c.inGerman));
  }
  LocaleGuard us(LocaleGuard::us());
  EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(c.input), c.digits), QString::fromUtf8(c.inUs));
}

// Worked rounding: 1234567.891 becomes the float 1234567.875, and eight significant digits give
// 1234567.9, padded to 1234567.900. -3.25 with one decimal gives -3.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeNumberTextTest,
    testing::Values(NormalizeCase{"1,5", 2, "1,50", "1.50"}, NormalizeCase{"1.5", 2, "1,50", "1.50"},
                    NormalizeCase{"abc", 2, "ERROR", "ERROR"}, NormalizeCase{"", 2, "ERROR", "ERROR"},
                    NormalizeCase{"1.000,5", 2, "ERROR", "ERROR"}, NormalizeCase{"1,000.5", 2, "ERROR", "ERROR"},
                    NormalizeCase{"0,707", 3, "0,707", "0.707"}, NormalizeCase{" 20 ", 0, "20", "20"},
                    NormalizeCase{"-3.25", 1, "-3,3", "-3.3"}, NormalizeCase{"1e3", 0, "1000", "1000"},
                    NormalizeCase{"inf", 2, "ERROR", "ERROR"},
                    // 32-bit rounding and 8 significant digits before padding.
                    NormalizeCase{"1234567.891", 3, "1234567,900", "1234567.900"},
                    NormalizeCase{"0.1", 9, "0,100000000", "0.100000000"}));

TEST(FormatFixedTest, UsesSevenSignificantDigitsInTheCurrentLocale) {
  LocaleGuard german(LocaleGuard::german());
  EXPECT_EQ(FormatFixed(2, 3.3f), QStringLiteral("3,30"));
  EXPECT_EQ(FormatFixed(2, 1234.5678f), QStringLiteral("1234,57"));
  // 12345678 needs eight digits, more than the seven kept, so the result switches to exponent
  // form.
  EXPECT_EQ(FormatFixed(3, 12345678.0f), QStringLiteral("1,234568E+07"));
}

// At least the given decimals, more where the value needs them to keep four
// significant digits; no trailing zeros beyond the given decimals.
TEST(FormatSignificantTest, KeepsFourSignificantDigitsAndAtLeastTheGivenDecimals) {
  LocaleGuard us(LocaleGuard::us());
  // For example, 0.386 at two decimals keeps a third decimal for four significant digits but gains
  // no trailing zero. 132.5 at zero decimals keeps one decimal. 12345.6 already has five digits
  // and is rounded to 12346.
  const struct {
    int digits;
    float value;
    const char *text;
  } cases[] = {
      {2, 0.386f, "0.386"}, {2, 95.0f, "95.00"},      {2, 0.002248f, "0.002248"}, {0, 220.0f, "220"},
      {0, 132.5f, "132.5"}, {2, 27.35f, "27.35"},     {1, 3.0f, "3.0"},           {3, 0.05f, "0.050"},
      {2, 0.0f, "0.00"},    {2, -0.3867f, "-0.3867"}, {0, 12345.6f, "12346"},     {2, 1e-9f, "0.000000001"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatSignificant(c.digits, c.value), QString::fromUtf8(c.text)) << c.value;
  LocaleGuard german(LocaleGuard::german());
  EXPECT_EQ(FormatSignificant(2, 0.386f), QStringLiteral("0,386"));
}
