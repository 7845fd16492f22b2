/*
 * Builds one quoted CSV text field: control characters become blanks, a formula-like text gets a
 * leading apostrophe, and quotes are doubled.
 */
#include "base/CsvText.h"

#include <QRegularExpression>

namespace voxtrel {
namespace {

bool isPlainNumber(const QString &text) {
  // A signed decimal with a point or comma and an optional exponent, with blanks allowed around
  // it: "-3.5" and "+1e3" match, "-3.5x" does not.
  static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?\s*$)"));
  return number.match(text).hasMatch();
}

bool startsLikeFormula(const QString &text) {
  for (const QChar c : text) {
    if (c.isSpace())
      continue;
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
  }
  return false;
}

} // namespace

QString csvTextField(const QString &text) {
  QString field;
  field.reserve(text.size() + 3);
  for (const QChar c : text)
    field += c.category() == QChar::Other_Control ? QChar(u' ') : c;
  // The apostrophe comes before quotes are doubled and wrapped, so "=SUM(A1)" ends up as
  // "'=SUM(A1)" inside the quotes.
  if (startsLikeFormula(field) && !isPlainNumber(field))
    field.prepend(u'\'');
  field.replace(u'"', QStringLiteral("\"\""));
  return u'"' + field + u'"';
}

} // namespace voxtrel
