#pragma once
// A TCP server that reads command lines and answers each with one line.
// The answer function may return nullopt to stay silent.
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

struct LineAnswer {
  QByteArray bytes; // written as they are (the function adds line ends)
  bool closeAfter = false;
};

class LineServer : public QObject {
public:
  using Answer = std::function<std::optional<LineAnswer>(const QString &line)>;

  LineServer(Answer answer, int delayMs = 0) : answer_(std::move(answer)), delayMs_(delayMs) {}

  // Listens on 127.0.0.1:port (0 = any free port) and prints "PORT <n>".
  bool start(quint16 port);

private:
  void serve(QTcpSocket *client);

  QTcpServer server_;
  Answer answer_;
  int delayMs_;
};
