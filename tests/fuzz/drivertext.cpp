// SpeakerSIM (.sdrv) and WinISD (.wdr) driver files.
#include "FuzzSupport.h"
#include "drivers/TextDriverFiles.h"

#include <QLocale>

#include <cmath>

using namespace voxtrel;

namespace {

// Only files read as ok are checked. Each filled number slot must parse with QLocale as a finite
// number below 1e8 in size; empty slots are skipped.
void check(const TextDriverFile &file) {
  if (!file.ok)
    return;
  for (int slot : {SlotFs, SlotVas, SlotQts, SlotQes, SlotQms, SlotRe, SlotBl, SlotLe, SlotXmax, SlotSd, SlotCms,
                   SlotMms, SlotRms, SlotNref, SlotSpl, SlotPower, SlotEbp}) {
    if (file.values[slot].isEmpty())
      continue;
    bool number = false;
    const double value = QLocale().toDouble(file.values[slot], &number);
    fuzz::require(number && std::isfinite(value) && std::fabs(value) < 1e8, "a number slot holds a number in range");
  }
}

} // namespace

// The same bytes go through both readers, since any input may look like either format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const QByteArray bytes = fuzz::bytesOf(data, size);
  check(readSpeakerSimFile(bytes));
  check(readWinIsdFile(bytes));
  return 0;
}
