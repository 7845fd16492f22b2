/*
 * These tests cover two things: the bill-of-materials rows built from a construction model, and
 * the wood cost worked out from those rows and the panel materials in a component database.
 * bomRows gives one row per pair of outer panels and one per limiter or sub-enclosure wall.
 * loadPanelMaterials reads the wood articles that are not in the trash. CalcHolzkosten adds area
 * times quantity times price per square metre and keeps a status, which woodCostText and
 * reportWoodCost show as an issue.
 */
#include "construction/BillOfMaterials.h"
#include "components/ComponentStore.h"
#include "construction/ConstructionFixture.h"
#include "construction/NetVolume.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class BillOfMaterialsTest : public ConstructionTest {};

// Sizes are compared with a 1e-4 tolerance, and the note labels each failure so the failing row
// can be found.
void expectRow(const BomRow &row, float width, float height, float thickness, int quantity, const QString &note,
               const QString &material) {
  EXPECT_NEAR(row.width, width, 1e-4) << qPrintable(note);
  EXPECT_NEAR(row.height, height, 1e-4) << qPrintable(note);
  EXPECT_NEAR(row.thickness, thickness, 1e-4) << qPrintable(note);
  EXPECT_EQ(row.quantity, quantity) << qPrintable(note);
  EXPECT_EQ(row.note, note);
  EXPECT_EQ(row.material, material);
}

TEST_F(BillOfMaterialsTest, PanelsOnMitreAndOneRowPerLimiter) {
  // The panels on mitre use the outer sizes. The limiter fills the inside: 30 - 2*2.2 = 25.6 and
  // 20 - 2*2.2 = 15.6.
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("MDF"));
  model.setElement(2, limiter(50, 2.2f, QStringLiteral("Birch")));
  // A driver element adds no row, so four rows remain.
  model.setElement(3, element(GehType::ConeRound, 10, 20, 15, 21, 5)); // drivers have no rows
  const std::vector<BomRow> rows = bomRows(model);
  ASSERT_EQ(rows.size(), 4u);
  expectRow(rows[0], 20, 100, 2.2f, 2, QStringLiteral("front/rear (sawed on mitre)"), QStringLiteral("MDF"));
  expectRow(rows[1], 30, 100, 2.2f, 2, QStringLiteral("left/right (sawed on mitre)"), QStringLiteral("MDF"));
  expectRow(rows[2], 30, 20, 2.2f, 2, QStringLiteral("top/bottom (sawed on mitre)"), QStringLiteral("MDF"));
  expectRow(rows[3], 25.6f, 15.6f, 2.2f, 1, QStringLiteral("Vol. limiter"), QStringLiteral("Birch"));
}

TEST_F(BillOfMaterialsTest, SubEnclosureHasFiveWalls) {
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("MDF"));
  // The wall sizes of 13.2 are 10 + 2*1.6, a wall of 1.6 on each side of the 10 cm inside.
  model.setElement(1, midrange(10, 10, 10, 2, 1.6f, QStringLiteral("HDF")));
  const std::vector<BomRow> rows = bomRows(model);
  ASSERT_EQ(rows.size(), 6u);
  expectRow(rows[3], 13.2f, 20, 1.6f, 2, QStringLiteral("Mid: left/right"), QStringLiteral("HDF"));
  expectRow(rows[4], 10, 20, 1.6f, 2, QStringLiteral("Mid: top/bottom"), QStringLiteral("HDF"));
  expectRow(rows[5], 13.2f, 13.2f, 1.6f, 1, QStringLiteral("Mid: rear"), QStringLiteral("HDF"));
  // The walls listed are the wood the net volume loses besides the inside.
  double walls = 0;
  // Width times height times thickness times quantity is in cm³, and dividing by 1000 gives
  // litres. Adding the inside A*A*C gives the solid volume the midrange takes from the box.
  for (size_t i = 3; i < rows.size(); ++i)
    walls += double(rows[i].width) * rows[i].height * rows[i].thickness * rows[i].quantity / 1000;
  const ElementTyp &e = model.element(1);
  EXPECT_NEAR(walls + e.A * e.A * e.C / 1000, midrangeSolidLitres(e), 1e-4);
}

// Panel materials as the component database holds them: the example
// articles plus some of our own, one of them in the trash.
class WoodCostTest : public ConstructionTest {
protected:
  // Four rows are added beside the example articles. FREE has a lowercase type and price 0, ODD
  // has a text price, GONE is marked DEL in MATERIAL, and RES-1 is a resistor. The test that
  // follows expects FREE to load, and GONE and RES-1 not to.
  void SetUp() override {
    ConstructionTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("parts.db"));
    QString error;
    ASSERT_TRUE(ComponentStore::createWithExamples(path, &error)) << qPrintable(error);
    ASSERT_TRUE(store.open(path));
    QSqlQuery query(store.db());
    for (const char *insert : {"INSERT INTO parts (OrderId, Type, Price, R_W) VALUES ('FREE', 'w', 0, 1.9)",
                               "INSERT INTO parts (OrderId, Type, Price, R_W) VALUES ('ODD', 'W', 'ask us', 1.9)",
                               "INSERT INTO parts (OrderId, Type, Price, R_W, MATERIAL) VALUES ('GONE', 'W', 5, 1.9, "
                               "'DEL')",
                               "INSERT INTO parts (OrderId, Type, Price, R_W) VALUES ('RES-1', 'R', 1, 4.7)"})
      ASSERT_TRUE(query.exec(QString::fromLatin1(insert)));
    // The loader returns nullopt when it cannot read the materials, so the test stops there.
    const std::optional<QList<PanelMaterial>> loaded = loadPanelMaterials(store.db());
    ASSERT_TRUE(loaded);
    materials = *loaded;
  }

  QTemporaryDir dir;
  ComponentStore store;
  QList<PanelMaterial> materials;
};

TEST_F(WoodCostTest, MaterialsAreTheWoodArticlesOutsideTheTrashInTableOrder) {
  QStringList names;
  for (const PanelMaterial &m : materials)
    names << m.name;
  EXPECT_EQ(names.first(), QStringLiteral("EX-MDF-16"));
  // The added rows come last, in insertion order.
  EXPECT_EQ(names.mid(names.size() - 2), (QStringList{QStringLiteral("FREE"), QStringLiteral("ODD")}));
  EXPECT_FALSE(names.contains(QStringLiteral("GONE")));
  EXPECT_FALSE(names.contains(QStringLiteral("RES-1")));
  EXPECT_EQ(materialThickness(*findPanelMaterial(materials, QStringLiteral("EX-MDF-19"))), 1.9f);
  // A price that cannot be read gives nullopt, not zero.
  EXPECT_EQ(materialPrice(*findPanelMaterial(materials, QStringLiteral("ODD"))), std::nullopt);
}

TEST_F(WoodCostTest, CostIsAreaTimesPiecesTimesPricePerSquareMetre) {
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("EX-MDF-22")); // 19.80 per m2
  model.setElement(1, limiter(50, 1.9f, QStringLiteral("EX-MDF-19")));           // 16.90 per m2
  const WoodCost cost = CalcHolzkosten(bomRows(model), materials);
  // The sizes are converted from cm to m. The panels are 2 * 0.56 = 1.12 m², times 19.80 = 22.176.
  // The limiter is 0.256 * 0.156 * 16.90 ≈ 0.675, so the total is 22.851, shown as "22.85".
  const double panels = 2 * (0.20 * 1.00 + 0.30 * 1.00 + 0.30 * 0.20) * 19.80;
  const double limiterCost = 0.256 * 0.156 * 16.90;
  EXPECT_NEAR(cost.cost, panels + limiterCost, 1e-3);
  EXPECT_EQ(cost.status, CostStatus::Ok);
  EXPECT_EQ(woodCostText(cost), QStringLiteral("22.85"));
}

TEST_F(WoodCostTest, LastProblemInRowOrderIsReported) {
  struct Case {
    const char *limiterMaterial;
    CostStatus status;
  };
  // Each case makes only the limiter row fail. The empty name and the trashed GONE count as not
  // found.
  for (const Case &c : {Case{"FREE", CostStatus::RowZero}, Case{"NOWHERE", CostStatus::MaterialNotFound},
                        Case{"", CostStatus::MaterialNotFound}, Case{"ODD", CostStatus::PriceUnreadable},
                        Case{"GONE", CostStatus::MaterialNotFound}}) {
    ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("EX-MDF-22"));
    model.setElement(1, limiter(50, 1.9f, QString::fromLatin1(c.limiterMaterial)));
    const WoodCost cost = CalcHolzkosten(bomRows(model), materials);
    EXPECT_EQ(cost.status, c.status) << c.limiterMaterial;
    // The panels still count; the limiter adds nothing.
    EXPECT_NEAR(cost.cost, 2 * (0.20 + 0.30 + 0.06) * 19.80, 1e-3) << c.limiterMaterial;
    EXPECT_TRUE(woodCostText(cost).endsWith(QStringLiteral("<Issue>")));
  }
  // A later row's problem replaces an earlier one's.
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("ODD"));
  model.setElement(1, limiter(50, 1.9f, QStringLiteral("FREE")));
  EXPECT_EQ(CalcHolzkosten(bomRows(model), materials).status, CostStatus::RowZero);
}

TEST_F(WoodCostTest, ReportMarksAPriceOfZeroAsAnIssue) {
  ConstructionModel model = box(100, 20, 30, 2.2f, QStringLiteral("FREE"));
  const WoodCost free = CalcHolzkosten(bomRows(model), materials);
  EXPECT_EQ(free.status, CostStatus::RowZero);
  // With price 0 the report appends <Issue> and also records one message. A priced material gives
  // 22.176, shown as 22.18, and records no message.
  EXPECT_EQ(reportWoodCost(free, QStringLiteral("EUR")), QStringLiteral("Enclosure cost: 0.00 EUR<Issue>"));
  EXPECT_EQ(recorder().messages,
            QStringList{QStringLiteral("Article database issue: Enclosure material without a price!")});

  recorder().clear();
  model.box.Holztyp = QStringLiteral("EX-MDF-22");
  EXPECT_EQ(reportWoodCost(CalcHolzkosten(bomRows(model), materials), QStringLiteral("EUR")),
            QStringLiteral("Enclosure cost: 22.18 EUR"));
  EXPECT_TRUE(recorder().messages.isEmpty());
}

} // namespace
