/*
 * Copies the calculator's settings into its text fields and back, and runs the T-S check on the
 * fields. Three tables pair settings members with field members by pointer: texts, switches and
 * float factors. `fieldsFromSettings` and `settingsFromFields` walk the same tables in opposite
 * directions, so adding a pair covers both. The check helpers store the readable T-S values in the
 * record and the marks and notes in the fields.
 */
#include "enclosure/EnclosureCalculatorFields.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "enclosure/CalcMessages.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/TsPlausibility.h"

#include <utility>

namespace voxtrel {
namespace {

// Texts go into the fields in user notation and come back into the settings unchanged.
const std::pair<QString CalculatorSettings::*, QString CalculatorFields::*> kSettingTexts[] = {
    {&CalculatorSettings::closedQBox, &CalculatorFields::qTotal},
    {&CalculatorSettings::closedVolumeOffset, &CalculatorFields::dampingPercent},
    {&CalculatorSettings::portRound, &CalculatorFields::portDiameter},
    {&CalculatorSettings::portWidth, &CalculatorFields::portWidth},
    {&CalculatorSettings::portHeight, &CalculatorFields::portHeight},
    {&CalculatorSettings::rg, &CalculatorFields::rg}};

const std::pair<bool CalculatorSettings::*, bool CalculatorFields::*> kSettingSwitches[] = {
    {&CalculatorSettings::closedVolumeOffsetSet, &CalculatorFields::dampingActive},
    {&CalculatorSettings::simuAutoY, &CalculatorFields::yAuto},
    {&CalculatorSettings::simuPortResonance, &CalculatorFields::portResonance}};

// Factors are shown with 2 decimals and read back with 3.
const std::pair<float CalculatorSettings::*, QString CalculatorFields::*> kSettingFactors[] = {
    {&CalculatorSettings::cd, &CalculatorFields::rf}, {&CalculatorSettings::vf, &CalculatorFields::vf}};

} // namespace

TsCheck checkTsFields(CalculatorFields &fields, THSTyp &ths) {
  const TsCheck check = SetTHSParameter(fields.ts, ths);
  fields.tsMarks = check.marks;
  // The notes are built from the record after `SetTHSParameter` has stored the readable values.
  fields.tsNotes = tsPlausibilityNotes(ths, check.marks);
  return check;
}

bool checkTsForModel(CalculatorFields &fields, THSTyp &ths, const QString &blockedMessage) {
  const TsCheck check = checkTsFields(fields, ths);
  // A blocking value takes precedence, so at most one message is shown.
  if (check.blocked)
    ShowErrorBox(withRedTsFields(blockedMessage, check.marks));
  else if (check.qFactorInvalid)
    ShowErrorBox(withRedTsFields(calcmsg::qFactorsInvalid(), check.marks));
  return !check.blocked && !check.qFactorInvalid;
}

void fieldsFromSettings(const CalculatorSettings &settings, CalculatorFields &fields) {
  for (const auto &[setting, field] : kSettingTexts)
    fields.*field = numberInUserNotation(settings.*setting);
  for (const auto &[setting, field] : kSettingSwitches)
    fields.*field = settings.*setting;
  for (const auto &[setting, field] : kSettingFactors)
    fields.*field = FormatFixed(2, settings.*setting);
}

void settingsFromFields(const CalculatorFields &fields, CalculatorSettings &settings) {
  for (const auto &[setting, field] : kSettingTexts)
    settings.*setting = fields.*field;
  for (const auto &[setting, field] : kSettingSwitches)
    settings.*setting = fields.*field;
  for (const auto &[setting, field] : kSettingFactors) {
    // A factor field that is not a number leaves the old setting in place.
    if (const std::optional<float> value = readField(fields.*field, 3))
      settings.*setting = *value;
  }
}

void takeRadiatorFields(CalculatorFields &f, const LSPtyp &radiator) {
  const THSTyp &ths = radiator.THS;
  f.radiatorName = radiator.LSPBezeichnung;
  f.fsp = FormatSignificant(2, ths.fms);
  f.mmp = FormatSignificant(2, ths.Mms);
  f.qmp = FormatSignificant(2, ths.Qms);
  f.sdp = FormatSignificant(1, ths.SD);
  f.xpmax = FormatSignificant(1, ths.Xmax);
}

} // namespace voxtrel
