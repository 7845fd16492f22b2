#pragma once
// Small text helpers shared by every module.
#include <QString>

namespace voxtrel {

// Upper-cases a-z and folds the German umlauts and sharp s ("Ä" -> "AE",
// "ß" -> "SS"); used for manufacturer, type, shape and name fields.
QString FoldUpper(const QString &text);
// The first `width` characters, or the text padded with blanks to `width`.
QString PadToWidth(const QString &text, int width);
// A long path shown as its beginning + "..." + its last component.
QString ShortenPath(const QString &path, int maxLength);
// Every "," and "." replaced by ch.
QString ReplaceSeparators(const QString &text, QChar ch);
// Characters from the 1-based position up to the next delimiter; position is
// advanced past the delimiter. Empty when position lies beyond the text.
QString NextToken(const QString &text, int &position, const QString &delimiters);

} // namespace voxtrel
