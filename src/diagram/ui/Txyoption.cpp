/*
 * Holds the channel tools window. It has two tabs. On the Mathematics tab, each operation button
 * picks a ChannelOperation, which reshapes one shared three-column input panel of labels, text
 * fields and channel lists. Execute hands the field texts to executeChannelOperation on the
 * application's channel store, then redraws the diagram when one is set. The Text tab mirrors the
 * store's title, axis units and channel names. It reloads them whenever the window becomes active
 * and writes them back on "Write to chart" or on close. Closing only minimizes the window.
 */
#include "diagram/ui/Txyoption.h"

#include "diagram/ui/Txy.h"

#include "diagram/ChannelOps.h"
#include "diagram/DiagramAxes.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/EnterAction.h"
#include "base/ui/Translatable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// Every read and write in this file goes through the store held by appState(), so changes here are
// the diagram's data directly.
ChannelStore &channelStore() { return *appState().channels; }

struct Text {
  const char *english;
  // A nonzero id is a text catalog key. The English text is still passed along with it.
  int id; // 0: a symbol, the same in every language
};

// With id 0 the English text is shown unchanged, so kPlus always reads "+". Otherwise LookupText
// resolves it by id.
QString text(const Text &t) {
  return t.id ? LookupText(QString::fromUtf8(t.english), t.id) : QString::fromUtf8(t.english);
}

// What the input panel shows for an operation.
struct PanelLayout {
  // A column with a list gets a read-only field that only listClicked fills.
  bool listA, listB, listC; // channel lists (their fields show the choice)
  // Column A has no such flag; chooseOperation treats it as never having a free value field.
  bool fieldB, fieldC;      // value fields without a list
  bool severalA;            // list A takes several channels
  bool allChannels;
  Text labelA, labelB, labelC;
  // The group box title is caption followed by captionSuffix, e.g. "Add" + " lin (x+y)".
  Text caption, captionSuffix;
};

const Text kTarget{"Target channel", 5692};
const Text kChannel{"Channel", 5616};
const Text kForValueX{"for value x", 5695};
const Text kAdd{"Add", 5657};
const Text kSubtract{"Subtract", 5658};
const Text kPlus{"+", 0};
const Text kMinus{"-", 0};
const Text kNone{"", 0};

// The braces fill PanelLayout in member order: listA, listB, listC, fieldB, fieldC, severalA,
// allChannels, the three labels, then caption and suffix. For example, Offset shows only list A
// (several channels allowed), an editable field C labelled "± Offset value" and the all-channels
// box. Absolute shows list A plus two editable fields, B "for value x" and C "Set point".
PanelLayout panelLayout(ChannelOperation operation) {
  switch (operation) {
  case ChannelOperation::AddLin:
    return {true, true, true, false, false, false, false, kPlus, kPlus, kTarget, kAdd, {" lin (x+y)", 0}};
  case ChannelOperation::SubtractLin:
    return {true, true, true, false, false, false, false, kPlus, kMinus, kTarget, kSubtract, {" lin (x-y)", 0}};
  case ChannelOperation::AddDb:
    return {true, true, true, false, false, false, false, kPlus, kPlus, kTarget, kAdd, {" dB, x(dB)+y(dB)", 0}};
  case ChannelOperation::SubtractDb:
    return {true, true, true, false, false, false, false, kPlus, kMinus, kTarget, kSubtract, {" dB (x(dB)-y(dB)", 0}};
  case ChannelOperation::Average:
    return {true,
            false,
            true,
            false,
            false,
            true,
            false,
            {"Source channel", 5693},
            kNone,
            kTarget,
            {"Average of selected channels", 5659},
            kNone};
  case ChannelOperation::Offset:
    return {true,
            false,
            false,
            false,
            true,
            true,
            true,
            kChannel,
            kNone,
            {"± Offset value", 5694},
            {"± Offset value", 5694},
            kNone};
  case ChannelOperation::Absolute:
    return {true, false, false, true, true, true, true, kChannel, kForValueX, {"Set point", 5696}, {"Absolute", 5689},
            kNone};
  case ChannelOperation::Normalize:
    return {true,
            true,
            false,
            false,
            true,
            false,
            true,
            kChannel,
            {"Reference ch.", 5697},
            kForValueX,
            {"Normalize: Same y value by x for selected channels", 5660},
            kNone};
  case ChannelOperation::Merge:
    return {true,
            true,
            false,
            false,
            true,
            false,
            false,
            {"Channel Sub/ Sum", 5698},
            {"Channel Front", 5699},
            {"Joint at f(Hz)", 5661},
            {"Sub+Front: Merge measurement", 5662},
            kNone};
  }
  // Reached only for a value outside the cases. All flags are then false, so chooseOperation hides
  // every column.
  return {};
}

// Row i holds channel i+1; listClicked depends on there being exactly these six rows. The height
// is 6 × 19 + 6 = 120 pixels, room for the six rows.
QListWidget *channelListWidget() {
  auto *list = new QListWidget;
  for (int i = 1; i <= 6; ++i)
    list->addItem(QString::number(i));
  list->setFixedWidth(54);
  list->setMaximumHeight(6 * 19 + 6);
  return list;
}

} // namespace

// chooseOperation needs panel_ and its columns, so it must follow buildMathematicsPage. readTexts
// needs the Text page fields.
Txyoption::Txyoption(QWidget *parent) : QWidget(parent) {
  setTranslatableTitle(this, QStringLiteral("Tools"), 5500);
  auto *layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  // Tabs start with empty labels; setTranslatableTab supplies the text just below.
  tabs_->addTab(buildMathematicsPage(), {});
  tabs_->addTab(buildTextPage(), {});
  setTranslatableTab(tabs_, 0, QStringLiteral("Mathematics"), 5680);
  setTranslatableTab(tabs_, 1, QStringLiteral("Text"), 5681);
  layout->addWidget(tabs_);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto *close = new QPushButton;
  setTranslatable(close, QStringLiteral("Close"), 5685);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  chooseOperation(ChannelOperation::AddLin);
  readTexts();
}

QWidget *Txyoption::buildMathematicsPage() {
  auto *page = new QWidget;
  auto *row = new QHBoxLayout(page);
  auto *buttons = new QVBoxLayout;
  buttons->setSpacing(3);
  // Buttons whose Text has an id get a translatable caption, while symbols are set as plain text.
  // Passing this as context ties each connection to this window's lifetime.
  auto addButton = [&](const Text &caption, auto action) {
    auto *button = new QPushButton;
    if (caption.id)
      setTranslatable(button, QString::fromUtf8(caption.english), caption.id);
    else
      button->setText(QString::fromUtf8(caption.english));
    connect(button, &QPushButton::clicked, this, action);
    buttons->addWidget(button);
    return button;
  };
  const std::pair<Text, ChannelOperation> operations[] = {{{"+Lin", 0}, ChannelOperation::AddLin},
                                                          {{"- Lin", 0}, ChannelOperation::SubtractLin},
                                                          {{"+dB", 0}, ChannelOperation::AddDb},
                                                          {{"- dB", 0}, ChannelOperation::SubtractDb},
                                                          {{"Average", 5687}, ChannelOperation::Average},
                                                          {{"Offset", 0}, ChannelOperation::Offset},
                                                          {{"Absolute", 5689}, ChannelOperation::Absolute},
                                                          {{"Normalize", 5690}, ChannelOperation::Normalize},
                                                          {{"Merge", 5691}, ChannelOperation::Merge}};
  for (const auto &[caption, operation] : operations) {
    // Structured bindings cannot be captured by a lambda in C++17, so the operation is copied into
    // an init-capture.
    QPushButton *button = addButton(caption, [this, operation = operation] { chooseOperation(operation); });
    if (operation == ChannelOperation::Merge)
      mergeButton_ = button;
  }
  // Merge stays hidden until SetMergeVisible(true). This line needs the operations table to
  // contain Merge, or mergeButton_ would be null.
  mergeButton_->hide();
  addButton({"Inverse", 5683}, [this] { invert(); });
  buttons->addStretch(1);
  row->addLayout(buttons);

  panel_ = new QGroupBox;
  auto *grid = new QGridLayout(panel_);
  // Column i holds its label in row 0, field in row 1 and list in row 2. The lambda captures i by
  // value, so each list reports its own column.
  for (int i = 0; i < 3; ++i) {
    labels_[i] = new QLabel;
    fields_[i] = new QLineEdit;
    fields_[i]->setFixedWidth(90);
    lists_[i] = channelListWidget();
    connect(lists_[i], &QListWidget::itemSelectionChanged, this, [this, i] { listClicked(i); });
    grid->addWidget(labels_[i], 0, i);
    grid->addWidget(fields_[i], 1, i);
    grid->addWidget(lists_[i], 2, i, Qt::AlignTop);
  }
  allChannels_ = new QCheckBox;
  setTranslatable(allChannels_, QStringLiteral("All Channels"), 5686);
  grid->addWidget(allChannels_, 3, 0, 1, 2);
  auto *execute = new QPushButton;
  setTranslatable(execute, QStringLiteral("Execute"), 5682);
  execute->setDefault(true);
  connect(execute, &QPushButton::clicked, this, &Txyoption::execute);
  // The local button named execute hides the member function, so the call must be qualified.
  runOnEnter(panel_, [this] { Txyoption::execute(); });
  grid->addWidget(execute, 3, 2);
  // The stretch below the Execute row keeps the controls packed at the top.
  grid->setRowStretch(4, 1);
  row->addWidget(panel_, 1);
  return page;
}

QWidget *Txyoption::buildTextPage() {
  auto *page = new QWidget;
  auto *form = new QFormLayout(page);
  auto textField = [](int maxLength) {
    auto *field = new QLineEdit;
    field->setMaxLength(maxLength);
    return field;
  };
  titleField_ = textField(100);
  form->addRow(setTranslatable(new QLabel, QStringLiteral("Title"), 5622), titleField_);
  unitXField_ = textField(100);
  form->addRow(setTranslatable(new QLabel, QStringLiteral("Unit x"), 5679), unitXField_);
  // Index 0 stays unused so the field indices match YAchse[1] and YAchse[2]. Likewise nameFields_
  // 1 to 6 match Data[1] to Data[6].
  unitYFields_[1] = textField(100);
  form->addRow(setTranslatable(new QLabel, QStringLiteral("Unit y1"), 5688), unitYFields_[1]);
  unitYFields_[2] = textField(100);
  form->addRow(setTranslatable(new QLabel, QStringLiteral("Unit y2"), 5606), unitYFields_[2]);
  for (int i = 1; i <= 6; ++i) {
    nameFields_[i] = textField(100);
    // These row labels are built once as plain text, not through setTranslatable.
    form->addRow(LookupText(QStringLiteral("Channel"), 5616) + QLatin1Char(' ') + QString::number(i), nameFields_[i]);
  }
  auto *write = new QPushButton;
  setTranslatable(write, QStringLiteral("Write to chart"), 5684);
  connect(write, &QPushButton::clicked, this, &Txyoption::writeTexts);
  form->addRow(QString(), write);
  return page;
}

// Resets the panel. A column is shown if it has a list or a value field. List-backed fields are
// read-only and every field is cleared. Only column A can take several channels, and only when
// severalA is set.
void Txyoption::chooseOperation(ChannelOperation operation) {
  operation_ = operation;
  const PanelLayout layout = panelLayout(operation);
  panel_->setTitle(text(layout.caption) + text(layout.captionSuffix));
  const std::array<bool, 3> lists{layout.listA, layout.listB, layout.listC};
  const std::array<bool, 3> values{false, layout.fieldB, layout.fieldC};
  const std::array<Text, 3> labels{layout.labelA, layout.labelB, layout.labelC};
  for (int i = 0; i < 3; ++i) {
    const bool shown = lists[i] || values[i];
    labels_[i]->setText(text(labels[i]));
    fields_[i]->setToolTip(labels_[i]->text());
    labels_[i]->setVisible(shown);
    fields_[i]->setVisible(shown);
    fields_[i]->setReadOnly(lists[i]);
    fields_[i]->clear();
    lists_[i]->setVisible(lists[i]);
    lists_[i]->setSelectionMode(i == 0 && layout.severalA ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
    // Blocking signals keeps clearSelection from firing itemSelectionChanged and so calling
    // listClicked for each column.
    const QSignalBlocker block(lists_[i]);
    lists_[i]->clearSelection();
  }
  allChannels_->setVisible(layout.allChannels);
  // Prefills field C only when the cursor is in kCursorX mode and has at least one set point
  // (sindex ≥ 1).
  if (operation == ChannelOperation::Normalize) {
    // The frequency of cursor 1, when the measurement cursor has one.
    if (diagram_ && diagram_->cursor().mode == kCursorX && diagram_->cursor().sindex >= 1)
      fields_[2]->setText(NormalizeNumberText(QString::number(diagram_->cursor().s[0]), 2));
  }
}

// Joins the 1-based numbers of the selected rows into one digit string, e.g. rows 0, 2 and 5 give
// "136".
void Txyoption::listClicked(int index) {
  QString numbers;
  for (int i = 0; i < 6; ++i)
    if (lists_[index]->item(i)->isSelected())
      numbers += QString::number(i + 1);
  fields_[index]->setText(numbers);
}

// The all-channels flag counts only while the checkbox is shown for the current operation.
bool Txyoption::execute() {
  ChannelFields input{fields_[0]->text(), fields_[1]->text(), fields_[2]->text(),
                      allChannels_->isVisible() && allChannels_->isChecked()};
  // Absolute on all channels turns column A into "123456" and shows it in the field.
  if (operation_ == ChannelOperation::Absolute && input.allChannels) {
    input.a = QStringLiteral("123456");
    fields_[0]->setText(input.a);
  }
  bool changed = false;
  {
    // The busy cursor is scoped so it is restored before the redraw.
    BusyCursor busy;
    changed = executeChannelOperation(channelStore(), operation_, input);
  }
  if (changed)
    redrawDiagram(autoScalesY(operation_));
  return changed;
}

// Unlike execute, this reads the checkbox even while the current operation hides it.
void Txyoption::invert() {
  std::vector<int> channels = allUserChannels();
  if (!allChannels_->isChecked())
    channels = {currentChannel(channelStore())};
  invertChannels(channelStore(), channels);
  redrawDiagram(false);
}

void Txyoption::SetMergeVisible(bool visible) { mergeButton_->setVisible(visible); }

// yautostart runs before the redraw so the new scale is painted. Without a diagram only the store
// is rescaled.
void Txyoption::redrawDiagram(bool autoScale) {
  if (autoScale)
    yautostart(channelStore());
  if (diagram_)
    diagram_->redraw();
}

// Runs at construction and on each activation, so changes made in the diagram window show up here.
void Txyoption::readTexts() {
  const ChannelStore &store = channelStore();
  titleField_->setText(store.Longtxt);
  unitXField_->setText(store.xAchse.INFO);
  unitYFields_[1]->setText(store.YAchse[1].INFO);
  unitYFields_[2]->setText(store.YAchse[2].INFO);
  for (int i = 1; i <= 6; ++i)
    nameFields_[i]->setText(store.Data[i].DATASHORTTXT);
}

// Each text passes through cutShortText before it reaches the store. The redraw keeps the current
// y scale.
void Txyoption::writeTexts() {
  ChannelStore &store = channelStore();
  store.Longtxt = cutShortText(titleField_->text());
  store.xAchse.INFO = cutShortText(unitXField_->text());
  store.YAchse[1].INFO = cutShortText(unitYFields_[1]->text());
  store.YAchse[2].INFO = cutShortText(unitYFields_[2]->text());
  for (int i = 1; i <= 6; ++i)
    store.Data[i].DATASHORTTXT = cutShortText(nameFields_[i]->text());
  redrawDiagram(false);
}

// Any text typed but not yet written is replaced from the store when the window becomes active
// again.
void Txyoption::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    readTexts();
}

// Writes the texts, then ignores the close and minimizes. The window therefore outlives closing
// and keeps its state.
void Txyoption::closeEvent(QCloseEvent *event) {
  writeTexts();
  event->ignore();
  showMinimized();
}

} // namespace voxtrel
