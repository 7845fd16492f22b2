// The language file (DE.txt): "<number>_<text>" lines in Windows-1252.
#include "FuzzSupport.h"
#include "base/TextCatalog.h"

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  TextCatalog catalog;
  // The raw bytes are passed without any size or format check, and isLoaded must hold afterwards
  // whatever they contain.
  catalog.loadTexts(fuzz::bytesOf(data, size));
  fuzz::require(catalog.isLoaded(), "any contents load");
  for (const int number : {0, 100, 303, 8500, 2147483647}) {
    const QString text = catalog.LookupText(QStringLiteral("Cannot save %1: %2"), number);
    // Whether a text comes from the file or is the fallback given here, it must take two
    // %-arguments without turning into a null string.
    fuzz::require(!text.arg(QStringLiteral("a"), QStringLiteral("b")).isNull(), "every text takes its arguments");
  }
  return 0;
}
