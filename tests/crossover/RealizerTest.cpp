/*
 * Tests the Realizer, which replaces the computed values in a crossover design with stock
 * articles, either alone or in series or parallel combinations, and prices them. Articles come
 * either from an in-memory list (article() plus realizerArticles) or from a temporary component
 * database (PartsFile plus loadRealizerArticles). The fixture places components in a fresh
 * CrossoverDesign and clears the recording prompter before each test, so message checks see only
 * that test's output. The tests cover searchArticles directly, threshold retyping, a full realize
 * run with its price total and notes, and the report when no article or no price is found.
 */
#include "crossover/Realizer.h"

#include "components/ComponentStore.h"
#include "crossover/BillOfMaterials.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

namespace {

// Builds one stock article whose value lands in a field chosen by the type's first letter: a
// leading 'L' fills l, a leading 'C' fills c, and anything else fills rw. So "LK" counts as an
// inductor and "CE" as a capacitor. For a resistor the value overwrites the rw argument:
// article("R", 8.2, 0.25) ends with rw 8.2. The orderId joins type and number, for example
// "L0.33".
Article article(const char *type, double value, double price, double rw = 0) {
  Article a;
  a.type = QString::fromLatin1(type);
  a.orderId = a.type + QString::number(value);
  a.price = price;
  a.rw = rw;
  (a.type.startsWith(QLatin1Char('L')) ? a.l : (a.type.startsWith(QLatin1Char('C')) ? a.c : a.rw)) = value;
  return a;
}

// A component database file holding exactly the given articles.
class PartsFile {
public:
  // Starts from the example database, so the schema exists, then deletes every part. After that
  // the store holds exactly the given list, and counts and prices in the tests depend on nothing
  // else.
  explicit PartsFile(const QList<Article> &articles) {
    const QString path = dir_.filePath(QStringLiteral("parts.db"));
    EXPECT_TRUE(ComponentStore::createWithExamples(path, nullptr));
    EXPECT_TRUE(store.open(path));
    QSqlQuery(store.db()).exec(QStringLiteral("DELETE FROM parts"));
    for (Article a : articles)
      EXPECT_TRUE(store.insert(a));
  }
  ComponentStore store;

private:
  QTemporaryDir dir_;
};

class RealizerTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  FWCell &place(int x, int y, uint8_t type, float value) {
    design->SetzeBauteil(x, y, type, 0);
    design->grid.at(x, y).Wert = value;
    return design->grid.at(x, y);
  }
  // Holds a fixed locale for the whole test, so numbers in the expected texts, such as "0.60mH"
  // and "5.65", use a decimal point.
  LocaleGuard locale{LocaleGuard::us()};
  std::unique_ptr<CrossoverDesign> design = std::make_unique<CrossoverDesign>();
  RealizerSettings settings; // depth 3, accuracy 5 %
};

} // namespace

// 0.33 + 0.27 mH in series gives exactly 0.6, so the deviation is 0.0 %. The wire resistances add
// to 0.21 + 0.18 = 0.39 and the prices to 2.10 + 1.90 = 4.00. The "C" article is a different kind
// and is skipped.
TEST_F(RealizerTest, TwoInductorsInSeriesMakeTheValueExactly) {
  const std::vector<RealizerArticle> articles =
      realizerArticles({article("L", 0.33, 2.10, 0.21), article("LK", 0.27, 1.90, 0.18), article("C", 0.6, 1)});
  const ArticleSearch found = searchArticles(0.6f, FwType::AirInductor, 1, QStringLiteral("mH"), articles, settings);
  EXPECT_EQ(found.status, 0);
  EXPECT_FLOAT_EQ(found.sum, 0.6f);
  EXPECT_NEAR(found.sumRw, 0.39, 1e-6);
  EXPECT_NEAR(found.price, 4.0, 1e-9);
  EXPECT_EQ(found.text, QStringLiteral("*L1.1=0.33 | LK1.2=0.27 |  =0.60mH (0.0% / 0.60mH)"));
}

// Each row gives a target value, a kind and a stock, then the expected status, combined value and
// price. Status 0 means found and priced, 1 found without a price, 2 no article of that kind, and
// 250 a value of zero.
TEST_F(RealizerTest, SearchRulesAndStatus) {
  const struct {
    const char *name;
    float value;
    uint8_t type;
    QList<Article> stock;
    int status;
    float sum;
    double price;
  } cases[] = {
      // Capacitors add up in parallel: 10 + 4.7 within 5 % of 15.
      {"parallel capacitors", 15, FwType::Electrolytic, {article("CE", 10, 1), article("C", 4.7, 0.5)}, 0, 14.7f, 1.5},
      // Nothing fits below the value: the nearest article stands in.
      {"nearest in step one", 3.0f, FwType::Resistor, {article("R", 3.3, 0.2), article("R", 6.8, 0.2)}, 0, 3.3f, 0.2},
      {"article without price", 8, FwType::Resistor, {article("R", 8.2, 0)}, 1, 8.2f, 0},
      {"no article of the kind", 1, FwType::AirInductor, {article("C", 1, 1)}, 2, 0, 0},
      {"no value", 0, FwType::Capacitor, {article("C", 1, 1)}, 250, 0, 0},
  };
  for (const auto &c : cases) {
    const ArticleSearch found =
        searchArticles(c.value, c.type, 1, QStringLiteral("u"), realizerArticles(c.stock), settings);
    EXPECT_EQ(found.status, c.status) << c.name;
    EXPECT_NEAR(found.sum, c.sum, 1e-5) << c.name;
    EXPECT_NEAR(found.price, c.price, 1e-9) << c.name;
  }
  // The component index passed in (2) becomes the "R2" prefix, and a price of zero is marked with
  // <PRICE?> right after the value.
  const ArticleSearch unpriced =
      searchArticles(8, FwType::Resistor, 2, QStringLiteral("R"), realizerArticles({article("R", 8.2, 0)}), settings);
  EXPECT_TRUE(unpriced.text.startsWith(QStringLiteral("*R2.1=8.2<PRICE?> | "))) << unpriced.text.toStdString();
}

// The thresholds are 3.3 mH for inductors and 15 µF for capacitors, and a value equal to a
// threshold already counts as at or above it. Inductors at or above the threshold become ferrite
// and those below become air core, so 3.3 turns ferrite, 3.29 stays air and a ferrite of 1 turns
// air. Capacitors follow the same rule: 15 becomes electrolytic and 14.9 becomes plain.
TEST_F(RealizerTest, ThresholdRetypingTurnsAtExactlyTheThreshold) {
  place(1, 1, FwType::AirInductor, 3.3f);
  place(2, 1, FwType::AirInductor, 3.29f);
  place(3, 1, FwType::FerriteInductor, 1);
  place(4, 1, FwType::Capacitor, 15);
  place(5, 1, FwType::Electrolytic, 14.9f);
  retypeForRealizer(design->grid, 3.3f, 15);
  EXPECT_EQ(design->grid.at(1, 1).Bauteil, FwType::FerriteInductor);
  EXPECT_EQ(design->grid.at(2, 1).Bauteil, FwType::AirInductor);
  EXPECT_EQ(design->grid.at(3, 1).Bauteil, FwType::AirInductor);
  EXPECT_EQ(design->grid.at(4, 1).Bauteil, FwType::Electrolytic);
  EXPECT_EQ(design->grid.at(5, 1).Bauteil, FwType::Capacitor);
}

TEST_F(RealizerTest, RealizingFromADatabaseFileReplacesValuesAndPrices) {
  PartsFile parts({article("L", 0.33, 2.10, 0.21), article("L", 0.27, 1.90, 0.18), article("C", 4.7, 0.80),
                   article("C", 2.2, 0.60), article("R", 8.2, 0.25)});
  const std::optional<std::vector<RealizerArticle>> articles = loadRealizerArticles(parts.store, {});
  ASSERT_TRUE(articles);
  ASSERT_EQ(articles->size(), 5u);
  place(1, 1, FwType::AirInductor, 0.6f);
  place(2, 2, FwType::Capacitor, 6.8f);
  place(3, 1, FwType::Resistor, 8);
  CellPrices prices{};
  EXPECT_TRUE(realize(*design, *articles, settings, {}, &prices));
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_FLOAT_EQ(design->grid.at(1, 1).Wert, 0.6f);
  // The wire resistance goes into Wert2 in milliohm: (0.21 + 0.18) Ω × 1000 = 390.
  EXPECT_NEAR(design->grid.at(1, 1).Wert2, 390, 1e-3) << "milliohm of the two coils";
  EXPECT_FLOAT_EQ(design->grid.at(2, 2).Wert, 6.9f) << "4.7 + 2.2 in parallel";
  EXPECT_FLOAT_EQ(design->grid.at(3, 1).Wert, 8.2f);
  EXPECT_EQ(design->basis.Preis, QStringLiteral("5.65"));
  // The price array is indexed column-major as (x - 1) * kFwRows + (y - 1). For cell (2, 2) the
  // price is 0.80 + 0.60 for the two capacitors.
  EXPECT_NEAR(prices[(2 - 1) * kFwRows + 1], 1.40, 1e-9);
  EXPECT_TRUE(design->grid.at(3, 1).Info.startsWith(QStringLiteral("*R1.1=8.2 | ")));

  // The notes are Realizer texts now: a BOM row shows only the first.
  place(4, 4, FwType::Capacitor, 6.9f);
  design->grid.at(4, 4).Info = QStringLiteral("mine");
  // The new 6.9 µF capacitor shares a row with the realized one as "C1/C2". Its own note "mine" is
  // dropped because the row takes the first cell's Info.
  const QList<PartsListRow> rows = billOfMaterials(design->grid);
  EXPECT_EQ(rows[1].names, QStringLiteral("C1/C2"));
  EXPECT_EQ(rows[1].notes, design->grid.at(2, 2).Info);
}

// An empty article list matches nothing. Every component is still collected into one error report,
// the values stay as placed, and the price text carries the "<issue>" mark.
TEST_F(RealizerTest, AnEmptyOrPricelessDatabaseReportsEveryComponentAndKeepsTheValues) {
  place(1, 1, FwType::AirInductor, 0.6f);
  place(2, 1, FwType::Capacitor, 4.7f);
  place(3, 1, FwType::Resistor, 0);
  EXPECT_FALSE(realize(*design, {}, settings));
  ASSERT_EQ(recorder().errors.size(), 1) << "one message for the whole run";
  const QString report = recorder().errors.front();
  EXPECT_TRUE(report.contains(QStringLiteral("L1: Replacement not possible")));
  EXPECT_TRUE(report.contains(QStringLiteral("C1: Replacement not possible")));
  EXPECT_TRUE(report.contains(QStringLiteral("R1 Component with invalid value= 0.00")));
  EXPECT_TRUE(recorder().messages.last().startsWith(QStringLiteral("Warning, please check")));
  EXPECT_FLOAT_EQ(design->grid.at(1, 1).Wert, 0.6f) << "no match, no new value";
  EXPECT_FLOAT_EQ(design->grid.at(2, 1).Wert, 4.7f);
  EXPECT_EQ(design->basis.Preis, QStringLiteral("0.00<issue>"));

  recorder().clear();
  PartsFile priceless({article("L", 0.6, 0), article("C", 4.7, 0)});
  // The zero-value resistor is emptied so its invalid-value report cannot fill errors. Only the
  // two priceless articles remain.
  design->grid.at(3, 1).Bauteil = FwType::Empty;
  EXPECT_FALSE(calculateCost(*design, *loadRealizerArticles(priceless.store, {}), settings));
  // Here the mark is spelled "<Issue>", unlike "<issue>" after the failed run above, and the test
  // expects each spelling exactly.
  EXPECT_EQ(design->basis.Preis, QStringLiteral("0.00<Issue>"));
  EXPECT_TRUE(design->grid.at(2, 1).Info.contains(QStringLiteral("<PRICE?>")));
  EXPECT_TRUE(recorder().errors.isEmpty()) << "articles were found, only their prices are missing";
}
