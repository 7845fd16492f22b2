/*
 * Ties the calculator's text fields to a working driver record, a channel store and the settings,
 * all held by reference. `CalcGeh` picks the page's formula. The sealed, vented and radiator pages
 * then simulate into channels, while the transmission line only computes. The sealed page records
 * its net volume, which lets `setQtsAdjustment` offer a rerun. Measurement import works only while
 * `fetchMeasurement` is set.
 */
#include "enclosure/EnclosureCalculator.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"
#include "diagram/DiagramAxes.h"
#include "enclosure/CalcClosed.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcPassive.h"
#include "enclosure/CalcQtsAdjust.h"
#include "enclosure/CalcSimulation.h"
#include "enclosure/CalcTransmission.h"
#include "enclosure/CalcVented.h"
#include "enclosure/TsPlausibility.h"
#include "measlink/Pw5Link.h"

#include <memory>

namespace voxtrel {

EnclosureCalculator::EnclosureCalculator(LSPtyp &working, ChannelStore &channels, const CalculatorSettings &settings)
    : working_(working), channels_(channels), settings_(settings) {
  // The fields start from the settings, not from defaults alone.
  fieldsFromSettings(settings, fields);
}

void EnclosureCalculator::showWorkingDriver() {
  const THSTyp &ths = working_.THS;
  fields.driverName = working_.LSPBezeichnung;
  // Shown so that reading the fields back gives the driver's values (four
  // significant digits at least), not values rounded to a fixed decimal.
  fields.ts[kTsVas] = FormatSignificant(2, ths.Vas);
  fields.ts[kTsFs] = FormatSignificant(2, ths.fms);
  fields.ts[kTsQts] = FormatSignificant(2, ths.Qts);
  fields.ts[kTsQes] = FormatSignificant(2, ths.Qes);
  fields.ts[kTsQms] = FormatSignificant(2, ths.Qms);
  fields.ts[kTsSd] = FormatSignificant(0, ths.SD);
  fields.ts[kTsRe] = FormatSignificant(2, ths.Re);
  fields.ts[kTsXmax] = FormatSignificant(1, ths.Xmax);
  fields.ts[kTsPower] = FormatSignificant(0, ths.Power_Sinus);
  fields.ts[kTsLe] = FormatSignificant(2, ths.Le);
  // Marks from an earlier check are cleared, and the notes are built again from the record just
  // shown.
  fields.tsMarks = {};
  fields.tsNotes = tsPlausibilityNotes(working_.THS, fields.tsMarks);
  // Cleared because it belongs to a simulation of the previous driver.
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
    // Any page value outside the three cases above also ends up in the transmission calculation.
    break;
  }
  return CalcTransmission();
}

bool EnclosureCalculator::CalcGeschlossen() {
  if (!voxtrel::CalcGeschlossen(fields, working_))
    return false;
  // An unreadable net volume is stored as 0, which keeps `setQtsAdjustment` from offering a rerun.
  lastClosedNetVolume_ = readField(fields.netVolume, 2).value_or(0);
  return GehSimulation();
}

bool EnclosureCalculator::CalcBassreflex() { return voxtrel::CalcBassreflex(fields, working_) && GehSimulation(); }

bool EnclosureCalculator::CalcPassiv() {
  const QStringList runs = preparePassiveRuns(fields, working_);
  if (runs.isEmpty())
    return false;
  // A single run goes to the chosen output channel; several runs go to channels 1..n and stop at
  // the first failure, leaving the earlier channels written.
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
  // With auto import the curve goes to channel 1; a single run without it goes to `outputChannel`;
  // a numbered run goes to its own channel.
  const SimulationTarget target{withImport ? 1 : single ? fields.outputChannel : channel, radiatorVolume};
  if (!voxtrel::GehSimulation(fields, working_, simulator_, channels_, settings_.maxAirSpeed, target))
    return false;
  if (withImport)
    fields.outputChannel = 1;
  if (withImport && fetchMeasurement) {
    // The simulation stays in channel 1, the measurement goes beside it and
    // the box applied to the measurement after that. The simulated level is
    // relative to the driver's level (0 dB in the pass band), so it is added
    // with no level offset.
    Pw5Messung(1, fields.importChannel, 1, QStringLiteral("0"), channels_, fetchMeasurement);
    if (fields.yAuto)
      yautostart(channels_);
    channels_.StdDaten();
  }
  return true;
}

bool EnclosureCalculator::importChannel() {
  if (!fetchMeasurement)
    return false;
  auto curve = std::make_unique<tdata>();
  // Nothing is written when the fetch fails.
  if (!fetchMeasurement(fields.importChannel, *curve)) {
    ShowErrorBox(measurementChannelUnreadableText(fields.importChannel));
    return false;
  }
  writeChannel(channels_, fields.outputChannel, *curve, QStringLiteral("Pw5 %1").arg(fields.importChannel));
  return true;
}

void EnclosureCalculator::twoDriversParallel() {
  // Each call halves the values again, so two presses divide them by 4.
  working_.THS.Vas /= 2;
  working_.THS.Re /= 2;
  fields.ts[kTsVas] = FormatSignificant(1, working_.THS.Vas);
  fields.ts[kTsRe] = FormatSignificant(1, working_.THS.Re);
  // Yellow marks the two values as changed from the database record.
  fields.tsMarks[kTsVas] = FieldMark::Yellow;
  fields.tsMarks[kTsRe] = FieldMark::Yellow;
}

bool EnclosureCalculator::setQtsAdjustment(bool on) {
  // The message appears only when switching off an adjustment that was on; the record keeps the
  // adjusted values.
  if (!on) {
    if (fields.qtsAdjustActive)
      showInformation(
          LookupText(QStringLiteral("Press \"Reload T-S\" to get the original T-S data from the database"), 1061));
    fields.qtsAdjustActive = false;
    return false;
  }
  fields.qtsAdjustActive = applyQtsAdjustment(fields, working_.THS);
  // A rerun is offered only when the adjustment took effect, a sealed result exists and the user
  // agrees.
  if (fields.qtsAdjustActive && lastClosedNetVolume_ > 0 &&
      askQuestion(LookupText(QStringLiteral("Qts correction: Re-start volume calculation with adjusted speaker Qts?"),
                             1063)) == Answer::Yes)
    CalcGeschlossen();
  return fields.qtsAdjustActive;
}

void EnclosureCalculator::reChanged() {
  const std::optional<float> re = readDriverField(fields.ts[kTsRe], 2);
  // An unreadable Re restores the field from the record and changes nothing else.
  if (!re) {
    fields.ts[kTsRe] = FormatSignificant(1, working_.THS.Re);
    return;
  }
  working_.THS.Re = *re;
  if (fields.qtsAdjustActive)
    fields.qtsAdjustActive = applyQtsAdjustment(fields, working_.THS);
}

} // namespace voxtrel
