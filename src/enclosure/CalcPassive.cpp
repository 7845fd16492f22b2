/*
 * Prepares the runs of the radiator page. preparePassiveRuns uses readRadiator only for its check
 * and message, requires a positive planned volume and writes the record's summary as type 2. It
 * returns one volume text per simulation run, and radiatorRunVolumes spreads six volumes around
 * the typed one when a step is set.
 */
#include "enclosure/CalcPassive.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcQtsAdjust.h"

namespace voxtrel {

std::optional<RadiatorData> readRadiator(const CalculatorFields &f) {
  const std::optional<float> fsp = readField(f.fsp, 2);
  const std::optional<float> qmp = readField(f.qmp, 4);
  const std::optional<float> mmp = readField(f.mmp, 4);
  const std::optional<float> sdp = readField(f.sdp, 2);
  const std::optional<float> xpmax = readField(f.xpmax, 1);
  // Xpmax only has to be readable, fsp must exceed 1, and the other values must be positive. The
  // braces follow RadiatorData's member order, not the reading order.
  if (!fsp || !qmp || !mmp || !sdp || !xpmax || *fsp <= 1 || *qmp <= 0 || *mmp <= 0 || *sdp <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Check parameter of radiator"), 1506));
    return std::nullopt;
  }
  return RadiatorData{*fsp, *mmp, *qmp, *sdp, *xpmax};
}

std::vector<float> radiatorRunVolumes(float volume, int step) {
  if (step <= 0)
    return {volume};
  constexpr int kRuns = 6;
  // Example: V 30 and step 5 give 20, 25, 30, 35, 40 and 45. V 8 with step 5 would start at −2, so
  // the runs start at 5 and go up to 30.
  float start = volume - 2.0f * step;
  if (start <= 0)
    start = static_cast<float>(step);
  std::vector<float> volumes;
  volumes.reserve(kRuns);
  for (int i = 0; i < kRuns; ++i)
    volumes.push_back(start + static_cast<float>(i * step));
  return volumes;
}

QStringList preparePassiveRuns(CalculatorFields &f, LSPtyp &driver) {
  if (!readRadiator(f))
    return {};
  // An unreadable volume reads as 0 and gets the same message as a missing one.
  const float volume = readField(f.radiatorVolume, 1).value_or(0);
  if (volume <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Input at first the planned volume size of your enclosure."), 1726));
    return {};
  }

  GehaeuseTyp &box = driver.Gehaeuse;
  box.Typ = 2;
  box.Volumen = volume;
  box.f1 = 0;
  box.f2 = 0;
  box.Boxdaten = QStringLiteral("Radiator: ") + f.radiatorName;
  box.QBox = 0;
  box.Daempfung = 0;
  box.QtsKorrekturR = qtsCorrectionResistor(f);

  // Without a step the run keeps the typed text. With a step each volume is formatted with 0
  // decimals, so the decimals of a fractional V are lost.
  if (f.volumeStep <= 0)
    return {f.radiatorVolume.trimmed()};
  QStringList runs;
  for (float run : radiatorRunVolumes(volume, f.volumeStep))
    runs << FormatFixed(0, run);
  return runs;
}

} // namespace voxtrel
