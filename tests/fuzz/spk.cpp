// Enciphered driver files (.spk). The input is the deciphered record: it is
// enciphered under a fixed key first, so that the fuzzer explores the record
// behind the cipher.
#include "FuzzSupport.h"
#include "drivers/SpkFile.h"

using namespace voxtrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  const QByteArray key("fuzz-key");
  const SpkReadResult read = readSpkFile(rc4(key, fuzz::bytesOf(data, size)), key, QStringLiteral("TESTS"));
  if (read.problem == SpkProblem::None) {
    fuzz::require(size >= size_t(kSpkRecordSize) && size < size_t(kSpkFileSizeLimit), "only records of the size");
    for (const QString &text : read.record.texts)
      fuzz::require(text.size() <= 200, "a slot holds at most 200 characters");
  }
  return 0;
}
