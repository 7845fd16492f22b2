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
  setProgramFolder(QStringLiteral(VOXTREL_BIN_DIR));
  installRecordingPrompter();
}

void TestEnvironment::TearDown() { setPrompter(nullptr); }

} // namespace voxtrel::test
