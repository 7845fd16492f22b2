#pragma once
// The list of drivers in one of three styles: grouped by driver family with
// icons, a plain list (the only style with multiple selection), or a table.
// A click on a column header sorts by that column; a further click reverses.
//
// The list shows the database's result as far as it has been read and reads
// the next page when it is scrolled to its end, so that a store of a
// hundred thousand drivers opens at once. Sorting by a column reads it all.
#include "drivers/DriverDatabase.h"
#include "drivers/DriverTypes.h"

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
  // Rebuilds the list from the database's result; keeps the sort column
  // and order.
  void fill(DriverDatabase &database);
  // Marks the entry with this name as current without emitting entryChosen.
  void showCurrent(const QString &name);
  // Names of the selected driver entries (not groups).
  QStringList selectedNames() const;
  int entryCount() const { return database_ ? static_cast<int>(database_->resultCount()) : 0; }

  static QIcon driverIcon(int icon);

signals:
  // The user chose an entry.
  void entryChosen(const QString &name);

private:
  void sortBy(int column);
  void applySort();
  // Turns the result's rows that have no item yet into items.
  void addNewRows();
  // Reads on while the view is scrolled to its end (or not full).
  void fetchWhileAtEnd();
  bool wantsMoreRows() const;

  Style style_ = Style::Grouped;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool filling_ = false;
  DriverDatabase *database_ = nullptr;
  size_t shownRows_ = 0;
  std::array<QTreeWidgetItem *, kGroupCount> groups_{};
};

} // namespace voxtrel
