/*
 * Turns an article into the eight-entry sheet the user edits, and checks and writes an edited
 * sheet back into an article. sheetFromArticle fills the labels and texts from the article,
 * calling relabel for the type-dependent entries 7 and 8; writeSheetToArticle parses those texts
 * back and returns a user message instead of writing when something is missing or unreadable. Both
 * put entry 7 into c, l or rw by the type's first letter, and l and rw together for inductors.
 */
#include "components/ArticleSheet.h"

#include "base/NumberText.h"
#include "base/TextCatalog.h"

#include <QLocale>

#include <optional>

namespace voxtrel {
namespace {

// Yields nullopt when the trimmed text does not parse, so callers can tell "unreadable" apart from
// a real 0.
std::optional<double> numberOf(const QString &text) {
  const std::optional<float> value = parseNumberText(text.trimmed());
  if (!value)
    return std::nullopt;
  // Back through the shortest text of the float, so 0.1 stays 0.1.
  return QLocale::c().toDouble(QLocale::c().toString(*value, 'g', 7));
}

} // namespace

// Types starting with C (C, CE), L (L, LK), W or R each set labels[6] and labels[7]; an empty type
// or any other first letter leaves both labels as they were.
void ArticleSheet::relabel(const QString &type) {
  const QChar letter = type.isEmpty() ? QChar() : type.front().toUpper();
  if (letter == QLatin1Char('C')) {
    labels[6] = QStringLiteral("C (uF)*");
    labels[7].clear();
  } else if (letter == QLatin1Char('L')) {
    labels[6] = QStringLiteral("L (mH)*");
    labels[7] = QStringLiteral("R (Ohm)");
  } else if (letter == QLatin1Char('W')) {
    labels[6] = LookupText(QStringLiteral("Thick (cm)*"), 925);
    labels[7].clear();
  } else if (letter == QLatin1Char('R')) {
    labels[6] = QStringLiteral("R (Ohm)*");
    labels[7].clear();
  }
}

// Seven significant digits in the current locale, e.g. 4.7 gives "4.7" and 1234567.8 gives
// "1234568".
QString articleNumberText(double value) { return QLocale().toString(value, 'g', 7); }

ArticleSheet sheetFromArticle(const Article &article, const QString &currency) {
  ArticleSheet sheet;
  sheet.labels = {LookupText(QStringLiteral("Type*"), 8128),
                  LookupText(QStringLiteral("OrderId*"), 920),
                  LookupText(QStringLiteral("Title*"), 921),
                  LookupText(QStringLiteral("Price* "), 922) + currency,
                  LookupText(QStringLiteral("Manufacturer"), 923),
                  LookupText(QStringLiteral("Web (click to view)"), 924),
                  QString(),
                  QString()};
  sheet.relabel(article.type);
  // The price always shows two decimals in the current locale, e.g. 12.5 becomes "12.50" (or
  // "12,50" where the comma is the decimal sign).
  sheet.values = {article.type,   article.orderId, article.note, QLocale().toString(article.price, 'f', 2),
                  article.vendor, article.www,     QString(),    QString()};
  if (article.type.startsWith(QLatin1Char('C'))) {
    sheet.values[6] = articleNumberText(article.c);
  } else if (article.type.startsWith(QLatin1Char('L'))) {
    sheet.values[6] = articleNumberText(article.l);
    sheet.values[7] = articleNumberText(article.rw);
  } else {
    sheet.values[6] = articleNumberText(article.rw);
  }
  return sheet;
}

QString writeSheetToArticle(const ArticleSheet &sheet, Article &article) {
  const auto &v = sheet.values;
  // Order code, title, price and entry 7 are required; whitespace alone counts as empty.
  if (v[1].trimmed().isEmpty() || v[6].trimmed().isEmpty() || v[3].trimmed().isEmpty() || v[2].trimmed().isEmpty())
    return LookupText(QStringLiteral("Missing parameter!"), 917);
  const QString type = v[0].trimmed();
  // The trimmed type must match exactly; it is not upper-cased here.
  if (!isArticleType(type))
    return LookupText(QStringLiteral("Wrong article type: "), 6101) + type;
  const std::optional<double> price = numberOf(v[3]);
  const std::optional<double> first = numberOf(v[6]);
  // The second value (an inductor's resistance) may be left empty.
  const bool isInductor = type.startsWith(QLatin1Char('L'));
  const std::optional<double> second = v[7].trimmed().isEmpty() ? std::optional<double>(0) : numberOf(v[7]);
  // An unreadable entry 8 blocks only inductors; for other types it is ignored.
  if (!price || !first || (isInductor && !second))
    return LookupText(QStringLiteral("Check parameter!"), 6103);
  // Every refusal returns before this point, so a message always leaves the caller's article
  // unchanged.
  Article edited = article;
  edited.type = type;
  edited.orderId = v[1].trimmed();
  edited.note = v[2];
  edited.price = *price;
  edited.vendor = v[4];
  edited.www = v[5].trimmed();
  // Only the exact types R and W take entry 7 as rw; CE goes with C, and LK with L.
  if (type == QLatin1String("R") || type == QLatin1String("W")) {
    edited.rw = *first;
  } else if (type.startsWith(QLatin1Char('C'))) {
    edited.c = *first;
  } else {
    edited.l = *first;
    edited.rw = *second;
  }
  article = edited;
  return {};
}

} // namespace voxtrel
