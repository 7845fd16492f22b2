#pragma once
// The arguments of a subcommand split into words, switches and options with
// a value, for the commands that take a few of each.
#include "cli/CsvWriter.h"

#include <QCommandLineParser>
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

// Takes "--format csv|frd" out of the arguments of `command` (CSV when
// absent); nullopt after a message for any other value.
std::optional<CurveFormat> takeFormat(QStringList &arguments, const QString &command);

// Parses the options of `command` ("xover design") with `parser`; on an
// unknown option or one without its value, false after a message that names
// the option and points to the command's usage. With `format`, the command
// prints a curve and takes "--format csv|frd" as well.
bool parseOptions(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                  CurveFormat *format = nullptr);

// The message and exit code for a missing or unknown subcommand of `command`,
// naming the ones it has.
int failSubcommand(const QString &command, const QString &given, const QStringList &subcommands);

// " (see 'voxtrel-cli xover --help')" for the command "xover design".
QString usageHint(const QString &command);

} // namespace voxtrel::cli
