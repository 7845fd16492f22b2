/*
 * Carries out the article database window's actions on top of a ComponentStore: it keeps the shown
 * list and the current article, re-reading the list after each change so that the sheet follows
 * the stored record. New, Copy and Import insert records under the own user id; Save and Delete
 * first refuse the maker's records outside maker mode, and delete the cloud copies before changing
 * anything locally. All user-facing messages go through the prompter. setContext should come
 * before SetDataBaseFile, since the user ids, the currency and maker mode are all read through it.
 */
#include "components/ComponentDatabase.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "cloud/CloudStand.h"
#include "cloud/CloudSync.h"

#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QStringDecoder>

namespace voxtrel {
namespace {

// Tries UTF-8 first; if any byte sequence is invalid, the whole file is decoded as CP1252 instead.
QString importFileText(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  return utf8.hasError() ? fromCp1252(bytes) : text;
}

// An import file holds a few hundred lines; the lines beyond the import
// limit are dropped anyway.
constexpr qint64 kMaxArticleFileBytes = 4 * 1024 * 1024;

// Price and values of a new article until the user enters them.
constexpr double kNewArticleValue = 0.1;

} // namespace

// Resolution is one second, so two codes made within the same second are equal.
QString orderCodeTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  return QLocale().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         now.time().toString(QStringLiteral("hh:mm:ss"));
}

// Only the pointer is kept, so the flag it points at must outlive this database.
void ComponentDatabase::setContext(const CloudContext &cloud, const bool *makerMode) {
  cloud_ = cloud;
  makerMode_ = makerMode;
}

// Without a system in the context, a default-constructed settings object stands in, giving an
// empty user id and currency.
const SystemSettings &ComponentDatabase::system() const {
  static const SystemSettings none;
  return cloud_.system ? *cloud_.system : none;
}

// In maker mode, records are written under "0" and so become the maker's records.
QString ComponentDatabase::ownUserId() const { return makerMode() ? kMakerUserId : system().userId; }

QStringList ComponentDatabase::userIds() const { return cloudUserIds(system()); }

bool ComponentDatabase::SetDataBaseFile(const QString &path, bool createWhenMissing) {
  // The list, the current article and the store are dropped first, so any failure below leaves the
  // database unavailable.
  articles_.clear();
  current_.reset();
  store_.close();
  if (!QFile::exists(path)) {
    QString reason;
    if (!createWhenMissing) {
      ShowErrorBox(LookupText(QStringLiteral("Article database file not found! Check database file in setup."), 901) +
                   path);
      return false;
    }
    if (!ComponentStore::createWithExamples(path, &reason)) {
      ShowErrorBox(LookupText(QStringLiteral("Can not open the article database: "), 902) + path +
                   QStringLiteral("\r\n") + reason);
      return false;
    }
  }
  if (!store_.open(path)) {
    ShowErrorBox(LookupText(QStringLiteral("Can not open the article database: "), 902) + path +
                 QStringLiteral("\r\n") + store_.lastError());
    return false;
  }
  return true;
}

// The view is switched even when the store is closed, so a later reload uses the chosen view.
bool ComponentDatabase::ZeigeAlleArtikel(bool trash) {
  view_ = trash ? ArticleView::Trash : ArticleView::All;
  articles_.clear();
  if (!available())
    return false;
  const auto found = store_.articles(view_, userIds());
  if (!found) {
    ShowErrorBox(LookupText(QStringLiteral("Error select article!"), 916) + QStringLiteral("\r\n") +
                 store_.lastError());
    return false;
  }
  articles_ = *found;
  // The sheet keeps showing the current record when it is still in the view.
  if (current_ && !GehezumDatensatz(current_->orderId))
    current_.reset();
  // When the list is empty, there is no current article.
  if (!current_ && !articles_.isEmpty())
    current_ = articles_.front();
  return true;
}

// The first list entry whose code matches exactly wins; a code that is not in the shown list
// leaves the current article unchanged.
bool ComponentDatabase::GehezumDatensatz(const QString &orderId) {
  if (!available())
    return false;
  const auto found =
      std::find_if(articles_.cbegin(), articles_.cend(), [&](const Article &a) { return a.orderId == orderId; });
  if (found == articles_.cend())
    return false;
  // The record is re-read by id, so the current article holds the stored values rather than the
  // list's copy.
  const std::optional<Article> fresh = store_.byId(found->id);
  if (!fresh) {
    ShowErrorBox(LookupText(QStringLiteral("Error select article!"), 916));
    return false;
  }
  current_ = fresh;
  return true;
}

ArticleSheet ComponentDatabase::currentSheet() const {
  // With no current article, the sheet of an empty article is shown: empty type, blank labels 7
  // and 8, numbers shown as "0".
  return sheetFromArticle(current_.value_or(Article{}), system().currency);
}

// Keeps the current view (trash or all) and then selects the changed record in the reloaded list.
bool ComponentDatabase::moveToAfterChange(const QString &orderId) {
  ZeigeAlleArtikel(showingTrash());
  return GehezumDatensatz(orderId);
}

bool ComponentDatabase::insertOwnArticle(Article &article) {
  // Resets id, owner, time and state mark, so a copy of the maker's record becomes an own,
  // unsynchronised record; the store fills in the new id.
  article.id = 0;
  article.userId = ownUserId();
  article.stand = standNow();
  article.material.clear();
  if (store_.insert(article))
    return true;
  ShowErrorBox(LookupText(QStringLiteral("Article can not be saved: "), 6104) + store_.lastError());
  return false;
}

bool ComponentDatabase::DBNewRecordOnlyLocal(Article article) {
  if (!available() || !insertOwnArticle(article))
    return false;
  // A new record is never in the trash, so the view is switched to all articles before moving to
  // it.
  view_ = ArticleView::All;
  return moveToAfterChange(article.orderId);
}

bool ComponentDatabase::DBNewEmptyRecordOwnId() {
  Article a;
  // The leading "#" puts the new record into the "New" group of the list.
  a.orderId = QStringLiteral("#New part-") + orderCodeTimeText();
  a.type = QStringLiteral("C");
  a.price = a.c = a.l = a.rw = kNewArticleValue;
  a.note = a.orderId;
  return DBNewRecordOnlyLocal(a);
}

bool ComponentDatabase::DBCopyRecordOwnId() {
  if (!current_)
    return false;
  Article a = *current_;
  // Everything but the order code comes from the current article; insertOwnArticle then replaces
  // owner, time and state mark.
  a.orderId = QStringLiteral("Copy_") + current_->orderId + QLatin1Char('_') + orderCodeTimeText();
  return DBNewRecordOnlyLocal(a);
}

QString ComponentDatabase::sheetProblem(const ArticleSheet &sheet, Article &article) {
  // Checked against the trimmed code, leaving out the record's own id; for a new article id 0
  // matches no stored row, so every row is compared, and a store error also gives this message.
  if (store_.orderIdTaken(sheet.values[1].trimmed(), article.id))
    return LookupText(QStringLiteral("Please use an other article name (duplicate name)"), 636);
  const QString problem = writeSheetToArticle(sheet, article);
  // The change time moves only when the sheet was accepted.
  if (problem.isEmpty())
    article.stand = standNow();
  return problem;
}

bool ComponentDatabase::validated(const ArticleSheet &sheet, Article &article) {
  const QString problem = sheetProblem(sheet, article);
  if (!problem.isEmpty())
    ShowErrorBox(problem);
  return problem.isEmpty();
}

bool ComponentDatabase::save(const ArticleSheet &sheet) {
  if (!available())
    return false;
  // The stored record is read again rather than using current_, so the rename check below compares
  // with the code actually stored.
  const std::optional<Article> selected = current_ ? store_.byId(current_->id) : std::nullopt;
  if (!selected) {
    ShowErrorBox(LookupText(QStringLiteral("Error select article!"), 916));
    return false;
  }
  const QString storedCode = selected->orderId;
  if (selected->userId == kMakerUserId && !makerMode()) {
    showWarning(
        LookupText(QStringLiteral("From Harvel Engineering added article can not be modified. Create a copy of: "),
                   904) +
        storedCode);
    // Re-reads the stored record, so the current article drops any edits.
    GehezumDatensatz(storedCode);
    return false;
  }
  Article article = *selected;
  if (!validated(sheet, article)) {
    GehezumDatensatz(storedCode);
    return false;
  }
  if (article.orderId != storedCode) {
    // The old cloud copy goes first: left behind, the next synchronisation
    // would bring the old name back as a second article.
    if (!deleteCloudCopies(cloud_, CloudKind::Articles, {storedCode}))
      return false;
    article.material.clear(); // a new name is a new record for the cloud
  }
  if (!store_.update(article)) {
    ShowErrorBox(LookupText(QStringLiteral("Article can not be saved: "), 6104) + store_.lastError());
    return false;
  }
  moveToAfterChange(article.orderId);
  return true;
}

bool ComponentDatabase::deleteArticles(const QList<qint64> &ids) {
  if (!available())
    return false;
  if (ids.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Select database records to delete."), 903));
    return false;
  }
  QList<Article> chosen;
  // Ids with no stored record are skipped without a message; the question below counts only the
  // records found.
  for (qint64 id : ids)
    if (const std::optional<Article> a = store_.byId(id))
      chosen << *a;
  // One maker record in the selection refuses the whole batch.
  if (!makerMode() &&
      std::any_of(chosen.cbegin(), chosen.cend(), [](const Article &a) { return a.userId == kMakerUserId; })) {
    showWarning(LookupText(
        QStringLiteral("Cloud parts from Harvel Engineering added can not be deleted. Create a copy"), 6102));
    return false;
  }
  if (askQuestion(LookupText(QStringLiteral("Are you sure? Delete records: "), 905) + QString::number(chosen.size())) !=
      Answer::Yes)
    return false;
  QStringList codes;
  for (const Article &a : std::as_const(chosen))
    codes << a.orderId;
  // Cloud copies of all chosen records go first; if that fails, no local record changes.
  if (!deleteCloudCopies(cloud_, CloudKind::Articles, codes))
    return false;
  bool ok = true;
  for (const Article &a : std::as_const(chosen))
    ok = (a.material == kMarkDeleted ? store_.remove(a.id) : store_.setMaterial(a.id, kMarkDeleted)) && ok;
  if (!ok)
    ShowErrorBox(LookupText(QStringLiteral("Article can not be saved: "), 6104) + store_.lastError());
  current_.reset();
  ZeigeAlleArtikel(showingTrash());
  return ok;
}

bool ComponentDatabase::undelete(qint64 id) {
  // An empty mark is stored as NULL, which brings the record back into the normal view.
  if (!available() || !store_.setMaterial(id, QString()))
    return false;
  return ZeigeAlleArtikel(showingTrash());
}

ArticleImportFile parseArticleImport(const QByteArray &bytes, const QString &fileName) {
  ArticleImportFile result;
  // Splitting on '\n' and then dropping a trailing '\r' accepts both LF and CRLF files.
  QStringList lines = importFileText(bytes).split(QLatin1Char('\n'));
  for (QString &line : lines)
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  // An empty file still splits into one empty line, so it fails this header check too.
  if (lines.isEmpty() || lines.front().split(QLatin1Char(';')).front() != QLatin1String("Zm3")) {
    result.error = LookupText(QStringLiteral("Can not read article import file:"), 918) + QLatin1Char(' ') + fileName;
    return result;
  }
  lines.removeFirst();
  // Only trailing blank lines are dropped; a blank line in between has a single field and refuses
  // the whole file below.
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
    lines.removeLast();
  // The limit counts article lines after the header; e.g. 600 lines keep the first 500.
  if (lines.size() > kArticleImportLimit)
    lines.resize(kArticleImportLimit);
  // Every line is checked before anything is written.
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const QStringList fields = lines[index].split(QLatin1Char(';'));
    if (fields.size() < 2 || fields[1].trimmed().isEmpty() || fields.size() > 9) {
      result.error = LookupText(QStringLiteral("Import article file: Format issue B"), 6105);
      result.sheets.clear();
      result.lines.clear();
      return result;
    }
    ArticleSheet sheet = sheetFromArticle(Article{}, QString());
    // The type is upper-cased, so "ce" is accepted as CE; writeSheetToArticle checks it later.
    sheet.values[0] = FoldUpper(fields[0].trimmed());
    // A ninth field passes the size check but is not read, since the sheet has only eight entries.
    for (int entry = 1; entry < kArticleSheetRows; ++entry)
      sheet.values[entry] = entry < fields.size() ? fields[entry] : QString();
    // What a line leaves empty keeps the value of a new article: its numbers
    // 0.1, its title the order code.
    for (int entry : {3, 6, 7})
      if (sheet.values[entry].trimmed().isEmpty())
        sheet.values[entry] = articleNumberText(kNewArticleValue);
    if (sheet.values[2].trimmed().isEmpty())
      sheet.values[2] = sheet.values[1].trimmed();
    result.sheets.push_back(std::move(sheet));
    result.lines.push_back(int(index) + 2); // after the header, counted from 1
  }
  return result;
}

int ComponentDatabase::ImportArtikel(const QString &file) {
  if (!available())
    return 0;
  const FileBytes input = readFileBounded(file, kMaxArticleFileBytes);
  if (!input.ok()) {
    ShowErrorBox(input.error);
    return 0;
  }
  ArticleImportFile parsed = parseArticleImport(input.bytes, file);
  if (!parsed.ok()) {
    ShowErrorBox(parsed.error);
    return 0;
  }
  int imported = 0;
  QStringList refused;
  // One transaction for the whole file. A line that cannot be saved is
  // reported and left out; a store that fails keeps the lines before.
  QSqlDatabase db = store_.db();
  // The duplicate check in sheetProblem runs on this same connection, so it also sees rows
  // inserted earlier in the file.
  db.transaction();
  for (size_t i = 0; i < parsed.sheets.size(); ++i) {
    ArticleSheet &sheet = parsed.sheets[i];
    // Outside maker mode, the time suffix makes each import a new set of codes; two lines with the
    // same code still collide within one second and the second is refused as a duplicate.
    if (!makerMode())
      sheet.values[1] = sheet.values[1].trimmed() + QLatin1Char('_') + orderCodeTimeText();
    Article article;
    // A default article has id 0, so the duplicate check compares with all stored rows.
    if (const QString problem = sheetProblem(sheet, article); !problem.isEmpty()) {
      refused << LookupText(QStringLiteral("line"), 5521) + QLatin1Char(' ') + QString::number(parsed.lines[i]) +
                     QStringLiteral(": ") + problem;
      continue;
    }
    if (!insertOwnArticle(article))
      break;
    ++imported;
  }
  if (!refused.isEmpty())
    ShowErrorBox(LookupText(QStringLiteral("Import article file: lines not imported:"), 7100) + QStringLiteral("\r\n") +
                 refused.join(QStringLiteral("\r\n")));
  // A failed commit rolls back every line of the file, so the count reported is 0.
  if (!db.commit()) {
    ShowErrorBox(LookupText(QStringLiteral("Article can not be saved: "), 6104) + db.lastError().text());
    db.rollback();
    imported = 0;
  }
  view_ = ArticleView::All;
  ZeigeAlleArtikel(false);
  return imported;
}

bool ComponentDatabase::SQLBauteilAbfrage(const QString &command, const QVariantList &values) {
  // A new query is bound to the store's connection on each call, and the result stays readable
  // through queryResult until the next call.
  query_ = QSqlQuery(store_.db());
  if (available() && prepareWith(query_, command, values) && query_.exec())
    return true;
  ShowErrorBox(LookupText(QStringLiteral("Article database not found or SQL command error!"), 906) +
               QStringLiteral("\r\nSQL: ") + command);
  return false;
}

bool ComponentDatabase::DBSyncCloudBauteil() {
  if (!available())
    return false;
  // The list is reloaded whatever the outcome, since the sync may have changed rows before it
  // failed.
  const bool ok = runCloudSync(cloud_, CloudKind::Articles, store_.db(), store_.path()).ok();
  ZeigeAlleArtikel(showingTrash());
  return ok;
}

} // namespace voxtrel
