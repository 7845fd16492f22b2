#pragma once
// The command line's CSV convention: a header line, then comma-separated
// numbers with a decimal point, whatever the user's locale.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <initializer_list>

namespace voxtrel::cli {

class CsvWriter {
public:
  explicit CsvWriter(std::FILE *out = stdout) : out_(out) {}
  void header(const QStringList &columns);
  void row(std::initializer_list<double> values);
  void row(const std::vector<double> &values);

private:
  std::FILE *out_;
};

// A number as the CSV convention writes it (shortest exact text, decimal point).
QString csvNumber(double value);

} // namespace voxtrel::cli
