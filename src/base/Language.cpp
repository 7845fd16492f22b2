#include "base/Language.h"

#include <QLocale>

namespace voxtrel {

bool IsGermanUI() {
  const QString forced = qEnvironmentVariable("VOXTREL_LANGUAGE").toLower();
  if (forced == QLatin1String("de"))
    return true;
  if (forced == QLatin1String("en"))
    return false;
  return QLocale::system().language() == QLocale::German;
}

} // namespace voxtrel
