/*
 * Edits the crossover grid cell by cell and keeps every change undoable. Each edit takes a
 * snapshot of grid, header and type, changes the design in place, then record() renumbers, marks
 * the design modified, notifies onChanged and pushes a command holding the before and after
 * snapshots; undo and redo just restore one of them. Component numbers come from the design's
 * number masks, which renumber() rebuilds from the grid after every change. Moves go through a
 * one-cell buffer that cut fills and paste empties.
 */
#include "crossover/SchematicEditor.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QUndoCommand>

namespace voxtrel {

// The whole state an undo step restores; the number masks are left out because every restore
// renumbers.
struct SchematicEditor::Snapshot {
  tfwtype grid;
  TFWBasis basis;
  uint8_t fwTyp = 0;
};

// One change as the grid and header before and after it.
class SchematicEditor::EditCommand final : public QUndoCommand {
public:
  EditCommand(SchematicEditor &editor, const QString &text, Snapshot before, Snapshot after)
      : QUndoCommand(text), editor_(editor), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { editor_.restore(before_); }
  // QUndoStack::push calls redo once; that first call only sets the flag, and only redos after an
  // undo restore the after state.
  void redo() override {
    // The change is already in place when the command is pushed.
    if (std::exchange(pushed_, true))
      editor_.restore(after_);
  }

private:
  SchematicEditor &editor_;
  Snapshot before_, after_;
  bool pushed_ = false;
};

namespace {

bool isComponent(uint8_t type) { return type >= FwType::Resistor && type <= FwType::Electrolytic; }

// Components and drivers are asked about; wires are routine.
bool asksBeforeReplacing(uint8_t type) { return isComponent(type) || type == FwType::Driver; }

// Resistors never count as one class, not even with each other, so a resistor's value is never
// carried over or retyped.
bool sameClass(uint8_t a, uint8_t b) { return (isInductor(a) && isInductor(b)) || (isCapacitor(a) && isCapacitor(b)); }

// Note, wire resistance, unit and branch stay in the cell; the name is rebuilt by the next
// renumber.
void emptyCell(FWCell &cell) {
  cell.Bauteil = FwType::Empty;
  cell.Wert = 0;
  cell.Ausrichtung = 0;
  cell.Index = 0;
  cell.Markiert = 0;
}

// Copies what a move carries: not the note, not the branch number.
void putDown(const FWCell &from, FWCell &to) {
  to.Bauteil = from.Bauteil;
  to.Ausrichtung = from.Ausrichtung;
  to.Wert = from.Wert;
  to.Wert2 = from.Wert2;
  to.Einheit = from.Einheit;
  to.Index = from.Index;
  // A moved component always arrives unmarked.
  to.Markiert = 0;
}

QString angled(const QString &text) { return QStringLiteral(" <") + text + QStringLiteral(">"); }

} // namespace

std::optional<float> componentValue(const QString &text) {
  const std::optional<float> value = parseNumberText(text);
  // Rejects NaN as well as zero and negatives.
  if (!value || !(*value > 0))
    return std::nullopt;
  return value;
}

std::optional<float> wireResistance(const QString &text) {
  const std::optional<float> value = parseNumberText(text);
  // Zero is accepted for wire resistance.
  if (!value || !(*value >= 0))
    return std::nullopt;
  return value;
}

QString valueInputError() {
  return LookupText(QStringLiteral("Input error."), 1157) + QLatin1Char(' ') +
         LookupText(QStringLiteral("The value must be a number above 0 and the wire resistance a number of at least "
                                   "0 mOhm."),
                    7213);
}

QStringList ladderBranchNames() {
  return {LookupText(QStringLiteral("0 Generator resistance"), 7360),
          LookupText(QStringLiteral("1 Filter, series"), 7361),
          LookupText(QStringLiteral("2 Filter, shunt"), 7362),
          LookupText(QStringLiteral("3 Filter, series"), 7363),
          LookupText(QStringLiteral("4 Filter, shunt"), 7364),
          LookupText(QStringLiteral("5 Level divider, series"), 7365),
          LookupText(QStringLiteral("6 Level divider, shunt"), 7366),
          LookupText(QStringLiteral("7 RC network, resistor"), 7367),
          LookupText(QStringLiteral("8 RC network, capacitor"), 7368),
          LookupText(QStringLiteral("9 Series resonance (LCR)"), 7369)};
}

QString typeAndNumber(const FWCell &cell) { return typeName(cell.Bauteil) + QString::number(cell.Index); }

SchematicEditor::SchematicEditor(CrossoverDesign &design) : design_(design) {}

SchematicEditor::Snapshot SchematicEditor::snapshot() const { return {design_.grid, design_.basis, design_.fwTyp}; }

void SchematicEditor::restore(const Snapshot &snapshot) {
  design_.grid = snapshot.grid;
  design_.basis = snapshot.basis;
  design_.fwTyp = snapshot.fwTyp;
  changed();
}

void SchematicEditor::record(const QString &description, const Snapshot &before) {
  changed();
  // The after snapshot is taken only after changed(), so redo restores the renumbered grid.
  undo_.push(new EditCommand(*this, description, before, snapshot()));
}

void SchematicEditor::changed() {
  renumber();
  modified_ = true;
  if (onChanged)
    onChanged();
}

void SchematicEditor::change(const QString &description, const std::function<void(CrossoverDesign &)> &edit) {
  const Snapshot before = snapshot();
  edit(design_);
  record(description, before);
}

void SchematicEditor::resetHistory() {
  undo_.clear();
  buffer_.reset();
  current_.reset();
  renumber();
  modified_ = false;
}

void SchematicEditor::renumber() {
  NumberMasks &numbers = design_.numbers;
  // The masks are built anew: cleared, filled by registerAllNumbers, then each occupied cell still
  // numbered 0 gets the next free number. A 0 from AllocNumber means the type is full; only the
  // first full type is reported.
  numbers.clear();
  design_.registerAllNumbers();
  QString full;
  for (FWCell &cell : design_.grid.cells) {
    if (cell.Bauteil != FwType::Empty && cell.Index == 0) {
      cell.Index = numbers.AllocNumber(cell.Bauteil);
      if (cell.Index == 0 && full.isEmpty())
        full = typeName(cell.Bauteil);
    }
    // Every cell's name is recomputed, emptied cells included.
    cell.Name = cellName(cell);
  }
  if (!full.isEmpty())
    ShowErrorBox(LookupText(QStringLiteral("Max. qty. of objects achieved! Type:  "), 1115) + full);
}

bool SchematicEditor::place(int x, int y) {
  const FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == tool_) {
    ShowErrorBox(LookupText(QStringLiteral("Same object can not placed. Select another part from the component list "
                                           "above."),
                            1119));
    return false;
  }
  // Wires and other types are replaced without a question.
  if (asksBeforeReplacing(cell.Bauteil) &&
      askQuestion(LookupText(QStringLiteral("Replace component"), 1120) + angled(typeAndNumber(cell)) +
                  QLatin1Char(' ') + LookupText(QStringLiteral("with"), 1121) + angled(typeName(tool_)) +
                  QLatin1Char('?')) != Answer::Yes)
    return false;
  return newComponent(x, y);
}

std::optional<ValueAnswer> SchematicEditor::askValue(const ValueRequest &request) const {
  if (!valueDialog_) {
    // Without a dialog (command line, tests of the bookkeeping) the cell keeps its value.
    return ValueAnswer{request.value, request.resistance, request.rotation, {}, std::nullopt};
  }
  return valueDialog_(request);
}

QString SchematicEditor::noteAfterArticle(const FWCell &cell, const QString &article) const {
  // An empty or unchanged article keeps the note; a cell without a note takes the article without
  // a question.
  if (article.isEmpty() || article == cell.Info)
    return cell.Info;
  if (!cell.Info.isEmpty() &&
      askQuestion(LookupText(QStringLiteral("Take over component name as note?"), 1116) + QStringLiteral("\r\n") +
                  LookupText(QStringLiteral("Current: "), 1117) + cell.Info + QStringLiteral("\r\n") +
                  LookupText(QStringLiteral("New    : "), 1118) + article) != Answer::Yes)
    return cell.Info;
  return article.left(80);
}

bool SchematicEditor::newComponent(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  NumberMasks &numbers = design_.numbers;
  // The old number is freed before the new one is taken, so its slot is free again.
  numbers.FreeNumber(cell.Bauteil, cell.Index);
  const uint8_t number = numbers.AllocNumber(tool_);
  // A refused or cancelled placement leaves the old component its number
  // and takes none.
  const auto keepOld = [&] {
    numbers.FreeNumber(tool_, number);
    numbers.ElementBelegen(cell.Bauteil, cell.Index);
  };
  if (number == 0) {
    keepOld();
    ShowErrorBox(LookupText(QStringLiteral("Max. qty. of objects achieved! Type:  "), 1115) + typeName(tool_));
    return false;
  }

  ValueRequest request;
  request.type = tool_;
  request.hasValue = isComponent(tool_);
  request.branch = cell.G;
  const QString name = typeName(tool_) + QString::number(number);
  if (request.hasValue) {
    request.caption = LookupText(QStringLiteral("Value %1 in %2"), 7210).arg(name, shownUnit(tool_));
    // The old value is offered only when it is positive and of the same class, e.g. an
    // electrolytic replacing a film capacitor.
    request.value = cell.Wert > 0 && sameClass(cell.Bauteil, tool_) ? FormatFixed(2, cell.Wert) : QString();
    if (isInductor(tool_))
      request.resistance = FormatFixed(0, isInductor(cell.Bauteil) ? cell.Wert2 : float(defaultResistance_));
  } else {
    request.caption = LookupText(QStringLiteral("Orientation of %1"), 7211).arg(typeName(tool_));
  }
  const std::optional<ValueAnswer> answer = askValue(request);
  if (!answer) {
    keepOld();
    return false;
  }
  std::optional<float> value, resistance;
  if (request.hasValue) {
    value = componentValue(answer->value);
    // Anything but an inductor keeps the cell's wire resistance.
    resistance = isInductor(tool_) ? wireResistance(answer->resistance) : std::optional<float>(cell.Wert2);
    if (!value || !resistance) {
      keepOld();
      ShowErrorBox(valueInputError());
      return false;
    }
  }

  const QString note = noteAfterArticle(cell, answer->article);
  // Taken after the number was allocated but before the cell changes; the masks are rebuilt on
  // restore anyway.
  const Snapshot before = snapshot();
  cell.Info = note;
  // Drivers and wires get value 0 and keep their wire resistance, since resistance stays empty for
  // them.
  cell.Wert = value.value_or(0);
  if (resistance)
    cell.Wert2 = *resistance;
  // Only components take a branch from the dialog.
  if (request.hasValue && answer->branch)
    cell.G = *answer->branch;
  cell.Einheit = storedUnit(tool_);
  cell.Bauteil = tool_;
  cell.Index = number;
  // Keeps the rotation within 0..3.
  cell.Ausrichtung = answer->rotation % 4;
  cell.Markiert = 0;
  current_ = QPoint(x, y);
  record(LookupText(QStringLiteral("Place %1"), 7200).arg(typeAndNumber(cell)), before);
  return true;
}

// Marks select cells for "Löschen"; they are not part of the design, so
// they change neither the history nor the modified flag.
void SchematicEditor::toggleMark(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == FwType::Empty)
    return;
  // Only bit 0 is flipped.
  cell.Markiert ^= 1;
  if (onChanged)
    onChanged();
}

void SchematicEditor::moveClick(int x, int y) {
  // The first click cuts, the next one pastes the buffered component.
  if (buffer_)
    paste(x, y);
  else
    cut(x, y);
}

bool SchematicEditor::clearCell(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == FwType::Empty)
    return false;
  const QString name = typeAndNumber(cell);
  if (asksBeforeReplacing(cell.Bauteil) && askQuestion(LookupText(QStringLiteral("Remove component"), 1122) +
                                                       angled(name) + QStringLiteral(" ?")) != Answer::Yes)
    return false;
  const Snapshot before = snapshot();
  emptyCell(cell);
  record(LookupText(QStringLiteral("Remove %1"), 7202).arg(name), before);
  return true;
}

bool SchematicEditor::cut(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == FwType::Empty)
    return false;
  const Snapshot before = snapshot();
  // The buffer holds the whole cell, note and branch included, but paste copies neither, so the
  // target keeps its own.
  buffer_ = cell;
  bufferSource_ = QPoint(x, y);
  emptyCell(cell);
  record(LookupText(QStringLiteral("Cut %1"), 7203).arg(typeAndNumber(*buffer_)), before);
  return true;
}

bool SchematicEditor::paste(int x, int y) {
  if (!buffer_)
    return false;
  const Snapshot before = snapshot();
  FWCell &cell = design_.grid.at(x, y);
  // Whatever the target cell holds is overwritten without a question.
  putDown(*buffer_, cell);
  buffer_.reset();
  current_ = QPoint(x, y);
  record(LookupText(QStringLiteral("Paste %1"), 7204).arg(typeAndNumber(cell)), before);
  return true;
}

bool SchematicEditor::cancelMove() {
  if (!buffer_)
    return false;
  // The component goes back only if its source is still empty; otherwise it is dropped, and only
  // undoing the cut brings it back.
  if (design_.grid.at(bufferSource_.x(), bufferSource_.y()).Bauteil == FwType::Empty)
    return paste(bufferSource_.x(), bufferSource_.y());
  buffer_.reset();
  // Dropping the buffer adds no undo step, but still renumbers, marks the design modified and
  // notifies.
  changed();
  return true;
}

bool SchematicEditor::rotate(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == FwType::Empty)
    return false;
  const Snapshot before = snapshot();
  // Example: rotation 3 becomes 0.
  cell.Ausrichtung = static_cast<uint8_t>((cell.Ausrichtung + 1) % 4);
  record(LookupText(QStringLiteral("Rotate %1"), 7205).arg(typeAndNumber(cell)), before);
  return true;
}

bool SchematicEditor::changeValue(int x, int y) {
  FWCell &cell = design_.grid.at(x, y);
  if (cell.Bauteil == FwType::Empty)
    return false;
  ValueRequest request;
  request.type = cell.Bauteil;
  request.hasValue = isComponent(cell.Bauteil);
  request.caption =
      request.hasValue
          ? LookupText(QStringLiteral("Value %1 in %2"), 7210).arg(typeAndNumber(cell), shownUnit(cell.Bauteil))
          : LookupText(QStringLiteral("Orientation of %1"), 7211).arg(typeAndNumber(cell));
  request.value = FormatFixed(2, cell.Wert);
  if (isInductor(cell.Bauteil))
    request.resistance = FormatFixed(0, cell.Wert2);
  request.rotation = cell.Ausrichtung;
  request.branch = cell.G;
  const std::optional<ValueAnswer> answer = askValue(request);
  if (!answer)
    return false;
  // Non-components keep value and wire resistance; only their rotation and note can change.
  float value = cell.Wert, resistance = cell.Wert2;
  if (request.hasValue) {
    const std::optional<float> v = componentValue(answer->value);
    const std::optional<float> r = isInductor(cell.Bauteil) ? wireResistance(answer->resistance) : cell.Wert2;
    if (!v || !r) {
      ShowErrorBox(valueInputError());
      return false;
    }
    value = *v;
    resistance = *r;
  }
  const uint8_t rotation = answer->rotation % 4;
  const QString note = noteAfterArticle(cell, answer->article);
  const uint8_t branch = request.hasValue && answer->branch ? *answer->branch : cell.G;
  // An unchanged answer records nothing and returns false.
  if (value == cell.Wert && resistance == cell.Wert2 && rotation == cell.Ausrichtung && note == cell.Info &&
      branch == cell.G)
    return false;
  const Snapshot before = snapshot();
  cell.Info = note;
  cell.G = branch;
  cell.Wert = value;
  cell.Wert2 = resistance;
  cell.Ausrichtung = rotation;
  record(LookupText(QStringLiteral("Change value of %1"), 7206).arg(typeAndNumber(cell)), before);
  return true;
}

bool SchematicEditor::retype(int x, int y, uint8_t type) {
  FWCell &cell = design_.grid.at(x, y);
  // Retyping stays within the inductor or capacitor class and changes only the type code, keeping
  // value and number.
  if (cell.Bauteil == type || !sameClass(cell.Bauteil, type))
    return false;
  const Snapshot before = snapshot();
  cell.Bauteil = type;
  record(LookupText(QStringLiteral("Change type of %1"), 7207).arg(typeAndNumber(cell)), before);
  return true;
}

void SchematicEditor::toggleDriverPhase() {
  change(LookupText(QStringLiteral("Change driver phase"), 7208),
         [](CrossoverDesign &design) { design.basis.Polung = design.basis.Polung == 1 ? 0 : 1; });
}

bool SchematicEditor::deleteMarked() {
  const bool any = std::any_of(design_.grid.cells.begin(), design_.grid.cells.end(),
                               [](const FWCell &cell) { return cell.Markiert & 1; });
  if (!any) {
    ShowErrorBox(LookupText(QStringLiteral("No parts selected to remove."), 1128));
    return false;
  }
  // All marked cells are emptied in one undo step.
  change(LookupText(QStringLiteral("Remove marked parts"), 7209), [](CrossoverDesign &design) {
    for (FWCell &cell : design.grid.cells)
      if (cell.Markiert & 1)
        emptyCell(cell);
  });
  return true;
}

void SchematicEditor::clearMarks() {
  // Like marking, clearing marks adds no undo step and leaves the modified flag alone.
  for (FWCell &cell : design_.grid.cells)
    cell.Markiert = 0;
  if (onChanged)
    onChanged();
}

QString SchematicEditor::describeCell(int x, int y) const {
  const FWCell &cell = design_.grid.at(x, y);
  QString text = LookupText(QStringLiteral("Column %1, row %2"), 7214).arg(x).arg(y);
  if (cell.Bauteil == FwType::Empty)
    return text;
  text += QStringLiteral(": ") + typeName(cell.Bauteil);
  // Only type codes below 20 show their number.
  if (cell.Bauteil < 20)
    text += QString::number(cell.Index);
  if (isComponent(cell.Bauteil)) {
    text += QStringLiteral("  ") + FormatFixed(2, cell.Wert) + cell.Einheit;
    if (isInductor(cell.Bauteil))
      text += QStringLiteral("/") + FormatFixed(0, cell.Wert2) + QStringLiteral("mOhm");
    // A branch outside the list is shown as its plain number.
    text += QStringLiteral("  [") + ladderBranchNames().value(cell.G, QString::number(cell.G)) + QLatin1Char(']');
  }
  if (!cell.Info.isEmpty())
    text += QStringLiteral("  ") + cell.Info;
  return text;
}

} // namespace voxtrel
