#include "diagram/FrdFile.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelTexts.h"
#include "diagram/ChannelUnits.h"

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

// The units that the command line's column names stand for.
void unitsFromHeader(const QStringList &columns, FrdCurve &curve) {
  const QString x = columns.value(0).toLower(), y = columns.value(1).toLower();
  curve.xUnit = x.contains(QLatin1String("ms")) ? kUnitMs : kUnitHz;
  const std::pair<const char *, QString> units[] = {{"db", kUnitDb},
                                                    {"ohm", kUnitOhm},
                                                    {"mm", QStringLiteral("mm")},
                                                    {"m_s", QStringLiteral("m/s")},
                                                    {"percent", QStringLiteral("%")}};
  for (const auto &[name, unit] : units)
    if (y.contains(QLatin1String(name)))
      curve.yUnit = unit;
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
  bool headerSeen = false;
  // A header naming a third column that is no phase (the band of "eq band")
  // leaves that column unread.
  bool thirdIsPhase = true;
  size_t columns = 0; // of the first point, which every other point has as well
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
    // A first comma-separated line of names only is the header of the command
    // line's CSV; any other line of names is refused as before.
    if (numbers.empty() && curve.frequency.empty() && !headerSeen && fields.size() >= 2 &&
        line.contains(QLatin1Char(','))) {
      headerSeen = true;
      unitsFromHeader(fields, curve);
      thirdIsPhase = fields.size() < 3 || fields[2].contains(QLatin1String("phase"), Qt::CaseInsensitive);
      continue;
    }
    if ((fields.size() != 2 && fields.size() != 3) || numbers.size() != size_t(fields.size())) {
      result.error = lineError(fileName, lineNumber,
                               LookupText(QStringLiteral("expected frequency, value and optionally phase"), 5524));
      return result;
    }
    if (!curve.frequency.empty() && numbers.size() != columns) {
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
    columns = numbers.size();
    curve.frequency.push_back(numbers[0]);
    curve.value.push_back(numbers[1]);
    if (numbers.size() == 3 && thirdIsPhase)
      curve.phase.push_back(numbers[2]);
  }
  if (curve.frequency.size() < 2)
    result.error =
        LookupText(QStringLiteral("The file holds fewer than 2 points:"), 5528) + QLatin1Char(' ') + fileName;
  return result;
}

QString frdText(std::span<const float> x, std::span<const float> y, std::span<const float> phase, const QString &name) {
  const size_t n = std::min({x.size(), y.size(), size_t(kMaxPoints)});
  const bool withPhase = phase.size() >= n && n > 0;
  // The name goes into a comment line: a line end in it would start a point.
  QString comment = name;
  for (QChar &c : comment)
    if (c.category() == QChar::Other_Control)
      c = QLatin1Char(' ');
  QString text = QStringLiteral("* ") + comment +
                 (withPhase ? QStringLiteral("\n* Hz\tvalue\tphase\n") : QStringLiteral("\n* Hz\tvalue\n"));
  for (size_t i = 0; i < n; ++i) {
    text += formatNumber(x[i]) + QLatin1Char('\t') + formatNumber(y[i]);
    if (withPhase)
      text += QLatin1Char('\t') + formatNumber(phase[i]);
    text += QLatin1Char('\n');
  }
  return text;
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
  const size_t n = std::min<uint32_t>(channel.DATAxCount, kMaxPoints);
  const std::span<const float> phase =
      hasPhase(channel) ? std::span<const float>(channel.phase) : std::span<const float>();
  return writeFileSafely(fileName, toCp1252(frdText(std::span(channel.DATAx.data(), n),
                                                    std::span(channel.DATAy.data(), n), phase, channel.DATASHORTTXT)));
}

QStringList frdFileSuffixes() {
  return {QStringLiteral("frd"), QStringLiteral("zma"), QStringLiteral("txt"), QStringLiteral("csv")};
}

QString frdFileFilter() {
  QStringList patterns;
  for (const QString &suffix : frdFileSuffixes())
    patterns << QStringLiteral("*.") + suffix;
  return LookupText(QStringLiteral("Frequency response"), 5530) + QStringLiteral(" (") +
         patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool importFrd(ChannelStore &store, int channel, const QString &fileName) {
  const FrdReadResult read = readFrdFile(fileName);
  if (!read.ok()) {
    ShowErrorBox(read.error);
    return false;
  }
  const QFileInfo info(fileName);
  const QString suffix = info.suffix().toLower();
  CurveInfo curve;
  curve.name = info.completeBaseName();
  curve.xUnit = read.curve.xUnit.isEmpty() ? kUnitHz : read.curve.xUnit;
  curve.yUnit = !read.curve.yUnit.isEmpty()       ? read.curve.yUnit
                : suffix == QStringLiteral("zma") ? kUnitOhm
                : suffix == QStringLiteral("frd") ? kUnitDb
                                                  : QString();
  curve.phase = read.curve.phase;
  curve.imported = true;
  writeChannel(store, channel, read.curve.frequency, read.curve.value, curve);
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
