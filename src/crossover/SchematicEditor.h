#pragma once
// Editing the crossover schematic without a window: placing the selected
// tool with its rules and questions, replacing, moving, rotating, retyping,
// marking and removing cells, the numbering of the components, the modified
// flag and undo/redo of every change. The editor window only turns mouse
// clicks and menu commands into these calls and repaints.
#include "crossover/FwModel.h"

#include <QPoint>
#include <QStringList>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace voxtrel {

// What the value dialog shows: for components a value (and for inductors
// the wire resistance in milliohm), for every type the rotation.
struct ValueRequest {
  QString caption;
  bool hasValue = false; // false: drivers and wires, only the rotation
  QString value;         // 2 decimals
  QString resistance;    // milliohm, 0 decimals; inductors only
  uint8_t rotation = 0;
  uint8_t type = 0;
  uint8_t branch = 0; // the cell's branch of the simulation ladder
};

struct ValueAnswer {
  QString value;
  QString resistance;
  uint8_t rotation = 0;
  QString article;               // order id of the chosen database article; empty: none chosen
  std::optional<uint8_t> branch; // a new branch of the simulation ladder; nullopt: unchanged
};

// Shows the value dialog; nullopt when the user cancels.
using ValueDialog = std::function<std::optional<ValueAnswer>(const ValueRequest &)>;

// A component value as typed: a number above 0, else nullopt.
std::optional<float> componentValue(const QString &text);
// An inductor's wire resistance as typed (milliohm): a number of at least 0.
std::optional<float> wireResistance(const QString &text);
// "Input error." with what was wrong, for the value dialog and the editor.
QString valueInputError();

// The branches of the simulation ladder a component can join (0..9), by role.
QStringList ladderBranchNames();

// "C1", "Lsp1", "Line1": the type name and number used in questions.
QString typeAndNumber(const FWCell &cell);

class SchematicEditor {
public:
  explicit SchematicEditor(CrossoverDesign &design);
  SchematicEditor(const SchematicEditor &) = delete;
  SchematicEditor &operator=(const SchematicEditor &) = delete;

  CrossoverDesign &design() { return design_; }
  const CrossoverDesign &design() const { return design_; }

  void setValueDialog(ValueDialog dialog) { valueDialog_ = std::move(dialog); }
  // Milliohm offered for a new inductor.
  void setDefaultInductorResistance(int milliohm) { defaultResistance_ = milliohm; }

  // The selected tool: a type code of the tool palette.
  uint8_t tool() const { return tool_; }
  void setTool(uint8_t type) { tool_ = type; }

  // `Aenderungsflag`: any change sets it; loading, saving and "New" clear it.
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

  std::optional<QPoint> currentCell() const { return current_; }
  void setCurrentCell(QPoint cell) { current_ = cell; }
  // The move buffer: a cut cell waiting to be pasted.
  const std::optional<FWCell> &moveBuffer() const { return buffer_; }
  // Gives up a move: the cut part goes back to its cell when that is still
  // empty (else it is dropped). False without a part in the buffer.
  bool cancelMove();

  QUndoStack &undoStack() { return undo_; }
  // Called after every change of the grid or header (also undo and redo).
  std::function<void()> onChanged;

  // Left click: places the tool, asking before it replaces a component or a
  // driver. False when nothing changed.
  bool place(int x, int y);
  // Shift + left click.
  void toggleMark(int x, int y);
  // Alt + left click: picks a cell up into the move buffer, or puts the
  // buffer down.
  void moveClick(int x, int y);

  // Context menu.
  bool clearCell(int x, int y); // asks for components and drivers
  bool cut(int x, int y);
  bool paste(int x, int y);
  bool rotate(int x, int y);
  bool changeValue(int x, int y);
  // Air <-> ferrite inductor, film <-> electrolytic capacitor; number, value
  // and branch stay. Other combinations change nothing.
  bool retype(int x, int y, uint8_t type);
  void toggleDriverPhase();

  // "Löschen": empties the marked cells; reports when none is marked.
  bool deleteMarked();
  // "Markierung löschen".
  void clearMarks();

  // A change from outside (assistant, Realizer, header dialogs) as one undo
  // step named `description`.
  void change(const QString &description, const std::function<void(CrossoverDesign &)> &edit);
  // After loading or "New": no history, not modified.
  void resetHistory();

  // `ZeigeBauteile`'s bookkeeping: rebuilds the number masks from the grid,
  // numbers components that have none yet (reporting a full class) and
  // renames every cell.
  void renumber();

  // The status text for the cell under the pointer.
  QString describeCell(int x, int y) const;

private:
  struct Snapshot;
  class EditCommand;
  Snapshot snapshot() const;
  void restore(const Snapshot &snapshot);
  void record(const QString &description, const Snapshot &before);
  void changed();
  bool newComponent(int x, int y);
  std::optional<ValueAnswer> askValue(const ValueRequest &request) const;
  // The note after choosing `article`: an empty note takes it, another one
  // only when the user agrees.
  QString noteAfterArticle(const FWCell &cell, const QString &article) const;

  CrossoverDesign &design_;
  ValueDialog valueDialog_;
  int defaultResistance_ = 0;
  uint8_t tool_ = FwType::Resistor;
  bool modified_ = false;
  std::optional<QPoint> current_;
  std::optional<FWCell> buffer_;
  QPoint bufferSource_;
  QUndoStack undo_;
};

} // namespace voxtrel
