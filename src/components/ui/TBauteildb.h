#pragma once
// The article database window: the list of articles (grouped by type, as a
// list or a table), the article sheet, and the actions New, Copy, Save,
// Delete, Trash, Un-delete, import and cloud synchronisation. The work is
// done by ComponentDatabase; the window shows lists and the sheet.
#include "base/ui/ModuleInterfaces.h"
#include "components/ComponentDatabase.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace voxtrel {

class TBauteildb : public QWidget, public CloudSyncParticipant {
  Q_OBJECT
public:
  enum class ViewStyle { Grouped = 0, List = 1, Table = 2 };

  explicit TBauteildb(QWidget *parent = nullptr);

  ComponentDatabase &database() { return database_; }

  // Rebuilds the list from the shown articles and selects the current one.
  bool DB2LIstview();
  // Rebuilds the sheet from the current article.
  void DB2ValueListEditor();
  // The sheet as the user has typed it.
  ArticleSheet sheetValues() const;

  void setViewStyle(ViewStyle style);
  QTreeWidget *list() const { return list_; }
  QTableWidget *sheet() const { return sheet_; }

  // The actions, as the buttons run them.
  void newArticle();
  void copyArticle();
  void saveArticle();
  void deleteSelected();
  void toggleTrash();
  void undeleteSelected();
  void importFile(const QString &file);
  // The "Cloud" button: says why when nothing can run.
  void syncWithCloud();
  // At program exit: quietly, the user did not ask.
  void synchroniseWithCloud() override;

protected:
  void closeEvent(class QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void buildUi();
  void updateCaption();
  void onCurrentItemChanged(QTreeWidgetItem *item);
  void onTypeChanged(const QString &type);
  void onSheetCellClicked(int row, int column);
  QList<qint64> selectedIds() const;

  ComponentDatabase database_;
  ViewStyle style_ = ViewStyle::Grouped;
  QComboBox *styleBox_ = nullptr;
  QTreeWidget *list_ = nullptr;
  QLabel *count_ = nullptr;
  QTableWidget *sheet_ = nullptr;
  QComboBox *typeBox_ = nullptr;
  QPushButton *newButton_ = nullptr;
  QPushButton *trashButton_ = nullptr;
  QPushButton *undeleteButton_ = nullptr;
  QPushButton *cloudButton_ = nullptr;
  bool filling_ = false;
};

} // namespace voxtrel
