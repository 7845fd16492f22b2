/*
 * Reads an FRD file into points kept in file order, without sorting them. It answers level queries
 * by linear interpolation between neighbouring points. The binary search in `levelAt` therefore
 * expects the file's frequencies to rise line by line.
 */
#include "FrdCurve.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

std::optional<FrdCurve> FrdCurve::read(const QString &path) {
  QFile file(path);
  // An unreadable file gives no curve; a readable file with no valid line gives an empty curve.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
  FrdCurve curve;
  QTextStream in(&file);
  while (!in.atEnd()) {
    // For example, "100, 85.2; -30" splits into "100", "85.2" and "-30"; only the first two fields
    // are used.
    const QStringList fields = in.readLine().trimmed().split(separators, Qt::SkipEmptyParts);
    if (fields.size() < 2)
      continue;
    bool frequencyOk = false, levelOk = false;
    const FrdPoint point{fields[0].toDouble(&frequencyOk), fields[1].toDouble(&levelOk)};
    // A line is dropped unless both fields parse, so a header such as "Freq dB" is skipped.
    if (frequencyOk && levelOk)
      curve.points_.push_back(point);
  }
  return curve;
}

double FrdCurve::levelAt(double frequency) const {
  if (points_.empty())
    return 0;
  // Finds the first point whose frequency is at least the one asked for.
  const auto above = std::lower_bound(points_.begin(), points_.end(), frequency,
                                      [](const FrdPoint &point, double f) { return point.frequency < f; });
  if (above == points_.begin())
    return above->level;
  if (above == points_.end())
    return points_.back().level;
  const FrdPoint &low = *(above - 1);
  const double span = above->frequency - low.frequency;
  // With points (100 Hz, 80 dB) and (200 Hz, 90 dB), 150 Hz gives t = 0.5 and a level of 85 dB; a
  // zero span gives the lower point's level.
  const double t = span > 0 ? (frequency - low.frequency) / span : 0;
  return low.level + t * (above->level - low.level);
}

double FrdCurve::meanLevel() const {
  if (points_.empty())
    return 0;
  double sum = 0;
  // The mean is a plain average over the points, not weighted by the spacing between their
  // frequencies.
  for (const FrdPoint &point : points_)
    sum += point.level;
  return sum / double(points_.size());
}
