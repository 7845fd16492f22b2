// Where the conversation sockets live, and that only this user's programs
// take part in a conversation. The tests with a second user need root (to
// run a process as "nobody") and are skipped otherwise.
#include "measlink/DdeLink.h"
#include "measlink/MeasurementDde.h"
#include "support/Simulators.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

QByteArray path(const QString &name) { return QFile::encodeName(name); }

mode_t modeOf(const QString &name) {
  struct stat info {};
  return ::lstat(path(name).constData(), &info) == 0 ? info.st_mode : 0;
}

// Runs `body` in a child process, as the user "nobody" when asked; its exit
// code.
template <typename Body> int inChild(bool asNobody, Body body) {
  const passwd *nobody = ::getpwnam("nobody");
  if (asNobody && !nobody)
    return -1;
  const uid_t uid = asNobody ? nobody->pw_uid : ::geteuid();
  const gid_t gid = asNobody ? nobody->pw_gid : ::getegid();
  const pid_t child = ::fork();
  if (child == 0) {
    if (asNobody && (::setgid(gid) != 0 || ::setuid(uid) != 0))
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  // The parent keeps its event loop running: it may be the server.
  while (::waitpid(child, &status, WNOHANG) == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A plain local-socket client: connects, sends one line, reads the answer.
// 0 when the server accepted the topic ("ACK"), 1 when it refused or hung
// up, 2 when no connection was made.
int connectAndAskForTopic(const QByteArray &socketPath) {
  std::signal(SIGPIPE, SIG_IGN); // a server that hangs up at once is a refusal
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.constData());
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
    return 2;
  const QByteArray request = "CONNECT " + kDdeTopic.toUtf8() + "\n";
  if (::write(fd, request.constData(), size_t(request.size())) != request.size())
    return 1;
  char answer[8] = {};
  const ssize_t got = ::read(fd, answer, sizeof answer - 1);
  ::close(fd);
  return got >= 3 && QByteArray(answer).startsWith("ACK") ? 0 : 1;
}

} // namespace

TEST(DdeSocketTest, SocketsLiveInAPrivateFolderOfTheUser) {
  const QString folder = ddeSocketFolder();
  EXPECT_EQ(folder, qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/voxtrel"));
  EXPECT_EQ(modeOf(folder) & 0777, 0700u);
  EXPECT_TRUE(ddeSocketName(QStringLiteral("harvelPw5")).startsWith(folder + QLatin1Char('/')));

  DdeServer server(kDdeTopic, kDdeItem);
  const QString service = uniqueDdeService();
  ASSERT_TRUE(server.listen(service));
  EXPECT_EQ(modeOf(ddeSocketName(service)) & 0077, 0u) << "the socket itself is the user's alone";
}

TEST(DdeSocketTest, AFolderOthersCouldUseIsRefused) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QTemporaryDir other;
  for (const auto &prepare : {+[](const QString &folder, const QString &) { ::chmod(path(folder), 0777); },
                              +[](const QString &folder, const QString &elsewhere) {
                                ::rmdir(path(folder));
                                ::symlink(path(elsewhere), path(folder));
                              }}) {
    QTemporaryDir fresh;
    qputenv("XDG_RUNTIME_DIR", path(fresh.path()));
    const QString folder = fresh.path() + QStringLiteral("/voxtrel");
    ASSERT_EQ(ddeSocketFolder(), folder);
    prepare(folder, other.path());
    EXPECT_EQ(ddeSocketFolder(), QString());
    EXPECT_EQ(ddeSocketName(QStringLiteral("harvelPw5")), QString());
    DdeServer server(kDdeTopic, kDdeItem);
    EXPECT_FALSE(server.listen(QStringLiteral("harvelPw5")));
  }
  qputenv("XDG_RUNTIME_DIR", path(runtime));
}

// Another user's server where ours is looked for (placed there by a mistake
// or a program with more rights) gets no conversation.
TEST(DdeSocketTest, ClientTalksOnlyToAServerOfItsUser) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to run a server as another user";
  QTemporaryDir impostorHome;
  const passwd *nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::chmod(path(impostorHome.path()), 0755), 0);
  const QString impostorRuntime = impostorHome.path() + QStringLiteral("/run");
  ASSERT_EQ(::mkdir(path(impostorRuntime), 0700), 0);
  ASSERT_EQ(::chown(path(impostorRuntime), nobody->pw_uid, nobody->pw_gid), 0);

  // The measurement simulator as "nobody", in its own runtime folder.
  const QString service = uniqueDdeService();
  const QString ours = ddeSocketName(service);
  const QString ourRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString impostorSocket = QString(ours).replace(ourRuntime, impostorRuntime);
  QProcess impostor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), impostorRuntime);
  impostor.setProcessEnvironment(environment);
  impostor.setChildProcessModifier([uid = nobody->pw_uid, gid = nobody->pw_gid] {
    if (::setgid(gid) != 0 || ::setuid(uid) != 0)
      ::_exit(90);
  });
  impostor.start(binProgram(QStringLiteral("measurement-simulator")),
                 {QStringLiteral("--dde-service"), service, QStringLiteral("--port"), QStringLiteral("0")});
  ASSERT_TRUE(impostor.waitForStarted(5000));
  const QDeadlineTimer deadline(5000);
  while (!QFile::exists(impostorSocket) && !deadline.hasExpired())
    impostor.waitForReadyRead(50);
  ASSERT_TRUE(QFile::exists(impostorSocket)) << qPrintable(impostorSocket);

  // Its socket appears where our client looks.
  ASSERT_EQ(::link(path(impostorSocket), path(ours)), 0) << qPrintable(ours);
  EXPECT_FALSE(ddeServiceRunning(service));
  DdeClientConversation client;
  EXPECT_FALSE(client.setLink(service, kDdeTopic));
  EXPECT_FALSE(client.isOpen());
  ::unlink(path(ours));
  impostor.kill();
  impostor.waitForFinished();
}

TEST(DdeSocketTest, ServerTalksOnlyToClientsOfItsUser) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to run a client as another user";
  const QByteArray ourRuntime = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir runtime; // directly in the temporary folder, which anyone may enter
  qputenv("XDG_RUNTIME_DIR", path(runtime.path()));
  DdeServer server(kDdeTopic, kDdeItem);
  const QString service = uniqueDdeService();
  ASSERT_TRUE(server.listen(service));
  const QByteArray socket = path(ddeSocketName(service));
  // Open the way for the other user, as a careless setup would.
  const QStringList folders{qEnvironmentVariable("XDG_RUNTIME_DIR"), ddeSocketFolder()};
  for (const QString &folder : folders)
    ASSERT_EQ(::chmod(path(folder), 0755), 0);
  ASSERT_EQ(::chmod(socket.constData(), 0777), 0);
  const int foreign = inChild(true, [&] { return connectAndAskForTopic(socket); });
  const int own = inChild(false, [&] { return connectAndAskForTopic(socket); });
  for (const QString &folder : folders)
    ::chmod(path(folder), 0700);
  qputenv("XDG_RUNTIME_DIR", ourRuntime);
  EXPECT_EQ(foreign, 1) << "2: could not connect, 90: could not become nobody";
  EXPECT_EQ(own, 0) << "this user's programs still get the conversation";
}
