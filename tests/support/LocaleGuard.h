#pragma once
// Switches the program's current locale for one test and restores it after.
#include <QLocale>

namespace voxtrel::test {

class LocaleGuard {
public:
  explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(previous_); }
  LocaleGuard(const LocaleGuard &) = delete;
  LocaleGuard &operator=(const LocaleGuard &) = delete;

  static QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }
  static QLocale us() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
  QLocale previous_;
};

} // namespace voxtrel::test
