/*
 * Reads each field by turning its text into a number with NormalizeNumberText at a given count of
 * decimals, where kErrorText marks text that cannot be read. confirmCorrection lowers the
 * requested correction one step at a time and asks the user before each drop. checkPageChange
 * gathers every problem into one list, picks the page to send the user back to, and shows all
 * problems in a single error box.
 */
#include "crossover/AssistantChecks.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QStringList>

namespace voxtrel {
namespace {

// True only when the text reads as a number strictly above the limit; unreadable text counts as
// not above, the same as a missing value.
bool above(const QString &text, int digits, float limit) {
  const QString normalized = NormalizeNumberText(text, digits);
  return normalized != kErrorText && numberFromNormalized(normalized) > limit;
}

// Unreadable text gives nullopt, so callers can tell a missing value from zero.
std::optional<float> valueOf(const QString &text, int digits) {
  const QString normalized = NormalizeNumberText(text, digits);
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

// Appended to a field label; the leading space separates it from the label.
QString invalid() { return QLatin1Char(' ') + LookupText(QStringLiteral("invalid,"), 1324); }

} // namespace

ImpedanceCorrection confirmCorrection(ImpedanceCorrection requested, const AssistantRequest &fields) {
  ImpedanceCorrection result = requested;
  if (result == ImpedanceCorrection::RCAndLCR &&
      !(above(fields.qec, 4, 0) && above(fields.qmc, 4, 0) && above(fields.fmc, 4, 0)) &&
      askQuestion(LookupText(QStringLiteral("Qec,Qmc and/or fmc missed. Add the values manually?"), 1330)) !=
          Answer::Yes)
    result = ImpedanceCorrection::RC;
  // Runs after the first check, so a declined RCAndLCR is checked again here as RC: with Qmc and
  // Le both missing and both questions declined, the result is None.
  if (result == ImpedanceCorrection::RC && !(above(fields.re, 2, 0) && above(fields.le, 3, 0)) &&
      askQuestion(LookupText(QStringLiteral("Le and/or Re missing. Add the value manually?"), 1331)) != Answer::Yes)
    result = ImpedanceCorrection::None;
  return result;
}

PageCheck checkPageChange(int newTab, const AssistantRequest &fields) {
  PageCheck check;
  // Pages before Correction need no check; the default result is allowed, with showTab -1.
  if (newTab < static_cast<int>(AssistantTab::Correction))
    return check;
  const bool bandPass = fields.kind == FwKind::BandPass;
  QStringList problems;
  const std::optional<float> f1 = valueOf(fields.f1, 0);
  if (!f1 || *f1 < 1)
    problems << QStringLiteral("fg/") + LookupText(QStringLiteral("Lower(Hz)"), 1338) + invalid();
  const std::optional<float> f2 = valueOf(fields.f2, 0);
  // The upper frequency is checked only for a band-pass; it may not lie below the lower one, but
  // that comparison is skipped when the lower one is unreadable.
  if (bandPass && (!f2 || *f2 < 0 || (f1 && *f2 < *f1)))
    problems << QStringLiteral("f ") + LookupText(QStringLiteral("Upper(Hz)"), 1339) + invalid();
  // Frequency problems send the user to the Filter page, which takes precedence over the Impedance
  // page below.
  if (!problems.isEmpty())
    check.showTab = static_cast<int>(AssistantTab::Filter);
  if (newTab == static_cast<int>(AssistantTab::LevelDivider)) {
    const int before = static_cast<int>(problems.size());
    const auto atLeastOneOhm = [](const QString &text) {
      const std::optional<float> ohm = valueOf(text, 2);
      return ohm && *ohm >= 1;
    };
    if (!atLeastOneOhm(fields.z1))
      problems << QStringLiteral("Z1") + invalid();
    // An empty Z2 takes Z1's text, so it passes exactly when Z1 does.
    const QString z2 = fields.z2.trimmed().isEmpty() ? fields.z1 : fields.z2;
    if (bandPass && !atLeastOneOhm(z2))
      problems << QStringLiteral("Z2") + invalid();
    // Only new impedance problems point to the Impedance page, and only when no frequency problem
    // already chose Filter.
    if (check.showTab < 0 && problems.size() > before)
      check.showTab = static_cast<int>(AssistantTab::Impedance);
  }
  check.allowed = problems.isEmpty();
  check.message = problems.join(QStringLiteral("\r\n"));
  if (!check.allowed)
    ShowErrorBox(check.message);
  return check;
}

} // namespace voxtrel
