#pragma once
// A calculator record filled with a plausible 8-inch woofer, read in the US
// locale so that expected texts carry a decimal point.
#include "enclosure/EnclosureCalculatorFields.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace voxtrel::test {

class CalcFixture : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    f.driverName = QStringLiteral("Example woofer 8");
    f.ts[kTsQts] = QStringLiteral("0.35");
    f.ts[kTsVas] = QStringLiteral("50");
    f.ts[kTsFs] = QStringLiteral("30");
    f.ts[kTsQes] = QStringLiteral("0.4");
    f.ts[kTsQms] = QStringLiteral("2.8");
    f.ts[kTsSd] = QStringLiteral("220");
    f.ts[kTsXmax] = QStringLiteral("5");
    f.ts[kTsRe] = QStringLiteral("6");
    f.ts[kTsPower] = QStringLiteral("100");
    f.ts[kTsLe] = QStringLiteral("0.5");
  }

  QStringList errors() const { return recorder().errors; }

  LocaleGuard locale{LocaleGuard::us()};
  CalculatorFields f;
  LSPtyp driver;
};

} // namespace voxtrel::test
