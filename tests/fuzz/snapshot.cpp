// xy snapshot files (.xyd): one fixed binary record.
#include "FuzzSupport.h"
#include "diagram/XySnapshotFile.h"

#include <memory>

using namespace voxtrel;

// Inputs are laid over a valid record, so that the fuzzer reaches the fields
// (a record of any other size is refused at once).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  QByteArray record(kSnapshotSize, '\0'); // six empty channels: a valid record
  if (size > 8) {
    // The first 4 bytes place the rest anywhere in the record.
    const qsizetype offset =
        qsizetype((uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24) %
                  uint32_t(kSnapshotSize));
    const qsizetype length = std::min<qsizetype>(qsizetype(size) - 4, kSnapshotSize - offset);
    record.replace(offset, length, reinterpret_cast<const char *>(data + 4), length);
  }
  auto store = std::make_unique<ChannelStore>();
  if (readSnapshotRecord(*store, record))
    for (int channel = 1; channel <= 6; ++channel)
      fuzz::require(store->Data[channel].DATAxCount <= uint32_t(kMaxPoints), "at most 32768 points a channel");
  return 0;
}
