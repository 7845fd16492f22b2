/*
 * Reads the wood articles from the parts table and turns their text thickness and price into
 * checked numbers. Both number accessors share numberAtLeast.
 */
#include "construction/PanelMaterials.h"

#include "base/NumberText.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace voxtrel {
namespace {

std::optional<float> numberAtLeast(const QString &text, float lowest, bool lowestAllowed) {
  const std::optional<float> value = parseNumberText(text.trimmed());
  // Refuses unreadable or non-finite text and values below `lowest`. `lowestAllowed` decides
  // whether exactly `lowest` passes, so a thickness of 0 is refused while a price of 0 is kept.
  if (!value || !std::isfinite(*value) || *value < lowest || (!lowestAllowed && *value == lowest))
    return std::nullopt;
  return value;
}

} // namespace

std::optional<QList<PanelMaterial>> loadPanelMaterials(const QSqlDatabase &db) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // The NULL test is needed because MATERIAL <> 'DEL' is not true for NULL in SQL, and those rows
  // would otherwise be dropped.
  if (!query.exec(QStringLiteral("SELECT OrderId, R_W, Price FROM parts WHERE upper(Type) = 'W' "
                                 "AND (MATERIAL IS NULL OR MATERIAL <> 'DEL') ORDER BY ID")))
    return std::nullopt;
  QList<PanelMaterial> materials;
  while (query.next())
    materials.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
  return materials;
}

// Returns the first match. The pointer points into `materials`.
const PanelMaterial *findPanelMaterial(const QList<PanelMaterial> &materials, const QString &name) {
  for (const PanelMaterial &material : materials)
    if (material.name == name)
      return &material;
  return nullptr;
}

std::optional<float> materialThickness(const PanelMaterial &material) {
  return numberAtLeast(material.thickness, 0, false);
}

std::optional<float> materialPrice(const PanelMaterial &material) { return numberAtLeast(material.price, 0, true); }

} // namespace voxtrel
