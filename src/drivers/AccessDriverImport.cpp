/*
 * Turns the rows of a Speaker table read from an Access file into driver records and hands them to
 * the store as one full replacement. driversFromAccess keeps only source columns that
 * speakerColumnName maps to a store name and that are not keys. It converts each non-null cell by
 * its column kind, then stamps owner, time, name prefix and trash mark. replaceDriversFromAccess
 * passes that conversion and store.replaceAll to copyAccessTable as its convert and write steps.
 * importAccessDriverDatabase wraps this for the menu, adding the error box and a rebuild of the
 * shown list.
 */
#include "drivers/AccessDriverImport.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverStore.h"

#include <algorithm>

namespace voxtrel {

std::optional<std::vector<DriverColumns>> driversFromAccess(const AccessTable &table, const QString &ownUserId,
                                                            const QDateTime &now, QString *error) {
  // Source column index -> store column; columns the store does not have,
  // and the source's keys, stay behind.
  struct Copied {
    // Position of the cell in each source row; row[index] is read directly, so every row needs at
    // least index + 1 cells.
    qsizetype index;
    QString name; // as the store spells it
    QString key;  // lower case, as records are keyed
    ColumnKind kind;
  };
  std::vector<Copied> copied;
  for (qsizetype i = 0; i < table.columns.size(); ++i) {
    const QString name = speakerColumnName(table.columns[i]);
    const ColumnKind kind = speakerColumnKind(name);
    // Columns without a store name come back empty and are dropped, as are key columns, so the
    // source's keys never reach the records.
    if (!name.isEmpty() && kind != ColumnKind::Key)
      copied.push_back({i, name, name.toLower(), kind});
  }
  // The check uses the store's spelling, so a source column mapped to BEZ under another spelling
  // still counts.
  if (std::none_of(copied.begin(), copied.end(), [](const Copied &c) { return c.name == QLatin1String("BEZ"); })) {
    *error = QStringLiteral("the table has no column BEZ");
    return std::nullopt;
  }
  std::vector<DriverColumns> records;
  records.reserve(table.rows.size());
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const QVariantList &row = table.rows[r];
    DriverColumns record;
    for (const Copied &column : copied) {
      const QVariant &value = row[column.index];
      // A null cell leaves its column absent from the record rather than storing an empty value.
      if (value.isNull())
        continue;
      switch (column.kind) {
      case ColumnKind::Number:
        // An unreadable number aborts the whole conversion, not just the row; the break sits
        // inside the if so that a failed parse falls through to the error.
        if (const std::optional<double> number = accessNumber(value.toString())) {
          record.insert(column.key, *number);
          break;
        }
        *error = QStringLiteral("row %1, column %2: no number: %3").arg(r + 1).arg(column.name, value.toString());
        return std::nullopt;
      case ColumnKind::DateTime:
        // Date cells take whatever accessDateTime returns; no failure case is checked here.
        record.insert(column.key, accessDateTime(value.toString()));
        break;
      default:
        record.insert(column.key, value.toString());
        break;
      }
    }
    // The copies are the own user's new drivers. A "SYNC" mark would tell the
    // next synchronisation that the cloud once had them (so that it moves
    // them into the trash); only the trash mark stays.
    record.insert(QStringLiteral("bez"), QLatin1Char('*') + record.value(QStringLiteral("bez")).toString());
    record.insert(QStringLiteral("userid"), ownUserId);
    record.insert(QStringLiteral("stand"), now);
    // Any memsicke value other than exactly "DEL", such as "SYNC", is removed, so only the trash
    // mark survives the copy.
    if (record.value(QStringLiteral("memsicke")).toString() != QLatin1String("DEL"))
      record.remove(QStringLiteral("memsicke"));
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<int> replaceDriversFromAccess(DriverStore &store, const QString &path, const QString &ownUserId,
                                            QString *error) {
  // copyAccessTable reads the Speaker table from path, calls the first lambda to convert and the
  // second to write, and each reports its reason through why.
  return copyAccessTable(
      path, QStringLiteral("Speaker"),
      [&](const AccessTable &table, QString *why) {
        // The time is taken when conversion runs, so all copied records share one stand value.
        return driversFromAccess(table, ownUserId, QDateTime::currentDateTime(), why);
      },
      [&](const std::vector<DriverColumns> &records, QString *why) {
        // replaceAll gets the whole list at once; on failure the store's own error text becomes
        // the reason.
        const bool replaced = store.replaceAll(records);
        if (!replaced)
          *why = store.lastError();
        return replaced;
      },
      error);
}

std::optional<int> importAccessDriverDatabase(DriverDatabase &database, const QString &path) {
  // Preset to the closed-database reason, so the error box has a text even when
  // replaceDriversFromAccess is never called.
  QString error = QStringLiteral("no driver database open");
  const std::optional<int> copied =
      database.isOpen() ? replaceDriversFromAccess(database.store(), path, database.user().ownId, &error)
                        : std::nullopt;
  if (!copied)
    ShowErrorBox(LookupText(QStringLiteral("Error Import Chassis DB"), 7901) + QStringLiteral("\r\n") + path +
                 QStringLiteral(": ") + error);
  // Runs after success and failure alike, so the list is rebuilt from whatever state the store is
  // in.
  database.ZeigeAlleundPapierkorb(false);
  emit database.structureChanged();
  return copied;
}

} // namespace voxtrel
