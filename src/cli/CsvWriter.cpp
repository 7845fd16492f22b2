#include "cli/CsvWriter.h"

#include <QByteArray>

#include <vector>

namespace voxtrel::cli {

QString csvNumber(double value) { return QString::number(value, 'g', 10); }

void CsvWriter::header(const QStringList &columns) {
  std::fprintf(out_, "%s\n", columns.join(QLatin1Char(',')).toUtf8().constData());
}

void CsvWriter::textRow(const QStringList &fields) {
  QStringList quoted;
  for (QString field : fields) {
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r')))
      field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    quoted << field;
  }
  const QByteArray line = quoted.join(QLatin1Char(',')).toUtf8() + '\n';
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out_);
}

void CsvWriter::row(std::initializer_list<double> values) { row(std::vector<double>(values)); }

void CsvWriter::row(const std::vector<double> &values) {
  QByteArray line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      line += ',';
    line += csvNumber(values[i]).toLatin1();
  }
  line += '\n';
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out_);
}

} // namespace voxtrel::cli
