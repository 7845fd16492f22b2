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

struct Port {
  float area = 0; // cm²
  float f1 = 0;
  float f2 = 0;
};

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

std::optional<Port> readPort(CalculatorFields &f) {
  Port port;
  switch (f.shape) {
  case PortShape::Round: {
    const std::optional<float> d = readField(f.portDiameter, 3);
    if (d) {
      port.area = static_cast<float>(std::numbers::pi * (*d / 2) * (*d / 2));
      port.f1 = *d;
    }
    break;
  }
  case PortShape::Square: {
    const std::optional<float> height = readField(f.portHeight, 3);
    const std::optional<float> width = readField(f.portWidth, 3);
    if (height && width) {
      port.area = *height * *width;
      port.f1 = *height;
      port.f2 = *width;
    }
    break;
  }
  case PortShape::Area:
    port.area = readField(f.portArea, 2).value_or(0);
    port.f1 = port.area;
    break;
  }
  if (!(port.area > 0)) {
    ShowErrorBox(LookupText(QStringLiteral("Port size input wrong!"), 5357));
    return std::nullopt;
  }
  return port;
}

QString portDescription(const CalculatorFields &f, const Port &port) {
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
  return shape + LookupText(QStringLiteral(", area"), 1059) + QStringLiteral("(cm2)=") + FormatFixed(2, port.area) +
         QStringLiteral(", l=:") + f.portLength;
}

} // namespace

double ventedPortLength(double areaCm2, double volumeLitres, double fb) {
  return 29830.0 * areaCm2 / (volumeLitres * fb * fb) - std::sqrt(areaCm2);
}

double ventedRipple(double qts, double vas, double volumeLitres) {
  const double argument = 2.6 * qts * powerOf(vas / (1.02 * volumeLitres), 0.28);
  return argument > 0 ? 20 * std::log10(argument) : -200;
}

bool CalcBassreflex(CalculatorFields &f, LSPtyp &driver) {
  THSTyp &ths = driver.THS;
  if (checkTsFields(f, ths).blocked) {
    ShowErrorBox(calcmsg::tsDataError());
    return false;
  }
  const std::optional<Port> port = readPort(f);
  if (!port)
    return false;

  // Either the user's volume, or the volume of the flat fourth-order alignment.
  float volume = 0;
  double lowCutoff = 0, fb = 0;
  QString volumeText = f.ventedVolume, rippleText = f.ripple;
  if (f.inputVolume) {
    const std::optional<float> typed = readField(f.ventedVolume, 1);
    if (!typed) {
      ShowErrorBox(calcmsg::volumeInputWrong());
      return false;
    }
    if (!(*typed > 0)) {
      ShowErrorBox(calcmsg::volumeInvalid());
      return false;
    }
    volume = *typed;
    lowCutoff = std::sqrt(ths.Vas / volume) * ths.fms;
    fb = powerOf(ths.Vas / volume, 0.32) * ths.fms;
    rippleText = FormatFixed(1, static_cast<float>(ventedRipple(ths.Qts, ths.Vas, volume))) + QStringLiteral("dB");
  } else {
    volume = static_cast<float>(15 * ths.Vas * powerOf(ths.Qts, 2.87));
    if (!std::isfinite(volume) || volume < 0.1f) {
      ShowErrorBox(calcmsg::volumeZero());
      return false;
    }
    volumeText = FormatFixed(1, volume);
    lowCutoff = 0.26 * ths.fms / powerOf(ths.Qts, 1.4);
    fb = 0.42 * ths.fms / powerOf(ths.Qts, 0.9);
  }

  const float volumeAsShown = readField(volumeText, 2).value_or(volume);
  const double length = ths.fms > 0 ? ventedPortLength(port->area, volumeAsShown, fb) : 0;

  if (f.shape != PortShape::Area)
    f.portArea = FormatFixed(2, port->area);
  f.ventedVolume = volumeText;
  f.ripple = rippleText;
  f.portLength = FormatFixed(2, static_cast<float>(length)) + QStringLiteral("cm");
  f.lowCutoff = FormatFixed(1, static_cast<float>(lowCutoff));
  f.tuning = FormatFixed(1, static_cast<float>(fb));

  GehaeuseTyp &box = driver.Gehaeuse;
  box.Typ = 1;
  box.Volumen = volume;
  box.f1 = port->f1;
  box.f2 = port->f2;
  box.Boxdaten = portDescription(f, *port);
  return true;
}

} // namespace voxtrel
