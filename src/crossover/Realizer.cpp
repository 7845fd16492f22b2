/*
 * Prices a crossover and swaps its calculated component values for combinations of real articles
 * from the component database. The articles are loaded once into a flat list whose kind letter
 * decides which components may use them; searchArticles combines up to searchDepth articles for
 * one value, step by step, and SetdbDevice runs that search over every grid cell, writing notes,
 * prices and, when asked, the found values. realize retypes inductors and capacitors by the
 * thresholds before searching with replacement, while calculateCost only prices; both write the
 * total into the design's price text.
 */
#include "crossover/Realizer.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "components/ComponentStore.h"
#include "crossover/SchematicEditor.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace voxtrel {
namespace {

// Assumes the component type codes run without gaps from Resistor to Electrolytic.
bool isComponent(uint8_t type) { return type >= FwType::Resistor && type <= FwType::Electrolytic; }

// Both inductor types map to 'L' and both capacitor types to 'C', so air and ferrite inductors
// draw on the same articles, as do film and electrolytic capacitors.
char kindOf(uint8_t type) { return type == FwType::Resistor ? 'R' : (isInductor(type) ? 'L' : 'C'); }

double valueOf(const RealizerArticle &article, uint8_t type) {
  return type == FwType::Resistor ? article.rw : (isInductor(type) ? article.l : article.c);
}

// Inductor values get two decimals, all others one.
QString valueText(double value, uint8_t type) { return FormatFixed(isInductor(type) ? 2 : 1, float(value)); }

// One decimal, and never "-0.0" for a deviation that rounds to nothing.
QString deviationText(double percent) {
  // Example: -0.04 rounds to -0.0, which compares equal to 0 and is printed as 0.0.
  const double rounded = std::round(percent * 10) / 10;
  return FormatFixed(1, rounded == 0 ? 0.0f : float(rounded));
}

} // namespace

QString articleTypeOf(uint8_t type) {
  switch (type) {
  case FwType::Resistor:
    return QStringLiteral("R");
  case FwType::AirInductor:
    return QStringLiteral("L");
  case FwType::FerriteInductor:
    return QStringLiteral("LK");
  case FwType::Capacitor:
    return QStringLiteral("C");
  case FwType::Electrolytic:
    return QStringLiteral("CE");
  default:
    return {};
  }
}

QList<Article> articlesOfType(const QList<Article> &articles, uint8_t componentType) {
  const QString type = articleTypeOf(componentType);
  QList<Article> matching;
  // A code that articleTypeOf does not know gives an empty type and so an empty list.
  for (const Article &a : articles)
    if (!type.isEmpty() && a.type.trimmed().toUpper() == type)
      matching << a;
  return matching;
}

std::vector<RealizerArticle> realizerArticles(const QList<Article> &articles) {
  std::vector<RealizerArticle> result;
  result.reserve(static_cast<size_t>(articles.size()));
  for (const Article &a : articles) {
    const QString type = a.type.trimmed().toUpper();
    // The kind is the first letter of the trimmed, upper-cased type ("LK" gives 'L'), or '\0' for
    // an empty type; the type itself is kept as stored and appears in the search text.
    result.push_back({type.isEmpty() ? '\0' : type.at(0).toLatin1(), a.type, a.rw, a.l, a.c, a.price});
  }
  return result;
}

std::optional<std::vector<RealizerArticle>> loadRealizerArticles(ComponentStore &store, const QStringList &userIds) {
  // A closed store is handled like a failed query and reported with the store's last error.
  const std::optional<QList<Article>> articles =
      store.isOpen() ? store.articles(ArticleView::All, userIds, ArticleOrder::Added) : std::nullopt;
  if (!articles) {
    ShowErrorBox(LookupText(QStringLiteral("Article database not found or SQL command error!"), 906) +
                 QStringLiteral("\r\n") + store.lastError());
    return std::nullopt;
  }
  return realizerArticles(*articles);
}

ArticleSearch searchArticles(float v, uint8_t type, int number, const QString &unit,
                             std::span<const RealizerArticle> articles, const RealizerSettings &settings,
                             const std::function<void(int, int)> &progress) {
  ArticleSearch result;
  // Also rejects NaN.
  if (!(v > 0)) {
    result.text = QStringLiteral("Parameter issue!");
    result.status = 250;
    return result;
  }
  const char kind = kindOf(type);
  const double accuracy = settings.accuracyPercent;
  const int total = static_cast<int>(articles.size());
  QString text = QStringLiteral("*");
  double rest = v, sum = 0, sumRw = 0;
  bool anyChosen = false;
  for (int step = 1;; ++step) {
    // The main rule: the article that best fills the rest without passing
    // it, or any that brings the total within the accuracy. In the first
    // step the article nearest to v stands in when none qualifies.
    const RealizerArticle *choice = nullptr;
    const RealizerArticle *nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    double nearestDistance = best;
    for (int i = 0; i < total; ++i) {
      const RealizerArticle &article = articles[static_cast<size_t>(i)];
      // Reported after every 256 articles and once more at the end of each scan, so the bar
      // restarts for each step.
      if (progress && (i % 256 == 255))
        progress(i + 1, total);
      if (article.kind != kind)
        continue;
      const double a = valueOf(article, type);
      // The accuracy clause wins even over a closer fit and resets best to this article's
      // distance. Example, v=0.6 mH at 5% with articles 0.33 and 0.27: step 1 takes 0.33 (distance
      // 0.27 beats 0.33) and leaves 0.27; step 2 takes 0.27, the sum is exactly 0.6 and the rest
      // of 0 ends the search.
      if ((std::abs(rest - a) < best && rest >= a) || std::abs((sum + a) * 100 / v - 100) <= accuracy) {
        choice = &article;
        best = std::abs(rest - a);
      }
      if (step == 1 && std::abs(a - v) < nearestDistance) {
        nearest = &article;
        nearestDistance = std::abs(a - v);
      }
    }
    if (progress)
      progress(total, total);
    // The nearest fallback exists only in step 1, so a later step without a qualifying article
    // ends the search; with no article of the kind at all nothing is chosen.
    const RealizerArticle *used = choice ? choice : nearest;
    if (!used)
      break;
    anyChosen = true;
    const double a = valueOf(*used, type);
    text += used->type + QString::number(number) + QLatin1Char('.') + QString::number(step) + QLatin1Char('=') +
            valueText(a, type);
    // A zero, negative or NaN price sets status 1, which later steps do not lower.
    if (!(used->price > 0)) {
      result.status = 1;
      text += LookupText(QStringLiteral("<PRICE?>"), 1177);
    }
    text += QStringLiteral(" | ");
    rest -= a;
    sum += a;
    // Wire resistances of inductors add up as in series; other kinds add nothing.
    sumRw += isInductor(type) ? used->rw : 0;
    result.price += used->price;
    // Goes on only while the rest lies outside the accuracy band, another step is allowed and the
    // total has not passed v.
    if (!(std::abs(rest) > accuracy * v / 100 && step + 1 <= settings.searchDepth && rest >= 0))
      break;
  }
  if (!anyChosen) {
    result.text = QStringLiteral("*") +
                  LookupText(QStringLiteral(" No matching article found for the replacement: "), 1218) +
                  articleTypeOf(type);
    result.status = 2;
    return result;
  }
  result.sum = static_cast<float>(sum);
  result.sumRw = static_cast<float>(sumRw);
  // The deviation is the total against v: a sum of 0.63 for v 0.6 gives 5.0%.
  result.text = text + QStringLiteral(" =") + valueText(sum, type) + unit + QStringLiteral(" (") +
                deviationText(sum / v * 100 - 100) + QStringLiteral("% / ") + FormatFixed(2, v) + unit +
                QLatin1Char(')');
  return result;
}

bool SetdbDevice(CrossoverDesign &design, std::span<const RealizerArticle> articles, const RealizerSettings &settings,
                 double &sum, bool onlyCalc, bool replace, const RealizerHooks &hooks, CellPrices *cellPrices) {
  if (hooks.panel)
    hooks.panel(true);
  // Zeroed first, so cells that are skipped contribute 0.
  sum = 0;
  if (cellPrices)
    cellPrices->fill(0);
  bool ok = true;
  QStringList problems;
  for (int i = 0; i < kFwCells; ++i) {
    if (hooks.cellProgress)
      hooks.cellProgress(i + 1);
    FWCell &cell = design.grid.cells[static_cast<size_t>(i)];
    if (!isComponent(cell.Bauteil))
      continue;
    const QString name = typeAndNumber(cell);
    // A non-positive or NaN value skips the search, adds no price and fails the run.
    if (!(cell.Wert > 0)) {
      problems << LookupText(QStringLiteral("Realizer error!"), 1179) + QStringLiteral("\r\n") + name +
                      LookupText(QStringLiteral(" Component with invalid value= "), 1180) + FormatFixed(2, cell.Wert) +
                      QStringLiteral("\r\n") +
                      LookupText(QStringLiteral("Please set a valid value in DB and repeat the action."), 1181);
      ok = false;
      continue;
    }
    if (hooks.hint)
      hooks.hint(LookupText(QStringLiteral("REALIZER ongoing: "), 1182) + name);
    const ArticleSearch found =
        searchArticles(cell.Wert, cell.Bauteil, cell.Index, cell.Einheit, articles, settings, hooks.articleProgress);
    if (!onlyCalc)
      cell.Info = found.text.left(80);
    // A component without a match keeps its value.
    if (replace && found.status <= 1) {
      cell.Wert = found.sum;
      if (isInductor(cell.Bauteil))
        cell.Wert2 = found.sumRw * 1000;
    }
    sum += found.price;
    if (cellPrices)
      (*cellPrices)[static_cast<size_t>(i)] = found.price;
    // Any unpriced article or missing match fails the run, yet its price still counts.
    if (found.status != 0)
      ok = false;
    if (found.status == 2)
      problems << name + LookupText(QStringLiteral(": Replacement not possible. Add new the parts to the component "
                                                   "database! Repeat the action afterwards"),
                                    1183);
  }
  if (hooks.panel)
    hooks.panel(false);
  if (hooks.hint)
    hooks.hint(LookupText(QStringLiteral("REALIZER done"), 1184));
  if (!problems.isEmpty())
    ShowErrorBox(problems.join(QStringLiteral("\r\n")));
  return ok;
}

void retypeForRealizer(tfwtype &grid, float inductorThreshold, float capacitorThreshold) {
  for (FWCell &cell : grid.cells) {
    // The cell's stored value is compared with the threshold; a value equal to it gets the
    // electrolytic or ferrite type.
    if (isCapacitor(cell.Bauteil))
      cell.Bauteil = cell.Wert >= capacitorThreshold ? FwType::Electrolytic : FwType::Capacitor;
    else if (isInductor(cell.Bauteil))
      cell.Bauteil = cell.Wert >= inductorThreshold ? FwType::FerriteInductor : FwType::AirInductor;
  }
}

bool confirmRealizer() {
  return askQuestion(LookupText(QStringLiteral("Replace calculated parts with real one from article database. Do you "
                                               "want to proceed?"),
                                1130)) == Answer::Yes;
}

bool realize(CrossoverDesign &design, std::span<const RealizerArticle> articles, const RealizerSettings &settings,
             const RealizerHooks &hooks, CellPrices *cellPrices) {
  // Runs before the search, so the cells keep the new type codes and a no-match message names
  // them.
  retypeForRealizer(design.grid, settings.inductorThreshold, settings.capacitorThreshold);
  double sum = 0;
  const bool ok = SetdbDevice(design, articles, settings, sum, false, true, hooks, cellPrices);
  // Two decimals, written even when the run failed.
  design.basis.Preis = FormatFixed(2, float(sum));
  if (!ok) {
    showWarning(
        LookupText(QStringLiteral("Warning, please check: 1) Audio crossover part without a price: Check BOM. "
                                  "2) No replacement found: Add further article to article database)! Afterward "
                                  "start the REALIZER again."),
                   1131));
    design.basis.Preis += LookupText(QStringLiteral("<issue>"), 1132);
  }
  return ok;
}

bool calculateCost(CrossoverDesign &design, std::span<const RealizerArticle> articles,
                   const RealizerSettings &settings) {
  double sum = 0;
  // Notes are written here as well, since onlyCalc is false; only the values stay as they are.
  const bool ok = SetdbDevice(design, articles, settings, sum, false, false);
  design.basis.Preis = FormatFixed(2, float(sum));
  if (!ok)
    design.basis.Preis += LookupText(QStringLiteral("<Issue>"), 1159);
  return ok;
}

QString priceInformation(const TFWBasis &basis, const QString &currency) {
  return LookupText(QStringLiteral("X-Over cost calculated via parts from the article database: "), 7215) +
         basis.Preis + QLatin1Char(' ') + currency;
}

} // namespace voxtrel
