/*
 * Supplies the window's driver list: cell text, headers and default widths by column index, the
 * comparison for column sorts, grouping of entries into rows, and reading of the table description
 * file. buildDriverList pairs each entry with a group and icon from classifyDriver and falls back
 * to OTHER when no rule matches. The rows point into the caller's entry vector, so that vector
 * must outlive them and must not be resized.
 */
#include "drivers/DriverList.h"

#include "base/Cp1252.h"
#include "base/NumberText.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "drivers/DriverTypes.h"

namespace voxtrel {
namespace {

// Stored numbers come back in C notation; typed ones may carry a comma.
double numberOrZero(const QString &text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (ok)
    return value;
  return parseNumberText(text).value_or(0.0f);
}

} // namespace

QString driverListCell(const DriverListEntry &entry, int column) {
  switch (column) {
  case 0:
    return entry.name;
  case 1:
    return entry.type;
  case 2:
    return entry.manufacturer;
  case 3:
    return entry.vas;
  case 4:
    return entry.qts;
  case 5:
    return entry.price;
  case 6:
    return entry.userId;
  default:
    return {};
  }
}

QStringList driverListHeaders() {
  return {LookupText(QStringLiteral("Name"), 800),
          LookupText(QStringLiteral("Type"), 709),
          LookupText(QStringLiteral("Manufacturer"), 711),
          QStringLiteral("Vas"),
          QStringLiteral("Qts"),
          LookupText(QStringLiteral("Price"), 712),
          QStringLiteral("USerId")};
}

int driverListColumnWidth(int column) {
  static const int widths[kDriverListColumns] = {200, 100, 200, 80, 80, 80, 100};
  // Column indexes outside 0..6 get the width 80 instead of reading past the array.
  return column >= 0 && column < kDriverListColumns ? widths[column] : 80;
}

bool driverListLess(const QString &a, const QString &b, int column) {
  // Columns 0..2 (Name, Type, Manufacturer) compare lower-cased text in locale order. Every other
  // column, including out-of-range indexes, compares as numbers.
  if (column <= 2)
    return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
  return numberOrZero(a) < numberOrZero(b);
}

std::vector<DriverListRow> buildDriverList(const std::vector<DriverListEntry> &entries) {
  std::vector<DriverListRow> rows;
  rows.reserve(entries.size());
  for (const DriverListEntry &entry : entries) {
    DriverListClass k = classifyDriver(entry.type, entry.name, entry.userId == QLatin1String("0"));
    if (k.group < 0)
      k = {kGroupOther, entry.userId == QLatin1String("0") ? 11 : 5};
    // The row keeps the entry's address, so entries must stay where they are for as long as the
    // rows are used.
    rows.push_back({&entry, k.group, k.icon});
  }
  return rows;
}

std::optional<std::vector<TableField>> readTableDescription(const QString &path) {
  // A line per column of the driver table: a few kilobytes.
  const FileBytes file = readFileBounded(path, 1024 * 1024);
  if (!file.ok())
    return std::nullopt;
  std::vector<TableField> fields;
  for (const QString &line : fromCp1252(file.bytes).split(QLatin1Char('\n'))) {
    // The last ';' splits the name from the number, so names may contain ';'. No separator, or one
    // at position 0, skips the line. "Qts;12" gives {"Qts", 12}; "Qts;0" and "Qts;x" are dropped.
    const qsizetype separator = line.lastIndexOf(QLatin1Char(';'));
    if (separator <= 0)
      continue;
    bool ok = false;
    const int number = line.mid(separator + 1).trimmed().toInt(&ok);
    if (ok && number > 0)
      fields.push_back({line.left(separator).trimmed(), number});
  }
  // A readable file with no valid line gives an empty vector, not nullopt.
  return fields;
}

} // namespace voxtrel
