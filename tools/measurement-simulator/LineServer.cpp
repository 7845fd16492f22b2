/*
 * Accepts TCP connections on the loopback interface, splits each client's input into lines and
 * hands every trimmed line to the answer function, writing back what it returns, optionally after
 * a fixed delay. Each socket deletes itself when it disconnects.
 */
#include "LineServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

bool LineServer::start(quint16 port) {
  if (!server_.listen(QHostAddress::LocalHost, port)) {
    std::fprintf(stderr, "cannot listen on port %u: %s\n", port, qPrintable(server_.errorString()));
    return false;
  }
  QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *client = server_.nextPendingConnection()) {
      QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QTcpSocket::readyRead, this, [this, client] { serve(client); });
    }
  });
  std::printf("PORT %u\n", server_.serverPort());
  std::fflush(stdout);
  return true;
}

void LineServer::serve(QTcpSocket *client) {
  // readyRead may bring several lines or only part of one, so whole lines are taken in a loop and
  // an unfinished tail waits for the next readyRead.
  while (client->canReadLine()) {
    const QString line = QString::fromUtf8(client->readLine()).trimmed();
    const std::optional<LineAnswer> answer = answer_(line);
    if (!answer)
      continue;
    const auto send = [client, answer] {
      client->write(answer->bytes);
      if (answer->closeAfter)
        client->disconnectFromHost();
    };
    if (delayMs_ > 0)
      QTimer::singleShot(delayMs_, client, send);
    else
      send();
  }
}
