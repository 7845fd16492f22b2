/*
 * Turns response and impedance files into MeasuredCurve objects and evaluates them at any
 * frequency. measuredCurveFrom checks every point, converts impedance magnitudes to dB, fills a
 * missing phase with minimumPhase and then unwraps it. readMeasuredCurve and parseMeasuredCurve
 * feed it from a file or from raw bytes. loadMeasuredDriver reads both curves through a
 * process-wide cache keyed by absolute path and curve kind, so repeated simulations reuse them
 * until a file's size or modification time changes. MeasuredCurve::at and impedanceAt interpolate
 * the stored points.
 */
#include "crossover/MeasuredDriver.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/MinimumPhase.h"
#include "diagram/FrdFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>

namespace voxtrel {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

CurveExtension extensionOf(bool impedance) {
  return impedance ? CurveExtension::impedance() : CurveExtension::response();
}

} // namespace

LevelPhase MeasuredCurve::at(double f) const {
  const double level = extendedLevel(frequency, this->level, f, extension);
  // Below the first point the phase holds its first value, and at or above the last point it holds
  // its last.
  double degrees = phase.front();
  if (f >= frequency.back()) {
    degrees = phase.back();
  } else if (f > frequency.front()) {
    // k is the first point above f, so frequency[k-1] <= f < frequency[k]. Because f lies strictly
    // inside the range, 1 <= k < size. Example: with points at 100 and 200 Hz, f = 141.4 gives t
    // of about 0.5.
    const size_t k = static_cast<size_t>(std::upper_bound(frequency.begin(), frequency.end(), f) - frequency.begin());
    const double t = std::log(f / frequency[k - 1]) / std::log(frequency[k] / frequency[k - 1]);
    degrees = phase[k - 1] + t * (phase[k] - phase[k - 1]);
  }
  return {level, degrees};
}

double MeasuredCurve::peakLevel() const { return *std::max_element(level.begin(), level.end()); }

ComplexF MeasuredDriver::impedanceAt(double f) const {
  const LevelPhase z = impedance->at(f);
  // The impedance level is dB of ohm, so 10^(dB/20) restores the magnitude: 20 dB gives 10 ohm.
  const double ohm = std::pow(10.0, z.levelDb / 20.0);
  return {static_cast<float>(ohm * std::cos(z.phaseDeg * kDegree)),
          static_cast<float>(ohm * std::sin(z.phaseDeg * kDegree))};
}

namespace {

// Levels far beyond anything a driver or an impedance reaches are a broken
// file, not a measurement; they would also overflow the transform.
constexpr double kLevelLimit = 1000;

MeasuredCurveRead measuredCurveFrom(const FrdReadResult &read, const QString &name, bool impedance) {
  MeasuredCurveRead result;
  if (!read.ok()) {
    result.error = read.error;
    return result;
  }
  auto curve = std::make_shared<MeasuredCurve>();
  const FrdCurve &points = read.curve;
  for (size_t i = 0; i < points.frequency.size(); ++i) {
    const double value = points.value[i];
    // Impedance files give ohm, which is converted to dB so that both kinds share the same level
    // arithmetic. A response value is already in dB.
    const double level = impedance ? 20 * std::log10(value) : value;
    // The tests are written as negations so that NaN fails each of them and is rejected along with
    // non-positive values and out-of-range levels or phases.
    if (!(points.frequency[i] > 0) || (impedance && !(value > 0)) || !(std::abs(level) <= kLevelLimit) ||
        (!points.phase.empty() && !(std::abs(points.phase[i]) <= 1e6))) {
      result.error =
          name + QStringLiteral(": ") +
          LookupText(
              QStringLiteral("frequencies and impedances must be above 0, levels and phases of a plausible size"),
              7216);
      // The first bad point rejects the whole file, so no partial curve is returned.
      return result;
    }
    curve->frequency.push_back(points.frequency[i]);
    curve->level.push_back(level);
  }
  curve->extension = extensionOf(impedance);
  curve->phaseMeasured = !points.phase.empty();
  if (curve->phaseMeasured)
    curve->phase.assign(points.phase.begin(), points.phase.end());
  else
    curve->phase = minimumPhase(curve->frequency, curve->level, curve->extension);
  // Measured and computed phase alike are made continuous, which at() needs for interpolating
  // between neighbours.
  unwrapPhase(curve->phase);
  result.curve = std::move(curve);
  return result;
}

} // namespace

MeasuredCurveRead readMeasuredCurve(const QString &path, bool impedance) {
  return measuredCurveFrom(readFrdFile(path), path, impedance);
}

MeasuredCurveRead parseMeasuredCurve(const QByteArray &bytes, const QString &name, bool impedance) {
  return measuredCurveFrom(parseFrdText(bytes, name), name, impedance);
}

namespace {

// Files already read, checked against size and modification time.
std::shared_ptr<const MeasuredCurve> cachedCurve(const QString &path, bool impedance) {
  struct Entry {
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const MeasuredCurve> curve;
  };
  static std::map<std::pair<QString, bool>, Entry> cache;
  const QFileInfo info(path);
  // The key is the absolute path plus the curve kind, so the same file read as a response and as
  // an impedance has two entries.
  Entry &entry = cache[{info.absoluteFilePath(), impedance}];
  if (entry.curve && entry.modified == info.lastModified() && entry.size == info.size())
    return entry.curve;
  const MeasuredCurveRead read = readMeasuredCurve(path, impedance);
  if (!read.curve) {
    ShowErrorBox(read.error);
    // A failed read clears the entry, so the next call reads the file again instead of returning
    // an older curve.
    entry = {};
    return nullptr;
  }
  entry = {info.lastModified(), info.size(), read.curve};
  return read.curve;
}

} // namespace

std::shared_ptr<const MeasuredDriver> loadMeasuredDriver(const QString &frdPath, const QString &zmaPath) {
  // Empty or blank paths are rejected before any file is touched.
  if (frdPath.trimmed().isEmpty() || zmaPath.trimmed().isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("The measured driver model needs a response file (.frd) and an impedance "
                                           "file (.zma)."),
                            7217));
    return nullptr;
  }
  const std::shared_ptr<const MeasuredCurve> response = cachedCurve(frdPath, false);
  // The impedance file is only read when the response succeeded, so a call shows at most one file
  // error.
  const std::shared_ptr<const MeasuredCurve> impedance = response ? cachedCurve(zmaPath, true) : nullptr;
  if (!impedance)
    return nullptr;
  return std::make_shared<const MeasuredDriver>(MeasuredDriver{response, impedance});
}

} // namespace voxtrel
