#pragma once
// Runs the built voxtrel-cli as a separate process, as a user would.
#include <QString>
#include <QStringList>

namespace voxtrel::test {

struct CliResult {
  int exitCode = -1;
  QString out;
  QString err;
};

CliResult runCli(const QStringList &arguments, int timeoutMs = 60000);

} // namespace voxtrel::test
