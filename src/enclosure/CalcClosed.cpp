#include "enclosure/CalcClosed.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcMessages.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcQtsAdjust.h"

#include <cmath>

namespace voxtrel {
namespace {

struct ClosedResult {
  float qtc = 0;
  float volume = 0; // with damping
  float netVolume = 0;
  float resonance = 0;
  float summaryVolume = 0;
};

bool usable(float value) { return std::isfinite(value) && value >= 0.1f; }

// Given Q total: α = (Qtc/Qts)² − 1, V = Vas/α, fr = (Qtc/Qts)·fs.
std::optional<ClosedResult> fromQTotal(CalculatorFields &f, const THSTyp &ths, float qtc, float damping) {
  ClosedResult r;
  r.qtc = qtc;
  const float ratio = qtc / ths.Qts;
  r.volume = ths.Vas / (ratio * ratio - 1);
  r.netVolume = r.volume / damping;
  r.resonance = ratio * ths.fms;
  if (!usable(r.netVolume) || !std::isfinite(r.resonance)) {
    ShowErrorBox(calcmsg::volumeZero());
    return std::nullopt;
  }
  f.closedVolume = FormatFixed(1, r.volume);
  f.netVolume = FormatFixed(1, r.netVolume);
  f.resonance = FormatFixed(1, r.resonance);
  r.summaryVolume = r.netVolume;
  return r;
}

// Given the net volume: Qtc and fr follow from the compliance ratio Vas/V.
std::optional<ClosedResult> fromNetVolume(CalculatorFields &f, const THSTyp &ths, float damping) {
  const std::optional<float> vn = readField(f.netVolume, 2);
  if (!vn) {
    ShowErrorBox(calcmsg::volumeInputWrong());
    return std::nullopt;
  }
  if (!usable(*vn)) {
    ShowErrorBox(calcmsg::volumeZero());
    return std::nullopt;
  }
  ClosedResult r;
  r.netVolume = *vn;
  r.volume = damping * *vn;
  const float rise = std::sqrt(ths.Vas / r.volume + 1);
  r.qtc = rise * ths.Qts;
  r.resonance = rise * ths.fms;
  f.closedVolume = FormatFixed(0, r.volume);
  f.qTotal = FormatFixed(2, r.qtc);
  f.resonance = FormatFixed(0, r.resonance);
  r.summaryVolume = r.volume;
  return r;
}

// Given the resonance: Qtc = fr/fs·Qts, rounded as shown, then as for Q total.
std::optional<ClosedResult> fromResonance(CalculatorFields &f, const THSTyp &ths, float damping) {
  const std::optional<float> fr = readField(f.resonance, 0);
  if (!fr || *fr < 0) {
    ShowErrorBox(LookupText(QStringLiteral("Resonance frequency input wrong"), 1053));
    return std::nullopt;
  }
  ClosedResult r;
  r.resonance = *fr;
  const QString qtcText = FormatFixed(2, *fr / ths.fms * ths.Qts);
  r.qtc = readField(qtcText, 2).value_or(0);
  const float ratio = r.qtc / ths.Qts;
  r.volume = ths.Vas / (ratio * ratio - 1);
  if (!usable(r.volume)) {
    ShowErrorBox(calcmsg::volumeZero());
    return std::nullopt;
  }
  r.netVolume = r.volume / damping;
  f.qTotal = qtcText;
  f.closedVolume = FormatFixed(0, r.volume);
  f.netVolume = FormatFixed(0, r.netVolume);
  r.summaryVolume = r.netVolume;
  return r;
}

} // namespace

std::optional<float> closedDampingPercent(const CalculatorFields &fields) {
  if (!fields.dampingActive)
    return 0.0f;
  return readField(fields.dampingPercent, 2);
}

bool CalcGeschlossen(CalculatorFields &f, LSPtyp &driver) {
  THSTyp &ths = driver.THS;
  if (checkTsFields(f, ths).blocked) {
    ShowErrorBox(LookupText(QStringLiteral("Calculation failed! Correct red tagged T-S parameter!"), 1049));
    return false;
  }
  const std::optional<float> qtc = readField(f.qTotal, 3);
  if (!qtc) {
    ShowErrorBox(LookupText(QStringLiteral("Q total input wrong!"), 5352));
    return false;
  }
  if (*qtc <= ths.Qts) {
    ShowErrorBox(
        LookupText(QStringLiteral("Enclosure total Q factor less then driver Qts! Adjust total Q factor."), 1050));
    return false;
  }
  const std::optional<float> percent = closedDampingPercent(f);
  if (!percent) {
    ShowErrorBox(LookupText(QStringLiteral("Damping percentage input wrong!"), 5353));
    return false;
  }

  const float damping = 1 + *percent / 100;
  std::optional<ClosedResult> result;
  switch (f.basis) {
  case ClosedBasis::QTotal:
    result = fromQTotal(f, ths, *qtc, damping);
    break;
  case ClosedBasis::NetVolume:
    result = fromNetVolume(f, ths, damping);
    break;
  case ClosedBasis::Resonance:
    result = fromResonance(f, ths, damping);
    break;
  }
  if (!result)
    return false;

  GehaeuseTyp &box = driver.Gehaeuse;
  box.Typ = 0;
  box.Volumen = result->summaryVolume;
  box.f1 = result->resonance;
  box.f2 = 0;
  box.Boxdaten = f.dampingActive ? LookupText(QStringLiteral("with damping: "), 1054) + f.dampingPercent.trimmed() + '%'
                                 : LookupText(QStringLiteral("without damping"), 1055);
  box.QBox = result->qtc;
  box.Daempfung = *percent;
  box.QtsKorrekturR = qtsCorrectionResistor(f);
  return true;
}

} // namespace voxtrel
