// Replies of the DSP-crossover relay: link states, client version, settings.
#include "FuzzSupport.h"
#include "dsprelay/DcxRelay.h"

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const QString reply = QString::fromUtf8(fuzz::bytesOf(data, size));
  dcxReplyNumber(reply);
  if (const std::optional<int> version = clientVersionNumber(reply))
    fuzz::require(*version >= 0 && *version <= 111 * kMaxVersionPart, "version within its parts' range");
  // A reply read as a number to send back (levels and EQ values are typed or
  // read the same way) never formats into anything but "#.#".
  bool ok = false;
  const double value = reply.toDouble(&ok);
  if (ok) {
    const QString text = formatDcxNumber(value);
    fuzz::require(dcxNumberSendable(value) || text.isEmpty(), "unsendable values give no text");
    fuzz::require(!text.contains(QLatin1String("-.-")) && text.count(u'.') <= 1, "one sign, one decimal point");
  }
  return 0;
}
