/*
 * Reads a language file of "<number>_<text>" lines into a number-to-text table and answers lookups
 * from it. LoadLanguageFile reads the bytes with a size bound and hands them to loadTexts, which
 * swaps in the new table only after the whole content is parsed; one static instance serves the
 * program.
 */
#include "base/TextCatalog.h"

#include "base/Cp1252.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"

#include <QFileInfo>

namespace voxtrel {
namespace {

// The catalogue holds a few thousand short texts (about 100 kB).
constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;

} // namespace

bool TextCatalog::LoadLanguageFile(const QString &fileName, bool fullPath) {
  if (fileName.isEmpty())
    return false;
  const QString path = fullPath ? fileName : programFolder() + fileName;
  if (!QFileInfo::exists(path)) {
    showInformation(QStringLiteral("DE Sprachdatei nicht gefunden: ") + path);
    return false;
  }
  const FileBytes file = readFileBounded(path, kMaxLanguageFileBytes);
  if (!file.ok()) {
    ShowErrorBox(file.error);
    return false;
  }
  loadTexts(file.bytes);
  return true;
}

void TextCatalog::loadTexts(const QByteArray &content) {
  QHash<int, QString> texts;
  for (const QString &line : fromCp1252(content).split(QLatin1Char('\n'))) {
    // Only the first underscore splits, so "812_a_b" maps 812 to "a_b"; a later line with the same
    // number replaces the earlier one.
    const qsizetype underscore = line.indexOf(QLatin1Char('_'));
    if (underscore <= 0)
      continue;
    bool ok = false;
    const int number = line.left(underscore).toInt(&ok);
    if (!ok)
      continue;
    QString text = line.mid(underscore + 1);
    // Strips the carriage return left by CRLF line ends, since the split is on "\n" only.
    if (text.endsWith(QLatin1Char('\r')))
      text.chop(1);
    texts.insert(number, text);
  }
  texts_ = std::move(texts);
  loaded_ = true;
}

void TextCatalog::clear() {
  texts_.clear();
  loaded_ = false;
}

QString TextCatalog::TextById(int number) const {
  if (!loaded_)
    return {};
  if (number <= 100)
    return QStringLiteral("Fehler Text Id");
  const auto it = texts_.constFind(number);
  return it != texts_.constEnd() ? *it : QString::number(number);
}

QString TextCatalog::LookupText(const QString &englishDefault, int number) const {
  if (!loaded_)
    return englishDefault;
  const QString text = TextById(number);
  // An unknown number comes back from TextById as its decimal string and is mapped to the default;
  // a stored text equal to its own number is treated the same way, and numbers of 100 and below
  // give "Fehler Text Id".
  return text == QString::number(number) ? englishDefault : text;
}

TextCatalog &textCatalog() {
  static TextCatalog catalog;
  return catalog;
}

QString LookupText(const QString &englishDefault, int number) {
  return textCatalog().LookupText(englishDefault, number);
}

} // namespace voxtrel
