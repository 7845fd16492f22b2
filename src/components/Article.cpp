/*
 * Classifies articles by their type letters: the known type codes, which value field counts, and
 * the group and icon indices derived from type, order code and owner.
 */
#include "components/Article.h"

namespace voxtrel {

const QStringList &articleTypes() {
  static const QStringList types{QStringLiteral("R"), QStringLiteral("L"),  QStringLiteral("LK"),
                                 QStringLiteral("C"), QStringLiteral("CE"), QStringLiteral("W")};
  return types;
}

bool isArticleType(const QString &type) { return articleTypes().contains(type); }

double articleValue(const Article &article) {
  // "CE" starts with C and so also uses c, and "LK" uses l; "R", "W" and any other type use rw.
  if (article.type.startsWith(QLatin1Char('C')))
    return article.c;
  if (article.type.startsWith(QLatin1Char('L')))
    return article.l;
  return article.rw;
}

int articleGroup(const Article &article) {
  // An order code starting with "#" puts the article in group 0 whatever its type.
  if (article.orderId.startsWith(QLatin1Char('#')))
    return 0;
  static const QStringList groupTypes{QStringLiteral("C"),  QStringLiteral("CE"), QStringLiteral("L"),
                                      QStringLiteral("LK"), QStringLiteral("R"),  QStringLiteral("W")};
  // indexOf gives -1 for an unknown type, so "C" gives 1, "W" gives 6 and "X" gives 0, the same
  // group as a "#" code.
  return int(groupTypes.indexOf(article.type)) + 1; // unknown types land in "New"
}

int articleIcon(const Article &article) {
  if (article.orderId.startsWith(QLatin1Char('#')))
    return 4;
  int icon = 4;
  // An empty type becomes '?', which falls to the default icon 4.
  switch (article.type.isEmpty() ? u'?' : article.type.front().unicode()) {
  case 'C':
    icon = 0;
    break;
  case 'L':
    icon = 1;
    break;
  case 'R':
    icon = 2;
    break;
  case 'W':
    icon = 3;
    break;
  default:
    return 4;
  }
  // The maker's articles use icons 5 to 8; icon 4 is never shifted, since every path that gives 4
  // returns earlier.
  return article.userId == kMakerUserId ? icon + 5 : icon;
}

} // namespace voxtrel
