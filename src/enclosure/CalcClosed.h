#pragma once
// The closed box: volume, net volume and system resonance from the driver's
// Thiele-Small data, by one of three givens (Q total, net volume, resonance).
#include "base/Expected.h"
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

#include <optional>

namespace voxtrel {

// The numbers of a closed-box calculation as read from the fields. A value
// that could not be read is nullopt; only the given of the chosen basis is
// used.
struct ClosedBoxInput {
  ClosedBasis basis = ClosedBasis::QTotal;
  float qts = 0, vas = 0, fs = 0;      // from the checked T-S values
  std::optional<float> qTotal;         // 3 decimals
  std::optional<float> dampingPercent; // 2 decimals; 0 while damping is off
  std::optional<float> givenNetVolume; // 2 decimals
  std::optional<float> givenResonance; // 0 decimals
};

struct ClosedBox {
  float qtc = 0;
  float volume = 0; // with damping
  float netVolume = 0;
  float resonance = 0;
  float summaryVolume = 0; // what the driver record keeps: Vn, or V for a given Vn
};

// In the order they are found; each has its own message.
enum class ClosedBoxError {
  QTotalUnreadable,
  QTotalNotAboveQts,
  DampingUnreadable,
  NetVolumeUnreadable,
  VolumeZero,
  ResonanceUnreadable,
};

// α = (Qtc/Qts)² − 1, V = Vas/α, fr = (Qtc/Qts)·fs for a given Q total; for a
// given net volume Qtc and fr follow from √(Vas/V + 1); for a given resonance
// Qtc = fr/fs·Qts, rounded to 2 decimals as the field shows it. The damping
// (stuffing) makes the box act larger: V = (1 + p/100)·Vn.
Expected<ClosedBox, ClosedBoxError> closedBox(const ClosedBoxInput &input);

// The damping percentage p, 0 while damping is off; nullopt when unreadable.
std::optional<float> closedDampingPercent(const CalculatorFields &fields);

// "Calculate" on the page "Sealed": the T-S check, the fields read, the
// results shown and the record's enclosure summary written. On refused input
// it shows the message and returns false with results and summary as they
// were (the T-S check has stored the readable T-S values).
bool CalcGeschlossen(CalculatorFields &fields, LSPtyp &driver);

} // namespace voxtrel
