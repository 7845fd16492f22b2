#pragma once
// A driver store file with the maker's examples and generated drivers up to
// a given count (one in three the maker's, forty manufacturers), made once
// per size and program run in a temporary folder.
#include "drivers/DriverStore.h"
#include "drivers/ExampleDrivers.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>

namespace voxtrel::bench {

inline QString generatedStore(int drivers) {
  static QTemporaryDir dir;
  static std::map<int, QString> made;
  if (const auto it = made.find(drivers); it != made.end())
    return it->second;
  const QString file = dir.filePath(QStringLiteral("lsp_db_%1.db").arg(drivers));
  DriverStore::createWithExamples(file);
  DriverStore store;
  store.open(file);
  QSqlDatabase db = store.database();
  db.transaction();
  const std::vector<DriverColumns> examples = exampleDrivers();
  // One prepared statement for all rows: a hundred thousand inserts in seconds.
  QStringList columns;
  for (const QString &column : examples.front().keys())
    if (speakerColumnKind(column) != ColumnKind::Key)
      columns << column;
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i)
    marks << QStringLiteral("?");
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral("INSERT INTO speaker (%1) VALUES (%2)")
                     .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
  for (int i = static_cast<int>(examples.size()); i < drivers; ++i) {
    DriverColumns driver = examples[static_cast<size_t>(i) % examples.size()];
    driver.insert(QStringLiteral("bez"), QStringLiteral("Generated driver %1").arg(i, 6, 10, QLatin1Char('0')));
    driver.insert(QStringLiteral("firma"), QStringLiteral("MAKER %1").arg(i % 40));
    driver.insert(QStringLiteral("userid"), i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("42"));
    for (const QString &column : columns)
      insert.addBindValue(driver.value(column));
    insert.exec();
  }
  db.commit();
  made[drivers] = file;
  return file;
}

} // namespace voxtrel::bench
