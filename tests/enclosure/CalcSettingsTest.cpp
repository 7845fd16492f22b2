#include "app/SettingsValues.h"
#include "enclosure/EnclosureCalculatorFields.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;

// The stored defaults mix notations ("0,707"); the calculator's fields must
// show them in the user's notation like the numbers it computes itself.
TEST(CalcSettingsTest, SettingNumbersAppearInTheUserLocale) {
  struct Case {
    bool german;
    QString stored;
    QString shown;
  };
  const Case cases[] = {
      {false, QStringLiteral("0,707"), QStringLiteral("0.707")},
      {true, QStringLiteral("0.707"), QStringLiteral("0,707")},
      {true, QStringLiteral("0,5"), QStringLiteral("0,5")},
      {false, QStringLiteral("20"), QStringLiteral("20")},
      {false, QStringLiteral("1250"), QStringLiteral("1250")},
      {false, QStringLiteral("abc"), QStringLiteral("abc")}, // kept for the user to see and correct
  };
  for (const Case &c : cases) {
    LocaleGuard locale(c.german ? LocaleGuard::german() : LocaleGuard::us());
    CalculatorSettings settings;
    settings.closedQBox = c.stored;
    CalculatorFields fields;
    fieldsFromSettings(settings, fields);
    EXPECT_EQ(fields.qTotal.toStdString(), c.shown.toStdString()) << c.stored.toStdString();
  }
}
