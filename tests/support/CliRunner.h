#pragma once
// Runs the built voxtrel-cli as a separate process, as a user would.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace voxtrel::test {

struct CliResult {
  int exitCode = -1;
  QString out;
  QString err;
};

struct CliOptions {
  QByteArray input;          // written to stdin, which is then closed
  qint64 fileSizeLimit = -1; // >= 0: writing a file beyond this many bytes fails, as on a full disk
  QString workingFolder;     // empty: the test program's
  int timeoutMs = 60000;
};

CliResult runCli(const QStringList &arguments, int timeoutMs = 60000);
CliResult runCli(const QStringList &arguments, const CliOptions &options);

} // namespace voxtrel::test
