// Time from process start to the first shown window of the workbench
// (offscreen platform, fresh settings and documents folders each run).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_StartToFirstWindow(benchmark::State &state) {
  // The workbench binary is looked up in the benchmark's own application directory, so both have
  // to sit in the same folder.
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/voxtrel");
  for (auto _ : state) {
    // A new temporary directory per iteration gives every start empty config and documents
    // folders, which are removed again when the iteration ends.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VOXTREL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VOXTREL_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("VOXTREL_DOCUMENTS"), home.filePath(QStringLiteral("documents")));
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program);
    // Waits in steps of up to ten seconds for a whole line; when none arrives in time the loop
    // ends and the check below reports the error.
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {}
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (!process.readLine().startsWith("first window shown")) {
      state.SkipWithError("the workbench did not report its first window");
      break;
    }
    // Not timed, because the manual time was already set above; waiting for the exit keeps one
    // start from overlapping the next.
    process.waitForFinished(10000);
  }
}
// With manual time, only the value from SetIterationTime counts, so folder setup and the wait for
// exit stay out of the result.
BENCHMARK(BM_StartToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
