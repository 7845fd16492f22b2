#pragma once
// What the article database window does, without the window: opening the
// store, the shown articles and the current one, New, Copy, Save, Delete into
// the trash, Un-delete, the article file import, queries for the crossover's
// component picker and the cloud synchronisation. Messages go through the
// prompter; the window only shows lists and the sheet.
#include "cloud/CloudContext.h"
#include "components/ArticleSheet.h"
#include "components/ComponentStore.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace voxtrel {

inline constexpr int kArticleImportLimit = 500;

// An article import file (".art"): a first line starting "Zm3;", then one
// article a line with 2 to 9 fields separated by ";" (type, order code, the
// sheet's further entries). Lines beyond kArticleImportLimit are dropped.
struct ArticleImportFile {
  std::vector<ArticleSheet> sheets; // the sheets of the lines, unchecked
  std::vector<int> lines;           // the file's line number of each sheet
  QString error;                    // set when the file is refused as a whole
  bool ok() const { return error.isEmpty(); }
};
// `fileName` only names the file in messages.
ArticleImportFile parseArticleImport(const QByteArray &bytes, const QString &fileName);

class ComponentDatabase {
public:
  // Whose articles these are and where they are shared: the user ids and the
  // cloud of the context, the maker's id while *makerMode is set. Both point
  // at live values. Unset, the database works locally for an empty user id.
  void setContext(const CloudContext &cloud, const bool *makerMode);

  // Opens the file. A missing file is created with the example articles
  // when createWhenMissing (the default file), else reported (901); a file
  // that cannot be opened is reported (902). Failure leaves the database
  // unavailable: New, Save and imports then do nothing.
  bool SetDataBaseFile(const QString &path, bool createWhenMissing);
  bool available() const { return store_.isOpen(); }
  ComponentStore &store() { return store_; }

  // Shows all articles of the user ids, or the trash.
  bool ZeigeAlleArtikel(bool trash);
  bool showingTrash() const { return view_ == ArticleView::Trash; }
  const QList<Article> &articles() const { return articles_; }

  // Makes the article with this order code (exact) the current one.
  bool GehezumDatensatz(const QString &orderId);
  const std::optional<Article> &current() const { return current_; }
  // The order code the current article is stored under; Save writes into
  // that article and counts a different code on the sheet as a rename. It
  // follows every move, a click in the list as well as a new view.
  QString selectedOrderId() const { return current_ ? current_->orderId : QString(); }
  ArticleSheet currentSheet() const;

  bool DBNewEmptyRecordOwnId();
  bool DBCopyRecordOwnId();
  // Inserts an article with the own user id (the maker's in maker mode) and
  // the current time, shows all articles and moves to it.
  bool DBNewRecordOnlyLocal(Article article);

  // Writes the sheet into the selected article.
  bool save(const ArticleSheet &sheet);
  // Moves articles into the trash, or deletes them for good from the trash.
  bool deleteArticles(const QList<qint64> &ids);
  bool undelete(qint64 id);

  // Imports an article file (".art"); returns the number of articles added.
  int ImportArtikel(const QString &file);

  // Runs a query on the local store into queryResult() (values are bound to
  // the statement's placeholders in order).
  bool SQLBauteilAbfrage(const QString &command, const QVariantList &values = {});
  QSqlQuery &queryResult() { return query_; }

  bool DBSyncCloudBauteil();

  QString ownUserId() const;
  QStringList userIds() const;

private:
  // Checks the sheet for `article` and writes it in; empty when it may be
  // stored, else the message.
  QString sheetProblem(const ArticleSheet &sheet, Article &article);
  bool validated(const ArticleSheet &sheet, Article &article);
  bool insertOwnArticle(Article &article); // own user id, now, local only

  bool moveToAfterChange(const QString &orderId);
  bool makerMode() const { return makerMode_ && *makerMode_; }
  const SystemSettings &system() const;

  CloudContext cloud_;
  const bool *makerMode_ = nullptr;
  ComponentStore store_;
  ArticleView view_ = ArticleView::All;
  QList<Article> articles_;
  std::optional<Article> current_;
  QSqlQuery query_;
};

// Current date and time as order codes carry it.
QString orderCodeTimeText();

} // namespace voxtrel
