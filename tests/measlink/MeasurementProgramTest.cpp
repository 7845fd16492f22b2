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

#include <memory>

using namespace voxtrel;
using namespace voxtrel::test;

TEST(MeasurementProgramTest, PathFromSettingOrInstallFolder) {
  QTemporaryDir folder;
  const QString installed = folder.filePath(QStringLiteral("harvelPw5.exe"));
  QFile(installed).open(QIODevice::WriteOnly);
  const QString chosen = folder.filePath(QStringLiteral("other.exe"));
  QFile(chosen).open(QIODevice::WriteOnly);

  EXPECT_EQ(measurementProgramPath(chosen, folder.path()), chosen);
  EXPECT_EQ(measurementProgramPath(folder.filePath("gone.exe"), folder.path()), installed);
  EXPECT_EQ(measurementProgramPath(QString(), folder.path() + QStringLiteral("/")), installed);
  EXPECT_EQ(measurementProgramPath(QString(), QStringLiteral("/nowhere")), QString());
  EXPECT_EQ(measurementProgramPath(QString(), QString()), QString());
}

TEST(MeasurementProgramTest, ConfiguredProgramFallsBackToItsInstallationRecord) {
  QTemporaryDir folder;
  const QString installed = folder.filePath(QStringLiteral("harvelPw5.exe"));
  QFile(installed).open(QIODevice::WriteOnly);
  SettingsStore store;
  ASSERT_TRUE(store.OpenRoot(kRootMeasurementProgram, true));
  store.WriteString(QString(), QStringLiteral("Path"), folder.path());
  ASSERT_TRUE(store.flush());

  EXPECT_EQ(configuredMeasurementProgram(QString()), installed);
  EXPECT_EQ(configuredMeasurementProgram(binProgram("measurement-simulator")), binProgram("measurement-simulator"));
}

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
  running.start(program,
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--dde-service"), uniqueDdeService()});
  ASSERT_TRUE(running.waitForStarted());
  ASSERT_TRUE(running.waitForReadyRead(5000));

  // The new instance listens where the workbench looks for the program.
  const LinkEndpoint endpoint = deadEndpoint();
  qputenv("VOXTREL_MEAS_PORT", QByteArray::number(endpoint.port));
  ASSERT_TRUE(ViewMessData(fixture("woofer.frd"), program));
  qunsetenv("VOXTREL_MEAS_PORT");
  EXPECT_TRUE(running.waitForFinished(3000));

  auto curve = std::make_unique<tdata>();
  const QDeadlineTimer deadline(5000);
  bool imported = false;
  while (!imported && !deadline.hasExpired()) {
    imported = Pw5Link(endpoint).ImportPw5buPw5(1, *curve);
    if (!imported)
      QThread::msleep(50);
  }
  EXPECT_TRUE(imported);
  EXPECT_EQ(curve->DATAxCount, 8u);
  EXPECT_EQ(endProcessesNamed(QFileInfo(program).fileName()), 1);
}
