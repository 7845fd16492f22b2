#include "base/Language.h"

#include <gtest/gtest.h>

using namespace voxtrel;

// Whatever the system locale, the interface language decides how numbers are
// written: a German session writes a decimal comma, an English one a point.
TEST(LanguageTest, NumbersFollowTheInterfaceLanguage) {
  for (const auto &[language, point] : {std::pair{"de", ','}, std::pair{"en", '.'}}) {
    qputenv("VOXTREL_LANGUAGE", language);
    EXPECT_EQ(interfaceLocale().toString(3.5), QStringLiteral("3") + QLatin1Char(point) + QStringLiteral("5"))
        << language;
  }
  qunsetenv("VOXTREL_LANGUAGE");
}
