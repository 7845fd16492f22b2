// Printing to PDF: one driver data sheet as a whole document written to a
// file (built in memory, then saved and synced).
#include "drivers/DriverStore.h"
#include "print/DriverSheetReport.h"
#include "print/PrintJob.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace voxtrel;

void BM_DriverSheetToPdf(benchmark::State &state) {
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("drivers.db"));
  DriverStore::createWithExamples(db);
  DriverStore store;
  store.open(db);
  const DriverColumns record = *store.recordNamed(QStringLiteral("Example Woofer 200 Vented"));
  DriverSheetPrint options;
  options.legend = programLegend(QStringLiteral("https://maker.example"));
  options.currency = QStringLiteral("EUR");
  const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
  for (auto _ : state) {
    PdfOutput pdf(out, QStringLiteral("sheet"));
    PrintJob job(pdf);
    if (!printDriverSheet(job, record, options) || !job.finish())
      state.SkipWithError("the sheet was not printed");
  }
}
BENCHMARK(BM_DriverSheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace
