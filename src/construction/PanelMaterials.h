#pragma once
// Panel materials: the wood articles (type "W") of the component database.
// Their thickness (column R_W, cm) and price per square metre stay text as
// the database holds them, so that an unreadable value can be told apart.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace voxtrel {

struct PanelMaterial {
  QString name;      // order code
  QString thickness; // cm
  QString price;     // per square metre
  bool operator==(const PanelMaterial &) const = default;
};

// The wood articles outside the trash in table order; nullopt when the table
// cannot be read.
std::optional<QList<PanelMaterial>> loadPanelMaterials(const QSqlDatabase &db);

// The material of that name, or nullptr.
const PanelMaterial *findPanelMaterial(const QList<PanelMaterial> &materials, const QString &name);

// Thickness (above 0) or price (0 or more) as a number; nullopt when the text
// holds no such number.
std::optional<float> materialThickness(const PanelMaterial &material);
std::optional<float> materialPrice(const PanelMaterial &material);

} // namespace voxtrel
