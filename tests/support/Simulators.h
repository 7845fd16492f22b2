#pragma once
// The measurement-program and relay simulators as real processes on free
// local ports, for the link tests.
#include "measlink/LinkEndpoint.h"

#include <QProcess>
#include <QStringList>

namespace voxtrel::test {

class SimulatorProcess {
public:
  // Starts bin/<program> with `arguments` and "--port 0"; waits for its port.
  SimulatorProcess(const QString &program, QStringList arguments);
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess &) = delete;
  SimulatorProcess &operator=(const SimulatorProcess &) = delete;

  bool running() const { return port_ != 0; }
  // Endpoint of the simulator with a short time-out for tests.
  LinkEndpoint endpoint(int timeoutMs = 1500) const;

private:
  QProcess process_;
  quint16 port_ = 0;
};

// Points a link at a simulator's port through its environment variable
// (VOXTREL_MEAS_PORT, VOXTREL_RELAY_PORT), for code that takes the endpoint
// from the environment; undone at the end. The link keeps its usual 5 s: a
// sanitizer build on a busy machine needs more than a shorter time-out, and
// no test waits for one to pass.
class EndpointGuard {
public:
  EndpointGuard(const char *variable, quint16 port) : variable_(variable) {
    qputenv(variable_, QByteArray::number(port));
    qputenv("VOXTREL_LINK_TIMEOUT_MS", "5000");
  }
  ~EndpointGuard() {
    qunsetenv(variable_);
    qunsetenv("VOXTREL_LINK_TIMEOUT_MS");
  }
  EndpointGuard(const EndpointGuard &) = delete;
  EndpointGuard &operator=(const EndpointGuard &) = delete;

private:
  const char *variable_;
};

QString fixture(const QString &name);
QString binProgram(const QString &name);
// An endpoint where nothing listens.
LinkEndpoint deadEndpoint(int timeoutMs = 1500);
// A DDE service name no other test uses.
QString uniqueDdeService();

} // namespace voxtrel::test

// Readable QString values in test failure messages.
#include <ostream>
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
