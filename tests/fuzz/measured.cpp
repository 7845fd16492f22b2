// The measured driver's response and impedance files, with the minimum phase
// computed where a file has no phase column.
#include "FuzzSupport.h"
#include "crossover/MeasuredDriver.h"

#include <cmath>

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const QByteArray bytes = fuzz::bytesOf(data, size);
  for (const bool impedance : {false, true}) {
    const MeasuredCurveRead read = parseMeasuredCurve(bytes, QStringLiteral("fuzz.frd"), impedance);
    if (!read.curve) {
      fuzz::require(!read.error.isEmpty(), "a refused file says why");
      continue;
    }
    const MeasuredCurve &curve = *read.curve;
    fuzz::require(curve.phase.size() == curve.frequency.size(), "a phase per point");
    for (const double f : {1.0, 20.0, 1000.0, 20101.0, 1e6}) {
      const LevelPhase at = curve.at(f);
      fuzz::require(std::isfinite(at.levelDb) && std::isfinite(at.phaseDeg), "finite level and phase everywhere");
    }
  }
  return 0;
}
