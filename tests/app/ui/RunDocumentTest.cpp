#include "base/Shell.h"
#include "support/RecordingPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using test::recorder;

// A desktop without a browser (no program on the search path): the address
// must not vanish without a word.
TEST(RunDocumentTest, AnAddressWithoutAProgramIsReported) {
  QTemporaryDir emptyFolder;
  const QByteArray path = qgetenv("PATH");
  const QByteArray browser = qgetenv("BROWSER");
  qputenv("PATH", emptyFolder.path().toLocal8Bit());
  qunsetenv("BROWSER");
  recorder().clear();
  RunDocument(QStringLiteral("https://www.example.invalid/manual"));
  qputenv("PATH", path);
  if (!browser.isEmpty())
    qputenv("BROWSER", browser);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(recorder().errors[0], "No program was found to open: https://www.example.invalid/manual");
}
