// voxtrel-cli: the workbench's engines without windows.
#include "base/Paths.h"
#include "cli/CliCommand.h"

#include <QCoreApplication>
#ifndef VOXTREL_CLI_FORWARD
#include <QGuiApplication>
#endif

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace voxtrel::cli {
namespace {

std::vector<Command> &registry() {
  static std::vector<Command> all;
  return all;
}

void printHelp(std::FILE *out) {
  std::fprintf(out, "Usage: voxtrel-cli COMMAND [ARGUMENTS]\n\n"
                    "Commands:\n");
  std::vector<Command> sorted = commands();
  std::sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
  for (const Command &command : sorted)
    std::fprintf(out, "  %-12s %s\n", qPrintable(command.name), qPrintable(command.summary));
  std::fprintf(out, "\nOptions:\n  --help       show this help\n  --version    show the version\n\n"
                    "Results are printed as CSV: a header line, then comma-separated numbers\n"
                    "with a decimal point. Bad input gives a message on stderr and exit code 2;\n"
                    "a result that cannot be saved (full disk, no permission) exit code 1.\n"
                    "A command that prints a curve prints it with --format frd as the text of a\n"
                    "frequency-response file instead; the commands that read curves, and the\n"
                    "diagram's import, read either.\n"
                    "'voxtrel-cli COMMAND --help' describes a command and its subcommands; --help\n"
                    "or -h anywhere after a command's name shows the same.\n");
}

// "--help" or "-h" anywhere after a command's name asks for its usage: the
// command is run with "--help" alone, which every command answers with its
// usage on stdout and exit code 0, so a subcommand never needs its own
// handling ("xover design --help", "box calc vented --qts 0.3 -h").
QStringList withHelpResolved(const QStringList &arguments) {
  const bool help = std::any_of(arguments.begin(), arguments.end(), [](const QString &argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
  });
  return help ? QStringList{QStringLiteral("--help")} : arguments;
}

} // namespace

Registration::Registration(const char *name, const char *summary, CommandFunction run, bool needsApplication,
                           bool needsFonts) {
  registry().push_back(
      {QString::fromUtf8(name), QString::fromUtf8(summary), std::move(run), needsApplication, needsFonts});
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

#ifdef VOXTREL_CLI_FORWARD
// Subcommands of the commands here that need the databases.
constexpr std::pair<const char *, const char *> kForwardedSubcommands[] = {{"xover", "bom"}};

bool runsHere(char **argv) {
  const char *name = argv[1];
  if (std::strcmp(name, "--version") == 0)
    return true;
  for (const auto &[command, sub] : kForwardedSubcommands)
    if (std::strcmp(name, command) == 0 && argv[2] && std::strcmp(argv[2], sub) == 0)
      return false;
  return std::any_of(commands().begin(), commands().end(),
                     [name](const Command &command) { return command.name == QLatin1String(name); });
}

// The numeric commands live in this program, which loads only QtCore; every
// other command (and the help, which lists them all) is run by the program
// with all commands beside it, before anything else starts up here.
void forwardUnlessLocal(char **argv) {
  if (argv[1] && runsHere(argv))
    return;
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0)
    return;
  std::string path(self, static_cast<size_t>(length));
  path = path.substr(0, path.rfind('/') + 1) + VOXTREL_CLI_FORWARD;
  argv[0] = path.data();
  execv(path.c_str(), argv);
  std::fprintf(stderr, "voxtrel-cli: cannot start %s\n", path.c_str());
  std::exit(2);
}
#endif

} // namespace voxtrel::cli

int main(int argc, char **argv) {
  using namespace voxtrel::cli;
#ifdef VOXTREL_CLI_FORWARD
  forwardUnlessLocal(argv);
#endif
  // A command that needs no application object runs without one.
  for (const Command &command : commands())
    if (argc > 1 && !command.needsApplication && command.name == QLatin1String(argv[1])) {
      std::setlocale(LC_ALL, "");
      QStringList arguments;
      for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
      const int code = command.run(withHelpResolved(arguments));
      // Nothing is left to tear down that the system would not: end here.
      std::fflush(nullptr);
      std::_Exit(code);
    }
  std::unique_ptr<QCoreApplication> app;
#ifndef VOXTREL_CLI_FORWARD
  // Drawing text needs the font database of a GUI application; the command
  // line never shows a window.
  if (argc > 1 && std::any_of(commands().begin(), commands().end(), [argv](const Command &command) {
        return command.needsFonts && command.name == QLatin1String(argv[1]);
      })) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
#endif
  if (!app)
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("voxtrel-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VOXTREL_VERSION));
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
    printHelp(arguments.isEmpty() ? stderr : stdout);
    return arguments.isEmpty() ? 2 : 0;
  }
  if (arguments.first() == QLatin1String("--version")) {
    std::printf("voxtrel-cli %s\n", VOXTREL_VERSION);
    return 0;
  }
  const QString name = arguments.takeFirst();
  for (const Command &command : commands())
    if (command.name == name)
      return command.run(withHelpResolved(arguments));
  return fail(QStringLiteral("unknown command '%1' (see 'voxtrel-cli --help')").arg(name));
}
