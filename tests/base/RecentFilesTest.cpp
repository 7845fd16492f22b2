#include "base/RecentFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;

// The newest first, each once, five at most; the dialogs start where the last
// file was, unless that folder has gone.
TEST(RecentFilesTest, NewestFirstAndTheFolderOfTheLastFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RecentFiles recent;
  EXPECT_EQ(recent.startFolder(QStringLiteral("/fallback")), "/fallback");
  for (const char *name : {"a.fwd", "b.fwd", "c.fwd", "a.fwd", "d.fwd", "e.fwd", "f.fwd"})
    recent.remember(dir.filePath(QString::fromLatin1(name)));
  const RecentFileArray expected{dir.filePath("f.fwd"), dir.filePath("e.fwd"), dir.filePath("d.fwd"),
                                 dir.filePath("a.fwd"), dir.filePath("c.fwd")};
  EXPECT_EQ(recent.files, expected);
  EXPECT_EQ(recent.startFolder(QStringLiteral("/fallback")), dir.path());

  recent.remember(QStringLiteral("/gone/away/box.fwd"));
  EXPECT_EQ(recent.files[0], "/gone/away/box.fwd");
  EXPECT_EQ(recent.startFolder(QStringLiteral("/fallback")), "/fallback");
}
