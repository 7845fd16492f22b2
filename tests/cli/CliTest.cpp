/*
 * Runs the built voxtrel-cli through runCli for its top-level help, version and unknown-command
 * answers, then asks ldd which shared libraries the same binary loads.
 */
#include "support/CliRunner.h"

#include <QProcess>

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

// The numeric commands start without the libraries of windows, databases and
// networks; everything else is handed to voxtrel-cli-full.
TEST(CliTest, TheNumericProgramLoadsQtCoreAlone) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(VOXTREL_BIN_DIR "/voxtrel-cli")});
  // ldd lists the libraries the dynamic loader resolves for the binary; the 30-second wait makes a
  // stalled ldd fail the test instead of hanging it.
  ASSERT_TRUE(ldd.waitForFinished(30000));
  const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
  EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Core")));
  for (const char *module : {"Gui", "Sql", "Network", "Svg", "DBus"})
    EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6") + QLatin1String(module))) << module;
}
