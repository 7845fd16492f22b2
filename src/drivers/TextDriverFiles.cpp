#include "drivers/TextDriverFiles.h"

#include "base/Cp1252.h"
#include "base/NumberText.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

// Numbers beyond this do not fit the sheet's fixed-point texts; no property
// of a real driver comes near it.
constexpr double kLargestValue = 1e8;

enum class Kind { Text, Number, Comment };

struct Key {
  const char *pattern; // what the upper-cased line must contain
  const char *name;    // the key as it stands before the separator
  int slot;
  float factor;
  Kind kind = Kind::Number;
  bool atLineStart = false;
};

// SpeakerSIM stores SI units: m^3, m^2, H, m, m/N, kg and a fraction.
const Key kSpeakerSimKeys[] = {
    {"NAME", "NAME", SlotName, 1, Kind::Text},
    {"\"FS\"", "FS", SlotFs, 1},
    {"VAS", "VAS", SlotVas, 1000},
    {"QES", "QES", SlotQes, 1},
    {"QMS", "QMS", SlotQms, 1},
    {"QTS", "QTS", SlotQts, 1},
    {"\"RE\"", "RE", SlotRe, 1},
    {"\"SD\"", "SD", SlotSd, 10000},
    {"\"BL\"", "BL", SlotBl, 1},
    {"\"LE\"", "LE", SlotLe, 1000},
    {"XMAX", "XMAX", SlotXmax, 1000},
    {"\"CMS\"", "CMS", SlotCms, 1000},
    {"\"MMS\"", "MMS", SlotMms, 1000},
    {"\"RMS", "RMS", SlotRms, 1},
    {"\"N0\"", "N0", SlotNref, 100},
    {"SPL_2", "SPL_2", SlotSpl, 1},
    {"\"PE\"", "PE", SlotPower, 1},
};

const Key kWinIsdKeys[] = {
    {"BRAND", "BRAND", SlotManufacturer, 1, Kind::Text},
    {"MODEL", "MODEL", SlotName, 1, Kind::Text},
    {"FS=", "FS", SlotFs, 1},
    {"VAS=", "VAS", SlotVas, 1000},
    {"QES", "QES", SlotQes, 1},
    {"QMS", "QMS", SlotQms, 1},
    {"QTS", "QTS", SlotQts, 1},
    {"RE=", "RE", SlotRe, 1},
    {"SD=", "SD", SlotSd, 10000},
    {"BL=", "BL", SlotBl, 1},
    {"LE=", "LE", SlotLe, 1000, Kind::Number, true},
    {"XMAX", "XMAX", SlotXmax, 1000},
    {"CMS=", "CMS", SlotCms, 1000},
    {"MMS=", "MMS", SlotMms, 1000},
    {"RMS=", "RMS", SlotRms, 1},
    {"NO=", "NO", SlotNref, 100},
    {"SPL=", "SPL", SlotSpl, 1},
    {"PE=", "PE", SlotPower, 1},
    {"EBP=", "EBP", SlotEbp, 1},
    {"COMMENT=", "COMMENT", SlotComment, 1, Kind::Comment},
};

std::optional<QString> decodeText(const QByteArray &bytes) {
  auto decode = [](QStringDecoder::Encoding encoding, const QByteArray &data) -> std::optional<QString> {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError())
      return std::nullopt;
    return text;
  };
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return decode(QStringDecoder::Utf8, bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE"))
    return decode(QStringDecoder::Utf16LE, bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF"))
    return decode(QStringDecoder::Utf16BE, bytes.mid(2));
  // A zero byte is no text character: a binary file, or UTF-16 without a mark.
  if (bytes.contains('\0'))
    return std::nullopt;
  if (std::optional<QString> utf8 = decode(QStringDecoder::Utf8, bytes))
    return utf8;
  return fromCp1252(bytes);
}

QStringList textLines(const QString &text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString &line : lines)
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
  return lines;
}

// Blanks, quotes and the braces of an object around a key or a value.
QString unwrapped(const QString &text) {
  qsizetype begin = 0, end = text.size();
  auto wrapping = [](QChar c) { return c.isSpace() || QStringLiteral("\"{}[]").contains(c); };
  while (begin < end && wrapping(text.at(begin)))
    ++begin;
  while (end > begin && wrapping(text.at(end - 1)))
    --end;
  return text.mid(begin, end - begin);
}

// Fills the slot of a number key from a value text. A value that is no
// number counts as 0 when empty; otherwise it is refused when it stands
// under its own key, and ignored when the key only occurs inside another
// word of the line.
bool putNumber(TextDriverFile &file, const Key &key, const QString &keyText, const QString &value) {
  const QString text = unwrapped(value);
  QLocale us(QLocale::English, QLocale::UnitedStates);
  us.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  double parsed = us.toDouble(text, &ok);
  if (!ok && !text.isEmpty()) {
    if (unwrapped(keyText) != QLatin1String(key.name))
      return true;
    file.problem = QString::fromLatin1(key.name) + QStringLiteral(": no number: ") + value.trimmed();
    return false;
  }
  if (!ok)
    parsed = 0;
  const float scaled = static_cast<float>(parsed) * key.factor;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kLargestValue) {
    file.problem = QString::fromLatin1(key.name) + QStringLiteral(": value out of range: ") + value.trimmed();
    return false;
  }
  file.values[key.slot] = formatFixedWithPrecision(scaled, 8, 3);
  return true;
}

// SpeakerSIM writes "Maker Model" as the name: the first word (or the second
// after a leading blank or a one-letter word) is the manufacturer; from three
// words on the name is what follows the manufacturer's word, without blanks.
void putSpeakerSimName(ImportSlots &values, const QString &value) {
  QString text = value;
  text.remove(QLatin1Char('"')).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  const QStringList words = text.split(QLatin1Char(' '));
  values[SlotName] = text.trimmed();
  if (words.size() < 2)
    return;
  const qsizetype maker = words[0].size() < 2 ? 1 : 0;
  values[SlotManufacturer] = words[maker];
  if (words.size() > 2)
    values[SlotName] = words.mid(maker + 1).join(QString());
}

} // namespace

TextDriverFile readSpeakerSimFile(const QByteArray &bytes) {
  TextDriverFile file;
  const std::optional<QString> text = decodeText(bytes);
  if (!text) {
    file.problem = QStringLiteral("not a text file");
    return file;
  }
  QStringList lines = textLines(*text);
  float vasFactor = 1000;
  // A whole object written on one line: its members are separated by commas,
  // and such files give Vas in litres.
  if (lines.size() == 1) {
    lines = lines.front().toUpper().split(QLatin1Char(','));
    vasFactor = 1;
  }
  for (const QString &line : std::as_const(lines)) {
    const QString upper = line.toUpper();
    for (Key key : kSpeakerSimKeys) {
      if (!upper.contains(QLatin1String(key.pattern)))
        continue;
      const QStringList pieces = upper.split(QLatin1Char(':'));
      if (pieces.size() < 2)
        continue;
      QString value = pieces[1];
      value.remove(QLatin1Char(','));
      if (key.kind == Kind::Text) {
        putSpeakerSimName(file.values, value);
        continue;
      }
      value.remove(QLatin1Char(' '));
      if (key.slot == SlotVas)
        key.factor = vasFactor;
      if (!putNumber(file, key, pieces[0], value))
        return file;
    }
  }
  file.ok = true;
  return file;
}

TextDriverFile readWinIsdFile(const QByteArray &bytes) {
  TextDriverFile file;
  const std::optional<QString> text = decodeText(bytes);
  if (!text) {
    file.problem = QStringLiteral("not a text file");
    return file;
  }
  for (const QString &line : textLines(*text)) {
    const QString upper = line.toUpper();
    for (const Key &key : kWinIsdKeys) {
      const QLatin1String pattern(key.pattern);
      if (key.atLineStart ? !upper.startsWith(pattern) : !upper.contains(pattern))
        continue;
      const QStringList pieces = upper.split(QLatin1Char('='));
      if (pieces.size() < 2)
        continue;
      if (key.kind == Kind::Text) {
        file.values[key.slot] = pieces[1].trimmed();
      } else if (key.kind == Kind::Comment) {
        const QString comment = line.split(QLatin1Char('=')).at(1).trimmed();
        const bool hasPrefix = comment.isEmpty() || comment.contains(QLatin1String("www."), Qt::CaseInsensitive);
        file.values[key.slot] = hasPrefix ? comment : QStringLiteral("www.") + comment;
      } else if (!putNumber(file, key, pieces[0], pieces[1])) {
        return file;
      }
    }
  }
  file.ok = true;
  return file;
}

} // namespace voxtrel
