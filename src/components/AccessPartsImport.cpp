/*
 * Converts the rows of an Access parts table into articles and hands them, through
 * copyAccessTable, to the store's replaceAll. Columns are found by name without regard to case,
 * and only OrderId has to be present. A value that cannot be read as a number rejects the whole
 * table, so the store is never given a partial list.
 */
#include "components/AccessPartsImport.h"

#include "components/ComponentStore.h"

namespace voxtrel {

std::optional<QList<Article>> articlesFromAccess(const AccessTable &table, const QString &ownUserId,
                                                 const QDateTime &now, QString *error) {
  // Yields -1 for a column the table lacks; such columns read as empty text or leave the number
  // unchanged.
  auto column = [&](const char *name) {
    for (qsizetype i = 0; i < table.columns.size(); ++i)
      if (table.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
        return i;
    return qsizetype(-1);
  };
  const qsizetype orderId = column("OrderId"), type = column("Type"), note = column("Note"), price = column("Price"),
                  vendor = column("Vendor"), www = column("www"), rw = column("R_W"), l = column("L"), c = column("C"),
                  material = column("MATERIAL");
  if (orderId < 0) {
    *error = QStringLiteral("the table has no column OrderId");
    return std::nullopt;
  }
  QList<Article> articles;
  articles.reserve(static_cast<qsizetype>(table.rows.size()));
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const QVariantList &row = table.rows[r];
    auto text = [&](qsizetype index) { return index < 0 ? QString() : row[index].toString(); };
    // An absent or NULL value is 0, as the article sheet shows it.
    auto number = [&](qsizetype index, const char *name, double &out) {
      // The article's own default stays in place here, and the value counts as read.
      if (index < 0 || row[index].isNull())
        return true;
      const std::optional<double> value = accessNumber(row[index].toString());
      if (!value)
        *error = QStringLiteral("row %1, column %2: no number: %3")
                     .arg(r + 1)
                     .arg(QLatin1String(name), row[index].toString());
      out = value.value_or(0);
      return value.has_value();
    };
    Article a;
    // The "*" is added even when OrderId is empty, giving "*".
    a.orderId = QLatin1Char('*') + text(orderId);
    a.type = text(type);
    a.note = text(note);
    a.vendor = text(vendor);
    a.www = text(www);
    // The checks short-circuit, so the first bad column ends the conversion and the error names
    // that column.
    if (!number(price, "Price", a.price) || !number(rw, "R_W", a.rw) || !number(l, "L", a.l) || !number(c, "C", a.c))
      return std::nullopt;
    // Every row of one import carries the same timestamp.
    a.stand = now;
    a.userId = ownUserId;
    // Only the trash mark stays: a "SYNC" mark would make the next
    // synchronisation move the renamed copies into the trash.
    if (text(material) == QLatin1String("DEL"))
      a.material = text(material);
    articles << a;
  }
  return articles;
}

std::optional<int> replaceArticlesFromAccess(ComponentStore &store, const QString &path, const QString &ownUserId,
                                             QString *error) {
  return copyAccessTable(
      path, QStringLiteral("parts"),
      [&](const AccessTable &table, QString *why) {
        return articlesFromAccess(table, ownUserId, QDateTime::currentDateTime(), why);
      },
      [&](const QList<Article> &articles, QString *why) {
        // On failure the store's own error text becomes the reason.
        const bool replaced = store.replaceAll(articles);
        if (!replaced)
          *why = store.lastError();
        return replaced;
      },
      error);
}

} // namespace voxtrel
