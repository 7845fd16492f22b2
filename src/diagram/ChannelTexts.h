#pragma once
// The user texts of the channel store, the channel tools and the channel
// files, looked up in the text catalogue (so German when a language file is
// loaded). Kept in one place because the windows show the same texts.
#include <QString>

namespace voxtrel::channeltext {

QString toolsCaption();               // "Tools": caption of the channel tools window
QString noDataInChannel(int channel); // "No data in channel = 3"
QString noDataToInsert();
QString channelEmpty();
QString deleteChannelQuestion(int channel);
QString clearAllQuestion();
QString sourceIsTarget(); // caption + ": Source=Target"
QString targetHasData();
QString noDataInSource();         // caption + ": No data in the source channel"
QString inputError();             // caption + ": input error channel / value!"
QString onlyOneSource();          // caption + ": Only one source channel indicated (min 2)"
QString averageInputError();      // caption + ":input error mean average value (...)"
QString noIntersection();         // "no intersection point at f(Hz)"
QString resultNotFinite(float x); // a computed value beyond any number at x
QString mergeCut();               // merge stopped at the point limit
QString onlyLogMode();            // "Only \"x log\" mode"
QString applySmoothingQuestion(int channel);
QString smoothingNeedsPositiveX(int channel);
QString smoothingOff(); // "off", first entry of the smoothing list

} // namespace voxtrel::channeltext
