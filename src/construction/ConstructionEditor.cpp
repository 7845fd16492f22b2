/*
 * Keeps what the enclosure editor knows beside the shared model: the file name, the panel material
 * list and the index chosen in it. Saving computes the cost from the bill of materials and stores
 * it in the box's price text before writing the file. New runs the unsaved-changes question
 * itself, while open does not ask it.
 */
#include "construction/ConstructionEditor.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "construction/BoxEditing.h"

#include <QDir>
#include <QFileInfo>

namespace voxtrel {

QString ConstructionEditor::title() const {
  return LookupText(QStringLiteral("Enclosure: "), 1469) + QDir::toNativeSeparators(fileName_);
}

void ConstructionEditor::setMaterials(const QList<PanelMaterial> &materials) {
  // The choice is kept by value because the new list may order materials differently. If its name
  // is gone, the first material stays chosen, or none when the list is empty.
  const std::optional<PanelMaterial> before = chosen();
  materials_ = materials;
  chosen_ = materials_.isEmpty() ? -1 : 0;
  if (before)
    chooseMaterial(before->name);
}

// Any index outside the list, including one on an empty list, means no choice.
void ConstructionEditor::chooseMaterial(int index) { chosen_ = index >= 0 && index < materials_.size() ? index : -1; }

// With duplicate names the first one wins. On no match the earlier choice stays.
bool ConstructionEditor::chooseMaterial(const QString &name) {
  for (int i = 0; i < materials_.size(); ++i) {
    if (materials_[i].name == name) {
      chosen_ = i;
      return true;
    }
  }
  return false;
}

std::optional<PanelMaterial> ConstructionEditor::chosen() const {
  if (chosen_ < 0)
    return std::nullopt;
  return materials_[chosen_];
}

void ConstructionEditor::giveBoxAMaterial() {
  if (!model_.box.Holztyp.isEmpty())
    return;
  // Restoring the flag keeps an automatically assigned material from counting as an unsaved edit.
  const bool changed = model_.changed;
  applyPanelMaterial(model_, materials_.isEmpty() ? nullptr : &materials_.front());
  model_.changed = changed;
}

WoodCost ConstructionEditor::cost() const { return CalcHolzkosten(bomRows(model_), materials_); }

bool ConstructionEditor::CheckAenderungsFlag(const SavePath &savePath) {
  if (!model_.changed)
    return true;
  const QString question =
      LookupText(QStringLiteral("Enclosure file not saved! Do you want to store the file? "), 1494) + fileName_;
  switch (askQuestion(question, Buttons::YesNoCancel)) {
  case Answer::Yes: {
    const QString path = savePath(fileName_);
    // A cancelled dialog (empty path) and a failed write both stop the calling operation.
    return !path.isEmpty() && save(path);
  }
  case Answer::No:
    return true;
  default:
    return false;
  }
}

bool ConstructionEditor::acNewExecute(const SavePath &savePath) {
  if (!CheckAenderungsFlag(savePath))
    return false;
  model_.clearElements();
  // Only the elements and the price are reset; the box sizes and material remain.
  model_.box.Holzpreis = QStringLiteral("0");
  model_.changed = false;
  fileName_.clear();
  return true;
}

GehReadResult ConstructionEditor::open(const QString &path) {
  const GehReadResult result = GehFileOPen(path, model_);
  if (result != GehReadResult::Read)
    return result;
  fileName_ = path;
  if (!chooseMaterial(model_.box.Holztyp))
    showWarning(LookupText(QStringLiteral("Enclosure article type not in database!"), 1472));
  return result;
}

bool ConstructionEditor::save(const QString &path) {
  const WoodCost wood = cost();
  if (wood.status != CostStatus::Ok)
    showWarning(LookupText(QStringLiteral("Cost calculation faulty!"), 7525));
  // The old price text is put back when the write fails, so a failed save leaves the model, the
  // file name and the changed flag as before.
  const QString previous = model_.box.Holzpreis;
  model_.box.Holzpreis = woodCostText(wood);
  if (!voxtrel::GehFileSave(path, model_)) {
    model_.box.Holzpreis = previous;
    return false;
  }
  fileName_ = path;
  model_.changed = false;
  return true;
}

QString ConstructionEditor::objectsText() {
  const int count = model_.objectCount();
  if (count == 0)
    model_.highestSlot = 0;
  return LookupText(QStringLiteral("Objects: "), 1470) + QString::number(count);
}

QString resolveGehPath(const QString &name, const QString &projectFolder, const QString &enclosureFolder) {
  // A name with a folder part, or an empty name, is used as given. Example: "a.geh" with project
  // folder "/p" gives "/p/a.geh".
  if (name.isEmpty() || QFileInfo(name).fileName() != name)
    return name;
  const QString folder = projectFolder.isEmpty() ? enclosureFolder : projectFolder;
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace voxtrel
