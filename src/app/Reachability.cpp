/*
 * Answers reachability with one TCP connection attempt bounded by the time-out, aborted at once
 * whatever the outcome.
 */
#include "app/Reachability.h"

#include <QTcpSocket>

namespace voxtrel {

bool isReachable(const QString &host, int port, int timeoutMs) {
  if (host.isEmpty() || port <= 0 || port > 65535)
    return false;
  QTcpSocket socket;
  socket.connectToHost(host, static_cast<quint16>(port));
  const bool connected = socket.waitForConnected(timeoutMs);
  socket.abort();
  return connected;
}

} // namespace voxtrel
