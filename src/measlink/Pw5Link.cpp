#include "measlink/Pw5Link.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"

#include <QLocale>

#include <cmath>
#include <memory>

namespace voxtrel {
namespace {

// Field index .. next ";" of a reply, without splitting a possibly huge line.
class FieldReader {
public:
  explicit FieldReader(QStringView text) : text_(text) {}
  bool atEnd() const { return position_ > text_.size(); }
  QStringView next() {
    qsizetype end = text_.indexOf(u';', position_);
    if (end < 0)
      end = text_.size();
    const QStringView field = text_.mid(position_, end - position_);
    position_ = end + 1;
    return field;
  }

private:
  QStringView text_;
  qsizetype position_ = 0;
};

QStringList leadingFields(QStringView text, int count) {
  QStringList fields;
  FieldReader reader(text);
  while (!reader.atEnd() && fields.size() < count)
    fields << reader.next().toString();
  return fields;
}

qsizetype countFields(QStringView text, qsizetype atMost) {
  qsizetype count = 1;
  for (qsizetype at = text.indexOf(u';'); at >= 0 && count < atMost; at = text.indexOf(u';', at + 1))
    ++count;
  return count;
}

// The program writes in the user's locale: try that first (one locale for
// the whole reply), then the general number reading for other notations.
class FieldNumbers {
public:
  FieldNumbers() { locale_.setNumberOptions(QLocale::RejectGroupSeparator); }
  std::optional<float> operator()(QStringView field) const {
    field = field.trimmed();
    // No notation of a number needs more; a longer field is a bad reply
    // (and reading a huge one would take seconds).
    if (field.size() > kMaxNumberChars)
      return std::nullopt;
    bool ok = false;
    const double value = locale_.toDouble(field, &ok);
    const std::optional<float> number = ok ? std::optional<float>(float(value)) : parseNumberText(field.toString());
    // A value beyond the range of a point (1e300) is as unreadable as text.
    if (!number || !std::isfinite(*number))
      return std::nullopt;
    return number;
  }

private:
  // The user's locale by its data: asking the system for every field is slow.
  QLocale locale_{QLocale().language(), QLocale().territory()};
};

// A T-S reply holds a dozen fields; anything beyond this is noise.
constexpr int kMaxThsFields = 64;

} // namespace

LineReply Pw5Link::exchange(const QString &command) const {
  return exchange(command, QDeadlineTimer(endpoint_.timeoutMs));
}

LineReply Pw5Link::exchange(const QString &command, const QDeadlineTimer &deadline) const {
  LineReply reply = exchangeLine(endpoint_, command, deadline).value_or(LineReply{});
  const QStringList head = leadingFields(reply.text, 2);
  if (!head.isEmpty() && head.first() == QLatin1String("BUSY"))
    showInformation(QStringLiteral("Busy ") + head.value(1));
  return reply;
}

bool Pw5Link::ImportPw5buPw5(int channel, tdata &target) const {
  // One deadline for fetching and reading: the time-out holds for both.
  const QDeadlineTimer deadline(endpoint_.timeoutMs);
  return readMeasReply(exchange(QStringLiteral("MEAS;%1;").arg(channel), deadline), target, deadline);
}

QStringList Pw5Link::ImportPw5THS() const {
  const LineReply reply = exchange(QStringLiteral("THS;"));
  if (reply.text.isEmpty())
    return {};
  return leadingFields(reply.text, kMaxThsFields);
}

bool readMeasReply(const LineReply &reply, tdata &target, const QDeadlineTimer &deadline) {
  QStringView text = reply.text;
  if (text.endsWith(u';'))
    text.chop(1);
  if (text.isEmpty())
    return false;
  // Only whole pairs count; a cut line may end in half a number.
  const qsizetype enoughToCut = 2 * qsizetype(kMaxPoints) + 2;
  qsizetype fields = countFields(text, enoughToCut);
  if (reply.truncated && fields < enoughToCut)
    --fields;
  qsizetype pairs = fields / 2;
  const bool cut = pairs > kMaxPoints;
  pairs = std::min<qsizetype>(pairs, kMaxPoints);
  if (pairs < 2)
    return false;

  auto curve = std::make_unique<tdata>();
  FieldReader reader(text);
  const FieldNumbers number;
  for (qsizetype i = 0; i < pairs; ++i) {
    if (i % 1024 == 0 && deadline.hasExpired())
      return false;
    const std::optional<float> x = number(reader.next());
    const std::optional<float> y = number(reader.next());
    if (!x || !y)
      return false;
    curve->DATAx[i] = *x;
    curve->DATAy[i] = *y;
  }
  target.DATAx = curve->DATAx;
  target.DATAy = curve->DATAy;
  target.DATAxCount = static_cast<uint32_t>(pairs);
  target.DATAMODE = 1;
  target.DATAPENwidth = 2;
  if (cut)
    showWarning(LookupText(
        QStringLiteral("The measurement has more than 32768 points; only the first 32768 were taken."), 5900));
  return true;
}

QString measurementChannelUnreadableText(int channel) {
  return LookupText(QStringLiteral("Can not read measurement data from Pw5 channel "), 1642) +
         QString::number(channel) +
         LookupText(QStringLiteral(". Load first a measurement within Pw5 or change the source channel."), 1643);
}

bool importMeasuredChannel(const Pw5Link &link, int source, ChannelStore &store, int channel, const QString &name) {
  auto curve = std::make_unique<tdata>();
  if (!link.ImportPw5buPw5(source, *curve))
    return false;
  writeChannel(store, channel, *curve, name);
  return true;
}

} // namespace voxtrel
