/*
 * Decides the interface language from VOXTREL_LANGUAGE or the system locale, and picks a number
 * locale to match it.
 */
#include "base/Language.h"

namespace voxtrel {

bool IsGermanUI() {
  const QString forced = qEnvironmentVariable("VOXTREL_LANGUAGE").toLower();
  if (forced == QLatin1String("de"))
    return true;
  if (forced == QLatin1String("en"))
    return false;
  // Any other value of the variable, or none at all, falls back to the system language.
  return QLocale::system().language() == QLocale::German;
}

QLocale interfaceLocale() {
  const QLocale system = QLocale::system();
  const bool german = IsGermanUI();
  if (german ? system.language() == QLocale::German
             : system.language() == QLocale::English || system.language() == QLocale::C)
    return system;
  // A French system with an English interface, for example, gets US English without group
  // separators.
  QLocale locale =
      german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

} // namespace voxtrel
