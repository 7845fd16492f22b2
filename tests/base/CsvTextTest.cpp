/*
 * Checks csvTextField. Every field comes back double-quoted with inner quotes doubled. CR, LF and
 * TAB become spaces and ESC is dropped. Text a spreadsheet could run as a formula gets a leading
 * apostrophe: "=", "@", even after leading blanks, or "+" and "-" when the rest is not a plain
 * number. A value such as "-3.5" stays unmarked.
 */
#include "base/CsvText.h"

#include <gtest/gtest.h>

using namespace voxtrel;

TEST(CsvTextTest, QuotesEscapesAndDefusesFormulas) {
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("12.5"), QStringLiteral("\"12.5\"")},
      {QStringLiteral("-3.5"), QStringLiteral("\"-3.5\"")}, // a number stays a number
      {QStringLiteral("+1e3"), QStringLiteral("\"+1e3\"")},
      {QStringLiteral("say \"hi\", then go"), QStringLiteral("\"say \"\"hi\"\", then go\"")},
      {QStringLiteral("two\r\nlines\tand\x1b[31m"), QStringLiteral("\"two  lines and [31m\"")},
      {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"")},
      {QStringLiteral("  @SUM(A1)"), QStringLiteral("\"'  @SUM(A1)\"")},
      {QStringLiteral("\t=1+1"), QStringLiteral("\"' =1+1\"")},
      {QStringLiteral("-1+2"), QStringLiteral("\"'-1+2\"")},
      {QString(), QStringLiteral("\"\"")},
  };
  for (const auto &[text, field] : cases)
    EXPECT_EQ(csvTextField(text), field) << qPrintable(text);
}
