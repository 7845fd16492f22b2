#pragma once
// A frequency response read from an FRD text file: one point per line,
// frequency and level (phase and further columns ignored), separated by
// blanks, tabs, commas or semicolons. Lines that do not start with two
// numbers (titles, comments) are skipped.
#include <QString>

#include <optional>
#include <vector>

struct FrdPoint {
  double frequency = 0;
  double level = 0;
};

class FrdCurve {
public:
  static std::optional<FrdCurve> read(const QString &path);

  const std::vector<FrdPoint> &points() const { return points_; }
  // Level at a frequency, linear between points, clamped at both ends.
  double levelAt(double frequency) const;
  double meanLevel() const;

private:
  std::vector<FrdPoint> points_;
};
