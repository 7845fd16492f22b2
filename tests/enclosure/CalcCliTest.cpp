/*
 * Runs `box calc` once per parameterised case and checks one of two outcomes. A zero exit must
 * print exactly the header plus one CSV row, and that row is compared whole. Any other exit must
 * leave stdout empty and put the expected text somewhere on stderr. The cases cover the closed,
 * vented and tl calculators and their own refusal messages, and a comma is accepted as the decimal
 * separator for closed.
 */
#include "support/CliRunner.h"

#include <gtest/gtest.h>

using voxtrel::test::runCli;

// A case holds the label printed on failure, the arguments that follow "box calc", the expected
// exit code, and the expected row or message text.
struct CalcCliCase {
  const char *what;
  QStringList arguments;
  int exitCode;
  const char *out; // the CSV row, or the start of the message on stderr
};

class CalcCliTest : public testing::TestWithParam<CalcCliCase> {};

TEST_P(CalcCliTest, PrintsTheResultRowOrTheCalculatorsMessage) {
  const CalcCliCase &c = GetParam();
  const auto result = runCli(QStringList{"box", "calc"} + c.arguments);
  EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.err.toStdString();
  if (c.exitCode == 0) {
    // SkipEmptyParts drops the empty piece left by the trailing newline, so a good run counts as
    // exactly two lines: the header and the result row.
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << c.what;
    EXPECT_EQ(lines[1], QString::fromUtf8(c.out)) << c.what;
  } else {
    // Matched with contains rather than startsWith, so a prefix on stderr does not break the
    // match, as with "box calc closed: --vas needs ...".
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.out))) << c.what << ": " << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << c.what;
  }
}

// With Qts 0.35, Vas 50 and fs 30, (0.707/0.35)² − 1 = 3.0804, so the volume is 50/3.0804 = 16.2,
// the net volume is 13.5 and the resonance is 2.02·30 = 60.6. A comma in "0,35" is read as a
// decimal point for closed, but "132,5" is refused as a tl Sd.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcCliTest,
    testing::Values(CalcCliCase{"closed from Q total",
                                {"closed", "--qts", "0.35", "--vas", "50", "--fs", "30"},
                                0,
                                "16.2,13.5,60.6,0.707"},
                    CalcCliCase{"closed from the net volume, comma accepted",
                                {"closed", "--qts", "0,35", "--vas", "50", "--fs", "30", "--vn", "13,53"},
                                0,
                                "16,13.53,61,0.71"},
                    CalcCliCase{"closed, Q total not above Qts",
                                {"closed", "--qts", "0.35", "--vas", "50", "--fs", "30", "--qtc", "0.35"},
                                2,
                                "Enclosure total Q factor less than driver Qts!"},
                    CalcCliCase{"closed without Vas",
                                {"closed", "--qts", "0.35", "--fs", "30", "--vas", "0"},
                                2,
                                "box calc closed: --vas needs a number above 0, not '0'"},
                    CalcCliCase{"vented, aligned volume",
                                {"vented", "--qts", "0.4", "--vas", "50", "--fs", "30"},
                                0,
                                "54.1,78.54,43.56,28.1,28.7,0"},
                    CalcCliCase{"vented, own volume and rectangular port",
                                {"vented", "--qts", "0.35", "--vas", "50", "--fs", "30", "--vb", "50", "--port-h", "5",
                                 "--port-w", "12"},
                                0,
                                "50,60,32.03,30,30,-0.9"},
                    CalcCliCase{"vented, no port",
                                {"vented", "--qts", "0.4", "--vas", "50", "--fs", "30", "--port-area", "0"},
                                2,
                                "Port size input wrong!"},
                    CalcCliCase{"transmission line",
                                {"tl", "--sd", "132", "--driver-width", "170", "--line-fs", "35"},
                                0,
                                "20.8,132,198,7.8,11.6,25.1,1.81"},
                    CalcCliCase{"transmission line, Sd with decimals",
                                {"tl", "--sd", "132,5", "--driver-width", "170", "--line-fs", "35"},
                                2,
                                "Transmission-Line: Driver Sd wrong!"},
                    CalcCliCase{"unknown option", {"closed", "--volume", "3"}, 2, "unknown option --volume"},
                    CalcCliCase{"unknown type", {"horn"}, 2, "unknown subcommand 'horn'"}));
