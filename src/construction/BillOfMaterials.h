#pragma once
// The bill of materials of a box (the panels cut on mitre, each volume limiter
// and the five walls of each midrange sub-enclosure) and its wood cost.
#include "construction/ConstructionModel.h"
#include "construction/PanelMaterials.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace voxtrel {

struct BomRow {
  float width = 0;     // cm
  float height = 0;    // cm
  float thickness = 0; // cm
  int quantity = 0;
  QString note;
  QString material;
  bool operator==(const BomRow &) const = default;
};

// Rows in order: front/rear, left/right, top/bottom, then for each element in
// slot order its limiter row or the three sub-enclosure rows.
std::vector<BomRow> bomRows(const ConstructionModel &model);

// The columns of the BOM as the editor shows it and a printout lists it:
// "#", width, height, thickness (cm, 1 decimal), quantity, note, material.
QStringList bomHeader();
QStringList bomCells(int number, const BomRow &row);

// What went wrong in the cost, the last problem in row order.
enum class CostStatus : uint8_t {
  Ok = 0,
  MaterialNotFound = 1, // the row has no material, or it is not among the panel materials: counts 0
  RowZero = 2,          // the row came to 0, e.g. a price of 0
  PriceUnreadable = 3,  // the material's price is no number: counts 0
};

struct WoodCost {
  float cost = 0;
  CostStatus status = CostStatus::Ok;
};

// One row costs width x height (one piece, m^2) x quantity x the material's
// price per square metre; a row without a usable material or price costs 0.
WoodCost bomRowCost(const BomRow &row, const QList<PanelMaterial> &materials);

// The sum of the rows' costs with the last problem in row order.
WoodCost CalcHolzkosten(const std::vector<BomRow> &rows, const QList<PanelMaterial> &materials);

// The cost as a box stores it: two decimals in the current locale, followed by
// "<Issue>" when there was a problem.
QString woodCostText(const WoodCost &cost);

// "Cost": the text "Enclosure cost: " + cost + currency, marked "<Issue>" and
// followed by the message "Article database issue: Enclosure material
// without a price!" when there was a problem.
QString reportWoodCost(const WoodCost &cost, const QString &currency);

inline const QString kCostIssueMark = QStringLiteral("<Issue>");

} // namespace voxtrel
