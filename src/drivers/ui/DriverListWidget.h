#pragma once
// The list of drivers in one of three styles: grouped by driver family with
// icons, a plain list (the only style with multiple selection), or a table.
// A click on a column header sorts by that column; a further click reverses.
#include "drivers/DriverStore.h"

#include <QIcon>
#include <QTreeWidget>

#include <array>

namespace voxtrel {

class DriverListWidget : public QTreeWidget {
  Q_OBJECT
public:
  enum class Style { Grouped, List, Table };

  explicit DriverListWidget(QWidget *parent = nullptr);

  void setStyle(Style style);
  Style style() const { return style_; }
  // Rebuilds the list from a result; keeps the sort column and order.
  void fill(const std::vector<DriverListEntry> &entries);
  // Marks the entry with this name as current without emitting entryChosen.
  void showCurrent(const QString &name);
  // Names of the selected driver entries (not groups).
  QStringList selectedNames() const;
  int entryCount() const { return entryCount_; }

  static QIcon driverIcon(int icon);

signals:
  // The user chose an entry.
  void entryChosen(const QString &name);

private:
  void sortBy(int column);
  void applySort();

  Style style_ = Style::Grouped;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool filling_ = false;
  int entryCount_ = 0;
  std::vector<DriverListEntry> entries_;
};

} // namespace voxtrel
