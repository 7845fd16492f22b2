// Finding the measurement program and showing a file in it.
#include "measlink/MeasurementProgram.h"
#include "base/SettingsStore.h"
#include "measlink/MeasurementSettings.h"
#include "measlink/Pw5Link.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace voxtrel;
using namespace voxtrel::test;

// A chosen path that exists is returned as it is. A chosen path whose file is gone, or an empty
// one, falls back to harvelPw5.exe in the install folder, with or without a trailing slash on the
// folder. When neither the chosen file nor the folder's program exists, the result is an empty
// string.
TEST(MeasurementProgramTest, PathFromSettingOrInstallFolder) {
  QTemporaryDir folder;
  const QString installed = folder.filePath(QStringLiteral("harvelPw5.exe"));
  // Opening a temporary QFile for writing creates an empty file, and the file closes when the
  // QFile is destroyed; the lookups only need the file to exist.
  QFile(installed).open(QIODevice::WriteOnly);
  const QString chosen = folder.filePath(QStringLiteral("other.exe"));
  QFile(chosen).open(QIODevice::WriteOnly);

  EXPECT_EQ(measurementProgramPath(chosen, folder.path()), chosen);
  EXPECT_EQ(measurementProgramPath(folder.filePath("gone.exe"), folder.path()), installed);
  EXPECT_EQ(measurementProgramPath(QString(), folder.path() + QStringLiteral("/")), installed);
  EXPECT_EQ(measurementProgramPath(QString(), QStringLiteral("/nowhere")), QString());
  EXPECT_EQ(measurementProgramPath(QString(), QString()), QString());
}

// With an empty argument, the install folder is taken from the "Path" value under
// kRootMeasurementProgram, and harvelPw5.exe is looked for there. A non-empty path that exists
// comes back unchanged.
TEST(MeasurementProgramTest, ConfiguredProgramFallsBackToItsInstallationRecord) {
  QTemporaryDir folder;
  const QString installed = folder.filePath(QStringLiteral("harvelPw5.exe"));
  QFile(installed).open(QIODevice::WriteOnly);
  SettingsStore store;
  ASSERT_TRUE(store.OpenRoot(kRootMeasurementProgram, true));
  store.WriteString(QString(), QStringLiteral("Path"), folder.path());
  // The stored Path is flushed before the lookup reads the settings.
  ASSERT_TRUE(store.flush());

  EXPECT_EQ(configuredMeasurementProgram(QString()), installed);
  EXPECT_EQ(configuredMeasurementProgram(binProgram("measurement-simulator")), binProgram("measurement-simulator"));
}

// The program is checked before the file. Each failure returns false and records one error that
// ends with the missing path, so the two calls give two errors in this order.
TEST(MeasurementProgramTest, ViewMessDataChecksProgramAndFile) {
  recorder().clear();
  EXPECT_FALSE(ViewMessData(fixture("woofer.frd"), QStringLiteral("/nowhere/harvelPw5.exe")));
  EXPECT_FALSE(ViewMessData(QStringLiteral("/nowhere/m.frd"), binProgram("measurement-simulator")));
  EXPECT_EQ(recorder().errors,
            (QStringList{"Measuring software not found! Check input from setup./nowhere/harvelPw5.exe",
                         "Measuring file not found! File: /nowhere/m.frd"}));
}

// The running instance is ended and a new one shows the file.
TEST(MeasurementProgramTest, ViewMessDataRestartsProgramWithFile) {
  QTemporaryDir folder;
  // A copy under a name of its own, so that no other simulator is ended.
  const QString program =
      folder.filePath(QStringLiteral("pw5sim-") + QUuid::createUuid().toString(QUuid::Id128).left(8));
  ASSERT_TRUE(QFile::copy(binProgram("measurement-simulator"), program));
  QProcess running;
  // Port 0 keeps this first instance off the endpoint that the restarted instance is expected to
  // use.
  running.start(program,
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--dde-service"), uniqueDdeService()});
  ASSERT_TRUE(running.waitForStarted());
  // The first output shows the simulator is up, so ViewMessData has a running instance to end.
  ASSERT_TRUE(running.waitForReadyRead(5000));

  // The new instance listens where the workbench looks for the program.
  const LinkEndpoint endpoint = deadEndpoint();
  qputenv("VOXTREL_MEAS_PORT", QByteArray::number(endpoint.port));
  ASSERT_TRUE(ViewMessData(fixture("woofer.frd"), program));
  // The variable is cleared so that later tests do not look on this port.
  qunsetenv("VOXTREL_MEAS_PORT");
  EXPECT_TRUE(running.waitForFinished(3000));

  auto curve = std::make_unique<tdata>();
  const QDeadlineTimer deadline(5000);
  bool imported = false;
  // The restarted instance needs time before it listens, so the import is retried every 50 ms for
  // up to 5 s.
  while (!imported && !deadline.hasExpired()) {
    imported = Pw5Link(endpoint).ImportPw5buPw5(1, *curve);
    if (!imported)
      QThread::msleep(50);
  }
  EXPECT_TRUE(imported);
  EXPECT_EQ(curve->DATAxCount, 8u);
  // One instance, the restarted one, is ended; this also stops it when the test finishes.
  EXPECT_EQ(endProgramInstances(program), 1);
}

namespace {

// A copy of a system program under a name of its own in `folder`.
QString copyOf(const QString &program, const QTemporaryDir &folder, const QString &name) {
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
  // void; a failed copy is reported and the path is still returned.
  const QString copy = folder.filePath(name);
  EXPECT_TRUE(QFile::copy(program, copy));
  return copy;
}

} // namespace

// Only the program itself is ended, asked first, and forced only when it
// does not listen.
TEST(MeasurementProgramTest, EndingTheProgramSparesOthersAndAsksFirst) {
  QTemporaryDir folder;
  const QString program = copyOf(QStringLiteral("/bin/sleep"), folder, QStringLiteral("Pw5"));
  const QString lookalike = copyOf(QStringLiteral("/bin/sleep"), folder, QStringLiteral("harvelPw5-helper"));
  QProcess instance, other;
  instance.start(program, {QStringLiteral("30")});
  other.start(lookalike, {QStringLiteral("30")});
  ASSERT_TRUE(instance.waitForStarted() && other.waitForStarted());

  EXPECT_EQ(endProgramInstances(program), 1);
  ASSERT_TRUE(instance.waitForFinished(3000));
  // A process ended by a signal counts as a crash, and its exit code holds the signal number,
  // which tells SIGTERM apart from SIGKILL.
  EXPECT_EQ(instance.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(instance.exitCode(), SIGTERM) << "asked to end, not killed";
  EXPECT_EQ(other.state(), QProcess::Running) << "a program whose name only contains the name stays";

  // One that ignores the request is ended after the grace time. It waits
  // with the shell's own `read`: a forked `sleep` would briefly be a second
  // instance of the same program.
  const QString stubborn = copyOf(QStringLiteral("/bin/bash"), folder, QStringLiteral("stubborn"));
  QProcess deaf;
  // trap '' TERM makes the shell ignore SIGTERM, and echo ready announces that the trap is in
  // place.
  deaf.start(stubborn, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; while :; do read -t 1; done")});
  // Waiting for "ready" makes sure the trap is set before the request arrives; sent earlier,
  // SIGTERM would end the shell and the forced path would not be tested.
  ASSERT_TRUE(deaf.waitForReadyRead(5000));
  // With the shortened grace time of 200, the ignored request is followed by SIGKILL, and the
  // instance still counts once.
  EXPECT_EQ(endProgramInstances(stubborn, 200), 1);
  ASSERT_TRUE(deaf.waitForFinished(3000));
  EXPECT_EQ(deaf.exitCode(), SIGKILL);
  other.kill();
  other.waitForFinished();
}

TEST(MeasurementProgramTest, OtherUsersInstancesAreLeftAlone) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to run the program as another user";
  const passwd *nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  QTemporaryDir folder;
  // The temporary folder is open only to its owner; 0755 lets nobody reach and run the copy inside
  // it.
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  const QString program = copyOf(QStringLiteral("/bin/sleep"), folder, QStringLiteral("Pw5"));
  QProcess theirs;
  // The modifier runs in the child before the program starts. The group is set first because once
  // the user is dropped the group can no longer be changed, and exit code 90 stops the child from
  // running on as root.
  theirs.setChildProcessModifier([uid = nobody->pw_uid, gid = nobody->pw_gid] {
    if (::setgid(gid) != 0 || ::setuid(uid) != 0)
      ::_exit(90);
  });
  theirs.start(program, {QStringLiteral("30")});
  ASSERT_TRUE(theirs.waitForStarted());
  // A failed switch ends the child at once, which the state check after 100 ms would catch.
  QThread::msleep(100);
  ASSERT_EQ(theirs.state(), QProcess::Running);
  // An instance owned by another user is neither counted nor ended, and it is still running 300 ms
  // later.
  EXPECT_EQ(endProgramInstances(program), 0);
  EXPECT_FALSE(theirs.waitForFinished(300));
  theirs.kill();
  theirs.waitForFinished();
}
