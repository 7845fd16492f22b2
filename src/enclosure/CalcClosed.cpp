/*
 * Turns the texts of the sealed page into a closed-box result and shows it. CalcGeschlossen checks
 * the T-S fields, collects the readable numbers into a ClosedBoxInput and hands it to closedBox.
 * closedBox computes by the chosen basis and reports the first refusal as a ClosedBoxError, which
 * messageOf turns into its text. showClosedBox then rewrites only the fields that the basis does
 * not give, and the driver record's enclosure summary is written last, only on success.
 */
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

// A result counts as a box only when it is finite and at least 0.1. For example, a Vas of 0 gives
// a volume of 0, and Qtc = Qts gives a division by zero; both are refused here.
bool usable(float value) { return std::isfinite(value) && value >= 0.1f; }

// VolumeZero breaks out to the shared message after the switch, and that return also covers any
// value outside the enum.
QString messageOf(ClosedBoxError error) {
  switch (error) {
  case ClosedBoxError::QTotalUnreadable:
    return LookupText(QStringLiteral("Q total input wrong!"), 5352);
  case ClosedBoxError::QTotalNotAboveQts:
    return LookupText(QStringLiteral("Enclosure total Q factor less than driver Qts! Adjust total Q factor."), 1050);
  case ClosedBoxError::DampingUnreadable:
    return LookupText(QStringLiteral("Damping percentage input wrong!"), 5353);
  case ClosedBoxError::NetVolumeUnreadable:
    return calcmsg::volumeInputWrong();
  case ClosedBoxError::VolumeZero:
    break;
  case ClosedBoxError::ResonanceUnreadable:
    return LookupText(QStringLiteral("Resonance frequency input wrong"), 1053);
  }
  return calcmsg::volumeZero();
}

// The results as each basis shows them.
void showClosedBox(CalculatorFields &f, ClosedBasis basis, const ClosedBox &box) {
  // Each basis leaves its own given as typed. Results of the Q-total basis get 1 decimal, and the
  // volumes and resonance of the other bases get 0.
  switch (basis) {
  case ClosedBasis::QTotal:
    f.closedVolume = FormatFixed(1, box.volume);
    f.netVolume = FormatFixed(1, box.netVolume);
    f.resonance = FormatFixed(1, box.resonance);
    break;
  case ClosedBasis::NetVolume:
    f.closedVolume = FormatFixed(0, box.volume);
    f.qTotal = FormatFixed(2, box.qtc);
    f.resonance = FormatFixed(0, box.resonance);
    break;
  case ClosedBasis::Resonance:
    f.qTotal = FormatFixed(2, box.qtc);
    f.closedVolume = FormatFixed(0, box.volume);
    f.netVolume = FormatFixed(0, box.netVolume);
    break;
  }
}

} // namespace

// Q total and damping are checked before the basis is looked at, so an unreadable Q total refuses
// the net-volume and resonance bases too. A damping of 20 % gives the factor 1.2.
Expected<ClosedBox, ClosedBoxError> closedBox(const ClosedBoxInput &in) {
  if (!in.qTotal)
    return Unexpected{ClosedBoxError::QTotalUnreadable};
  if (*in.qTotal <= in.qts)
    return Unexpected{ClosedBoxError::QTotalNotAboveQts};
  if (!in.dampingPercent)
    return Unexpected{ClosedBoxError::DampingUnreadable};
  const float damping = 1 + *in.dampingPercent / 100;

  ClosedBox r;
  switch (in.basis) {
  case ClosedBasis::QTotal: {
    r.qtc = *in.qTotal;
    // Example: Qts 0.5 and Qtc 0.707 give ratio 1.414 and ratio² − 1 ≈ 1.0, so V ≈ Vas. With fs 30
    // Hz, fr ≈ 42.4 Hz, and with 20 % damping Vn = V/1.2.
    const float ratio = r.qtc / in.qts;
    r.volume = in.vas / (ratio * ratio - 1);
    r.netVolume = r.volume / damping;
    r.resonance = ratio * in.fs;
    if (!usable(r.netVolume) || !std::isfinite(r.resonance))
      return Unexpected{ClosedBoxError::VolumeZero};
    // For a given Q total the record keeps the net volume.
    r.summaryVolume = r.netVolume;
    return r;
  }
  case ClosedBasis::NetVolume: {
    if (!in.givenNetVolume)
      return Unexpected{ClosedBoxError::NetVolumeUnreadable};
    if (!usable(*in.givenNetVolume))
      return Unexpected{ClosedBoxError::VolumeZero};
    r.netVolume = *in.givenNetVolume;
    r.volume = damping * r.netVolume;
    // Example: Vas 40 l and V 40 l give √2 ≈ 1.414, so Qtc = 1.414·Qts and fr = 1.414·fs. Here the
    // record keeps V, damping included, unlike the other two bases.
    const float rise = std::sqrt(in.vas / r.volume + 1);
    r.qtc = rise * in.qts;
    r.resonance = rise * in.fs;
    r.summaryVolume = r.volume;
    return r;
  }
  case ClosedBasis::Resonance:
    break;
  }
  // The resonance basis is reached through the break above. A negative resonance is refused, but 0
  // passes: it gives Qtc 0, ratio 0 and a volume of −Vas, which usable() then refuses.
  if (!in.givenResonance || *in.givenResonance < 0)
    return Unexpected{ClosedBoxError::ResonanceUnreadable};
  r.resonance = *in.givenResonance;
  // Rounding through the field format makes the Qtc used equal the 2-decimal value shown. With fr
  // = fs the ratio is 1 and the volume becomes infinite, which usable() refuses.
  r.qtc = readField(FormatFixed(2, r.resonance / in.fs * in.qts), 2).value_or(0);
  const float ratio = r.qtc / in.qts;
  r.volume = in.vas / (ratio * ratio - 1);
  if (!usable(r.volume))
    return Unexpected{ClosedBoxError::VolumeZero};
  r.netVolume = r.volume / damping;
  r.summaryVolume = r.netVolume;
  return r;
}

// With damping off, 0 makes the factor 1 and is also what the summary records.
std::optional<float> closedDampingPercent(const CalculatorFields &fields) {
  if (!fields.dampingActive)
    return 0.0f;
  return readField(fields.dampingPercent, 2);
}

// The T-S check comes first; when it blocks, its red marks go with the message and no other field
// is read.
bool CalcGeschlossen(CalculatorFields &f, LSPtyp &driver) {
  const THSTyp &ths = driver.THS;
  if (checkTsFields(f, driver.THS).blocked) {
    ShowErrorBox(withRedTsFields(
        LookupText(QStringLiteral("Calculation failed! Correct red tagged T-S parameter!"), 1049), f.tsMarks));
    return false;
  }
  ClosedBoxInput input;
  input.basis = f.basis;
  input.qts = ths.Qts;
  input.vas = ths.Vas;
  input.fs = ths.fms;
  // Every given is read whatever the basis; closedBox uses only the one its basis needs. The
  // decimals are 3 for Q total, 2 for damping and net volume, and 0 for resonance.
  input.qTotal = readField(f.qTotal, 3);
  input.dampingPercent = closedDampingPercent(f);
  input.givenNetVolume = readField(f.netVolume, 2);
  input.givenResonance = readField(f.resonance, 0);
  const Expected<ClosedBox, ClosedBoxError> box = closedBox(input);
  if (!box) {
    ShowErrorBox(messageOf(box.error()));
    return false;
  }
  showClosedBox(f, f.basis, *box);

  // Reached only after success. Type 0 marks the closed box, and the second frequency is cleared.
  // The damping dereference holds a value because closedBox refuses an unreadable damping.
  GehaeuseTyp &summary = driver.Gehaeuse;
  summary.Typ = 0;
  summary.Volumen = box->summaryVolume;
  summary.f1 = box->resonance;
  summary.f2 = 0;
  summary.Boxdaten = f.dampingActive
                         ? LookupText(QStringLiteral("with damping: "), 1054) + f.dampingPercent.trimmed() + '%'
                         : LookupText(QStringLiteral("without damping"), 1055);
  summary.QBox = box->qtc;
  summary.Daempfung = *input.dampingPercent;
  summary.QtsKorrekturR = qtsCorrectionResistor(f);
  return true;
}

} // namespace voxtrel
