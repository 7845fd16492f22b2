// Every command and subcommand the program names answers --help and -h with
// its usage, and an unknown option with a message that names the option. The
// commands and subcommands are read from the program's own help, so that a
// command added later is covered without a change here.
#include "support/CliRunner.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// The commands listed under "Commands:" in the program's help.
QStringList commandNames() {
  const CliResult help = runCli({QStringLiteral("--help")});
  QStringList names;
  const qsizetype start = help.out.indexOf(QStringLiteral("Commands:\n"));
  for (const QString &line : help.out.mid(start).split(QLatin1Char('\n')).mid(1)) {
    if (line.trimmed().isEmpty())
      break;
    names << line.trimmed().section(QLatin1Char(' '), 0, 0);
  }
  return names;
}

// The subcommands a usage names right after `path`: "voxtrel-cli box
// sealed|vented|passive DRIVER ..." gives box sealed, box vented and box
// passive; words in capitals (FILE) and options are arguments, not
// subcommands.
QList<QStringList> subcommands(const QStringList &path, const QString &usage) {
  const QRegularExpression named(QStringLiteral("voxtrel-cli ") + QRegularExpression::escape(path.join(' ')) +
                                 QStringLiteral(" ([a-z0-9][a-z0-9|-]*)(?=\\s|$)"));
  QList<QStringList> found;
  for (auto match = named.globalMatch(usage); match.hasNext();)
    for (const QString &word : match.next().captured(1).split(QLatin1Char('|')))
      if (!found.contains(path + QStringList{word}))
        found << path + QStringList{word};
  return found;
}

TEST(CliHelpTest, EveryCommandAndSubcommandShowsItsUsageAndNamesAnUnknownOption) {
  const QStringList commands = commandNames();
  ASSERT_GE(commands.size(), 12) << "the help lists the commands";
  QList<QStringList> paths;
  for (const QString &command : commands)
    paths << QStringList{command};
  int subcommandCount = 0;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QStringList &path = paths[i];
    SCOPED_TRACE(path.join(' ').toStdString());
    const CliResult help = runCli(path + QStringList{QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << qPrintable(help.err);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: voxtrel-cli ") + path.first())) << qPrintable(help.out);
    EXPECT_TRUE(help.err.isEmpty()) << qPrintable(help.err);
    const CliResult shortHelp = runCli(path + QStringList{QStringLiteral("-h")});
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, help.out);

    const CliResult unknown = runCli(path + QStringList{QStringLiteral("--frobnicate")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("--frobnicate"))) << qPrintable(unknown.err);
    EXPECT_TRUE(unknown.out.isEmpty()) << qPrintable(unknown.out);

    if (path.size() < 3)
      for (const QStringList &sub : subcommands(path, help.out))
        if (!paths.contains(sub)) {
          paths << sub;
          ++subcommandCount;
        }
  }
  EXPECT_GE(subcommandCount, 30) << "the usages name the subcommands";
}

TEST(CliHelpTest, HelpAnywhereAfterTheCommandAndAMissingCommand) {
  const CliResult late = runCli({"box", "calc", "vented", "--qts", "0.3", "-h"});
  EXPECT_EQ(late.exitCode, 0);
  EXPECT_TRUE(late.out.contains(QStringLiteral("Usage: voxtrel-cli box calc"))) << qPrintable(late.out);

  const CliResult none = runCli({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(none.out.isEmpty());
  EXPECT_TRUE(none.err.contains(QStringLiteral("Usage: voxtrel-cli COMMAND")));

  const CliResult noSubcommand = runCli({"xover"});
  EXPECT_EQ(noSubcommand.exitCode, 2);
  EXPECT_TRUE(noSubcommand.err.contains(QStringLiteral("give a subcommand: design, sim, sum or bom")))
      << qPrintable(noSubcommand.err);
}

} // namespace
} // namespace voxtrel::test
