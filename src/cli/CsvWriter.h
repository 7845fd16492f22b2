#pragma once
// The command line's CSV convention: a header line, then comma-separated
// numbers with a decimal point, whatever the user's locale; text fields are
// quoted where they need it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <initializer_list>
#include <span>
#include <vector>

namespace voxtrel::cli {

// How a command prints a curve: CSV, or the text of a frequency-response file
// (the column names on a '*' comment line, the numbers separated by tabs)
// that measurement and simulation programs read as .frd or .zma.
enum class CurveFormat { Csv, Frd };

class CsvWriter {
public:
  explicit CsvWriter(std::FILE *out = stdout, CurveFormat format = CurveFormat::Csv) : out_(out), format_(format) {}
  // Collects the lines in `buffer` instead (a run of a batch).
  explicit CsvWriter(QByteArray *buffer, CurveFormat format = CurveFormat::Csv) : buffer_(buffer), format_(format) {}
  void header(const QStringList &columns);
  void row(std::initializer_list<double> values);
  void row(const std::vector<double> &values);
  void row(std::span<const double> values);
  // A row of texts (numbers already formatted by csvNumber); fields with a
  // comma, quote or line break are quoted, quotes doubled.
  void textRow(const QStringList &fields);

private:
  void write(const QByteArray &line);

  char separator() const { return format_ == CurveFormat::Frd ? '\t' : ','; }

  std::FILE *out_ = nullptr;
  QByteArray *buffer_ = nullptr;
  CurveFormat format_ = CurveFormat::Csv;
};

// A number as the CSV convention writes it (shortest exact text, decimal point).
QString csvNumber(double value);

} // namespace voxtrel::cli
