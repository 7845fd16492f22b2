#pragma once
// The vented box: volume, tuning, low cut-off, ripple and port length from
// the driver's Thiele-Small data and the port's cross-section.
#include "base/Expected.h"
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

#include <optional>

namespace voxtrel {

// Length (cm) of a port of area A (cm²) that tunes V (litres) to fb (Hz),
// with the end correction √A subtracted.
double ventedPortLength(double areaCm2, double volumeLitres, double fb);

// Pass-band ripple (dB) of a box of V litres that is not the aligned volume;
// −200 when the formula has no real value.
double ventedRipple(double qts, double vas, double volumeLitres);

// The numbers of a vented-box calculation as read from the fields; a value
// that could not be read is nullopt. Only the sizes of the chosen shape and,
// with inputVolume, the typed volume are used.
struct VentedBoxInput {
  float qts = 0, vas = 0, fs = 0; // from the checked T-S values
  PortShape shape = PortShape::Round;
  std::optional<float> diameter, height, width; // cm, 3 decimals
  std::optional<float> area;                    // cm², 2 decimals
  bool inputVolume = false;
  std::optional<float> typedVolume;      // litres, 1 decimal
  std::optional<float> typedVolumeShown; // the same text with 2 decimals, for the port length
};

struct VentedBox {
  float portArea = 0; // cm²
  float portF1 = 0;   // diameter, height or area: the record's f1
  float portF2 = 0;   // width of a square port: the record's f2
  float volume = 0;   // litres
  double lowCutoff = 0;
  double tuning = 0;
  std::optional<double> ripple; // only for a typed volume
  double portLength = 0;        // cm
};

enum class VentedBoxError { PortSizeWrong, VolumeUnreadable, VolumeInvalid, VolumeZero };

// Either the typed volume, or the volume of the flat fourth-order alignment
// V = 15·Vas·Qts^2.87 with f3 = 0.26·fs/Qts^1.4 and fb = 0.42·fs/Qts^0.9.
Expected<VentedBox, VentedBoxError> ventedBox(const VentedBoxInput &input);

// "Calculate" on the page "Vented": the T-S check, the fields read, the
// results shown and the record's enclosure summary written. On refused input
// it shows the message and returns false with results and summary as they
// were.
bool CalcBassreflex(CalculatorFields &fields, LSPtyp &driver);

} // namespace voxtrel
