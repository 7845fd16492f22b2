#include "support/TestEnvironment.h"

#include "base/Paths.h"
#include "support/RecordingPrompter.h"

#include <QDir>

namespace voxtrel::test {

void TestEnvironment::SetUp() {
  ASSERT_TRUE(home_.isValid());
  const QString root = home_.path();
  QDir(root).mkpath(QStringLiteral("config"));
  QDir(root).mkpath(QStringLiteral("documents"));
  qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
  qputenv("VOXTREL_DOCUMENTS", QFile::encodeName(root + QStringLiteral("/documents")));
  qputenv("HOME", QFile::encodeName(root));
  // Local sockets of the test and its simulators live in this run's own
  // runtime folder and go with it.
  const QString runtime = root + QStringLiteral("/runtime");
  QDir(root).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  setProgramFolder(QStringLiteral(VOXTREL_BIN_DIR));
  installRecordingPrompter();
}

void TestEnvironment::TearDown() { setPrompter(nullptr); }

} // namespace voxtrel::test
