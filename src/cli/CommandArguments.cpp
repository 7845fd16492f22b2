#include "cli/CommandArguments.h"

#include "cli/CliCommand.h"

#include <cstdio>

namespace voxtrel::cli {

std::optional<int> splitArguments(const QStringList &arguments, const char *command, const char *usage,
                                  const QStringList &switches, const QStringList &valued, CommandArguments &split) {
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

} // namespace voxtrel::cli
