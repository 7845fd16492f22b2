// The five-way example project printed into a PDF file: the overview, the
// five schematics and parts lists, the enclosure views and its bill of
// materials.
#include "base/Paths.h"
#include "drivers/DriverStore.h"
#include "print/PageFrame.h"
#include "print/PrintJob.h"
#include "print/ProjectReport.h"
#include "project/Project.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace voxtrel;

namespace {

// Everything except printing is set up once: a driver store with the example drivers in a
// temporary folder and the example project opened against it; any failing step skips the
// benchmark.
void BM_PrintExampleProjectToPdf(benchmark::State &state) {
  QTemporaryDir dir;
  DriverStore drivers;
  const QString database = dir.filePath(QStringLiteral("lsp_db.db"));
  if (!DriverStore::createWithExamples(database) || !drivers.open(database)) {
    state.SkipWithError("no driver database");
    return;
  }
  Project project;
  // Set before open, so the project can take its drivers from this store while it loads.
  project.setDriverStore(&drivers);
  if (!project.open(programFolder() + QStringLiteral("example-project/example-5way.pr"))) {
    state.SkipWithError("the example project does not open");
    return;
  }
  const ProjectPrint print{project, QStringLiteral("EUR"), {}, 4, programLegend(QStringLiteral("maker.example"))};
  // The page groups combine as bit flags.
  const unsigned pages =
      ProjectPages::Overview | ProjectPages::Crossovers | ProjectPages::PartsLists | ProjectPages::Enclosure;
  const QString pdf = dir.filePath(QStringLiteral("project.pdf"));
  for (auto _ : state) {
    PdfOutput output(pdf, QStringLiteral("Project: example-5way.pr"));
    PrintJob job(output);
    // The first failure ends the benchmark instead of repeating a failing print.
    if (!printProject(job, print, pages) || !job.finish()) {
      state.SkipWithError("printing failed");
      return;
    }
  }
}
BENCHMARK(BM_PrintExampleProjectToPdf)->Unit(benchmark::kMillisecond);

} // namespace
