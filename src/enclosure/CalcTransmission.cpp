/*
 * Computes a transmission-line enclosure from the calculator's fields and writes the results back
 * as display texts. CalcTransmission reads every field into a TransmissionLineInput.
 * transmissionLine validates that input in a fixed order and derives the line's sizes. On failure,
 * messageOf turns the single error returned into a catalog message. transmissionAutoWidth runs
 * only the outside-width step. Only these two field-level functions show message boxes; the
 * computing functions just return values or errors.
 */
#include "enclosure/CalcTransmission.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/CalcNumbers.h"

namespace voxtrel {
namespace {

// Each error has its own text; LineInvalid shares the final message with any value the switch does
// not match.
QString messageOf(TransmissionLineError error) {
  switch (error) {
  case TransmissionLineError::DriverNotSelected:
    return LookupText(QStringLiteral("Driver not selected!"), 1713);
  case TransmissionLineError::WidthOrThicknessWrong:
    return LookupText(QStringLiteral("Driver width or/and enclosure thickness wrong!"), 1714);
  case TransmissionLineError::VortexFactorWrong:
    return LookupText(QStringLiteral("Vortex factor wrong!"), 1048);
  case TransmissionLineError::ReductionFactorWrong:
    return LookupText(QStringLiteral("Reduction factor RF wrong!"), 1047);
  case TransmissionLineError::FsMissing:
    return LookupText(QStringLiteral("Transmission-Line: fs missing! Enter \"fs\" in Hz"), 1705);
  case TransmissionLineError::WidthWrong:
    return LookupText(QStringLiteral("Transmission-Line: Enclosure width wrong!"), 1706);
  case TransmissionLineError::SdWrong:
    return LookupText(QStringLiteral("Transmission-Line: Driver Sd wrong!"), 1707);
  case TransmissionLineError::LineInvalid:
    break;
  }
  return LookupText(QStringLiteral("Design invalid. Check line length. Change the parameter or select another driver."),
                    1712);
}

// A name made only of spaces counts as no driver chosen.
bool driverChosen(const CalculatorFields &f) { return !f.driverName.trimmed().isEmpty(); }

// Sd counts only as a whole number of cm²: the line is laid out in whole cm².
std::optional<int> wholeSd(const QString &text) {
  // toInt refuses a decimal such as "12.5", so Sd becomes nullopt and transmissionLine reports
  // SdWrong.
  bool whole = false;
  const int sd = text.trimmed().toInt(&whole);
  return whole ? std::optional<int>(sd) : std::nullopt;
}

} // namespace

Expected<float, TransmissionLineError> transmissionOutsideWidth(bool driverChosen, std::optional<float> driverWidthMm,
                                                                std::optional<float> thicknessMm) {
  if (!driverChosen)
    return Unexpected{TransmissionLineError::DriverNotSelected};
  if (!driverWidthMm || !thicknessMm)
    return Unexpected{TransmissionLineError::WidthOrThicknessWrong};
  // Example: a 200 mm driver and 19 mm panels give 200/10 + 0.2·19 = 20 + 3.8 = 23.8 cm.
  return *driverWidthMm / 10 + 0.2f * *thicknessMm;
}

double transmissionLineLength(int speedOfSound, double rf, double fs, double vf) {
  const double c = speedOfSound == 0 ? 343 : speedOfSound;
  // Example: C 343, RF 1, fs 40 Hz and VF 0.15 give 343/160 − 0.15 = 2.14375 − 0.15 ≈ 1.99 m.
  return c * rf / (4 * fs) - vf;
}

Expected<TransmissionLine, TransmissionLineError> transmissionLine(const TransmissionLineInput &in) {
  const Expected<float, TransmissionLineError> outside =
      transmissionOutsideWidth(in.driverChosen, in.driverWidthMm, in.thicknessMm);
  // Each test returns on the first failure, so this order decides which single message the user
  // sees when several inputs are wrong.
  if (!outside)
    return Unexpected{outside.error()};
  if (in.vf == 0)
    return Unexpected{TransmissionLineError::VortexFactorWrong};
  if (in.rf == 0)
    return Unexpected{TransmissionLineError::ReductionFactorWrong};
  if (in.fs == 0)
    return Unexpected{TransmissionLineError::FsMissing};
  TransmissionLine r;
  r.outsideWidth = *outside;
  const float thicknessCm = *in.thicknessMm / 10;
  // Example: 23.8 cm outside, shown as "23.8", less 2·1.9 cm of panel leaves 20.0 cm inside. A
  // panel at least half the shown width leaves nothing and is refused.
  const float innerWidth = readField(FormatFixed(1, r.outsideWidth), 1).value_or(0) - 2 * thicknessCm;
  if (innerWidth <= 0)
    return Unexpected{TransmissionLineError::WidthWrong};
  if (!in.sd || *in.sd <= 0)
    return Unexpected{TransmissionLineError::SdWrong};
  r.length = transmissionLineLength(in.speedOfSound, in.rf, in.fs, in.vf);
  // A high fs makes C·RF/(4·fs) smaller than VF; that gives a length <= 0, which is refused.
  if (r.length <= 0)
    return Unexpected{TransmissionLineError::LineInvalid};
  // Depths are area over inner width. Example: Sd 200 cm² over 20 cm gives 10 cm at the exit.
  // Behind the driver, 300 cm² gives 15 cm. With 1.9 cm panels the minimum depth is 5.7 + 10 + 15
  // = 30.7 cm.
  r.exitDepth = *in.sd / innerWidth;
  r.behindArea = 1.5f * *in.sd;
  r.behindDepth = r.behindArea / innerWidth;
  r.minDepth = 3 * thicknessCm + r.exitDepth + r.behindDepth;
  return r;
}

bool transmissionAutoWidth(CalculatorFields &f) {
  const Expected<float, TransmissionLineError> width =
      transmissionOutsideWidth(driverChosen(f), readField(f.driverWidth, 1), readField(f.thickness, 1));
  if (!width) {
    ShowErrorBox(messageOf(width.error()));
    return false;
  }
  f.outsideWidth = FormatFixed(1, *width);
  return true;
}

bool CalcTransmission(CalculatorFields &f, int speedOfSound) {
  TransmissionLineInput input;
  input.driverChosen = driverChosen(f);
  input.driverWidthMm = readField(f.driverWidth, 1);
  input.thicknessMm = readField(f.thickness, 1);
  input.vf = readField(f.vf, 3).value_or(0);
  input.rf = readField(f.rf, 3).value_or(0);
  input.fs = readField(f.lineFs, 0).value_or(0);
  // Sd comes from the shared T-S field and is taken only as a whole number of cm², not through
  // readField.
  input.sd = wholeSd(f.ts[kTsSd]);
  input.speedOfSound = speedOfSound;
  const Expected<TransmissionLine, TransmissionLineError> line = transmissionLine(input);
  if (!line) {
    ShowErrorBox(messageOf(line.error()));
    return false;
  }
  const QString cm = QStringLiteral("cm");
  f.outsideWidth = FormatFixed(1, line->outsideWidth);
  // The exit area repeats the Sd text as the user typed it, because the line keeps Sd at its exit.
  f.exitAreaText =
      LookupText(QStringLiteral("Line area at exit="), 1708) + ' ' + f.ts[kTsSd].trimmed() + QStringLiteral("cm2");
  f.behindAreaText = LookupText(QStringLiteral("Line area behind the driver="), 1709) +
                     FormatFixed(0, line->behindArea) + QStringLiteral("cm2");
  f.behindDepthText =
      LookupText(QStringLiteral("Line depth behind the driver="), 1710) + FormatFixed(1, line->behindDepth) + cm;
  f.exitDepthText = LookupText(QStringLiteral("Line depth at exit="), 1711) + FormatFixed(1, line->exitDepth) + cm;
  f.minDepthText = FormatFixed(1, line->minDepth) + cm;
  f.lineLengthText = FormatFixed(2, static_cast<float>(line->length)) + QStringLiteral("m");
  return true;
}

} // namespace voxtrel
