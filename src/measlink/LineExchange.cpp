#include "measlink/LineExchange.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace voxtrel {
namespace {

QString withoutLineEnd(QByteArray bytes) {
  while (bytes.endsWith('\n') || bytes.endsWith('\r'))
    bytes.chop(1);
  return QString::fromUtf8(bytes);
}

} // namespace

std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line) {
  return exchangeLine(endpoint, line, QDeadlineTimer(endpoint.timeoutMs));
}

std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line,
                                      const QDeadlineTimer &deadline) {
  if (deadline.hasExpired())
    return std::nullopt;
  QTcpSocket socket;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QByteArray received;
  qsizetype lineEnd = -1;
  QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(line.toUtf8() + "\r\n"); });
  // Reads what has arrived; true once a whole line (or the most we take) is in.
  const auto readArrived = [&] {
    const qsizetype searchFrom = received.size();
    received += socket.read(kMaxReplyBytes - received.size());
    lineEnd = received.indexOf('\n', searchFrom);
    return lineEnd >= 0 || received.size() >= kMaxReplyBytes;
  };
  QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
    if (readArrived())
      loop.quit();
  });
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  timeout.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
  socket.connectToHost(endpoint.host, endpoint.port);
  if (socket.state() != QAbstractSocket::UnconnectedState) // it may fail at once
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (lineEnd < 0 && received.size() < kMaxReplyBytes)
    readArrived(); // what came with the closing of the connection

  if (lineEnd >= 0)
    return LineReply{withoutLineEnd(received.left(lineEnd)), false};
  if (received.size() >= kMaxReplyBytes)
    return LineReply{withoutLineEnd(received), true};
  // A peer that closes in the middle of its reply still answered, but its
  // last field may be cut.
  if (!received.isEmpty() && socket.state() != QAbstractSocket::ConnectedState)
    return LineReply{withoutLineEnd(received), true};
  return std::nullopt;
}

} // namespace voxtrel
