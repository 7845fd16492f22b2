// voxtrel-cli: the workbench's engines without windows.
#include "base/Paths.h"
#include "cli/CliCommand.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace voxtrel::cli {
namespace {

std::vector<Command> &registry() {
  static std::vector<Command> all;
  return all;
}

void printHelp() {
  std::printf("Usage: voxtrel-cli COMMAND [ARGUMENTS]\n\n"
              "Commands:\n");
  std::vector<Command> sorted = commands();
  std::sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
  for (const Command &command : sorted)
    std::printf("  %-12s %s\n", qPrintable(command.name), qPrintable(command.summary));
  std::printf("\nOptions:\n  --help       show this help\n  --version    show the version\n\n"
              "Results are printed as CSV: a header line, then comma-separated numbers\n"
              "with a decimal point. Bad input gives a message on stderr and exit code 2;\n"
              "a result that cannot be saved (full disk, no permission) exit code 1.\n"
              "'voxtrel-cli COMMAND --help' describes a command.\n");
}

} // namespace

Registration::Registration(const char *name, const char *summary, CommandFunction run) {
  registry().push_back({QString::fromUtf8(name), QString::fromUtf8(summary), std::move(run)});
}

const std::vector<Command> &commands() { return registry(); }

int fail(const QString &message) {
  std::fprintf(stderr, "voxtrel-cli: %s\n", message.toLocal8Bit().constData());
  return 2;
}

int failOutput(const QString &message) {
  fail(message);
  return 1;
}

} // namespace voxtrel::cli

int main(int argc, char **argv) {
  using namespace voxtrel::cli;
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("voxtrel-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VOXTREL_VERSION));
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
    printHelp();
    return arguments.isEmpty() ? 2 : 0;
  }
  if (arguments.first() == QLatin1String("--version")) {
    std::printf("voxtrel-cli %s\n", VOXTREL_VERSION);
    return 0;
  }
  const QString name = arguments.takeFirst();
  for (const Command &command : commands())
    if (command.name == name)
      return command.run(arguments);
  return fail(QStringLiteral("unknown command '%1' (see --help)").arg(name));
}
