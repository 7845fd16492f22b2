// The CSV that mdbtools' mdb-export writes of an Access table.
#include "FuzzSupport.h"
#include "base/AccessTable.h"

using namespace voxtrel;

// Any input must either give a table or be refused with a reason. A table must have columns and
// one field per column in every row; otherwise the run stops.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  QString error;
  const std::optional<AccessTable> table = parseAccessExport(fuzz::bytesOf(data, size), &error);
  if (!table) {
    fuzz::require(!error.isEmpty(), "a refused table says why");
    return 0;
  }
  fuzz::require(!table->columns.isEmpty(), "a table has columns");
  for (const QVariantList &row : table->rows)
    fuzz::require(row.size() == table->columns.size(), "every row has a field per column");
  return 0;
}
