// Driver imports: 1,000 SpeakerSIM files one by one into a store, and the
// earlier product's Access database with 10,000 drivers copied into a store.
#include "AccessFileGenerator.h"
#include "BenchApplication.h"
#include "base/Prompter.h"
#include "drivers/AccessDriverImport.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverFileKey.h"
#include "drivers/DriverImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// Shows no message and answers every question with Yes, so an import that would ask the user goes
// on without a dialog stopping the benchmark.
class SilentPrompter final : public Prompter {
public:
  void message(Severity, const QString &) override {}
  Answer question(const QString &, Buttons) override { return Answer::Yes; }
};

// A fresh store with the example drivers.
std::unique_ptr<DriverDatabase> freshDatabase(const QTemporaryDir &dir) {
  // Every iteration reuses this one path, so the old file is removed first and each import starts
  // over from a new store instead of one holding the previous iteration's drivers.
  const QString path = dir.filePath(QStringLiteral("lsp_db.db"));
  QFile::remove(path);
  auto db = std::make_unique<DriverDatabase>();
  db->setUser({QStringLiteral("42"), {}, false, QStringLiteral("EUR")});
  db->SetDataBaseFile(path, true);
  return db;
}

// Writes count small SpeakerSIM files before timing starts, each with its own name and an fs
// cycling from 20 to 69; for example i = 57 gives "Bench W 57" with fs 27.
QStringList speakerSimFiles(const QTemporaryDir &dir, int count) {
  QStringList files;
  for (int i = 0; i < count; ++i) {
    const QString path = dir.filePath(QStringLiteral("driver%1.sdrv").arg(i));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("{\n  \"name\": \"Bench W %1\",\n  \"fs\": %2,\n  \"vas\": 0.0452,\n  \"qes\": 0.38,\n"
                              "  \"qms\": 4.1,\n  \"qts\": 0.348,\n  \"re\": 5.6,\n  \"sd\": 0.0214,\n  \"bl\": 9.2,\n"
                              "  \"le\": 0.00085,\n  \"xmax\": 0.0065,\n  \"cms\": 0.00077,\n  \"mms\": 0.032,\n"
                              "  \"rms\": 2.0,\n  \"n0\": 0.0038,\n  \"spl_2\": 90.1,\n  \"pe\": 100\n}\n")
                   .arg(i)
                   .arg(20 + i % 50)
                   .toUtf8());
    files << path;
  }
  return files;
}

void BM_ImportSpeakerSimFiles(benchmark::State &state) {
  bench::ensureApplication();
  SilentPrompter silent;
  setPrompter(&silent);
  QTemporaryDir dir;
  const QStringList files = speakerSimFiles(dir, static_cast<int>(state.range(0)));
  const DriverFileKey noKey;
  for (auto _ : state) {
    // Only the import is timed; building the fresh store is kept out of the measurement.
    state.PauseTiming();
    auto db = freshDatabase(dir);
    state.ResumeTiming();
    const auto results = importDriverFiles(*db, DriverFileFormat::SpeakerSim, files, {noKey, QString()});
    // Only the outcome of the last file is checked.
    if (results.back().outcome != ImportOutcome::Imported)
      state.SkipWithError("a file was not imported");
  }
  // The prompter lives on this stack frame, so it is unset before returning to leave no pointer to
  // it behind.
  setPrompter(nullptr);
}
BENCHMARK(BM_ImportSpeakerSimFiles)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AccessImportDrivers(benchmark::State &state) {
  bench::ensureApplication();
  SilentPrompter silent;
  setPrompter(&silent);
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("large.mdb"));
  // The Access source is written once, outside the timed loop, from the fixture database's Speaker
  // table and sized by the benchmark argument; without it there is nothing to import, so the
  // benchmark is skipped.
  if (!bench::writeRepeatedAccessTable(
          QStringLiteral(VOXTREL_SOURCE_DATA_DIR "/../tests/fixtures/access/legacy_drivers.mdb"),
          QStringLiteral("Speaker"), static_cast<int>(state.range(0)), source)) {
    state.SkipWithError("cannot write the Access file");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshDatabase(dir);
    state.ResumeTiming();
    // The import returns the number of drivers copied, which must equal the requested count.
    if (importAccessDriverDatabase(*db, source) != state.range(0))
      state.SkipWithError("wrong number of drivers");
  }
  setPrompter(nullptr);
}
BENCHMARK(BM_AccessImportDrivers)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
