// Project files shared through the cloud table `files` on the test server.
#include "project/CloudFiles.h"
#include "base/Cp1252.h"
#include "support/CloudTestServer.h"

namespace voxtrel::test {
namespace {

class CloudFilesTest : public CloudLoginTest {
protected:
  // Creates a file in the login fixture's folder and returns its full path for use as an upload
  // source.
  QString write(const QString &name, const QByteArray &bytes) {
    QFile file(folder.filePath(name));
    // EXPECT instead of ASSERT, because googletest's ASSERT macros work only in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
};

TEST_F(CloudFilesTest, UploadedFileComesBackWithTheSameLines) {
  // Windows-1252 bytes with CRLF line ends, an umlaut and an empty line, to test both encoding and
  // line handling.
  const QByteArray text = toCp1252(QStringLiteral("[Gehäuse]\r\nBreite=20,5\r\n\r\nlast line"));
  const QString path = write(QStringLiteral("box.GEH"), text);
  ASSERT_TRUE(CloudFiles::upload(cloudContext(), path)) << qPrintable(recorder().errors.join('\n'));

  const std::optional<QList<CloudFileEntry>> entries = CloudFiles::list(cloudContext());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1);
  const CloudFileEntry entry = entries->front();
  // The entry keeps the full local path that was uploaded, not the short name.
  EXPECT_EQ(entry.fileName, path);
  EXPECT_EQ(entry.type, QStringLiteral(".GEH"));
  EXPECT_EQ(entry.userId, QStringLiteral("anna"));
  EXPECT_EQ(cloudFileGroup(entry.type), CloudFileGroup::Enclosure);
  // DATEN holds each line prefixed by \r, with CRLF removed: the four lines "[Gehäuse]",
  // "Breite=20,5", "" and "last line" become "\r[Gehäuse]\rBreite=20,5\r\rlast line".
  EXPECT_EQ(cloudCount(QStringLiteral("files"), QStringLiteral("WHERE DATEN = ?"),
                       {QStringLiteral("\r[Gehäuse]\rBreite=20,5\r\rlast line")}),
            1);

  const std::optional<tCloudFile> file = CloudFiles::download(cloudContext(), entry.id);
  ASSERT_TRUE(file);
  const QString target = folder.filePath(QStringLiteral("copy.geh"));
  // The downloaded copy ends every line, the last included, with a bare LF, and is written in
  // Windows-1252.
  ASSERT_TRUE(writeDownloadedCloudFile(target, file->stdata));
  QFile copy(target);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), toCp1252(QStringLiteral("[Gehäuse]\nBreite=20,5\n\nlast line\n")));

  ASSERT_TRUE(CloudFiles::remove(cloudContext(), entry.id));
  EXPECT_TRUE(CloudFiles::list(cloudContext())->isEmpty());
  // After removal, downloading the same id fails, and exactly one error is reported.
  EXPECT_FALSE(CloudFiles::download(cloudContext(), entry.id));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("File not found for download!")});
}

TEST_F(CloudFilesTest, UploadRefusesOversizedEmptyMissingFilesAndTheFiftyFirst) {
  // 4999 x's and a newline make 5000 bytes, which are accepted; the 5001-byte file below is
  // refused, so the limit is 5000 bytes. This upload also counts toward the file limit.
  EXPECT_TRUE(CloudFiles::upload(cloudContext(), write(QStringLiteral("full.fwd"), QByteArray(4999, 'x') + '\n')));
  recorder().clear();
  struct Case {
    QString path;
    QString message;
  };
  const Case refused[] = {
      {write(QStringLiteral("big.fwd"), QByteArray(5000, 'x') + '\n'), QStringLiteral("Upload file invalid!")},
      {write(QStringLiteral("empty.pr"), QByteArray()), QStringLiteral("Upload file invalid!")},
      {folder.filePath(QStringLiteral("none.pr")),
       QStringLiteral("Can not open file for upload: ") + folder.filePath(QStringLiteral("none.pr"))},
  };
  for (const Case &c : refused) {
    recorder().clear();
    EXPECT_FALSE(CloudFiles::upload(cloudContext(), c.path));
    EXPECT_EQ(recorder().errors, QStringList{c.message});
  }
  // These kCloudFileLimit - 1 rows, together with full.fwd, fill the table to the limit, so the
  // next upload must fail.
  for (int i = 1; i < kCloudFileLimit; ++i)
    cloudExec(QStringLiteral("INSERT INTO files (FILENAME, TYP, DATEN, UserId) VALUES ('f', '.pr', '\rx', '0')"));
  recorder().clear();
  EXPECT_FALSE(CloudFiles::upload(cloudContext(), write(QStringLiteral("one-more.pr"), "x\n")));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Limit cloud files reached. Upload not possible. Delete files first.")});
  // The refused upload added no row.
  EXPECT_EQ(cloudCount(QStringLiteral("files")), kCloudFileLimit);
}

TEST_F(CloudFilesTest, ListShowsOnlyTheSharedUserIdsAndEveryActionNeedsTheCloudSwitchedOn) {
  // A row owned by bert is hidden until bert appears in the user's userIds.
  cloudExec(QStringLiteral("INSERT INTO files (FILENAME, TYP, DATEN, UserId) VALUES ('a.pr', '.pr', '\rx', 'bert')"));
  EXPECT_TRUE(CloudFiles::list(cloudContext())->isEmpty());
  settings.system.userIds[9] = QStringLiteral("bert");
  EXPECT_EQ(CloudFiles::list(cloudContext())->size(), 1);

  // With cloudSync at 0, each of the four actions fails with the same message and the existing row
  // stays.
  settings.system.cloudSync = 0;
  recorder().clear();
  EXPECT_FALSE(CloudFiles::list(cloudContext()));
  EXPECT_FALSE(CloudFiles::upload(cloudContext(), write(QStringLiteral("x.pr"), "x\n")));
  EXPECT_FALSE(CloudFiles::download(cloudContext(), 1));
  EXPECT_FALSE(CloudFiles::remove(cloudContext(), 1));
  EXPECT_EQ(recorder().messages, QStringList(4, QStringLiteral("Cloud service disabled in setup.")));
  EXPECT_EQ(cloudCount(QStringLiteral("files")), 1);
}

TEST(CloudFileFormatTest, GroupsByTypeAndContentEncoding) {
  struct Case {
    const char *type;
    CloudFileGroup group;
  };
  // Type matching ignores case (.GEH and .geh), and an empty or unknown type gives Unknown.
  const Case cases[] = {{".pr", CloudFileGroup::Project},    {".GEH", CloudFileGroup::Enclosure},
                        {".geh", CloudFileGroup::Enclosure}, {".fwd", CloudFileGroup::Crossover},
                        {".txt", CloudFileGroup::Unknown},   {"", CloudFileGroup::Unknown}};
  for (const Case &c : cases)
    EXPECT_EQ(cloudFileGroup(QString::fromLatin1(c.type)), c.group) << c.type;
  // The short name is cut at the last backslash or the last slash.
  EXPECT_EQ(cloudFileShortName(QStringLiteral("C:\\Boxen\\sub.geh")), QStringLiteral("sub.geh"));
  EXPECT_EQ(cloudFileShortName(QStringLiteral("/home/anna/two way.pr")), QStringLiteral("two way.pr"));
  EXPECT_EQ(encodeCloudContent({"a", "", "b"}), QStringLiteral("\ra\r\rb"));
  // Text before the first \r is dropped when decoding, so encode and decode round-trip.
  EXPECT_EQ(decodeCloudContent(QStringLiteral("ignored\ra\r\rb")), QStringList({"a", "", "b"}));
}

} // namespace
} // namespace voxtrel::test
