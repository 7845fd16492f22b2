/*
 * Derives the enclosure's panel cut list and prices it from the panel articles. bomRows gives the
 * three pairs of outer walls, then rows for each volume limiter and midrange chamber slot;
 * bomRowCost looks up a row's material and multiplies its area, quantity and price per square
 * metre; CalcHolzkosten sums all rows and keeps a problem status. The remaining functions format
 * the cost and the table rows.
 */
#include "construction/BillOfMaterials.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

namespace voxtrel {

std::vector<BomRow> bomRows(const ConstructionModel &model) {
  const GehBox &box = model.box;
  const float t = box.Holz;
  // All six outer panels use the box's wood thickness and wood type.
  std::vector<BomRow> rows{
      {box.Breite, box.Hoehe, t, 2, LookupText(QStringLiteral("front/rear (sawed on mitre)"), 1488), box.Holztyp},
      {box.Tiefe, box.Hoehe, t, 2, LookupText(QStringLiteral("left/right (sawed on mitre)"), 1489), box.Holztyp},
      {box.Tiefe, box.Breite, t, 2, LookupText(QStringLiteral("top/bottom (sawed on mitre)"), 1490), box.Holztyp}};
  // Slots run from 1 up to and including highestSlot; element types other than the two below add
  // no rows.
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &e = model.element(slot);
    if (e.Typ == GehType::VolumeLimiter) {
      rows.push_back({model.innerDepth(), model.innerWidth(), e.A, 1, LookupText(QStringLiteral("Vol. limiter"), 1418),
                      e.Holztyp});
    } else if (e.Typ == GehType::MidrangeVolume) {
      // The chamber's side and rear panels span the inner size plus two walls: with A = 10 and D =
      // 1.9, outer is 13.8. The top and bottom fit between the sides and are A wide.
      const float wall = e.D, depth = midrangeDepth(e), outer = 2 * wall + e.A;
      rows.push_back({outer, depth, wall, 2, LookupText(QStringLiteral("Mid: left/right"), 1491), e.Holztyp});
      rows.push_back({e.A, depth, wall, 2, LookupText(QStringLiteral("Mid: top/bottom"), 1492), e.Holztyp});
      rows.push_back({outer, outer, wall, 1, LookupText(QStringLiteral("Mid: rear"), 1493), e.Holztyp});
    }
  }
  return rows;
}

WoodCost bomRowCost(const BomRow &row, const QList<PanelMaterial> &materials) {
  // A row with no material name is reported the same way as an unknown material.
  const PanelMaterial *material = row.material.isEmpty() ? nullptr : findPanelMaterial(materials, row.material);
  if (!material)
    return {0, CostStatus::MaterialNotFound};
  const std::optional<float> price = materialPrice(*material);
  if (!price)
    return {0, CostStatus::PriceUnreadable};
  // width·height/10000 turns square centimetres into square metres: a 50×30 panel, quantity 2, at
  // 14.50 per m² costs 0.15·2·14.50 = 4.35.
  const float cost = row.width * row.height / 10000 * float(row.quantity) * *price;
  // The !(cost > 0) form also catches NaN, along with zero or negative results.
  if (!(cost > 0))
    return {0, CostStatus::RowZero};
  return {cost, CostStatus::Ok};
}

WoodCost CalcHolzkosten(const std::vector<BomRow> &rows, const QList<PanelMaterial> &materials) {
  WoodCost total;
  for (const BomRow &row : rows) {
    const WoodCost cost = bomRowCost(row, materials);
    // Failed rows add 0 to the total; the status keeps the last problem met, so one bad row marks
    // the whole total.
    total.cost += cost.cost;
    if (cost.status != CostStatus::Ok)
      total.status = cost.status;
  }
  return total;
}

QString woodCostText(const WoodCost &cost) {
  // The issue mark is appended when any row could not be priced.
  return FormatFixed(2, cost.cost) + (cost.status == CostStatus::Ok ? QString() : kCostIssueMark);
}

QString reportWoodCost(const WoodCost &cost, const QString &currency) {
  QString text =
      LookupText(QStringLiteral("Enclosure cost: "), 1499) + FormatFixed(2, cost.cost) + QStringLiteral(" ") + currency;
  if (cost.status == CostStatus::Ok)
    return text;
  text += LookupText(kCostIssueMark, 1159);
  // The warning appears on every call that reports a pricing problem.
  showWarning(LookupText(QStringLiteral("Article database issue: Enclosure material without a price!"), 1498));
  return text;
}

QStringList bomHeader() {
  return {QStringLiteral("#"),
          LookupText(QStringLiteral("Width"), 1403),
          LookupText(QStringLiteral("Height"), 1404),
          LookupText(QStringLiteral("Thick(cm)"), 1406),
          LookupText(QStringLiteral("Qty"), 1169),
          LookupText(QStringLiteral("Note"), 1170),
          LookupText(QStringLiteral("Material"), 7531)};
}

QStringList bomCells(int number, const BomRow &row) {
  // Dimensions are printed with one decimal, in the column order of bomHeader.
  return {QString::number(number),
          FormatFixed(1, row.width),
          FormatFixed(1, row.height),
          FormatFixed(1, row.thickness),
          QString::number(row.quantity),
          row.note,
          row.material};
}

} // namespace voxtrel
