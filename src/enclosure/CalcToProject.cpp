/*
 * Copies the enclosure calculator's volume into one project way's enclosure record and remembers
 * what it handed over. openedForWay must run first: it takes the starting page from the way's
 * stored type and clears the remembered text. handOver then reads the current page's volume and
 * asks the user. On Yes it writes the type, volume and box data. On No it restores the last
 * handed-over volume and the remembered page. The remembered text and page are the only state
 * shared between the two calls.
 */
#include "enclosure/CalcToProject.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

namespace voxtrel {
namespace {

// The transmission line has no volume field, so it gets an empty string; handOver returns before
// reading it for that page.
QString volumeText(const CalculatorFields &fields) {
  switch (fields.page) {
  case EnclosurePage::Sealed:
    return fields.netVolume;
  case EnclosurePage::Vented:
    return fields.ventedVolume;
  case EnclosurePage::Radiator:
    return fields.radiatorVolume;
  case EnclosurePage::TransmissionLine:
    break;
  }
  return QString();
}

} // namespace

void CalcToProject::openedForWay(const LSPtyp &way) {
  const uint8_t type = way.Gehaeuse.Typ;
  // A stored type beyond the last page, for example 7, falls back to Sealed instead of being cast
  // to an enum value that no page has.
  page_ = type <= static_cast<uint8_t>(EnclosurePage::TransmissionLine) ? static_cast<EnclosurePage>(type)
                                                                        : EnclosurePage::Sealed;
  handedText_.clear();
}

bool CalcToProject::handOver(const CalculatorFields &fields, const GehaeuseTyp &result, LSPtyp &way) {
  if (fields.page == EnclosurePage::TransmissionLine) {
    ShowErrorBox(LookupText(QStringLiteral("Not possible for TL"), 1735));
    return false;
  }
  QString text = volumeText(fields).trimmed();
  if (text.isEmpty())
    text = QStringLiteral("0");
  const float volume = parseNumberText(text).value_or(0.0f);
  // An empty field becomes "0", and that is refused by volume <= 0, as is unreadable text. Handing
  // over the same text a second time in a row asks nothing and returns false.
  if (text == handedText_ || volume <= 0)
    return false;
  if (askQuestion(QLatin1Char('<') + text + QStringLiteral("Ltr.> ") +
                      LookupText(QStringLiteral("Transfer the changed volume into the project driver list?"), 1729),
                  Buttons::YesNo) == Answer::Yes) {
    way.Gehaeuse.Typ = static_cast<uint8_t>(fields.page);
    way.Gehaeuse.Volumen = volume;
    way.Gehaeuse.Boxdaten = result.Boxdaten;
    handedText_ = text;
    page_ = fields.page;
    return true;
  }
  // The No branch compares the record against this copy, so it reports true only when the restore
  // really changed the record.
  const GehaeuseTyp before = way.Gehaeuse;
  // "?" and an empty text mean that nothing usable was handed over. An unreadable handed text
  // leaves the stored volume as it is.
  if (!handedText_.isEmpty() && handedText_ != QLatin1String("?"))
    way.Gehaeuse.Volumen = parseNumberText(handedText_).value_or(way.Gehaeuse.Volumen);
  way.Gehaeuse.Typ = static_cast<uint8_t>(page_);
  handedText_.clear();
  return !(way.Gehaeuse == before);
}

} // namespace voxtrel
