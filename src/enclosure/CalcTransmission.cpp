#include "enclosure/CalcTransmission.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcNumbers.h"

namespace voxtrel {

bool transmissionAutoWidth(CalculatorFields &f) {
  if (f.driverName.trimmed().isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Driver not selected!"), 1713));
    return false;
  }
  const std::optional<float> driverWidth = readField(f.driverWidth, 1);
  const std::optional<float> thickness = readField(f.thickness, 1);
  if (!driverWidth || !thickness) {
    ShowErrorBox(LookupText(QStringLiteral("Driver width or/and enclosure thickness wrong!"), 1714));
    return false;
  }
  f.outsideWidth = FormatFixed(1, *driverWidth / 10 + 0.2f * *thickness);
  return true;
}

double transmissionLineLength(int speedOfSound, double rf, double fs, double vf) {
  const double c = speedOfSound == 0 ? 343 : speedOfSound;
  return c * rf / (4 * fs) - vf;
}

bool CalcTransmission(CalculatorFields &f, int speedOfSound) {
  CalculatorFields result = f;
  if (!transmissionAutoWidth(result))
    return false;
  const float vf = readField(f.vf, 3).value_or(0);
  if (vf == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Vortex factor wrong!"), 1048));
    return false;
  }
  const float rf = readField(f.rf, 3).value_or(0);
  if (rf == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Reduction factor RF wrong!"), 1047));
    return false;
  }
  const float fs = readField(f.lineFs, 0).value_or(0);
  if (fs == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Transmission-Line: fs missing! Enter \"fs\" in Hz"), 1705));
    return false;
  }
  const float thicknessCm = readField(f.thickness, 1).value_or(0) / 10;
  const float innerWidth = readField(result.outsideWidth, 1).value_or(0) - 2 * thicknessCm;
  if (innerWidth <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Transmission-Line: Enclosure width wrong!"), 1706));
    return false;
  }
  // Sd counts only as a whole number of cm²: the line is laid out in whole cm².
  bool whole = false;
  const int sd = f.ts[kTsSd].trimmed().toInt(&whole);
  if (!whole || sd <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Transmission-Line: Driver Sd wrong!"), 1707));
    return false;
  }
  const double length = transmissionLineLength(speedOfSound, rf, fs, vf);
  if (length <= 0) {
    ShowErrorBox(LookupText(
        QStringLiteral("Design invalid. Check line length. Change the parameter or select another driver."), 1712));
    return false;
  }

  const float exitDepth = sd / innerWidth;
  const float behindArea = 1.5f * sd;
  const float behindDepth = behindArea / innerWidth;
  const QString cm = QStringLiteral("cm");
  result.exitAreaText =
      LookupText(QStringLiteral("Line area at exit="), 1708) + ' ' + f.ts[kTsSd].trimmed() + QStringLiteral("cm2");
  result.behindAreaText = LookupText(QStringLiteral("Line area behind the driver="), 1709) +
                          FormatFixed(0, behindArea) + QStringLiteral("cm2");
  result.behindDepthText =
      LookupText(QStringLiteral("Line depth behind the driver="), 1710) + FormatFixed(1, behindDepth) + cm;
  result.exitDepthText = LookupText(QStringLiteral("Line depth at exit="), 1711) + FormatFixed(1, exitDepth) + cm;
  result.minDepthText = FormatFixed(1, 3 * thicknessCm + exitDepth + behindDepth) + cm;
  result.lineLengthText = FormatFixed(2, static_cast<float>(length)) + QStringLiteral("m");
  f = result;
  return true;
}

} // namespace voxtrel
