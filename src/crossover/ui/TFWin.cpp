/*
 * Asks for the value of one schematic cell in a modal dialog. `ask` builds the dialog on the
 * stack, `SetData` fills the fields and the article table from the request, `exec` runs it, and
 * `answer` collects the fields afterwards. The request kept by `SetData` is read again by
 * `chooseArticle`, `answer` and `accept`, so `SetData` must come first. A click on a table row
 * copies that article's values into the fields, and a double click also accepts. `accept` keeps
 * the dialog open until the value, and for inductors the wire resistance, can be parsed.
 */
#include "crossover/ui/TFWin.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/EnterAction.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "components/ArticleSheet.h"
#include "crossover/FwModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// The check depends on FwType's numbering: a type counts as a component only if its number lies
// between Resistor and Electrolytic, inclusive.
bool isComponent(uint8_t type) { return type >= FwType::Resistor && type <= FwType::Electrolytic; }

// The list columns: order id, type, the value columns of the type and the price.
QStringList columnsFor(uint8_t type) {
  // The column order must match the cells that `SetData` builds for each row. For an inductor the
  // columns are OrderId, Type, R_W, L, Price. For a capacitor they are OrderId, Type, C, Price.
  QStringList columns{QStringLiteral("OrderId"), QStringLiteral("Type")};
  if (isCapacitor(type))
    columns << QStringLiteral("C");
  else
    columns << QStringLiteral("R_W");
  if (isInductor(type))
    columns << QStringLiteral("L");
  // The price helps to choose between articles of about the same value.
  columns << QStringLiteral("Price");
  return columns;
}

} // namespace

TFWin::TFWin(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFWin"));
  head_ = new QLabel;
  QFont bold = head_->font();
  bold.setBold(true);
  head_->setFont(bold);
  value_ = new QLineEdit;
  resistance_ = new QLineEdit;
  rotation_ = new QComboBox;
  // The index of the chosen item is the rotation in quarter turns. `answer` returns the index
  // unchanged, and `SetData` selects it from the request.
  for (const char *angle : {"0°", "90°", "180°", "270°"})
    rotation_->addItem(QString::fromUtf8(angle));
  articles_ = new QTableWidget;
  articles_->setSelectionBehavior(QAbstractItemView::SelectRows);
  articles_->setSelectionMode(QAbstractItemView::SingleSelection);
  articles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  articles_->verticalHeader()->hide();
  articles_->horizontalHeader()->setStretchLastSection(true);
  articles_->setMinimumSize(360, 180);
  selected_ = new QLabel;
  selected_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *form = new QFormLayout;
  valueLabel_ = new QLabel;
  setTranslatable(valueLabel_, QStringLiteral("Value"), 7244);
  form->addRow(valueLabel_, value_);
  resistanceLabel_ = new QLabel;
  setTranslatable(resistanceLabel_, QStringLiteral("R inductor mOhm"), 7240);
  form->addRow(resistanceLabel_, resistance_);
  auto *rotationLabel = new QLabel;
  setTranslatable(rotationLabel, QStringLiteral("Rotation"), 7241);
  form->addRow(rotationLabel, rotation_);
  // The simulation joins parts by their branch of the ladder, not by the
  // drawn wires: a part drawn by hand says here where it belongs.
  branchLabel_ = new QLabel;
  setTranslatable(branchLabel_, QStringLiteral("Simulation branch"), 7358);
  branch_ = new QComboBox;
  branch_->addItems(ladderBranchNames());
  form->addRow(branchLabel_, branch_);
  auto *selectedLabel = new QLabel;
  setTranslatable(selectedLabel, QStringLiteral("Selected component"), 7242);
  form->addRow(selectedLabel, selected_);

  // "Ok" and Enter both go through the overridden `accept`, so both are validated. Cancel bypasses
  // the check.
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
  setTranslatable(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"), 7245);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFWin::accept);
  runOnEnter(this, [this] { accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &TFWin::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(head_);
  layout->addLayout(form);
  layout->addWidget(articles_, 1);
  layout->addWidget(buttons);

  // Only the row is used, so a click on any column of a row picks the same article.
  connect(articles_, &QTableWidget::cellClicked, this, [this](int row) { chooseArticle(row); });
  connect(articles_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    chooseArticle(row);
    accept();
  });
  tipFieldsByTheirCaptions(this);
}

void TFWin::SetData(const ValueRequest &request, const QList<Article> &articles) {
  request_ = request;
  // Non-component types get an empty list whatever articles are passed in, so every later row loop
  // is empty for them.
  shown_ = isComponent(request.type) ? articles : QList<Article>();
  article_.clear();
  head_->setText(request.caption);
  valueLabel_->setVisible(request.hasValue);
  value_->setVisible(request.hasValue);
  value_->setText(request.value);
  value_->setToolTip(quantityTip(valueLabel_->text(), shownUnit(request.type)));
  const bool inductor = isInductor(request.type);
  resistanceLabel_->setVisible(inductor);
  resistance_->setVisible(inductor);
  resistance_->setText(request.resistance);
  // Taking the value modulo 4 keeps the index within the four angles, so a stored 5 shows as 90°.
  rotation_->setCurrentIndex(request.rotation % 4);
  branchLabel_->setVisible(request.hasValue);
  branch_->setVisible(request.hasValue);
  // A branch past the end of the list selects nothing (-1). `answer` then leaves the branch unset.
  branch_->setCurrentIndex(request.branch < branch_->count() ? request.branch : -1);
  selected_->clear();

  // `shown_` can only be non-empty for component types, so in practice this is the same as
  // `isComponent`. The table therefore shows even when a component type has no articles.
  articles_->setVisible(!shown_.isEmpty() || isComponent(request.type));
  const QStringList columns = columnsFor(request.type);
  articles_->clear();
  articles_->setColumnCount(static_cast<int>(columns.size()));
  articles_->setHorizontalHeaderLabels(columns);
  articles_->setRowCount(static_cast<int>(shown_.size()));
  for (int row = 0; row < shown_.size(); ++row) {
    const Article &a = shown_[row];
    // The cells follow `columnsFor`. A capacitor shows `c` in the third column, and every other
    // type shows `rw` there. Inductors add `l`, and the price always comes last.
    QStringList cells{a.orderId, a.type, articleNumberText(isCapacitor(request.type) ? a.c : a.rw)};
    if (inductor)
      cells << articleNumberText(a.l);
    cells << articleNumberText(a.price);
    for (int column = 0; column < cells.size(); ++column)
      articles_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  articles_->resizeColumnsToContents();
  setWindowTitle(isComponent(request.type)
                     ? LookupText(QStringLiteral("Parts: "), 7243) + QString::number(shown_.size())
                     : request.caption);
  (request.hasValue ? static_cast<QWidget *>(value_) : rotation_)->setFocus();
  // Selecting the whole value means that typing replaces it rather than appending to it.
  value_->selectAll();
}

void TFWin::chooseArticle(int row) {
  // Rows outside the shown articles are ignored, so a click on an empty area changes nothing.
  if (row < 0 || row >= shown_.size())
    return;
  const Article &a = shown_[row];
  if (isInductor(request_.type)) {
    value_->setText(FormatFixed(2, float(a.l)));
    // The wire resistance is multiplied by 1000 and shown without decimals, to match the field's
    // "mOhm" caption. For example, an `rw` of 0.35 becomes "350".
    resistance_->setText(FormatFixed(0, float(a.rw * 1000)));
  } else {
    value_->setText(FormatFixed(2, float(isCapacitor(request_.type) ? a.c : a.rw)));
  }
  // The order id is kept only as the chosen article. If the user edits the value afterwards, the
  // answer still carries this id.
  article_ = a.orderId;
  selected_->setText(article_);
  articles_->selectRow(row);
}

ValueAnswer TFWin::answer() const {
  ValueAnswer answer{value_->text(), resistance_->text(), static_cast<uint8_t>(rotation_->currentIndex()), article_,
                     std::nullopt};
  // A branch is reported only for cells that have a value and only when an entry is selected.
  // Otherwise it stays nullopt.
  if (request_.hasValue && branch_->currentIndex() >= 0)
    answer.branch = static_cast<uint8_t>(branch_->currentIndex());
  return answer;
}

void TFWin::accept() {
  // The check runs only for cells that have a value. Rotation-only cells accept at once.
  if (request_.hasValue &&
      (!componentValue(value_->text()) || (isInductor(request_.type) && !wireResistance(resistance_->text())))) {
    ShowErrorBox(valueInputError());
    value_->setFocus();
    return;
  }
  QDialog::accept();
}

std::optional<ValueAnswer> TFWin::ask(QWidget *parent, const ValueRequest &request, const QList<Article> &articles) {
  // The dialog lives on the stack, so `answer` must be read before the function returns.
  TFWin dialog(parent);
  dialog.SetData(request, articles);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.answer();
}

} // namespace voxtrel
