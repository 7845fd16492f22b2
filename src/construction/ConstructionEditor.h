#pragma once
// What the construction editor does with its enclosure apart from drawing:
// the file (new, open, save with the cost, the question about unsaved
// changes), the list of panel materials and the chosen one, and the texts of
// its title and status line. The window only shows these.
#include "construction/BillOfMaterials.h"
#include "construction/ConstructionModel.h"
#include "construction/GehFile.h"
#include "construction/PanelMaterials.h"

#include <QString>

#include <functional>
#include <optional>

namespace voxtrel {

class ConstructionEditor {
public:
  explicit ConstructionEditor(ConstructionModel &model) : model_(model) {}

  ConstructionModel &model() { return model_; }
  const ConstructionModel &model() const { return model_; }

  // The file the enclosure was read from or saved to; empty for a new one.
  const QString &fileName() const { return fileName_; }
  // "Enclosure: " and the file name.
  QString title() const;

  // The panel materials of the component database and the one chosen in the
  // list (-1: none).
  const QList<PanelMaterial> &materials() const { return materials_; }
  void setMaterials(const QList<PanelMaterial> &materials);
  int chosenMaterial() const { return chosen_; }
  void chooseMaterial(int index);
  std::optional<PanelMaterial> chosen() const;
  // Chooses the material of that name; false when the list has none such.
  bool chooseMaterial(const QString &name);
  // A box without material takes the first of the list with its thickness
  // (2.2 cm and "Error database" when the list is empty or its thickness
  // unreadable).
  void giveBoxAMaterial();

  // The cost of the box with the materials of the list.
  WoodCost cost() const;

  // Asks for the place to save to, proposing a name; empty when cancelled.
  using SavePath = std::function<QString(const QString &proposed)>;

  // When the enclosure has unsaved changes: "Enclosure file not saved! Do you
  // want to store the file? " with Yes (save), No (go on) and Cancel. True
  // when the operation that asked may go on.
  bool CheckAenderungsFlag(const SavePath &savePath);

  // New: after the change check, every slot empty, no file, cost "0".
  bool acNewExecute(const SavePath &savePath);

  // Reads a file (after the change check, which the caller runs before its
  // file dialog). A file that cannot be read changes nothing. Afterwards the
  // box's material is chosen in the list ("Enclosure article type not in
  // database!" when it is not there).
  GehReadResult open(const QString &path);

  // Saves: the cost is calculated and stored with the box ("Cost calculation
  // faulty!" and "<Issue>" when it had a problem), the file written, its name
  // remembered and the changed flag cleared.
  bool save(const QString &path);

  // The status line: "Objects: " and the number of elements; the highest
  // used slot returns to 0 when there are none.
  QString objectsText();

private:
  ConstructionModel &model_;
  QString fileName_;
  QList<PanelMaterial> materials_;
  int chosen_ = -1;
};

// A file name without a folder lies in the project folder when one is set,
// else in the enclosure folder.
QString resolveGehPath(const QString &name, const QString &projectFolder, const QString &enclosureFolder);

} // namespace voxtrel
