/*
 * Turns a subcommand's raw arguments into checked options and words the messages for bad input.
 * splitArguments scans by hand against known switch and value lists, takeFormat pulls out one
 * option, and parseOptions drives a QCommandLineParser. All of them report through fail().
 * splitArguments appends the usage text, while parseOptions and failSubcommand append a usageHint.
 */
#include "cli/CommandArguments.h"

#include "cli/CliCommand.h"

#include <cstdio>

namespace voxtrel::cli {

std::optional<int> splitArguments(const QStringList &arguments, const char *command, const char *usage,
                                  const QStringList &switches, const QStringList &valued, CommandArguments &split) {
  // '--help' counts only where it is reached: an option with a value takes the next argument
  // whatever it is, '--help' included, and an earlier error returns first. A valued option given
  // twice keeps the later value, since QHash::insert replaces.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument == QLatin1String("--help")) {
      std::printf("%s", usage);
      return 0;
    }
    const auto refuse = [&](const QString &fault) {
      return fail(QString::fromLatin1(command) + QStringLiteral(": ") + fault.arg(argument) + QLatin1Char('\n') +
                  QString::fromLatin1(usage));
    };
    if (switches.contains(argument)) {
      split.switches << argument;
    } else if (valued.contains(argument)) {
      if (i + 1 == arguments.size())
        return refuse(QStringLiteral("%1 needs a value"));
      split.values.insert(argument, arguments[++i]);
    } else if (argument.startsWith(QLatin1String("--"))) {
      return refuse(QStringLiteral("unknown option %1"));
    } else {
      split.words << argument;
    }
  }
  return std::nullopt;
}

namespace {

std::optional<CurveFormat> formatNamed(const QString &name, const QString &command) {
  if (name == QLatin1String("csv"))
    return CurveFormat::Csv;
  if (name == QLatin1String("frd"))
    return CurveFormat::Frd;
  fail(QStringLiteral("%1: --format needs csv or frd, not '%2'").arg(command, name));
  return std::nullopt;
}

} // namespace

std::optional<CurveFormat> takeFormat(QStringList &arguments, const QString &command) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--format"));
  if (at < 0)
    return CurveFormat::Csv;
  const std::optional<CurveFormat> format = formatNamed(arguments.value(at + 1), command);
  if (format)
    arguments.remove(at, 2);
  return format;
}

bool parseOptions(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                  CurveFormat *format) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QString formatOption = QStringLiteral("format");
  if (format)
    parser.addOption(QCommandLineOption(formatOption, QString(), QStringLiteral("csv|frd"), QStringLiteral("csv")));
  // parse() treats the first element as the program name, so the command goes first.
  if (parser.parse(QStringList{command} + arguments)) {
    const std::optional<CurveFormat> named =
        format ? formatNamed(parser.value(formatOption), command) : std::optional<CurveFormat>();
    if (named)
      *format = *named;
    // Without `format` success suffices; with it, the value must also be csv or frd (default csv).
    return !format || named;
  }
  const QStringList unknown = parser.unknownOptionNames();
  // An unknown option is named with one dash when it is a single letter, two otherwise; other
  // failures, such as a missing value, use the parser's own text.
  const QString problem =
      unknown.isEmpty()
          ? parser.errorText()
          : QStringLiteral("unknown option %1%2")
                .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first());
  fail(command + QStringLiteral(": ") + problem + usageHint(command));
  return false;
}

int failSubcommand(const QString &command, const QString &given, const QStringList &subcommands) {
  QStringList names = subcommands;
  // Three names give 'design, bom or plot'; one name stands alone with no 'or'.
  const QString last = names.size() > 1 ? names.takeLast() : QString();
  const QString choice =
      names.join(QStringLiteral(", ")) + (last.isEmpty() ? QString() : QStringLiteral(" or ") + last);
  const QString problem = given.isEmpty() ? QStringLiteral("give a subcommand: %1").arg(choice)
                                          : QStringLiteral("unknown subcommand '%1' (%2)").arg(given, choice);
  return fail(command + QStringLiteral(": ") + problem + usageHint(command));
}

QString usageHint(const QString &command) {
  return QStringLiteral(" (see 'voxtrel-cli %1 --help')").arg(command.section(QLatin1Char(' '), 0, 0));
}

} // namespace voxtrel::cli
