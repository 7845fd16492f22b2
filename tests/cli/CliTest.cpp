#include "support/CliRunner.h"

#include <gtest/gtest.h>

using voxtrel::test::runCli;

TEST(CliTest, HelpVersionAndUnknownCommand) {
  const auto help = runCli({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: voxtrel-cli")));

  const auto version = runCli({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("voxtrel-cli 25.")));

  const auto unknown = runCli({QStringLiteral("frobnicate")});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown command")));
}
