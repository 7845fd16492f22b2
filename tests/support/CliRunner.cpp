/*
 * Runs the built command-line program as a separate child process and returns its exit code,
 * standard output and standard error. The overload that takes only a time-out fills in default
 * options and passes them to the full version. Standard input, a file size limit and a working
 * folder are each applied only when set.
 */
#include "support/CliRunner.h"

#include "support/FileSizeLimit.h"

#include <QProcess>

namespace voxtrel::test {

CliResult runCli(const QStringList &arguments, int timeoutMs) {
  CliOptions options;
  options.timeoutMs = timeoutMs;
  return runCli(arguments, options);
}

CliResult runCli(const QStringList &arguments, const CliOptions &options) {
  QProcess process;
  if (options.fileSizeLimit >= 0) {
    const rlim_t limit = rlim_t(options.fileSizeLimit);
    // The limit is applied in the child between fork and exec, so only the command-line program is
    // limited, never the test process.
    process.setChildProcessModifier([limit] { FileSizeLimit::applyToThisProcess(limit); });
  }
  if (!options.workingFolder.isEmpty())
    process.setWorkingDirectory(options.workingFolder);
  process.start(QStringLiteral(VOXTREL_BIN_DIR "/voxtrel-cli"), arguments);
  if (!options.input.isNull())
    process.write(options.input);
  // Closing stdin, even when nothing was written, lets a program that reads input see the end of
  // it instead of waiting.
  process.closeWriteChannel();
  CliResult result;
  // On a time-out the child is killed and reaped; the result keeps exit code -1 and empty output,
  // with "timed out" as its error text.
  if (!process.waitForFinished(options.timeoutMs)) {
    process.kill();
    process.waitForFinished();
    result.err = QStringLiteral("timed out");
    return result;
  }
  // A crash is reported as -1, so it cannot be mistaken for a real exit code.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

} // namespace voxtrel::test
