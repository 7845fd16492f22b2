#pragma once
// The arguments of a subcommand split into words, switches and options with
// a value, for the commands that take a few of each.
#include <QHash>
#include <QStringList>

#include <optional>

namespace voxtrel::cli {

struct CommandArguments {
  QStringList words;
  QStringList switches;           // given switches, e.g. "--json"
  QHash<QString, QString> values; // given options with their value, e.g. "--db" -> FILE

  bool has(const QString &option) const { return switches.contains(option); }
  QString value(const QString &option) const { return values.value(option); }
};

// Splits `arguments` of the command `command` that knows the `switches` and
// the options with a value `valued`. Returns the exit code when the command
// is done already: 0 after printing `usage` for "--help", the code for bad
// input after naming an unknown option or one that lacks its value.
std::optional<int> splitArguments(const QStringList &arguments, const char *command, const char *usage,
                                  const QStringList &switches, const QStringList &valued, CommandArguments &split);

} // namespace voxtrel::cli
