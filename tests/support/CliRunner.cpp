#include "support/CliRunner.h"

#include <QProcess>

namespace voxtrel::test {

CliResult runCli(const QStringList &arguments, int timeoutMs) {
  QProcess process;
  process.start(QStringLiteral(VOXTREL_BIN_DIR "/voxtrel-cli"), arguments);
  CliResult result;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    result.err = QStringLiteral("timed out");
    return result;
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

} // namespace voxtrel::test
