#include "base/SafeFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace voxtrel;
using voxtrel::test::FileSizeLimit;

namespace {

class SafeFileTest : public testing::Test {
protected:
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Returns a marker instead of failing, so a missing file shows up in the comparison.
  static QByteArray contents(const QString &fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // Hidden files are included, so a leftover dot-named temporary file would be counted.
  QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir;
};

TEST_F(SafeFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
  const QString target = path("curve.frd");
  ASSERT_EQ(writeFileSafely(target, "old contents\n"), QString());
  // Both a write that fails at once (beyond the limit) and one that only
  // fails when the last buffered bytes are flushed (smaller than Qt's buffer).
  for (const qsizetype size : {qsizetype(64), qsizetype(1 << 20)}) {
    QString error;
    {
      // The limit holds only inside this block, so the contents() check below reads normally.
      FileSizeLimit full(16);
      error = writeFileSafely(target, QByteArray(size, 'x'));
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot save ") + target + QStringLiteral(": "))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("large"))) << qPrintable(error); // the system's reason
    EXPECT_EQ(contents(target), "old contents\n");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("curve.frd")}) << "no temporary file is left";
  }
}

TEST_F(SafeFileTest, PiecesReachTheTargetOnlyOnCommit) {
  const QString target = path("a.csv");
  SafeFileWriter writer(target);
  writer.write("first,");
  writer.write("second\n");
  // Before commit nothing appears under the target name.
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(writer.commit(), QString());
  EXPECT_EQ(contents(target), "first,second\n");
}

TEST_F(SafeFileTest, SecretsAreNeverReadableByOthers) {
  const QString target = path("login");
  ASSERT_EQ(writeFileSafely(target, "password=x\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner), QString());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
  // Only the owner's read and write bits may be set.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SafeFileTest, SaveIntoAMissingFolderFails) {
  const QString error = writeFileSafely(path("no/such/folder/x.fwd"), "x");
  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot save "))) << qPrintable(error);
}

TEST_F(SafeFileTest, ReaderRefusesWhatIsNoFileOfItsKind) {
  ASSERT_EQ(writeFileSafely(path("small"), "12345"), QString());
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
  struct Case {
    QString file;
    qint64 limit;
    const char *reason; // empty: read
  };
  // /dev/zero, a pipe and the folder itself are not regular files. The /proc entry holds more than
  // 8 bytes despite its reported size, so "larger than" must come from the bytes actually read.
  const std::vector<Case> cases = {
      {path("small"), 5, ""},
      {path("small"), 4, "larger than"},
      {QStringLiteral("/dev/zero"), 1 << 20, "not a regular file"},
      {path("pipe"), 1 << 20, "not a regular file"}, // must not wait for a writer
      {dir.path(), 1 << 20, "not a regular file"},
      {path("missing"), 1 << 20, "No such file"},
      {QStringLiteral("/proc/self/status"), 8, "larger than"}, // reports size 0
  };
  for (const Case &c : cases) {
    const FileBytes read = readFileBounded(c.file, c.limit);
    if (*c.reason == '\0') {
      EXPECT_TRUE(read.ok()) << qPrintable(read.error);
      EXPECT_EQ(read.bytes, "12345");
      continue;
    }
    EXPECT_FALSE(read.ok()) << qPrintable(c.file);
    // A failed read hands back no partial bytes.
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_TRUE(read.error.startsWith(QStringLiteral("Cannot read ") + c.file + QStringLiteral(": ")))
        << qPrintable(read.error);
    EXPECT_TRUE(read.error.contains(QString::fromLatin1(c.reason))) << qPrintable(read.error);
  }
}

} // namespace
