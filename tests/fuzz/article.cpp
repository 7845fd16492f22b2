// Article import files (.art).
#include "FuzzSupport.h"
#include "components/ComponentDatabase.h"

using namespace voxtrel;

// A refused file must give no articles, there can be no more than kArticleImportLimit articles,
// and each needs a line number. Every sheet is then written into a fresh Article so that this path
// runs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const ArticleImportFile file = parseArticleImport(fuzz::bytesOf(data, size), QStringLiteral("fuzz.art"));
  fuzz::require(file.ok() || file.sheets.empty(), "a refused file gives no articles");
  fuzz::require(file.sheets.size() <= size_t(kArticleImportLimit), "at most the import limit");
  fuzz::require(file.lines.size() == file.sheets.size(), "a line number for every article");
  for (const ArticleSheet &sheet : file.sheets) {
    Article article;
    writeSheetToArticle(sheet, article);
  }
  return 0;
}
