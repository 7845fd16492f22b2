/*
 * Implements the command exchange with the relay and the helpers around it. Each command goes out
 * as one line prefixed with ";" and one reply line comes back, with "-1" standing for any failed
 * exchange. Replies are parsed either as one integer or as a dotted client version, and numbers
 * for the device are formatted to one decimal. The device check runs four queries in a fixed order
 * and stops at the first failure, with an error box and inputLinkMode -1. It then derives the
 * notes from the link and output settings it read.
 */
#include "dsprelay/DcxRelay.h"

#include "base/Prompter.h"
#include "base/Shell.h"
#include "base/TextCatalog.h"
#include "measlink/LineExchange.h"

#include <QThread>

#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

QString copiedBetweenOutputs(int from, int to) {
  return LookupText(QStringLiteral("! EQ setting copied from "), 1661) + QStringLiteral("Out%1").arg(from) +
         LookupText(QStringLiteral("  to "), 1662) + QStringLiteral("Out%1").arg(to);
}

// Only targets 1..6 get a note. The tens digit of the configuration picks the pairing. For
// example, with 12 (tens 1) target 5 pairs with 2; with tens 2, target 3 pairs with 4 and 4 with
// 3; with tens 3, odd targets name outputs 1,3,5 and even ones 2,4,6.
QString outputNote(int outputConfiguration, int secondTarget) {
  const int k = secondTarget;
  if (k < 1 || k > 6)
    return QStringLiteral("none");
  switch ((outputConfiguration / 10) % 10) {
  case 1:
    return copiedBetweenOutputs(k, k <= 3 ? k + 3 : k - 3);
  case 2:
    return copiedBetweenOutputs(k, k % 2 ? k + 1 : k - 1);
  case 3:
    return k % 2 ? LookupText(QStringLiteral("! EQ setting copied between Out ch. 1,3,5"), 1663)
                 : LookupText(QStringLiteral("! EQ setting copied between Out ch. 2,4,6"), 1664);
  default:
    return QStringLiteral("none");
  }
}

// Targets 7 and 8 count for mode 1, targets 7..9 for mode 2, and those plus Sum (0) for mode 3.
// Every other combination gives "none".
QString inputNote(int inputLinkMode, int firstTarget) {
  const bool inAOrB = firstTarget == kDcxTargetInA || firstTarget == kDcxTargetInA + 1;
  const bool anInput = firstTarget >= kDcxTargetInA && firstTarget <= kDcxTargetInC;
  if (inputLinkMode == 1 && inAOrB)
    return LookupText(QStringLiteral("! EQ setting copied between Input A+B "), 1665);
  if (inputLinkMode == 2 && anInput)
    return LookupText(QStringLiteral("! EQ setting copied between Input A+B+C"), 1666);
  if (inputLinkMode == 3 && (anInput || firstTarget == kDcxTargetSum))
    return LookupText(QStringLiteral("! EQ setting copied between Input A+B+C+Sum"), 1667);
  return LookupText(QStringLiteral("none"), 1668);
}

QString deviceNotConnectedText() {
  return LookupText(
      QStringLiteral("Behringer DCX2496 not connected with the Zevra.Client. Press \"Connect\" at the Zevra.Client."),
      5902);
}

} // namespace

// For example, " 12;" gives 12, "-1" gives -1, and "abc" or an empty reply gives nullopt.
std::optional<int> dcxReplyNumber(QString reply) {
  reply = reply.trimmed();
  if (reply.endsWith(QLatin1Char(';')))
    reply.chop(1);
  bool ok = false;
  const int value = reply.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// The three weights are 100, 10 and 1, and parts beyond the third are ignored. For example,
// "1.2.3" gives 123, "1.10" gives 200 and "x.5.1" gives 51. The limit keeps the sum within int,
// since at most 9999 * 111 can be reached.
std::optional<int> clientVersionNumber(const QString &reply) {
  const QStringList parts = reply.trimmed().split(QLatin1Char('.'));
  int number = 0;
  for (int i = 0, weight = 100; i < 3; ++i, weight /= 10) {
    bool ok = false;
    const int part = parts.value(i).trimmed().toInt(&ok);
    if (!ok)
      continue; // missing or unreadable: counts 0
    if (part < 0 || part > kMaxVersionPart)
      return std::nullopt;
    number += weight * part;
  }
  return number;
}

// NaN and infinities fail std::isfinite; the limit itself is still sendable.
bool dcxNumberSendable(double value) { return std::isfinite(value) && std::fabs(value) <= kDcxNumberLimit; }

DcxHooks::DcxHooks()
    : pause([](int ms, bool responsive) {
        if (responsive)
          WaitMilliseconds(ms);
        else
          QThread::msleep(static_cast<unsigned long>(ms));
      }) {}

void DcxHooks::setProgress(int value) const {
  // An unset hook is skipped, so a relay works without any user interface.
  if (progress)
    progress(value);
}

void DcxHooks::setBusy(bool busy) const {
  if (busyCursor)
    busyCursor(busy);
}

QString formatDcxNumber(double value) {
  if (!dcxNumberSendable(value))
    return {};
  // The limit check above keeps value * 10 well inside long long. llround rounds halves away from
  // zero, so -2.35 gives -24 tenths and "-2.4", 0.5 gives ".5", and 10.0 gives "10".
  const long long tenths = std::llround(value * 10);
  if (tenths == 0)
    return {};
  const long long magnitude = std::llabs(tenths);
  QString text = tenths < 0 ? QStringLiteral("-") : QString();
  if (magnitude >= 10)
    text += QString::number(magnitude / 10);
  if (magnitude % 10)
    text += QLatin1Char('.') + QString::number(magnitude % 10);
  return text;
}

QString DcxRelay::Transmit_DCXNetwork(const QString &command) const {
  QString reply = QStringLiteral("-1");
  if (const std::optional<LineReply> line = exchangeLine(endpoint_, QLatin1Char(';') + command))
    reply = line->text;
  // The 5 ms responsive pause follows every exchange, whether or not it succeeded.
  hooks_.pause(5, true);
  return reply;
}

DcxDeviceCheck DcxRelay::checkDevice(int firstTarget, int secondTarget) const {
  hooks_.setBusy(true);
  DcxDeviceCheck check;
  // Clears the busy pointer, shows the message and returns the check marked failed with -1. Every
  // failing step returns through it.
  const auto fail = [&](const QString &message) {
    hooks_.setBusy(false);
    ShowErrorBox(message);
    check.inputLinkMode = -1;
    return check;
  };

  // An unreadable reply counts 0 and joins 0 and the failed-exchange -1 as "not found"; -2 gets
  // its own message.
  const int lan = dcxReplyNumber(Transmit_DCXNetwork(QStringLiteral("CHECKLAN;"))).value_or(0);
  if (lan == 0 || lan == -1)
    return fail(LookupText(QStringLiteral("Zevra.Client (MS-Windows) and/or Zevra.Server not found. Start both apps. "
                                          "Then connect the Zevra.Client to the DCX2496."),
                           1657));
  if (lan == -2)
    return fail(LookupText(QStringLiteral("Zevra.Client not connected to the DCX2496. Please check"), 1658));
  // An unreadable or out-of-range version counts 0 and so fails. For example, "1.1.0" (110) fails
  // and "1.1.1" (111) passes.
  if (clientVersionNumber(Transmit_DCXNetwork(QStringLiteral("GETCLIENTSWVERS;"))).value_or(0) <= 110)
    return fail(LookupText(QStringLiteral("Zevra.Client version not supported! The adjustment can not transmitted "
                                          "correctly. Please update to the latest Zevra.Client software version."),
                           1659));
  // An unreadable reply or a failed exchange ("-1") both end up negative and fail.
  check.inputLinkMode = dcxReplyNumber(Transmit_DCXNetwork(QStringLiteral("GETINSETTING"))).value_or(-1);
  if (check.inputLinkMode < 0)
    return fail(deviceNotConnectedText());
  // An unreadable reply counts 0 and is accepted; only a negative value, such as a failed
  // exchange, fails.
  check.outputConfiguration = dcxReplyNumber(Transmit_DCXNetwork(QStringLiteral("GETOUTSETTING"))).value_or(0);
  if (check.outputConfiguration < 0)
    return fail(deviceNotConnectedText());

  check.outputNote = outputNote(check.outputConfiguration, secondTarget);
  check.inputNote = inputNote(check.inputLinkMode, firstTarget);
  hooks_.setBusy(false);
  return check;
}

bool DcxRelay::waitUntilIdle(int tries) const {
  for (int i = 0; i < tries; ++i) {
    // The pause comes before each poll, so even an idle device costs 200 ms. With tries at 0 the
    // result is false without any poll.
    hooks_.pause(200, true);
    if (Transmit_DCXNetwork(QStringLiteral("BUSY?;")) == QLatin1String("0"))
      return true;
  }
  return false;
}

} // namespace voxtrel
