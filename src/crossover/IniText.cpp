/*
 * Converts INI lines to Windows-1252 bytes and back. IniWriter appends every line to one buffer,
 * so calls must come in file order. IniReader parses all the text at construction into lowercased
 * sections and keys, and later lookups lowercase their arguments to match.
 */
#include "crossover/IniText.h"

#include "base/Cp1252.h"

#include <QStringView>

namespace voxtrel {
namespace {

// A line break inside a value would start a new line of the file.
QString singleLine(const QString &text) {
  // Each CR and LF becomes a space, so "a\r\nb" becomes "a  b".
  QString result = text;
  result.replace(QLatin1Char('\r'), QLatin1Char(' '));
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}

} // namespace

void IniWriter::line(const QString &text) {
  bytes_ += toCp1252(text);
  bytes_ += "\r\n";
}

void IniWriter::section(const QString &name) {
  // A blank line separates sections, but the first section starts the buffer.
  if (!bytes_.isEmpty())
    bytes_ += "\r\n";
  line(QLatin1Char('[') + name + QLatin1Char(']'));
}

void IniWriter::value(const QString &key, const QString &text) { line(key + QLatin1Char('=') + singleLine(text)); }

void IniWriter::value(const QString &key, int number) { value(key, QString::number(number)); }

IniReader::IniReader(const QByteArray &bytes) {
  const QString text = fromCp1252(bytes);
  const QStringView all(text);
  QHash<QString, QString> *current = nullptr;
  // A line ends at LF, CR LF or a lone CR, as the profile functions read it.
  for (qsizetype start = 0; start < all.size();) {
    qsizetype end = start;
    while (end < all.size() && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r'))
      ++end;
    const QStringView line = all.sliced(start, end - start).trimmed();
    // A CR LF ends the line at the CR; the LF then yields an empty line, which is skipped.
    start = end + 1;
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      // A header without ']' sets no section, so its keys are dropped until the next valid header.
      // Repeated sections share one map.
      current = close < 0 ? nullptr : &sections_[line.sliced(1, close - 1).trimmed().toString().toLower()];
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Lines before any section, and lines with no key before the '=', are ignored.
    if (!current || equals <= 0)
      continue;
    const QString key = line.left(equals).trimmed().toString().toLower();
    if (!current->contains(key))
      current->insert(key, line.sliced(equals + 1).trimmed().toString());
  }
}

bool IniReader::hasSection(const QString &section) const { return sections_.contains(section.toLower()); }

std::optional<QString> IniReader::value(const QString &section, const QString &key) const {
  const auto s = sections_.constFind(section.toLower());
  if (s == sections_.constEnd())
    return std::nullopt;
  const auto k = s->constFind(key.toLower());
  if (k == s->constEnd())
    return std::nullopt;
  return *k;
}

QString IniReader::text(const QString &section, const QString &key, const QString &fallback) const {
  return value(section, key).value_or(fallback);
}

} // namespace voxtrel
