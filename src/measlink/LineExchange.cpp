#include "measlink/LineExchange.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace voxtrel {
namespace {

int remainingMs(const QDeadlineTimer &deadline) {
  return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

QString withoutLineEnd(QByteArray bytes) {
  while (bytes.endsWith('\n') || bytes.endsWith('\r'))
    bytes.chop(1);
  return QString::fromUtf8(bytes);
}

} // namespace

std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line) {
  const QDeadlineTimer deadline(endpoint.timeoutMs);
  QTcpSocket socket;
  socket.connectToHost(endpoint.host, endpoint.port);
  if (!socket.waitForConnected(remainingMs(deadline)))
    return std::nullopt;
  socket.write(line.toUtf8() + "\r\n");
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(remainingMs(deadline)))
      return std::nullopt;

  QByteArray received;
  for (;;) {
    received += socket.readAll();
    const qsizetype lineEnd = received.indexOf('\n');
    if (lineEnd >= 0)
      return LineReply{withoutLineEnd(received.left(lineEnd)), false};
    if (received.size() >= kMaxReplyBytes)
      return LineReply{withoutLineEnd(received.left(kMaxReplyBytes)), true};
    if (deadline.hasExpired() || socket.state() != QAbstractSocket::ConnectedState)
      break;
    socket.waitForReadyRead(remainingMs(deadline));
  }
  // A peer that closes in the middle of its reply still answered, but its
  // last field may be cut.
  received += socket.readAll();
  if (!received.isEmpty() && socket.state() != QAbstractSocket::ConnectedState)
    return LineReply{withoutLineEnd(received), true};
  return std::nullopt;
}

} // namespace voxtrel
