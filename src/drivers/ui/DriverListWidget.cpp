/*
 * Shows the driver database's result in a tree that grows a page at a time. fill() rebuilds the
 * items from the database, and fetchWhileAtEnd() then asks for more pages while the view is at or
 * near its end. addNewRows() turns each read into items, counting rows that already have items in
 * shownRows_ and, in the grouped style, placing them under group items kept in groups_. sortBy()
 * reads everything before applySort() sorts. filling_ is set around every change made by code, so
 * currentItemChanged only reports the user's choices through entryChosen.
 */
#include "drivers/ui/DriverListWidget.h"

#include "drivers/DriverList.h"
#include "drivers/DriverTypes.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace voxtrel {
namespace {

// Item data role that holds an entry's driver name. Group items never get it, which is how the
// handlers tell entries from groups.
constexpr int kNameRole = Qt::UserRole + 1;

// Entries compare by the sort rules of their column; groups keep their order.
class EntryItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Compares the texts of the column the tree sorts by, passing that column to driverListLess. An
  // item outside a tree compares by column 0.
  bool operator<(const QTreeWidgetItem &other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return driverListLess(text(column), other.text(column), column);
  }
};

QIcon loadIcon(const char *file) { return QIcon(QStringLiteral(":/drivers/icons/%1.svg").arg(QLatin1String(file))); }

} // namespace

// Builds the table once, on the first call. Indices 0 to 6 hold the seven plain icons. Icons 1 to
// 6 get cloud-badged copies at index i + 6 (7 to 12), drawn as 32x32 pixmaps with the cloud in the
// lower right. An index outside 0..kDriverIconCount-1 yields an empty icon.
QIcon DriverListWidget::driverIcon(int icon) {
  static const std::array<QIcon, kDriverIconCount> icons = [] {
    std::array<QIcon, kDriverIconCount> all;
    const char *files[] = {"question",    "speaker",      "speaker-small", "tweeter",
                           "loudspeaker", "loudspeaker2", "airmotion"};
    for (int i = 0; i < 7; ++i)
      all[static_cast<size_t>(i)] = loadIcon(files[i]);
    // The maker's records: the same icons with a cloud sign.
    const QIcon cloud = loadIcon("cloud");
    for (int i = 1; i < 7; ++i) {
      QPixmap pixmap = all[static_cast<size_t>(i)].pixmap(32, 32);
      QPainter painter(&pixmap);
      cloud.paint(&painter, QRect(14, 16, 18, 16));
      painter.end();
      all[static_cast<size_t>(i) + 6] = QIcon(pixmap);
    }
    return all;
  }();
  return icon >= 0 && icon < kDriverIconCount ? icons[static_cast<size_t>(icon)] : QIcon();
}

// Header clicks go to sortBy, since QTreeWidget's own sorting is never switched on. Scrolling
// triggers further reads.
DriverListWidget::DriverListWidget(QWidget *parent) : QTreeWidget(parent) {
  setColumnCount(kDriverListColumns);
  setHeaderLabels(driverListHeaders());
  for (int column = 0; column < kDriverListColumns; ++column)
    setColumnWidth(column, driverListColumnWidth(column));
  // The name keeps its full width beside the icon and the group indentation.
  setColumnWidth(0, driverListColumnWidth(0) + indentation() + 24);
  setIconSize(QSize(18, 18));
  setUniformRowHeights(true);
  setAlternatingRowColors(true);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  connect(header(), &QHeaderView::sectionClicked, this, &DriverListWidget::sortBy);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DriverListWidget::fetchWhileAtEnd);
  // Nothing is reported for group items or for changes made while filling_ is set.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    if (!filling_ && item && item->data(0, kNameRole).isValid())
      emit entryChosen(item->data(0, kNameRole).toString());
  });
  // Applies the default style. With no database yet, this only sets the view options.
  setStyle(Style::Grouped);
}

// Remembers the current entry's name, rebuilds every item for the new style, then makes that entry
// current again, reading further pages if needed. List style gets multiple selection and hides all
// columns but the name. Table differs from Grouped only in using flat rows without root
// decoration.
void DriverListWidget::setStyle(Style style) {
  style_ = style;
  setSelectionMode(style == Style::List ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  setRootIsDecorated(style == Style::Grouped);
  for (int column = 1; column < kDriverListColumns; ++column)
    setColumnHidden(column, style == Style::List);
  const QString current = currentItem() ? currentItem()->data(0, kNameRole).toString() : QString();
  if (database_)
    fill(*database_);
  showCurrent(current);
}

// clear() deletes every item, so groups_ must be emptied and shownRows_ reset before addNewRows
// creates items for the whole result read so far. Updates stay off meanwhile, so the view does not
// repaint per item.
void DriverListWidget::fill(DriverDatabase &database) {
  filling_ = true;
  database_ = &database;
  setUpdatesEnabled(false);
  clear();
  groups_.fill(nullptr);
  shownRows_ = 0;
  addNewRows();
  setUpdatesEnabled(true);
  filling_ = false;
  fetchWhileAtEnd();
}

// Converts only the result entries beyond shownRows_. With 100 rows shown and a result of 150
// entries, entries 100..149 become items and shownRows_ becomes 150. With nothing new it returns
// at once.
void DriverListWidget::addNewRows() {
  const std::vector<DriverListEntry> &entries = database_->result();
  if (shownRows_ >= entries.size())
    return;
  const std::vector<DriverListEntry> added(entries.begin() + static_cast<ptrdiff_t>(shownRows_), entries.end());
  shownRows_ = entries.size();
  const std::vector<DriverListRow> rows = buildDriverList(added);
  QList<QTreeWidgetItem *> topLevel;
  for (const DriverListRow &row : rows) {
    auto *item = new EntryItem;
    for (int column = 0; column < kDriverListColumns; ++column)
      item->setText(column, driverListCell(*row.entry, column));
    item->setIcon(0, driverIcon(row.icon));
    item->setData(0, kNameRole, row.entry->name);
    // Flat styles collect their items and add them in one batch at the end.
    if (style_ != Style::Grouped) {
      topLevel << item;
      continue;
    }
    // A reference into groups_, so creating the group here also records it.
    QTreeWidgetItem *&group = groups_[static_cast<size_t>(row.group)];
    // A group is created with its first entry and inserted after the existing groups with a lower
    // index. If groups 0 and 3 exist and group 2 appears, one non-null slot lies before 2, so it
    // goes to position 1.
    if (!group) {
      group = new QTreeWidgetItem;
      group->setText(0, driverGroupCaption(row.group));
      QFont font = group->font(0);
      font.setBold(true);
      group->setFont(0, font);
      // Only enabled, so a group can't be selected.
      group->setFlags(Qt::ItemIsEnabled);
      group->setFirstColumnSpanned(true);
      // Rows share one height (fast for long lists): leave room for the icons.
      group->setSizeHint(0, QSize(0, iconSize().height() + 4));
      // Groups keep their fixed order, whenever they appear.
      insertTopLevelItem(static_cast<int>(std::count_if(groups_.begin(), groups_.begin() + row.group,
                                                        [](const QTreeWidgetItem *g) { return g != nullptr; })),
                         group);
      group->setExpanded(true);
    }
    group->addChild(item);
  }
  // The list is empty in the grouped style. Sorting again after each batch keeps new rows in the
  // chosen order.
  addTopLevelItems(topLevel);
  applySort();
}

// With a scroll range of maximum 500 and page step 100, more rows are wanted once the value
// reaches 400. Without a range, 10 shown rows of 20 pixels in a 300-pixel viewport want more,
// since 200 < 300. shownRows_ counts entries only, not group headers.
bool DriverListWidget::wantsMoreRows() const {
  const QScrollBar *bar = verticalScrollBar();
  if (bar->maximum() > 0)
    return bar->value() >= bar->maximum() - bar->pageStep(); // within a page of the end
  // No scroll range (yet): more only while the rows do not fill the view
  // (a row is at least a line of text and an icon high).
  const int rowHeight = std::max(iconSize().height(), fontMetrics().height());
  return static_cast<int>(shownRows_) * rowHeight < viewport()->height();
}

// Stops when the database has nothing more, a read fails, or the view is no longer at its end.
// Each successful read adds its rows before the next check.
void DriverListWidget::fetchWhileAtEnd() {
  while (database_ && database_->canFetchMore() && wantsMoreRows()) {
    if (!database_->fetchMore())
      break;
    filling_ = true;
    addNewRows();
    filling_ = false;
  }
}

// A click on the column already sorted ascending makes it descending. Any other click, including a
// third click on the same column, sorts ascending.
void DriverListWidget::sortBy(int column) {
  sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  sortColumn_ = column;
  // A sorted list needs every row.
  if (database_ && database_->fetchAll()) {
    filling_ = true;
    addNewRows();
    filling_ = false;
  }
  applySort();
}

// The indicator is set even before any sort, with column -1; sorting itself waits until a column
// is clicked. The grouped style sorts the entries inside each group and leaves the group order
// fixed.
void DriverListWidget::applySort() {
  header()->setSortIndicator(sortColumn_, sortOrder_);
  if (sortColumn_ < 0)
    return;
  if (style_ == Style::Grouped) {
    for (int i = 0; i < topLevelItemCount(); ++i)
      topLevelItem(i)->sortChildren(sortColumn_, sortOrder_);
  } else {
    sortItems(sortColumn_, sortOrder_);
  }
}

// Reads on until the named entry is in the result, then selects and scrolls to the first item with
// that name. An empty name reads nothing and selects nothing. filling_ keeps this from emitting
// entryChosen.
void DriverListWidget::showCurrent(const QString &name) {
  filling_ = true;
  if (database_ && !name.isEmpty() && database_->fetchUntil(name))
    addNewRows();
  QTreeWidgetItemIterator it(this);
  for (; *it; ++it) {
    if ((*it)->data(0, kNameRole).toString() == name && !name.isEmpty()) {
      setCurrentItem(*it);
      scrollToItem(*it);
      break;
    }
  }
  filling_ = false;
}

QStringList DriverListWidget::selectedNames() const {
  QStringList names;
  for (const QTreeWidgetItem *item : selectedItems())
    if (item->data(0, kNameRole).isValid())
      names << item->data(0, kNameRole).toString();
  return names;
}

} // namespace voxtrel
