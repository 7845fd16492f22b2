// The earlier product's Access driver database copied into a real store
// through mdbtools: every value against the source, the marks and names of
// the copies, the empty table, and failures that leave the store untouched.
#include "drivers/AccessDriverImport.h"
#include "DriverStoreFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// The fixture folder comes from the VOXTREL_FIXTURE_DIR string literal, joined to "/access/" at
// compile time.
QString fixture(const char *name) { return QStringLiteral(VOXTREL_FIXTURE_DIR "/access/") + QLatin1String(name); }

class AccessDriverImportTest : public DriverStoreTest {
protected:
  // Returns the SHA-256 of the whole store file so it can be compared byte for byte. The result of
  // open is not checked, and an unreadable file hashes as empty content.
  QByteArray fileHash() {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  }
  // Records are read in ID order, so row r here lines up with row r of the source table, provided
  // the import keeps the source order.
  std::vector<DriverColumns> allRecords() {
    std::vector<DriverColumns> records;
    QSqlQuery query(db.store().database());
    query.exec(QStringLiteral("SELECT ID FROM speaker ORDER BY ID"));
    while (query.next())
      records.push_back(*db.store().record(query.value(0).toLongLong()));
    return records;
  }
};

TEST_F(AccessDriverImportTest, CopiesEveryRowAndValueAsTheOwnUsersMarkedDrivers) {
  QString error;
  // The source is read separately through readAccessTable and serves as the reference for every
  // imported value.
  const std::optional<AccessTable> source = readAccessTable(fixture("legacy_drivers.mdb"), "speaker", &error);
  ASSERT_TRUE(source) << error.toStdString();
  ASSERT_EQ(source->rows.size(), 6u);

  // One second is taken off the start time because the timestamp may be stored with a resolution
  // of whole seconds.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  const std::optional<int> copied = importAccessDriverDatabase(db, fixture("legacy_drivers.mdb"));
  ASSERT_EQ(copied, 6) << recorder().errors.join('\n').toStdString();
  const std::vector<DriverColumns> stored = allRecords();
  ASSERT_EQ(stored.size(), 6u); // the example drivers are gone
  for (size_t r = 0; r < stored.size(); ++r) {
    const QVariantList &row = source->rows[r];
    const DriverColumns &record = stored[r];
    for (qsizetype c = 0; c < source->columns.size(); ++c) {
      const QString column = source->columns[c].toLower();
      SCOPED_TRACE(column.toStdString() + " of row " + std::to_string(r + 1));
      const QVariant value = record.value(column);
      // These four columns are set by the import itself and are checked separately below.
      if (column == QLatin1String("id") || column == QLatin1String("stand") || column == QLatin1String("userid") ||
          column == QLatin1String("memsicke"))
        continue;
      if (column == QLatin1String("bez"))
        EXPECT_EQ(value.toString(), QLatin1Char('*') + row[c].toString());
      else if (row[c].isNull())
        EXPECT_TRUE(value.isNull());
      else if (speakerColumnKind(column) == ColumnKind::Number)
        EXPECT_NEAR(value.toDouble(), row[c].toString().toDouble(), 1e-9 * std::abs(value.toDouble()));
      else
        EXPECT_EQ(value.toString(), row[c].toString());
    }
    EXPECT_EQ(columnValue(record, "UserID").toString(), QStringLiteral("42"));
    // Every copy is stamped with the import time, which must not be earlier than the start of the
    // import.
    EXPECT_GE(columnValue(record, "Stand").toDateTime(), before);
  }
  // Values that travel badly: umlauts and quotes, line breaks, a long memo.
  EXPECT_EQ(columnValue(stored[2], "BEZ").toString(),
            QStringLiteral("*Legacy Example M\u00dc130 \"Gr\u00f6\u00dfe\" O'Neill"));
  EXPECT_TRUE(columnValue(stored[0], "Bemerkung").toString().contains(QStringLiteral("\r\nSecond line")));
  EXPECT_EQ(columnValue(stored[5], "Bemerkung").toString().size(), 1298);
  EXPECT_TRUE(columnValue(stored[3], "qes").isNull());
  // Only the trash mark stays: the copies are new to the cloud.
  QStringList marks;
  for (const DriverColumns &record : stored)
    marks << columnValue(record, "MEMSICKE").toString();
  // Only the fifth row keeps its mark, "DEL".
  EXPECT_EQ(marks, (QStringList{"", "", "", "", "DEL", ""}));
  // The list shows them, the deleted one in the trash only.
  EXPECT_EQ(db.result().size(), 5u);

  // A second import replaces the first copy: one "*" only.
  ASSERT_EQ(importAccessDriverDatabase(db, fixture("legacy_drivers.mdb")), 6);
  // If the second import had copied the first copy, the name would begin with "**".
  EXPECT_EQ(columnValue(allRecords()[0], "BEZ").toString(), QStringLiteral("*Legacy Example W200"));
}

TEST_F(AccessDriverImportTest, EmptySourceTableEmptiesTheStore) {
  // The copy replaces the store's contents, so an empty source table leaves no records and records
  // no error.
  EXPECT_EQ(importAccessDriverDatabase(db, fixture("legacy_empty.mdb")), 0);
  EXPECT_EQ(recorder().errors, QStringList{});
  EXPECT_TRUE(allRecords().empty());
}

TEST_F(AccessDriverImportTest, FailedImportLeavesTheStoreByteForByteAsItWas) {
  // A store that refuses one of the rows fails in the middle of the copy.
  QSqlQuery(db.store().database())
      .exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON speaker WHEN NEW.BEZ LIKE '%AMT21%' "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the store'); END"));
  // The store is closed before hashing so that the file holds everything written so far, and then
  // it is opened again.
  db.store().close();
  const QByteArray hash = fileHash();
  ASSERT_TRUE(db.SetDataBaseFile(path, false));
  const std::vector<DriverColumns> before = allRecords();
  struct Case {
    QString file;
    const char *reason;
  };
  const Case cases[] = {
      {fixture("not_an_mdb.mdb"), "not an Access database"},
      {fixture("legacy_parts.mdb"), "no table Speaker"},
      {dir.filePath(QStringLiteral("missing.mdb")), "file not found"},
      {fixture("legacy_drivers.mdb"), "refused by the store"},
  };
  // Every failure must produce exactly one error, naming the file and the reason, and must leave
  // the records as they were.
  for (const Case &c : cases) {
    recorder().clear();
    EXPECT_FALSE(importAccessDriverDatabase(db, c.file));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Error Import Chassis DB")));
    EXPECT_TRUE(recorder().errors[0].contains(c.file));
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(c.reason))) << recorder().errors[0].toStdString();
    EXPECT_EQ(allRecords(), before);
  }
  db.store().close();
  // After the store is closed again, the file must hash the same as before all four failed
  // imports.
  EXPECT_EQ(fileHash(), hash);
}

TEST(AccessExportTest, ParsesQuotedTextNullsAndLineBreaks) {
  QString error;
  // Row 1 has doubled quotes and a comma inside quotes. Row 2 has a CRLF inside a quoted field and
  // an empty last field. Row 3 has an empty quoted field, which stays an empty string instead of
  // becoming null.
  const auto table = parseAccessExport("ID,Name,Value\n1,\"a \"\"b\"\", c\",2.5\n2,\"x\r\ny\",\n3,\"\",\n", &error);
  ASSERT_TRUE(table) << error.toStdString();
  EXPECT_EQ(table->columns, (QStringList{"ID", "Name", "Value"}));
  ASSERT_EQ(table->rows.size(), 3u);
  EXPECT_EQ(table->rows[0], (QVariantList{"1", "a \"b\", c", "2.5"}));
  EXPECT_EQ(table->rows[1][1].toString(), QStringLiteral("x\r\ny"));
  EXPECT_TRUE(table->rows[1][2].isNull());
  EXPECT_FALSE(table->rows[2][1].isNull());

  // These inputs are rejected: a row with too few fields, an unclosed quote, input with no header,
  // and a header of empty column names.
  for (const QByteArray &bad : {QByteArray("A,B\n1\n"), QByteArray("A\n\"open\n"), QByteArray(""), QByteArray(",\n")})
    EXPECT_FALSE(parseAccessExport(bad, &error)) << bad.toStdString();
}

} // namespace
