// Frequency-response and impedance text files (.frd, .zma).
#include "FuzzSupport.h"
#include "diagram/FrdFile.h"

#include <cmath>

using namespace voxtrel;

// Any bytes are parsed as an .frd text; only an accepted curve is checked, and a refused one
// simply ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const FrdReadResult read = parseFrdText(fuzz::bytesOf(data, size), QStringLiteral("fuzz.frd"));
  if (!read.ok())
    return 0;
  const FrdCurve &curve = read.curve;
  // The count is bounded by kMaxPoints, and a curve needs at least two points to be accepted.
  fuzz::require(curve.frequency.size() >= 2 && curve.frequency.size() <= size_t(kMaxPoints), "2..32768 points");
  fuzz::require(curve.value.size() == curve.frequency.size(), "a value per frequency");
  fuzz::require(curve.phase.empty() || curve.phase.size() == curve.frequency.size(), "a phase per point or none");
  for (size_t i = 0; i < curve.frequency.size(); ++i) {
    fuzz::require(std::isfinite(curve.frequency[i]) && std::isfinite(curve.value[i]), "finite points");
    // Equal neighbouring frequencies pass; only a frequency lower than the one before it fails.
    fuzz::require(i == 0 || curve.frequency[i] >= curve.frequency[i - 1], "frequencies never fall");
  }
  return 0;
}
