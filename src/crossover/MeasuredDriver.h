#pragma once
// The measured driver: its acoustic response (".frd": frequency, dB, phase)
// and its impedance (".zma": frequency, ohm, phase) as the crossover's load.
// The network is solved with the measured impedance at the driver terminals;
// what the driver plays is the network's transfer times the measured
// response. A file without phase gets the minimum phase of its magnitude.
#include "crossover/ComplexF.h"
#include "crossover/MinimumPhase.h"

#include <QString>

#include <memory>
#include <vector>

namespace voxtrel {

struct LevelPhase {
  double levelDb = 0;
  double phaseDeg = 0;
};

struct MeasuredCurve {
  std::vector<double> frequency; // Hz, ascending
  std::vector<double> level;     // dB (impedance: dB of ohm)
  std::vector<double> phase;     // degrees, continuous
  bool phaseMeasured = false;    // false: the minimum phase of the level
  CurveExtension extension;      // how the level continues beyond the points

  // Level and phase at f; beyond the measured range the level continues
  // with the slope of the outer octave and the phase holds.
  LevelPhase at(double f) const;
  double peakLevel() const;
};

struct MeasuredDriver {
  std::shared_ptr<const MeasuredCurve> response;
  std::shared_ptr<const MeasuredCurve> impedance;
  ComplexF impedanceAt(double f) const;
};

// The measured curve of one file, or the reason why it cannot be used.
struct MeasuredCurveRead {
  std::shared_ptr<const MeasuredCurve> curve;
  QString error;
};
MeasuredCurveRead readMeasuredCurve(const QString &path, bool impedance);
// The same from the file's contents; `name` only appears in messages.
MeasuredCurveRead parseMeasuredCurve(const QByteArray &bytes, const QString &name, bool impedance);

// Both files of a measured driver. A file is read once and kept while its
// size and modification time stay the same, so a simulation after every
// value change costs no file reading. nullptr after the message when a file
// is missing or unusable.
std::shared_ptr<const MeasuredDriver> loadMeasuredDriver(const QString &frdPath, const QString &zmaPath);

} // namespace voxtrel
