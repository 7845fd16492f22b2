#pragma once
// The local component database: one SQLite file with the table `parts`.
#include "cloud/CloudUserIds.h"
#include "components/Article.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace voxtrel {

inline const QString kComponentFileName = QStringLiteral("bauteil_db.db");

// Where a new installation keeps its component database:
// <documents>/Voxtrel/database/bauteil_db.db.
QString defaultComponentFile();

enum class ArticleView { All, Trash };
// By order code (lists), or as the records were added (the Realizer's search
// order).
enum class ArticleOrder { ByOrderId, Added };

// The local filter of the user ids: " ( USerID = ? ) " per id, joined by
// " OR ". Every id takes part, an empty own id too (records saved without one).
SqlCondition BuildFilterUserIDString(const QStringList &userIds);

class ComponentStore {
public:
  ComponentStore();
  ~ComponentStore();
  ComponentStore(const ComponentStore &) = delete;
  ComponentStore &operator=(const ComponentStore &) = delete;

  // Creates a new file with the table and the example articles (the maker's).
  static bool createWithExamples(const QString &path, QString *error);

  // Opens an existing file; false (with the reason) when it is missing, no
  // database or has no table `parts`.
  bool open(const QString &path);
  void close();
  bool isOpen() const { return db_.isOpen(); }
  QString path() const { return path_; }
  QSqlDatabase db() const { return db_; }
  QString lastError() const { return error_; }

  // The articles of the user ids (no ids: of every user), outside or inside
  // the trash.
  std::optional<QList<Article>> articles(ArticleView view, const QStringList &userIds,
                                         ArticleOrder order = ArticleOrder::ByOrderId);
  std::optional<Article> byOrderId(const QString &orderId);
  std::optional<Article> byId(qint64 id);
  // Whether a record other than exceptId carries the order code.
  bool orderIdTaken(const QString &orderId, qint64 exceptId);

  bool insert(Article &article); // sets article.id
  bool update(const Article &article);
  bool setMaterial(qint64 id, const QString &material);
  bool remove(qint64 id);

private:
  std::optional<QList<Article>> select(const QString &where, const QVariantList &values);
  bool exec(const QString &text, const QVariantList &values);

  QString name_;
  QString path_;
  QSqlDatabase db_;
  QString error_;
};

} // namespace voxtrel
