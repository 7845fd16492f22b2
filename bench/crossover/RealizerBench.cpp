// The Realizer over a large component database: 20 components, 2,000
// articles, three articles at most per component. Once from articles in
// memory, once including reading them from the SQLite file.
#include "components/ComponentStore.h"
#include "crossover/Realizer.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace voxtrel;

namespace {

// Types cycle R, L, LK, C, CE. Values run from 0.1 to 39.7 in steps of 0.1 and repeat every 397
// articles, and prices run from 0.5 to 3.5, repeating every 13. For example, i = 1 is an "L" with
// l = 0.2 and price 0.75.
QList<Article> stock(int count) {
  QList<Article> articles;
  const char *types[] = {"R", "L", "LK", "C", "CE"};
  for (int i = 0; i < count; ++i) {
    Article a;
    a.type = QString::fromLatin1(types[i % 5]);
    a.orderId = QStringLiteral("A%1").arg(i);
    const double value = 0.1 * (1 + i % 397);
    (a.type.startsWith(QLatin1Char('L')) ? a.l : (a.type.startsWith(QLatin1Char('C')) ? a.c : a.rw)) = value;
    a.price = 0.5 + (i % 13) * 0.25;
    articles << a;
  }
  return articles;
}

// 20 components with values that no single article matches.
std::unique_ptr<CrossoverDesign> twentyComponents() {
  auto design = std::make_unique<CrossoverDesign>();
  const uint8_t types[] = {FwType::Resistor, FwType::AirInductor, FwType::Capacitor};
  for (int i = 0; i < 20; ++i) {
    // Six components per column, in columns 1, 4, 7 and 10; for example, i = 19 gives x = 1 + 3·3
    // = 10 and y = 1 + 19 % 6 = 2.
    const int x = 1 + i / 6 * 3, y = 1 + i % 6;
    design->SetzeBauteil(x, y, types[i % 3], 0);
    // Values climb by 0.77 from 1.234 up to 15.864 at i = 19, while the types cycle resistor, air
    // inductor, capacitor.
    design->grid.at(x, y).Wert = 1.234f + 0.77f * static_cast<float>(i);
  }
  return design;
}

void BM_Realizer20Components2000Articles(benchmark::State &state) {
  const std::vector<RealizerArticle> articles = realizerArticles(stock(2000));
  const std::unique_ptr<CrossoverDesign> original = twentyComponents();
  for (auto _ : state) {
    // A fresh copy per iteration, made with timing paused, so each realize call starts from the
    // same 20 components.
    state.PauseTiming();
    auto design = std::make_unique<CrossoverDesign>(*original);
    state.ResumeTiming();
    benchmark::DoNotOptimize(realize(*design, articles, RealizerSettings{}));
  }
}
BENCHMARK(BM_Realizer20Components2000Articles)->Unit(benchmark::kMillisecond);

void BM_RealizerWithDatabaseRead(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("parts.db"));
  ComponentStore store;
  if (!ComponentStore::createWithExamples(path, nullptr) || !store.open(path)) {
    state.SkipWithError("no database");
    return;
  }
  // Removes the example parts so the table holds only the 2,000 generated articles.
  QSqlQuery(store.db()).exec(QStringLiteral("DELETE FROM parts"));
  // One transaction around all inserts instead of one commit per row.
  store.db().transaction();
  for (Article a : stock(2000))
    store.insert(a);
  store.db().commit();
  const std::unique_ptr<CrossoverDesign> original = twentyComponents();
  for (auto _ : state) {
    state.PauseTiming();
    auto design = std::make_unique<CrossoverDesign>(*original);
    state.ResumeTiming();
    // Loading the articles from the file is inside the timed part here, unlike in the first
    // benchmark.
    const std::optional<std::vector<RealizerArticle>> articles = loadRealizerArticles(store, {});
    benchmark::DoNotOptimize(realize(*design, *articles, RealizerSettings{}));
  }
}
BENCHMARK(BM_RealizerWithDatabaseRead)->Unit(benchmark::kMillisecond);

} // namespace
