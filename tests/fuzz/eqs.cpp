// EQ setup files (.eqs): one fixed 380-byte record.
#include "FuzzSupport.h"
#include "eq/EqDisplay.h"
#include "eq/EqSetupFile.h"

#include <cmath>
#include <memory>

using namespace voxtrel;

// Inputs are laid over a valid record, so that the fuzzer reaches the fields
// (a record of any other size is refused at once).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  QByteArray record = fuzz::bytesOf(data, std::min<size_t>(size, kEqSetupFileSize));
  record.append(kEqSetupFileSize - record.size(), '\0');
  const std::optional<EQSetup> setup = eqSetupFromImage(record);
  fuzz::require(setup.has_value(), "every 380-byte record is a setup");
  // Written again, the record comes back with its padding zeroed.
  const QByteArray again = eqSetupImage(*setup);
  fuzz::require(again.size() == kEqSetupFileSize, "the image has 380 bytes");
  fuzz::require(eqSetupImage(*eqSetupFromImage(again)) == again, "the image reads back unchanged");

  // Whatever the bands say, the measurement shown with them stays numbers.
  EqState state;
  state.setup = *setup;
  auto measured = std::make_unique<tdata>();
  const float points[][2] = {{20, 80}, {1000, 85}, {20000, 75}};
  for (const auto &[x, y] : points) {
    measured->DATAx[measured->DATAxCount] = x;
    measured->DATAy[measured->DATAxCount++] = y;
  }
  auto store = std::make_unique<ChannelStore>();
  if (ShowWithEQ(state, *measured, *store)) {
    const tdata &result = store->Data[kEqResultChannel];
    for (uint32_t i = 0; i < result.DATAxCount; ++i)
      fuzz::require(std::isfinite(result.DATAy[i]), "the corrected curve holds numbers");
  }
  return 0;
}
