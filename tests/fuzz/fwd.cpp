// Crossover files (.fwd) and templates (.fwv).
#include "FuzzSupport.h"
#include "crossover/FwdFile.h"
#include "crossover/IniText.h"

#include <memory>

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  auto design = std::make_unique<CrossoverDesign>();
  // The result of the read is not checked: this target only requires that reading any ini text
  // into a fresh design ends without a crash.
  ReadFwdIni(IniReader(fuzz::bytesOf(data, size)), *design);
  return 0;
}
