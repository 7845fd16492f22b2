/*
 * Starts the simulator programs from the build's bin folder as child processes and reads the port
 * each one reports on its first output line. The other functions build endpoints, fixture paths
 * and service names for the link tests. The DDE prefix is set once, at static initialisation, so
 * DDE names carry this process's id.
 */
#include "support/Simulators.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QUuid>

namespace voxtrel::test {
namespace {

// DDE services of this test program stay apart from any other running one.
[[maybe_unused]] const bool kOwnDdeNames =
    qputenv("VOXTREL_DDE_PREFIX", "voxtrel-test-" + QByteArray::number(QCoreApplication::applicationPid()) + "-");

} // namespace

SimulatorProcess::SimulatorProcess(const QString &program, QStringList arguments) {
  // Port 0 asks the simulator to pick a free port itself and to report it.
  arguments << QStringLiteral("--port") << QStringLiteral("0");
  // Standard error goes to the test's own output, while standard output stays readable for the
  // port line.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(binProgram(program), arguments);
  // If the simulator does not start within 5 s, the port stays 0 and `running()` is false.
  if (!process_.waitForStarted(5000))
    return;
  // Waits until a whole line can be read, or until no output arrives within 5 s.
  while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {}
  const QByteArray line = process_.readLine().trimmed();
  // A line such as "PORT 40123" gives port 40123; any other line leaves the port at 0.
  if (line.startsWith("PORT "))
    port_ = static_cast<quint16>(line.mid(5).toUInt());
}

SimulatorProcess::~SimulatorProcess() {
  // The child is killed and then reaped, waiting at most 5 s.
  process_.kill();
  process_.waitForFinished(5000);
}

LinkEndpoint SimulatorProcess::endpoint(int timeoutMs) const {
  LinkEndpoint endpoint;
  endpoint.port = port_;
  endpoint.timeoutMs = timeoutMs;
  return endpoint;
}

QString fixture(const QString &name) { return QStringLiteral(VOXTREL_FIXTURE_DIR "/measlink/") + name; }

QString binProgram(const QString &name) { return QStringLiteral(VOXTREL_BIN_DIR "/") + name; }

LinkEndpoint deadEndpoint(int timeoutMs) {
  // A port that was free a moment ago; nothing listens there now.
  QTcpServer probe;
  // Port 0 makes the system pick a free port; once the probe closes, nothing listens there.
  probe.listen(QHostAddress::LocalHost, 0);
  LinkEndpoint endpoint;
  endpoint.port = probe.serverPort();
  endpoint.timeoutMs = timeoutMs;
  probe.close();
  return endpoint;
}

// `Id128` gives the identifier as plain hex digits with no braces, and the first 12 follow "sim-".
QString uniqueDdeService() { return QStringLiteral("sim-") + QUuid::createUuid().toString(QUuid::Id128).left(12); }

} // namespace voxtrel::test
