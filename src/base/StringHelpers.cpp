/*
 * Text helpers for folding to upper case, padding to a fixed width, shortening paths, replacing
 * separators and reading tokens from a 1-based position.
 */
#include "base/StringHelpers.h"

#include <QDir>

namespace voxtrel {

// Only ASCII letters are upper-cased. Umlauts and ß expand to two letters, so the result can be
// longer than the input: "Größe" becomes "GROESSE".
QString FoldUpper(const QString &text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
      result += QChar(u - u'a' + u'A');
    else if (u == u'Ä' || u == u'ä')
      result += QStringLiteral("AE");
    else if (u == u'Ö' || u == u'ö')
      result += QStringLiteral("OE");
    else if (u == u'Ü' || u == u'ü')
      result += QStringLiteral("UE");
    else if (u == u'ß')
      result += QStringLiteral("SS");
    else
      result += c;
  }
  return result;
}

QString PadToWidth(const QString &text, int width) {
  // Longer text is cut to width, and shorter text is filled with spaces: "abc" at width 5 gives
  // "abc  ".
  if (text.size() >= width)
    return text.left(width);
  return text.leftJustified(width, QLatin1Char(' '));
}

QString ShortenPath(const QString &path, int maxLength) {
  if (path.size() <= maxLength)
    return path;
  // Keeps the last separator and the file name, and cuts the head so the whole text fits
  // maxLength. With "/" as the separator, "/home/user/data/m.txt" at 15 gives "/home/.../m.txt".
  // When the file name alone is too long, keep is 0 and the result exceeds maxLength.
  const qsizetype lastSeparator = path.lastIndexOf(QDir::separator());
  const QString last = lastSeparator >= 0 ? path.mid(lastSeparator) : QString();
  const qsizetype keep = std::max<qsizetype>(0, maxLength - last.size() - 3);
  return path.left(keep) + QStringLiteral("...") + last;
}

QString ReplaceSeparators(const QString &text, QChar ch) {
  QString result = text;
  // Each comma and each dot become ch.
  for (QChar &c : result)
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
      c = ch;
  return result;
}

QString NextToken(const QString &text, int &position, const QString &delimiters) {
  QString token;
  // position is 1-based and ends just past the delimiter that closed the token; outside 1..size
  // the token is empty. For example, "a;b" from position 1 with ";" gives "a" and position 3, and
  // the next call gives "b" and position 4.
  while (position >= 1 && position <= text.size()) {
    const QChar c = text.at(position - 1);
    ++position;
    if (delimiters.contains(c))
      break;
    token += c;
  }
  return token;
}

} // namespace voxtrel
