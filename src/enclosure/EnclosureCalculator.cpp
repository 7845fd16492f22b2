#include "enclosure/EnclosureCalculator.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcClosed.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcPassive.h"
#include "enclosure/CalcQtsAdjust.h"
#include "enclosure/CalcSimulation.h"
#include "enclosure/CalcTransmission.h"
#include "enclosure/CalcVented.h"

namespace voxtrel {

EnclosureCalculator::EnclosureCalculator(LSPtyp &working, ChannelStore &channels, const CalculatorSettings &settings)
    : working_(working), channels_(channels), settings_(settings) {
  fieldsFromSettings(settings, fields);
}

void EnclosureCalculator::showWorkingDriver() {
  const THSTyp &ths = working_.THS;
  fields.driverName = working_.LSPBezeichnung;
  fields.ts[kTsVas] = FormatFixed(2, ths.Vas);
  fields.ts[kTsFs] = FormatFixed(2, ths.fms);
  fields.ts[kTsQts] = FormatFixed(2, ths.Qts);
  fields.ts[kTsQes] = FormatFixed(2, ths.Qes);
  fields.ts[kTsQms] = FormatFixed(2, ths.Qms);
  fields.ts[kTsSd] = FormatFixed(0, ths.SD);
  fields.ts[kTsRe] = FormatFixed(2, ths.Re);
  fields.ts[kTsXmax] = FormatFixed(1, ths.Xmax);
  fields.ts[kTsPower] = FormatFixed(0, ths.Power_Sinus);
  fields.ts[kTsLe] = FormatFixed(3, ths.Le);
  fields.tsMarks = {};
  fields.maxSpl.clear();
  fields.driverWidth = working_.Wandler.B;
}

bool EnclosureCalculator::CalcGeh() {
  switch (fields.page) {
  case EnclosurePage::Sealed:
    return CalcGeschlossen();
  case EnclosurePage::Vented:
    return CalcBassreflex();
  case EnclosurePage::Radiator:
    return CalcPassiv();
  case EnclosurePage::TransmissionLine:
    break;
  }
  return CalcTransmission();
}

bool EnclosureCalculator::CalcGeschlossen() {
  if (!voxtrel::CalcGeschlossen(fields, working_))
    return false;
  lastClosedNetVolume_ = readField(fields.netVolume, 2).value_or(0);
  return GehSimulation();
}

bool EnclosureCalculator::CalcBassreflex() { return voxtrel::CalcBassreflex(fields, working_) && GehSimulation(); }

bool EnclosureCalculator::CalcPassiv() {
  const QStringList runs = preparePassiveRuns(fields, working_);
  if (runs.isEmpty())
    return false;
  if (runs.size() == 1)
    return GehSimulation(runs.first());
  for (int i = 0; i < runs.size(); ++i) {
    if (!GehSimulation(runs[i], i + 1))
      return false;
  }
  return true;
}

bool EnclosureCalculator::CalcTransmission() { return voxtrel::CalcTransmission(fields, settings_.speedOfSound); }

bool EnclosureCalculator::GehSimulation(const QString &radiatorVolume, int channel) {
  // A single curve with the measurement imported beside it goes to channel 1;
  // the six volume runs keep their channels and import nothing over them.
  const bool single = channel <= 0;
  const bool withImport = single && fields.autoImport;
  const SimulationTarget target{withImport ? 1 : single ? fields.outputChannel : channel, radiatorVolume};
  if (!voxtrel::GehSimulation(fields, working_, simulator_, channels_, settings_.maxAirSpeed, target))
    return false;
  if (withImport)
    fields.outputChannel = 1;
  if (withImport && importMeasurement) {
    importMeasurement(fields.importChannel, channels_.xykanal);
    channels_.StdDaten();
  }
  return true;
}

void EnclosureCalculator::twoDriversParallel() {
  working_.THS.Vas /= 2;
  working_.THS.Re /= 2;
  fields.ts[kTsVas] = FormatFixed(1, working_.THS.Vas);
  fields.ts[kTsRe] = FormatFixed(1, working_.THS.Re);
  fields.tsMarks[kTsVas] = FieldMark::Yellow;
  fields.tsMarks[kTsRe] = FieldMark::Yellow;
}

bool EnclosureCalculator::setQtsAdjustment(bool on) {
  if (!on) {
    if (fields.qtsAdjustActive)
      showInformation(
          LookupText(QStringLiteral("Press \"Reload T-S\" to get the original T-S data from the database"), 1061));
    fields.qtsAdjustActive = false;
    return false;
  }
  fields.qtsAdjustActive = applyQtsAdjustment(fields, working_.THS);
  if (fields.qtsAdjustActive && lastClosedNetVolume_ > 0 &&
      askQuestion(LookupText(QStringLiteral("Qts correction: Re-start volume calculation with adjusted speaker Qts?"),
                             1063)) == Answer::Yes)
    CalcGeschlossen();
  return fields.qtsAdjustActive;
}

void EnclosureCalculator::reChanged() {
  const std::optional<float> re = readField(fields.ts[kTsRe], 2);
  if (!re) {
    fields.ts[kTsRe] = FormatFixed(1, working_.THS.Re);
    return;
  }
  working_.THS.Re = *re;
  if (fields.qtsAdjustActive)
    fields.qtsAdjustActive = applyQtsAdjustment(fields, working_.THS);
}

} // namespace voxtrel
