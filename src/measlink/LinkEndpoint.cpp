/*
 * Builds the measurement and relay endpoints from the local default host and their default ports,
 * letting environment variables override host and port. Both endpoints read the same time-out
 * variable.
 */
#include "measlink/LinkEndpoint.h"

#include <QByteArray>

namespace voxtrel {
namespace {

// A port variable counts only when it reads as 1..65535, so "0", "70000" or text keep the default
// port. The time-out counts only when positive, and an empty or unset host variable keeps
// 127.0.0.1.
LinkEndpoint fromEnvironment(const char *hostVariable, const char *portVariable, quint16 defaultPort) {
  LinkEndpoint endpoint;
  endpoint.port = defaultPort;
  const QByteArray host = qgetenv(hostVariable);
  if (!host.isEmpty())
    endpoint.host = QString::fromLocal8Bit(host);
  bool ok = false;
  const uint port = qEnvironmentVariable(portVariable).toUInt(&ok);
  if (ok && port > 0 && port <= 65535)
    endpoint.port = static_cast<quint16>(port);
  const int timeout = qEnvironmentVariableIntValue("VOXTREL_LINK_TIMEOUT_MS", &ok);
  if (ok && timeout > 0)
    endpoint.timeoutMs = timeout;
  return endpoint;
}

} // namespace

LinkEndpoint measurementEndpoint() {
  return fromEnvironment("VOXTREL_MEAS_HOST", "VOXTREL_MEAS_PORT", kMeasurementPort);
}

LinkEndpoint relayEndpoint() { return fromEnvironment("VOXTREL_RELAY_HOST", "VOXTREL_RELAY_PORT", kRelayPort); }

} // namespace voxtrel
