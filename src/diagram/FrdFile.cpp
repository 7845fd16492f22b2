#include "diagram/FrdFile.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

// Far more than 32768 lines of numbers, even in UTF-16; anything larger is
// not a curve.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// Measurement programs write Windows-1252 or UTF-8 (with or without a byte
// order mark) or UTF-16 with a byte order mark, and end lines with CR LF, LF
// or (old Mac programs) CR alone.
QStringList decodeLines(const QByteArray &bytes) {
  QString text;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    text = QStringDecoder(QStringConverter::Utf16).decode(bytes);
  else if (bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(bytes.mid(3));
  else
    text = fromCp1252(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.split(QLatin1Char('\n'));
}

QString lineError(const QString &fileName, int line, const QString &reason) {
  return fileName + QStringLiteral(", ") + LookupText(QStringLiteral("line"), 5521) + QLatin1Char(' ') +
         QString::number(line) + QStringLiteral(": ") + reason;
}

// Values near the float limit would not survive the text round trip.
bool withinRange(double value) { return std::isfinite(value) && std::fabs(value) <= 3.0e38; }

std::optional<float> parseValue(QString token) {
  token.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(token, &ok);
  if (!ok || !withinRange(value))
    return std::nullopt;
  return static_cast<float>(value);
}

// Spaces, tabs and semicolons always separate; commas separate too unless the
// line has other separators, where a comma is a decimal comma.
QStringList splitFields(const QString &line) {
  static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
  QStringList fields = line.split(separators, Qt::SkipEmptyParts);
  for (QString &field : fields)
    while (field.endsWith(QLatin1Char(',')))
      field.chop(1);
  fields.removeAll(QString());
  if (fields.size() == 1)
    fields = fields.front().split(QLatin1Char(','), Qt::SkipEmptyParts);
  return fields;
}

QString formatNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace

FrdReadResult readFrdFile(const QString &fileName) {
  const FileBytes file = readFileBounded(fileName, kMaxFileSize);
  if (!file.ok())
    return FrdReadResult{{}, file.error};
  return parseFrdText(file.bytes, fileName);
}

FrdReadResult parseFrdText(const QByteArray &bytes, const QString &fileName) {
  FrdReadResult result;
  const QStringList lines = decodeLines(bytes);

  FrdCurve &curve = result.curve;
  for (int index = 0; index < lines.size(); ++index) {
    const QString line = lines[index].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('*')))
      continue;
    const int lineNumber = index + 1;
    const QStringList fields = splitFields(line);
    std::vector<float> numbers;
    for (const QString &field : fields)
      if (const std::optional<float> number = parseValue(field))
        numbers.push_back(*number);
    if ((fields.size() != 2 && fields.size() != 3) || numbers.size() != size_t(fields.size())) {
      result.error = lineError(fileName, lineNumber,
                               LookupText(QStringLiteral("expected frequency, value and optionally phase"), 5524));
      return result;
    }
    if (!curve.frequency.empty() && (numbers.size() == 3) != !curve.phase.empty()) {
      result.error = lineError(fileName, lineNumber,
                               LookupText(QStringLiteral("the number of columns differs from the first line"), 5525));
      return result;
    }
    // Equal neighbours are allowed: joined sweeps repeat the frequency where
    // they meet, and the interpolation takes the later point there.
    if (!curve.frequency.empty() && numbers[0] < curve.frequency.back()) {
      result.error = lineError(fileName, lineNumber, LookupText(QStringLiteral("the frequency does not ascend"), 5526));
      return result;
    }
    if (curve.frequency.size() == size_t(kMaxPoints)) {
      result.error = lineError(fileName, lineNumber, LookupText(QStringLiteral("more than 32768 points"), 5527));
      return result;
    }
    curve.frequency.push_back(numbers[0]);
    curve.value.push_back(numbers[1]);
    if (numbers.size() == 3)
      curve.phase.push_back(numbers[2]);
  }
  if (curve.frequency.size() < 2)
    result.error =
        LookupText(QStringLiteral("The file holds fewer than 2 points:"), 5528) + QLatin1Char(' ') + fileName;
  return result;
}

QString unreadableFrdPoints(const tdata &channel) {
  const uint32_t n = std::min<uint32_t>(channel.DATAxCount, kMaxPoints);
  if (n < 2)
    return LookupText(QStringLiteral("fewer than 2 points"), 8513);
  for (uint32_t i = 0; i < n; ++i) {
    if (!withinRange(channel.DATAx[i]) || !withinRange(channel.DATAy[i]))
      return LookupText(QStringLiteral("point %1 is not a finite number"), 8512).arg(i + 1);
    if (i > 0 && !(channel.DATAx[i] > channel.DATAx[i - 1]))
      return LookupText(QStringLiteral("point %1: the frequency does not ascend"), 8511).arg(i + 1);
  }
  return {};
}

QString writeFrdFile(const QString &fileName, const tdata &channel) {
  if (const QString unreadable = unreadableFrdPoints(channel); !unreadable.isEmpty())
    return cannotSaveText(fileName, unreadable);
  // The name goes into a comment line: a line end in it would start a point.
  QString name = channel.DATASHORTTXT;
  for (QChar &c : name)
    if (c.category() == QChar::Other_Control)
      c = QLatin1Char(' ');
  QString text = QStringLiteral("* ") + name + QStringLiteral("\n* Hz\tvalue\n");
  const uint32_t n = std::min<uint32_t>(channel.DATAxCount, kMaxPoints);
  for (uint32_t i = 0; i < n; ++i)
    text += formatNumber(channel.DATAx[i]) + QLatin1Char('\t') + formatNumber(channel.DATAy[i]) + QLatin1Char('\n');
  return writeFileSafely(fileName, toCp1252(text));
}

QString frdFileFilter() {
  return LookupText(QStringLiteral("Frequency response"), 5530) + QStringLiteral(" (*.frd *.zma *.txt)");
}

bool importFrd(ChannelStore &store, int channel, const QString &fileName) {
  const FrdReadResult read = readFrdFile(fileName);
  if (!read.ok()) {
    ShowErrorBox(read.error);
    return false;
  }
  const QFileInfo info(fileName);
  // The unit the file type implies, for the legend; set before the redraw.
  const QString suffix = info.suffix().toLower();
  store.Data[channel].dataeinheit = suffix == QStringLiteral("zma")   ? QStringLiteral("Ohm")
                                    : suffix == QStringLiteral("frd") ? QStringLiteral("dB")
                                                                      : QString();
  writeChannel(store, channel, read.curve.frequency, read.curve.value, info.completeBaseName());
  return true;
}

bool exportFrd(const ChannelStore &store, int channel, const QString &fileName) {
  if (store.Data[channel].DATAxCount == 0) {
    ShowErrorBox(channeltext::channelEmpty());
    return false;
  }
  const QString error = writeFrdFile(fileName, store.Data[channel]);
  if (!error.isEmpty()) {
    ShowErrorBox(error);
    return false;
  }
  return true;
}

} // namespace voxtrel
