/*
 * Formats numbers and text rows into lines and sends each line either to a stdio stream or to an
 * in-memory buffer. The number separator follows the curve format: comma for CSV, tab for frd. In
 * frd the header also gets a '* ' prefix.
 */
#include "cli/CsvWriter.h"

#include <QByteArray>

#include <charconv>
#include <vector>

namespace voxtrel::cli {
namespace {

// The shortest of fixed and exponent notation with ten significant digits,
// without trailing zeros ("%.10g", as QString::number(value, 'g', 10)
// writes it); negative zero is 0. Appends to `line`.
void appendNumber(QByteArray &line, double value) {
  char text[32];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value, std::chars_format::general, 10);
  line.append(text, end.ptr - text);
}

} // namespace

QString csvNumber(double value) {
  QByteArray text;
  appendNumber(text, value);
  return QString::fromLatin1(text);
}

void CsvWriter::header(const QStringList &columns) {
  const QByteArray names = columns.join(QLatin1Char(separator())).toUtf8();
  write((format_ == CurveFormat::Frd ? "* " + names : names) + '\n');
}

void CsvWriter::row(std::initializer_list<double> values) {
  row(std::span<const double>(values.begin(), values.size()));
}

void CsvWriter::row(const std::vector<double> &values) { row(std::span<const double>(values)); }

// Always joined with commas, whatever the format: He said "hi" becomes "He said ""hi""".
void CsvWriter::textRow(const QStringList &fields) {
  QStringList quoted;
  for (QString field : fields) {
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r')))
      field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    quoted << field;
  }
  write(quoted.join(QLatin1Char(',')).toUtf8() + '\n');
}

void CsvWriter::row(std::span<const double> values) {
  QByteArray line;
  // About 18 bytes per number, to avoid regrowing the line.
  line.reserve(static_cast<qsizetype>(values.size()) * 18);
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      line += separator();
    appendNumber(line, values[i]);
  }
  line += '\n';
  write(line);
}

void CsvWriter::write(const QByteArray &line) {
  // A buffer, when given, takes precedence; a buffer writer has no stream.
  if (buffer_)
    buffer_->append(line);
  else
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out_);
}

} // namespace voxtrel::cli
