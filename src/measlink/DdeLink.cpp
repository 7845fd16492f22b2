/*
 * Carries the line protocol between the program's processes over local sockets in a private
 * per-user folder. A client opens the socket, checks the peer's user, then sends CONNECT and
 * ADVISE through request(), which blocks until an ACK or NACK line or the deadline. After that it
 * sends POKE lines without waiting, and readLines() turns CHANGE lines for its item into
 * itemChanged. The server drops peers of other users, remembers each client's topic as a property,
 * keeps the clients whose ADVISE matched, and writes one CHANGE line to all of them on
 * setItemText().
 */
#include "measlink/DdeLink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QVariant>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voxtrel {
namespace {

// Lines longer than this are not a conversation of ours.
constexpr qsizetype kMaxLineBytes = 1024 * 1024;

// Newlines become spaces so that one text is always exactly one message: "a\nb" goes out as "a
// b\n".
QByteArray lineOf(const QString &text) {
  QString single = text;
  single.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return single.toUtf8() + '\n';
}

// Reads the complete lines of a socket; drops a client that floods it.
template <typename Handler> void forEachLine(QLocalSocket &socket, Handler handle) {
  while (socket.canReadLine()) {
    QByteArray line = socket.readLine(kMaxLineBytes);
    // CR is stripped as well, so peers that end lines with CR LF are read the same way.
    while (line.endsWith('\n') || line.endsWith('\r'))
      line.chop(1);
    handle(QString::fromUtf8(line));
  }
  // Only unfinished data is left once every complete line has been taken, so more than
  // kMaxLineBytes here is an over-long line, and the peer is dropped.
  if (socket.bytesAvailable() > kMaxLineBytes)
    socket.abort();
}

// True when the folder is a real folder (no link) of this user that nobody
// else may enter.
bool privateFolder(const QString &folder) {
  // lstat does not follow a link, so a symlink fails S_ISDIR; the mode must have no group or other
  // bits at all (077).
  struct stat info {};
  return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The peer at the other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr descriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  // A socket that is not connected has descriptor -1 and counts as a stranger.
  return descriptor >= 0 && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

} // namespace

QString ddeSocketFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !privateFolder(runtime))
    return {};
  const QString folder = runtime + QStringLiteral("/voxtrel");
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
  return privateFolder(folder) ? folder : QString();
}

QString ddeSocketName(const QString &service) {
  const QString folder = ddeSocketFolder();
  if (folder.isEmpty())
    return {};
  const QString prefix = qEnvironmentVariable("VOXTREL_DDE_PREFIX", QStringLiteral("voxtrel-dde-"));
  // For service "meas" with the default prefix: "<runtime>/voxtrel/voxtrel-dde-meas".
  return folder + QLatin1Char('/') + prefix + service;
}

bool ddeServiceRunning(const QString &service, int waitMs) {
  const QString name = ddeSocketName(service);
  if (name.isEmpty())
    return false;
  QLocalSocket probe;
  probe.connectToServer(name);
  const bool running = probe.waitForConnected(waitMs) && peerIsThisUser(probe.socketDescriptor());
  probe.abort();
  return running;
}

DdeClientConversation::DdeClientConversation(QObject *parent) : QObject(parent) {
  connect(&socket_, &QLocalSocket::readyRead, this, &DdeClientConversation::readLines);
}

bool DdeClientConversation::setLink(const QString &service, const QString &topic, int waitMs) {
  // Closing first clears the advised state of any earlier link.
  close();
  const QString name = ddeSocketName(service);
  if (name.isEmpty())
    return false;
  socket_.connectToServer(name);
  if (!socket_.waitForConnected(waitMs))
    return false;
  // Only a server of this user may answer: another user's could invent values.
  if (!peerIsThisUser(socket_.socketDescriptor())) {
    close();
    return false;
  }
  return request(QStringLiteral("CONNECT ") + topic, waitMs);
}

bool DdeClientConversation::openLink(const QString &item, int waitMs) {
  if (!isOpen())
    return false;
  item_ = item;
  // item_ is kept even on NACK; poke() refuses until advised_ is true.
  advised_ = request(QStringLiteral("ADVISE ") + item, waitMs);
  return advised_;
}

bool DdeClientConversation::poke(const QString &text) {
  if (!isOpen() || !advised_)
    return false;
  // POKE gets no reply from the server, so nothing is awaited.
  if (socket_.write(lineOf(QStringLiteral("POKE ") + item_ + QLatin1Char(' ') + text)) < 0)
    return false;
  socket_.flush();
  return true;
}

bool DdeClientConversation::isOpen() const { return socket_.state() == QLocalSocket::ConnectedState; }

void DdeClientConversation::close() {
  socket_.abort();
  advised_ = false;
}

bool DdeClientConversation::request(const QString &line, int waitMs) {
  // Clears any answer left over from an earlier request, so it cannot be taken as this one's.
  pendingAnswer_.reset();
  socket_.write(lineOf(line));
  const QDeadlineTimer deadline(waitMs);
  // Pending bytes are written first and only then is a reply awaited; readLines() fills
  // pendingAnswer_. No answer before the deadline or a closed socket gives false.
  while (!pendingAnswer_ && isOpen() && !deadline.hasExpired()) {
    if (socket_.bytesToWrite() > 0)
      socket_.waitForBytesWritten(int(deadline.remainingTime()));
    else if (socket_.waitForReadyRead(int(deadline.remainingTime())))
      readLines();
  }
  const bool accepted = pendingAnswer_.value_or(false);
  pendingAnswer_.reset();
  return accepted;
}

void DdeClientConversation::readLines() {
  forEachLine(socket_, [this](const QString &line) {
    if (line == QLatin1String("ACK") || line == QLatin1String("NACK")) {
      pendingAnswer_ = line == QLatin1String("ACK");
      return;
    }
    const QString prefix = QStringLiteral("CHANGE ") + item_ + QLatin1Char(' ');
    // CHANGE lines for other items and unknown lines are ignored.
    if (line.startsWith(prefix))
      emit itemChanged(item_, line.mid(prefix.size()));
  });
}

DdeServer::DdeServer(QString topic, QString item, QObject *parent)
    : QObject(parent), topic_(std::move(topic)), item_(std::move(item)) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *client = server_.nextPendingConnection()) {
      // The socket frees itself on disconnect; advised_ holds QPointers, so its entry turns null
      // instead of dangling.
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      if (!peerIsThisUser(client->socketDescriptor())) { // only this user's programs may talk to the service
        client->abort();
        client->deleteLater();
        continue;
      }
      connect(client, &QLocalSocket::readyRead, this,
              [this, client] { forEachLine(*client, [&](const QString &line) { handleLine(client, line); }); });
    }
  });
}

bool DdeServer::listen(const QString &service) {
  const QString name = ddeSocketName(service);
  if (name.isEmpty())
    return false;
  // Removes a socket file of the same name left behind, which would otherwise make listen() fail.
  QLocalServer::removeServer(name);
  // Only the user's own programs may talk to the service.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(name);
}

void DdeServer::setItemText(const QString &text) {
  const QByteArray line = lineOf(QStringLiteral("CHANGE ") + item_ + QLatin1Char(' ') + text);
  for (const QPointer<QLocalSocket> &client : advised_)
    if (client)
      client->write(line);
}

void DdeServer::handleLine(QLocalSocket *client, const QString &line) {
  const QString command = line.section(QLatin1Char(' '), 0, 0);
  const QString rest = line.section(QLatin1Char(' '), 1);
  if (command == QLatin1String("CONNECT")) {
    // The topic is stored even when wrong, so a later ADVISE on that client fails the topic check.
    client->setProperty("topic", rest);
    client->write(rest == topic_ ? "ACK\n" : "NACK\n");
  } else if (command == QLatin1String("ADVISE")) {
    const bool ok = client->property("topic").toString() == topic_ && rest == item_;
    if (ok)
      advised_ << client;
    client->write(ok ? "ACK\n" : "NACK\n");
    if (ok)
      emit linkOpened();
  } else if (command == QLatin1String("POKE") && rest.startsWith(item_ + QLatin1Char(' '))) {
    // A POKE for another item, and any unknown command, is dropped without a reply.
    emit poked(rest.mid(item_.size() + 1));
  }
}

} // namespace voxtrel
