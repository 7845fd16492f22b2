#pragma once
// The driver list as the window shows it: columns, groups, icons and the
// order of a column sort.
#include "drivers/DriverStore.h"

#include <QString>

#include <vector>

namespace voxtrel {

// List columns: Name, Type, Manufacturer, Vas, Qts, Price, USerId.
inline constexpr int kDriverListColumns = 7;
QString driverListCell(const DriverListEntry &entry, int column);
QStringList driverListHeaders();
// Default widths in pixels.
int driverListColumnWidth(int column);

// Sort order of a column: Name, Type and Manufacturer as text
// (case-insensitive, locale order), the others as numbers (no number: 0).
bool driverListLess(const QString &a, const QString &b, int column);

struct DriverListRow {
  const DriverListEntry *entry;
  int group; // always a valid group: entries no rule matches go to OTHER
  int icon;
};

std::vector<DriverListRow> buildDriverList(const std::vector<DriverListEntry> &entries);

// One entry of the table description file "_lspdbx.def": "name;field number".
struct TableField {
  QString displayName;
  int fieldNumber = 0; // 1-based position in the table's columns
};
// Reads the file; nullopt when it cannot be read. Malformed lines are skipped.
std::optional<std::vector<TableField>> readTableDescription(const QString &path);

} // namespace voxtrel
