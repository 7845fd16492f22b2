/*
 * Builds the user texts of the channel tools. Each function looks up an English text under its
 * catalogue number with LookupText, then appends a channel number, fills %1/%2 placeholders with
 * arg, or puts the tools caption in front. The caption is looked up too, so both parts of a
 * composed message follow the loaded language. The functions keep no state of their own and can be
 * called in any order.
 */
#include "diagram/ChannelTexts.h"

#include "base/TextCatalog.h"

namespace voxtrel::channeltext {
namespace {

// The caption and the message are looked up separately. The message keys carry their own leading
// colon, so in English this reads "Tools: Source=Target".
QString withCaption(const QString &english, int number) { return toolsCaption() + LookupText(english, number); }

} // namespace

QString toolsCaption() { return LookupText(QStringLiteral("Tools"), 5500); }

QString noDataInChannel(int channel) {
  // The number is appended outside the catalogue text, after a space. Channel 3 gives "No data in
  // channel = 3" whatever the translation says.
  return LookupText(QStringLiteral("No data in channel ="), 5501) + QLatin1Char(' ') + QString::number(channel);
}

QString noDataToInsert() { return LookupText(QStringLiteral("No data to insert"), 5502); }

QString channelEmpty() { return LookupText(QStringLiteral("Channel empty"), 5503); }

QString deleteChannelQuestion(int channel) {
  // The number and the question mark are appended after lookup. Channel 4 gives "Delete data in
  // channel 4?".
  return LookupText(QStringLiteral("Delete data in channel"), 5504) + QLatin1Char(' ') + QString::number(channel) +
         QLatin1Char('?');
}

QString clearAllQuestion() { return LookupText(QStringLiteral("Clear data in all channels?"), 5505); }

QString sourceIsTarget() { return withCaption(QStringLiteral(": Source=Target"), 5506); }

QString targetHasData() { return LookupText(QStringLiteral("Target channel contains data. Deleting?"), 5507); }

QString noDataInSource() { return withCaption(QStringLiteral(": No data in the source channel"), 5508); }

QString inputError() { return withCaption(QStringLiteral(": input error channel / value!"), 5509); }

QString onlyOneSource() { return withCaption(QStringLiteral(": Only one source channel indicated (min 2)"), 5510); }

QString averageInputError() {
  return withCaption(QStringLiteral(":input error mean average value (Tip: Choose multiple channels via Ctrl + Mouse)"),
                     5511);
}

QString noIntersection() { return LookupText(QStringLiteral("no intersection point at f(Hz)"), 5512); }

QString resultNotFinite(float x) {
  // Composed by hand rather than with withCaption because the looked-up text has a %1 placeholder.
  // That placeholder is filled with x, widened to double.
  return toolsCaption() + QStringLiteral(": ") +
         LookupText(QStringLiteral("the result at %1 is beyond any number; nothing was written."), 8510).arg(double(x));
}

QString mergeCut() {
  return LookupText(QStringLiteral("The merged curve would have more than 32768 points; it ends at point 32768."),
                    5513);
}

QString onlyLogMode() { return LookupText(QStringLiteral("Only \"x log\" mode"), 5514); }

QString applySmoothingQuestion(int channel) {
  return LookupText(QStringLiteral("Apply change? Channel: "), 5515) + QString::number(channel);
}

QString smoothingNeedsPositiveX(int channel) {
  return LookupText(QStringLiteral("Smoothing needs a curve whose x values are all above 0. Channel: "), 5516) +
         QString::number(channel);
}

QString smoothingOff() { return LookupText(QStringLiteral("off"), 5517); }

QString replaceImportedQuestion(int channel, const QString &name) {
  // Chained arg calls: the channel number fills %1 and the curve name fills %2.
  return LookupText(QStringLiteral("Channel %1 holds the imported curve \"%2\". Replace it with the simulation?"), 8103)
      .arg(channel)
      .arg(name);
}

QString phaseDropped(int channel, const QString &operation) {
  // The same pattern: the channel fills %1 and the operation text fills %2.
  return LookupText(QStringLiteral("Channel %1 has no phase any more: %2 does not keep it."), 8104)
      .arg(channel)
      .arg(operation);
}

// Short operation names, each under its own catalogue number from 8105 to 8111. Their wording fits
// the %2 slot of phaseDropped.
QString linearAddition() { return LookupText(QStringLiteral("adding"), 8105); }
QString linearSubtraction() { return LookupText(QStringLiteral("subtracting"), 8106); }
QString dbAddition() { return LookupText(QStringLiteral("adding in dB"), 8107); }
QString dbSubtraction() { return LookupText(QStringLiteral("subtracting in dB"), 8108); }
QString averaging() { return LookupText(QStringLiteral("averaging"), 8109); }
QString merging() { return LookupText(QStringLiteral("merging with a channel without phase"), 8110); }
QString smoothingOperation() { return LookupText(QStringLiteral("smoothing"), 8111); }

} // namespace voxtrel::channeltext
