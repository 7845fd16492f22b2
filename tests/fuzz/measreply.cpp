// Replies of the measurement program: an xy channel as alternating x;y
// fields, and the T-S results.
#include "FuzzSupport.h"
#include "measlink/Pw5Link.h"
#include "measlink/ThsImport.h"

#include <cmath>
#include <memory>

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  if (size == 0)
    return 0;
  // The first byte says whether the line came without its line end.
  const LineReply reply{QString::fromUtf8(fuzz::bytesOf(data + 1, size - 1)), (data[0] & 1) != 0};
  auto curve = std::make_unique<tdata>();
  if (readMeasReply(reply, *curve)) {
    fuzz::require(curve->DATAxCount >= 2 && curve->DATAxCount <= uint32_t(kMaxPoints), "2..32768 points");
    for (uint32_t i = 0; i < curve->DATAxCount; ++i)
      fuzz::require(std::isfinite(curve->DATAx[i]) && std::isfinite(curve->DATAy[i]), "finite points");
  }
  const std::vector<SheetRowValue> rows = thsSheetValues(reply.text.split(QLatin1Char(';')));
  fuzz::require(rows.size() <= kThsSheetRows.size(), "one row per T-S field at most");
  return 0;
}
