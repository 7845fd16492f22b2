#pragma once
// A small conversation layer in the manner of DDE, over local sockets: a
// server offers one service (its socket name), a topic and items; a client
// sets a link to service and topic, opens (advises) an item, pokes command
// texts to it and is told whenever the item's text changes.
//
// Wire format, one UTF-8 line per message:
//   client: "CONNECT <topic>", "ADVISE <item>", "POKE <item> <text>"
//   server: "ACK" / "NACK" (to CONNECT and ADVISE), "CHANGE <item> <text>"
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>

#include <optional>

namespace voxtrel {

// The folder of the conversation sockets: "voxtrel" in the user's runtime
// folder (XDG_RUNTIME_DIR), created with mode 0700. Empty when the runtime
// folder or this folder is not a private folder of this user (no other user
// may place a socket where ours is looked for).
QString ddeSocketFolder();

// The socket path of a service in that folder, empty without the folder.
// VOXTREL_DDE_PREFIX separates installations (and parallel tests); the
// default prefix is "voxtrel-dde-". Client and server also check that the
// peer runs as this user (SO_PEERCRED) and refuse any other.
QString ddeSocketName(const QString &service);

// True when a server of that service is running.
bool ddeServiceRunning(const QString &service, int waitMs = 300);

class DdeClientConversation : public QObject {
  Q_OBJECT
public:
  explicit DdeClientConversation(QObject *parent = nullptr);

  bool setLink(const QString &service, const QString &topic, int waitMs = 1000);
  bool openLink(const QString &item, int waitMs = 1000);
  bool poke(const QString &text);
  bool isOpen() const;
  void close();

signals:
  void itemChanged(const QString &item, const QString &text);

private:
  bool request(const QString &line, int waitMs);
  void readLines();

  QLocalSocket socket_;
  QString item_;
  std::optional<bool> pendingAnswer_;
  bool advised_ = false;
};

class DdeServer : public QObject {
  Q_OBJECT
public:
  DdeServer(QString topic, QString item, QObject *parent = nullptr);

  bool listen(const QString &service);
  // Sets the item's text and notifies every client that advised it.
  void setItemText(const QString &text);

signals:
  void poked(const QString &text);
  void linkOpened();

private:
  void handleLine(QLocalSocket *client, const QString &line);

  QLocalServer server_;
  QString topic_;
  QString item_;
  QList<QPointer<QLocalSocket>> advised_;
};

} // namespace voxtrel
