#pragma once
// The transmission line: a folded quarter-wave line behind the driver whose
// cross-section tapers from 1.5·Sd behind the driver to Sd at the exit.
#include "base/Expected.h"
#include "enclosure/EnclosureCalculatorFields.h"

#include <optional>

namespace voxtrel {

// In the order they are found; each has its own message.
enum class TransmissionLineError {
  DriverNotSelected,
  WidthOrThicknessWrong,
  VortexFactorWrong,
  ReductionFactorWrong,
  FsMissing,
  WidthWrong,
  SdWrong,
  LineInvalid,
};

// Outside width of the box (cm): driver width (mm)/10 plus a margin of a
// fifth of the panel thickness (mm).
Expected<float, TransmissionLineError> transmissionOutsideWidth(bool driverChosen, std::optional<float> driverWidthMm,
                                                                std::optional<float> thicknessMm);

// Line length (m) = C·RF/(4·fs) − VF, with C = 343 m/s when 0 is given.
double transmissionLineLength(int speedOfSound, double rf, double fs, double vf);

// The numbers of a transmission-line calculation as read from the fields.
struct TransmissionLineInput {
  bool driverChosen = false;
  std::optional<float> driverWidthMm; // 1 decimal
  std::optional<float> thicknessMm;   // 1 decimal
  float vf = 0, rf = 0;               // 3 decimals, unreadable as 0
  float fs = 0;                       // 0 decimals, unreadable as 0
  std::optional<int> sd;              // cm², whole numbers only
  int speedOfSound = 343;
};

struct TransmissionLine {
  float outsideWidth = 0; // cm
  float exitDepth = 0;    // cm
  float behindArea = 0;   // cm²
  float behindDepth = 0;  // cm
  float minDepth = 0;     // cm
  double length = 0;      // m
};

// The inner width is the outside width as shown (1 decimal) less two panels;
// the line keeps Sd at its exit and 1.5·Sd behind the driver.
Expected<TransmissionLine, TransmissionLineError> transmissionLine(const TransmissionLineInput &input);

// "Auto width": writes the outside width into its field; false after a message.
bool transmissionAutoWidth(CalculatorFields &fields);

// "Calculate" on the page "Transmission-Line": fills the result texts; on
// refused input shows the message and returns false with the results as they
// were.
bool CalcTransmission(CalculatorFields &fields, int speedOfSound);

} // namespace voxtrel
