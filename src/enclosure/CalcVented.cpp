/*
 * Computes a vented box from the driver's checked T-S values and the port fields, then shows the
 * results and writes the driver's enclosure summary. CalcBassreflex runs the T-S check and reads
 * every port and volume field into a VentedBoxInput. ventedBox takes the port area from the chosen
 * shape and either uses the typed volume or derives the aligned one. messageOf maps each error to
 * a catalog text. portDescription builds the summary text from the port fields as typed, and from
 * the computed area for an area port.
 */
#include "enclosure/CalcVented.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcMessages.h"
#include "enclosure/CalcNumbers.h"

#include <cmath>
#include <numbers>

namespace voxtrel {
namespace {

QString shapeCaption(PortShape shape) {
  switch (shape) {
  case PortShape::Round:
    return LookupText(QStringLiteral("Round"), 5354);
  case PortShape::Square:
    return LookupText(QStringLiteral("Square"), 5355);
  case PortShape::Area:
    break;
  }
  return LookupText(QStringLiteral("Area"), 5356);
}

QString messageOf(VentedBoxError error) {
  switch (error) {
  case VentedBoxError::PortSizeWrong:
    return LookupText(QStringLiteral("Port size input wrong!"), 5357);
  case VentedBoxError::VolumeUnreadable:
    return calcmsg::volumeInputWrong();
  case VentedBoxError::VolumeInvalid:
    return calcmsg::volumeInvalid();
  case VentedBoxError::VolumeZero:
    break;
  }
  return calcmsg::volumeZero();
}

// Diameter, height and width appear as typed; only an area port shows the computed area, with 2
// decimals.
QString portDescription(const CalculatorFields &f, const VentedBox &box) {
  const QString shape = shapeCaption(f.shape);
  switch (f.shape) {
  case PortShape::Round:
    return shape + QStringLiteral(" d=") + f.portDiameter.trimmed() + QStringLiteral("cm , l=") + f.portLength;
  case PortShape::Square:
    return shape + QStringLiteral(", (cm) ") + LookupText(QStringLiteral("HxW="), 1058) + f.portHeight.trimmed() + 'x' +
           f.portWidth.trimmed() + QStringLiteral("l=") + f.portLength;
  case PortShape::Area:
    break;
  }
  return shape + LookupText(QStringLiteral(", area"), 1059) + QStringLiteral("(cm2)=") + FormatFixed(2, box.portArea) +
         QStringLiteral(", l=:") + f.portLength;
}

} // namespace

double ventedPortLength(double areaCm2, double volumeLitres, double fb) {
  // Example: A = 50 cm², V = 40 l and fb = 40 Hz give 29830·50/(40·1600) ≈ 23.30, less √50 ≈ 7.07,
  // for about 16.2 cm.
  return 29830.0 * areaCm2 / (volumeLitres * fb * fb) - std::sqrt(areaCm2);
}

double ventedRipple(double qts, double vas, double volumeLitres) {
  const double argument = 2.6 * qts * powerOf(vas / (1.02 * volumeLitres), 0.28);
  // log10 needs a positive argument; a Qts of 0 makes it 0.
  return argument > 0 ? 20 * std::log10(argument) : -200;
}

Expected<VentedBox, VentedBoxError> ventedBox(const VentedBoxInput &in) {
  VentedBox r;
  switch (in.shape) {
  case PortShape::Round:
    if (in.diameter) {
      // Example: a round port with d = 10 cm has an area of π·5² ≈ 78.54 cm².
      r.portArea = static_cast<float>(std::numbers::pi * (*in.diameter / 2) * (*in.diameter / 2));
      r.portF1 = *in.diameter;
    }
    break;
  case PortShape::Square:
    if (in.height && in.width) {
      r.portArea = *in.height * *in.width;
      r.portF1 = *in.height;
      r.portF2 = *in.width;
    }
    break;
  case PortShape::Area:
    r.portArea = in.area.value_or(0);
    r.portF1 = r.portArea;
    break;
  }
  // The negated test also refuses NaN. A shape whose sizes were unreadable keeps area 0 and is
  // refused here too.
  if (!(r.portArea > 0))
    return Unexpected{VentedBoxError::PortSizeWrong};

  // The port length takes the volume as its field shows it.
  float volumeShown = 0;
  if (in.inputVolume) {
    if (!in.typedVolume)
      return Unexpected{VentedBoxError::VolumeUnreadable};
    if (!(*in.typedVolume > 0))
      return Unexpected{VentedBoxError::VolumeInvalid};
    r.volume = *in.typedVolume;
    r.lowCutoff = std::sqrt(in.vas / r.volume) * in.fs;
    r.tuning = powerOf(in.vas / r.volume, 0.32) * in.fs;
    r.ripple = ventedRipple(in.qts, in.vas, r.volume);
    // The port length uses the typed text read with 2 decimals when that is readable; otherwise it
    // uses the 1-decimal volume.
    volumeShown = in.typedVolumeShown.value_or(r.volume);
  } else {
    r.volume = static_cast<float>(15 * in.vas * powerOf(in.qts, 2.87));
    // isfinite catches an infinite or NaN result. A volume under 0.1 l would show as 0.0 in its
    // 1-decimal field.
    if (!std::isfinite(r.volume) || r.volume < 0.1f)
      return Unexpected{VentedBoxError::VolumeZero};
    // Example: Qts 0.4, Vas 50 l and fs 30 Hz give V ≈ 15·50·0.0721 ≈ 54.1 l, f3 ≈ 7.8/0.277 ≈
    // 28.1 Hz and fb ≈ 12.6/0.438 ≈ 28.7 Hz.
    r.lowCutoff = 0.26 * in.fs / powerOf(in.qts, 1.4);
    r.tuning = 0.42 * in.fs / powerOf(in.qts, 0.9);
    // The derived volume is rounded through its 1-decimal text, so the port length matches the
    // volume the field will show.
    volumeShown = readField(FormatFixed(1, r.volume), 2).value_or(r.volume);
  }
  // When fs is 0, the tuning is 0 on both branches, so the port length is set to 0 instead of
  // being divided by zero.
  r.portLength = in.fs > 0 ? ventedPortLength(r.portArea, volumeShown, r.tuning) : 0;
  return r;
}

bool CalcBassreflex(CalculatorFields &f, LSPtyp &driver) {
  const THSTyp &ths = driver.THS;
  // ths refers to driver.THS, so Qts, Vas and fs below are read only after the check has run on
  // that record.
  if (checkTsFields(f, driver.THS).blocked) {
    ShowErrorBox(withRedTsFields(calcmsg::tsDataError(), f.tsMarks));
    return false;
  }
  VentedBoxInput input;
  input.qts = ths.Qts;
  input.vas = ths.Vas;
  input.fs = ths.fms;
  input.shape = f.shape;
  input.diameter = readField(f.portDiameter, 3);
  input.height = readField(f.portHeight, 3);
  input.width = readField(f.portWidth, 3);
  input.area = readField(f.portArea, 2);
  input.inputVolume = f.inputVolume;
  input.typedVolume = readField(f.ventedVolume, 1);
  input.typedVolumeShown = readField(f.ventedVolume, 2);
  const Expected<VentedBox, VentedBoxError> box = ventedBox(input);
  if (!box) {
    ShowErrorBox(messageOf(box.error()));
    return false;
  }

  // An area port keeps the area as the user typed it; the other shapes show the area computed from
  // their sizes.
  if (f.shape != PortShape::Area)
    f.portArea = FormatFixed(2, box->portArea);
  // With a typed volume, the ripple is shown and the volume field is left as typed. Otherwise the
  // derived volume is written into that field.
  if (box->ripple)
    f.ripple = FormatFixed(1, static_cast<float>(*box->ripple)) + QStringLiteral("dB");
  else
    f.ventedVolume = FormatFixed(1, box->volume);
  f.portLength = FormatFixed(2, static_cast<float>(box->portLength)) + QStringLiteral("cm");
  f.lowCutoff = FormatFixed(1, static_cast<float>(box->lowCutoff));
  f.tuning = FormatFixed(1, static_cast<float>(box->tuning));

  GehaeuseTyp &summary = driver.Gehaeuse;
  summary.Typ = 1;
  summary.Volumen = box->volume;
  // f1 holds the diameter, height or area; f2 stays 0 except for a square port.
  summary.f1 = box->portF1;
  summary.f2 = box->portF2;
  summary.Boxdaten = portDescription(f, *box);
  return true;
}

} // namespace voxtrel
