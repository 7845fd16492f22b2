#pragma once
// The Realizer: prices a crossover from the component database and replaces
// calculated values by combinations of real articles (resistors and
// inductors in series, capacitors in parallel).
#include "components/Article.h"
#include "crossover/FwModel.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace voxtrel {

class ComponentStore;

struct RealizerSettings {
  int searchDepth = 3;            // "Suchtiefe": articles combined at most
  float accuracyPercent = 5;      // "Suchgenauigkeit%": accepted deviation
  float inductorThreshold = 3.3f; // mH: from here on an inductor is a ferrite-core type
  float capacitorThreshold = 15;  // µF: from here on a capacitor is an electrolytic type
};

// An article as the search sees it.
struct RealizerArticle {
  char kind = 0; // first letter of the upper-cased type: 'R', 'L', 'C' (others never match)
  QString type;  // as stored ("LK")
  double rw = 0; // ohm
  double l = 0;  // mH
  double c = 0;  // µF
  double price = 0;
};

// The article type of the component database for a component type code
// ("R", "L", "LK", "C", "CE"; empty for other codes).
QString articleTypeOf(uint8_t type);

// The articles of the database type that a component takes, as the value
// dialog lists them (the input is already ordered by order code).
QList<Article> articlesOfType(const QList<Article> &articles, uint8_t componentType);

std::vector<RealizerArticle> realizerArticles(const QList<Article> &articles);
// The articles the user sees (not in the trash), in the order they were
// added; nullopt (reported) when the database cannot be read.
std::optional<std::vector<RealizerArticle>> loadRealizerArticles(ComponentStore &store, const QStringList &userIds);

struct ArticleSearch {
  QString text;     // "*L1.1=0,33 | L1.2=0,27 |  =0,60mH (0,0% / 0,60mH)"
  int status = 0;   // 0 found, 1 an article without price, 2 nothing found, 250 no value
  float sum = 0;    // value of the chosen articles together
  float sumRw = 0;  // their wire resistance (ohm), inductors only
  double price = 0; // their price
};

// The article search for one component of value v, type code `type`,
// number n: step by step the article that best fills the rest (or brings
// the total within the accuracy), at most searchDepth steps. `progress`
// is told how many articles of a scan were looked at.
ArticleSearch searchArticles(float v, uint8_t type, int number, const QString &unit,
                             std::span<const RealizerArticle> articles, const RealizerSettings &settings,
                             const std::function<void(int done, int total)> &progress = {});

// What the progress panel shows while the Realizer runs.
struct RealizerHooks {
  std::function<void(bool visible)> panel;
  std::function<void(int cell)> cellProgress;               // bar 1, 0..78
  std::function<void(int done, int total)> articleProgress; // bar 2
  std::function<void(const QString &)> hint;
};

// `SetdbDevice`: searches every component (column by column), adds the
// prices into `sum`, writes the search text as the note (unless onlyCalc)
// and with `replace` the found values. Components without a usable value or
// without a match are reported together; false when anything was missing.
// `cellPrices`, when given, gets each cell's price.
using CellPrices = std::array<double, kFwCells>;
bool SetdbDevice(CrossoverDesign &design, std::span<const RealizerArticle> articles, const RealizerSettings &settings,
                 double &sum, bool onlyCalc, bool replace, const RealizerHooks &hooks = {},
                 CellPrices *cellPrices = nullptr);

// Capacitors from the capacitor threshold on become electrolytic, below it
// film; inductors from the inductor threshold on ferrite-core, below it air.
void retypeForRealizer(tfwtype &grid, float inductorThreshold, float capacitorThreshold);

// "Replace calculated parts with real one ...?"
bool confirmRealizer();
// "REALIZER" after the question: retyping, search with replacement, price
// into `Preis` ("<issue>" appended and a warning when something is missing).
bool realize(CrossoverDesign &design, std::span<const RealizerArticle> articles, const RealizerSettings &settings,
             const RealizerHooks &hooks = {}, CellPrices *cellPrices = nullptr);
// The cost calculation of "Save with Realizer": prices without replacing
// values; "<Issue>" appended to `Preis` when something is missing.
bool calculateCost(CrossoverDesign &design, std::span<const RealizerArticle> articles,
                   const RealizerSettings &settings);

// "X-Over cost calculated via parts from the article database: " + Preis + currency.
QString priceInformation(const TFWBasis &basis, const QString &currency);

} // namespace voxtrel
