/*
 * Checks the T-S plausibility notes one rule at a time against a driver whose values need no note.
 * Each case copies that driver, changes it and can mark a field as refused. It then expects a note
 * on exactly one field, or on none. The notes hold decimal numbers, so the test pins the US locale
 * for their notation.
 */
#include "enclosure/TsPlausibility.h"

#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace voxtrel;

namespace {

// Qes 0.4 and Qms 2.8 give 0.4·2.8/3.2 = 0.35, the stored Qts. Vas, fs and Sd also lie inside the
// driver ranges, so the unchanged driver draws no note.
THSTyp woofer() {
  THSTyp ths;
  ths.Qes = 0.4f;
  ths.Qms = 2.8f; // Qes·Qms/(Qes+Qms) = 0.35
  ths.Qts = 0.35f;
  ths.Vas = 50;
  ths.fms = 30;
  ths.SD = 220;
  return ths;
}

} // namespace

// Each rule on its own, at and beyond its limit; a field refused by the T-S
// check gets no note.
TEST(TsPlausibilityTest, NotesOnlyWhatNoDriverHas) {
  // The Qts note prints "0.35" with a point, which only holds under the US locale.
  test::LocaleGuard locale{test::LocaleGuard::us()};
  struct Case {
    const char *what;
    void (*change)(THSTyp &, TsMarks &);
    TsField field; // kTsFieldCount: no note at all
    const char *note;
  };
  const Case cases[] = {
      {"a data sheet driver", [](THSTyp &, TsMarks &) {}, kTsFieldCount, ""},
      {"Qts 4 % off", [](THSTyp &t, TsMarks &) { t.Qts = 0.364f; }, kTsFieldCount, ""},
      {"Qts 43 % off", [](THSTyp &t, TsMarks &) { t.Qts = 0.5f; }, kTsQts, "Qes·Qms/(Qes+Qms) = 0.35 (43 % off)"},
      {"Qes without a value", [](THSTyp &t, TsMarks &) { t.Qes = 0; }, kTsFieldCount, ""},
      {"Qms refused", [](THSTyp &t, TsMarks &m) { t.Qts = 0.5f, m[kTsQms] = FieldMark::Red; }, kTsFieldCount, ""},
      {"Vas of a micro driver", [](THSTyp &t, TsMarks &) { t.Vas = 0.002f; }, kTsFieldCount, ""},
      {"Vas in ml", [](THSTyp &t, TsMarks &) { t.Vas = 50000; }, kTsVas, "unusual (drivers: 0.001–5000 l)"},
      {"fs below 5 Hz", [](THSTyp &t, TsMarks &) { t.fms = 2; }, kTsFs, "unusual (drivers: 5–5000 Hz)"},
      {"Sd in m²", [](THSTyp &t, TsMarks &) { t.SD = 0.022f; }, kTsSd, "unusual (drivers: 0.5–5000 cm²)"},
      {"Sd refused", [](THSTyp &t, TsMarks &m) { t.SD = 0.022f, m[kTsSd] = FieldMark::Red; }, kTsFieldCount, ""},
  };
  for (const Case &c : cases) {
    THSTyp ths = woofer();
    // Fresh value-initialised marks for each case, so a refusal set by an earlier case cannot
    // silence this one.
    TsMarks marks{};
    c.change(ths, marks);
    const TsTexts notes = tsPlausibilityNotes(ths, marks);
    // Every field is compared, so a note on an unexpected field fails as well as a missing one.
    for (int field = 0; field < kTsFieldCount; ++field)
      EXPECT_EQ(notes[field], field == c.field ? QString::fromUtf8(c.note) : QString())
          << c.what << ", field " << field;
  }
}
