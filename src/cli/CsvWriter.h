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

class CsvWriter {
public:
  explicit CsvWriter(std::FILE *out = stdout) : out_(out) {}
  // Collects the lines in `buffer` instead (a run of a batch).
  explicit CsvWriter(QByteArray *buffer) : buffer_(buffer) {}
  void header(const QStringList &columns);
  void row(std::initializer_list<double> values);
  void row(const std::vector<double> &values);
  void row(std::span<const double> values);
  // A row of texts (numbers already formatted by csvNumber); fields with a
  // comma, quote or line break are quoted, quotes doubled.
  void textRow(const QStringList &fields);

private:
  void write(const QByteArray &line);

  std::FILE *out_ = nullptr;
  QByteArray *buffer_ = nullptr;
};

// A number as the CSV convention writes it (shortest exact text, decimal point).
QString csvNumber(double value);

} // namespace voxtrel::cli
