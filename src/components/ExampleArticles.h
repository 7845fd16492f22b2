#pragma once
// The articles a new component database starts with: the maker's range of
// resistors, air and ferrite coils, film and electrolytic capacitors in the
// usual E-series values, and panel materials.
#include "components/Article.h"

#include <QList>

namespace voxtrel {

QList<Article> exampleArticles();

} // namespace voxtrel
