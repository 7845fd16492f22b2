#pragma once
// Subcommands of voxtrel-cli register themselves:
//
//   static const voxtrel::cli::Registration reg{"box", "simulate an enclosure", &runBox};
//
// A command gets its own arguments (without the program and command name),
// prints its results to stdout and returns the process exit code. Bad input:
// a clear message on stderr and a non-zero exit.
//
// "--help" or "-h" anywhere in the arguments reaches the command as "--help"
// alone: it prints its usage (every subcommand as "Usage: voxtrel-cli
// COMMAND SUB ..." lines, which the tests walk) to stdout and returns 0.
#include <QStringList>

#include <functional>
#include <vector>

namespace voxtrel::cli {

using CommandFunction = std::function<int(const QStringList &arguments)>;

struct Command {
  QString name;
  QString summary;
  CommandFunction run;
  // False for a command that needs no QCoreApplication (no settings, no
  // program folder, no event loop): it starts a few milliseconds sooner.
  bool needsApplication = true;
  // True for a command that draws text (printed reports): it runs in a
  // QGuiApplication on the offscreen platform.
  bool needsFonts = false;
};

struct Registration {
  Registration(const char *name, const char *summary, CommandFunction run, bool needsApplication = true,
               bool needsFonts = false);
};

const std::vector<Command> &commands();

// Writes a message to stderr and returns the exit code for bad input (2).
int fail(const QString &message);
// Writes a message to stderr and returns the exit code for a result that
// could not be saved although the input was good (1).
int failOutput(const QString &message);

} // namespace voxtrel::cli
