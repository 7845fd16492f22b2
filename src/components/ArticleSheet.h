#pragma once
// The article sheet: the eight labelled entries through which an article is
// shown and edited. Entries 7 and 8 follow the article type.
#include "components/Article.h"

#include <QString>

#include <array>

namespace voxtrel {

inline constexpr int kArticleSheetRows = 8;

struct ArticleSheet {
  std::array<QString, kArticleSheetRows> labels;
  std::array<QString, kArticleSheetRows> values; // 0-based: values[0] is entry 1 "Type*"

  // Entries 7 and 8 relabelled by the first letter of the type.
  void relabel(const QString &type);
};

// The sheet of an article, numbers in the current locale.
ArticleSheet sheetFromArticle(const Article &article, const QString &currency);

// Writes the sheet into an article (keeping id, user id, state mark).
// Returns an empty text on success, else the message for the user.
QString writeSheetToArticle(const ArticleSheet &sheet, Article &article);

// The text of a stored number as the sheet and the list show it.
QString articleNumberText(double value);

} // namespace voxtrel
