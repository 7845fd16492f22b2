/*
 * Builds the measurement tool window: a caption for the cursor channel, an x/y mode list with
 * channel stepping, a grid of x and y read-outs (live cursor, cursor 1, cursor 2, delta), action
 * buttons and a min/max box. It does nothing until setDiagram links a Txy. Then the diagram's
 * cursorMoved fills the live row, and cursorSet fills cursor 1 or 2 and the delta. The buttons
 * change the diagram's cursor or store and redraw it. A 500 ms timer calls refresh so the caption,
 * colours, zoom button and extremes follow the store.
 */
#include "diagram/ui/Tmessw.h"

#include "diagram/ui/PlotArea.h"
#include "diagram/ui/Txy.h"

#include "diagram/ChannelArithmetic.h"
#include "diagram/ChannelTexts.h"
#include "diagram/ChannelUnits.h"
#include "diagram/DiagramAxes.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

QToolButton *actionButton(const QString &text, const QString &hint) {
  auto *button = new QToolButton;
  button->setText(text);
  button->setToolTip(hint);
  // A minimum width of 34 keeps one-character labels such as "<" and "0" wide enough to click.
  button->setMinimumWidth(34);
  return button;
}

QLineEdit *readoutField() {
  auto *field = new QLineEdit;
  field->setReadOnly(true);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(96); // "19999.0 Hz" with room to spare
  // The field is read-only and takes no focus, so tabbing only visits the controls.
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

} // namespace

Tmessw::Tmessw(QWidget *parent) : QWidget(parent, Qt::Tool) {
  setTranslatableTitle(this, QStringLiteral("Measurement values"), 5678);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(5);

  caption_ = new QLabel;
  caption_->setAutoFillBackground(true);
  caption_->setMargin(4);
  QFont bold = caption_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  caption_->setFont(bold);
  layout->addWidget(caption_);

  auto *controls = new QHBoxLayout;
  controls->setSpacing(2);
  modeList_ = new QComboBox;
  modeList_->addItems({QStringLiteral("x"), QStringLiteral("y")});
  modeList_->setToolTip(LookupText(QStringLiteral("Cursor mode"), 5677));
  // activated fires only on a user choice, not on setCurrentIndex, so setCursorMode setting the
  // list from code does not call itself again.
  connect(modeList_, &QComboBox::activated, this,
          [this](int index) { setCursorMode(index == 1 ? kCursorY : kCursorX); });
  auto *previous = actionButton(QStringLiteral("<"), LookupText(QStringLiteral("decrease selected channel"), 5664));
  connect(previous, &QToolButton::clicked, this, [this] { stepCursorChannel(-1); });
  auto *next = actionButton(QStringLiteral(">"), LookupText(QStringLiteral("increase selected channel"), 5663));
  connect(next, &QToolButton::clicked, this, [this] { stepCursorChannel(1); });
  controls->addWidget(modeList_);
  controls->addWidget(previous);
  controls->addWidget(next);
  controls->addStretch(1);
  layout->addLayout(controls);

  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QStringLiteral("x")), 0, 1, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("y")), 0, 2, Qt::AlignCenter);
  // The rows follow the ReadoutRow order, so readouts_[r] is the row for enum value r, and each
  // text id goes with its English label.
  const std::array<std::pair<const char *, int>, 4> rows{
      {{"Cursor", 5671}, {"Cursor 1", 5672}, {"Cursor 2", 5673}, {"Delta", 5674}}};
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(setTranslatable(new QLabel, QString::fromLatin1(rows[r].first), rows[r].second), r + 1, 0);
    // Column 0 holds x and column 1 holds y, as readout() and numbers_ expect.
    for (int c = 0; c < 2; ++c) {
      readouts_[r][c] = readoutField();
      grid->addWidget(readouts_[r][c], r + 1, c + 1);
    }
  }
  layout->addLayout(grid);

  auto *actions = new QHBoxLayout;
  actions->setSpacing(2);
  auto *clear =
      actionButton(LookupText(QStringLiteral("Del"), 8116), LookupText(QStringLiteral("Delete cursor 1 & 2"), 5665));
  connect(clear, &QToolButton::clicked, this, &Tmessw::clearCursors);
  auto *whole = actionButton(QStringLiteral("<->"), LookupText(QStringLiteral("View complete measurement"), 5666));
  // Shows the whole x range of the store, then redraws; without a diagram the click does nothing.
  connect(whole, &QToolButton::clicked, this, [this] {
    if (Txy *xy = diagram()) {
      xAchseAufMax(xy->store());
      xy->redraw();
    }
  });
  zoomButton_ =
      actionButton(QStringLiteral("Zoom"), LookupText(QStringLiteral("Zoom in (set Cursor Pos. 1 & 2)"), 5667));
  connect(zoomButton_, &QToolButton::clicked, this, &Tmessw::zoomToCursors);
  auto *autoScale = actionButton(QStringLiteral("100%"), LookupText(QStringLiteral("Auto scale y axis"), 5668));
  connect(autoScale, &QToolButton::clicked, this, [this] {
    if (Txy *xy = diagram())
      xy->fitToCurrentChannel();
  });
  auto *zeroOne = actionButton(
      QStringLiteral("0"), LookupText(QStringLiteral("Adjust only selected channel at cursor pos. 1 to 0dB"), 5669));
  connect(zeroOne, &QToolButton::clicked, this, &Tmessw::zeroCurrentChannel);
  auto *zeroAll = actionButton(QStringLiteral("A"),
                               LookupText(QStringLiteral("Adjust all channels at cursor pos. 1 to 0dB"), 5670));
  connect(zeroAll, &QToolButton::clicked, this, &Tmessw::zeroAllChannels);
  // Moving a linear x axis by the step; kept for keyboard users, not shown.
  auto *left = actionButton(QStringLiteral("-50"), {});
  auto *right = actionButton(QStringLiteral("+50"), {});
  // These buttons act only on a linear x axis; with LOGMODE set, a click does nothing. They halve
  // (0.5) or double (2) through stepX.
  connect(left, &QToolButton::clicked, this, [this] {
    if (Txy *xy = diagram(); xy && !xy->store().xAchse.LOGMODE)
      xy->stepX(0.5);
  });
  connect(right, &QToolButton::clicked, this, [this] {
    if (Txy *xy = diagram(); xy && !xy->store().xAchse.LOGMODE)
      xy->stepX(2);
  });
  left->hide();
  right->hide();
  // zoomButton_ is kept as a member so that refresh can enable it only once cursor 2 is set.
  for (QToolButton *b : {clear, whole, zoomButton_, autoScale, zeroOne, zeroAll, left, right})
    actions->addWidget(b);
  actions->addStretch(1);
  layout->addLayout(actions);

  extremesBox_ = new QGroupBox(QStringLiteral("Min / Max"));
  auto *extremes = new QGridLayout(extremesBox_);
  extremesCaption_ = new QLabel;
  minField_ = readoutField();
  maxField_ = readoutField();
  extremes->addWidget(extremesCaption_, 0, 0, 1, 2);
  extremes->addWidget(setTranslatable(new QLabel, QStringLiteral("Min"), 5675), 1, 0);
  extremes->addWidget(minField_, 1, 1);
  extremes->addWidget(setTranslatable(new QLabel, QStringLiteral("Max"), 5676), 2, 0);
  extremes->addWidget(maxField_, 2, 1);
  layout->addWidget(extremesBox_);

  // While no diagram is linked, refresh returns at once, so this first call and the early ticks
  // change nothing.
  auto *timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &Tmessw::refresh);
  timer->start(500);
  refresh();
}

void Tmessw::setDiagram(Txy *diagram) {
  // Cuts every connection from the old diagram to this window, so its cursor signals no longer
  // arrive here. diagram_ is a QPointer, so a deleted diagram reads as null.
  if (diagram_)
    disconnect(diagram_, nullptr, this, nullptr);
  diagram_ = diagram;
  if (diagram) {
    // A tool window of the diagram: it stays above the diagram when the plot
    // is clicked and goes with it when the diagram is minimised.
    setParent(diagram, windowFlags() | Qt::Tool);
    connect(diagram, &Txy::cursorMoved, this,
            [this](const CursorReading &reading) { showReading(kCursorRow, reading); });
    connect(diagram, &Txy::cursorSet, this, &Tmessw::onCursorSet);
  }
  refresh();
}

Txy *Tmessw::diagram() const { return diagram_; }

QString Tmessw::readout(ReadoutRow row, bool yColumn) const { return readouts_[row][yColumn ? 1 : 0]->text(); }
QString Tmessw::extremesCaption() const { return extremesCaption_->text(); }
QString Tmessw::extremesText(bool maximum) const { return (maximum ? maxField_ : minField_)->text(); }
bool Tmessw::zoomEnabled() const { return zoomButton_->isEnabled(); }

// Without a diagram the unit is empty, and read-outs show the bare number.
QString Tmessw::unitOf(int column) const {
  Txy *xy = diagram();
  if (!xy)
    return {};
  const ChannelStore &store = xy->store();
  // In y mode the cursor reads the x at which the curve reaches a value: the
  // columns keep their axes all the same.
  return column == 0 ? readoutXUnit(store) : readoutYUnit(store, xy->cursor().index);
}

void Tmessw::showValue(ReadoutRow row, int column, double value) {
  // The unit-less text is stored first, because the delta is worked out from these strings and not
  // from the doubles.
  numbers_[row][column] = readoutText(value);
  readouts_[row][column]->setText(withUnit(numbers_[row][column], unitOf(column)));
}

void Tmessw::clearRow(ReadoutRow row) {
  for (int c = 0; c < 2; ++c) {
    numbers_[row][c].clear();
    readouts_[row][c]->clear();
  }
}

void Tmessw::showReading(ReadoutRow row, const CursorReading &reading) {
  showValue(row, 0, reading.x);
  showValue(row, 1, reading.y);
}

// Setting cursor 1 starts a new pair, so cursor 2 and the delta are cleared. Any other number
// counts as cursor 2 and fills the delta column by column from the shown cursor 1 and cursor 2
// texts.
void Tmessw::onCursorSet(int number, const CursorReading &reading) {
  showReading(number == 1 ? kCursor1Row : kCursor2Row, reading);
  if (number == 1) {
    clearRow(kCursor2Row);
    clearRow(kDeltaRow);
  } else {
    for (int c = 0; c < 2; ++c)
      showValue(kDeltaRow, c, readoutDelta(numbers_[kCursor1Row][c], numbers_[kCursor2Row][c]));
  }
  refresh();
}

void Tmessw::setCursorMode(uint8_t mode) {
  // Keeps the list in step when the mode is set from code, for example by the diagram opening this
  // window in x mode.
  modeList_->setCurrentIndex(mode == kCursorY ? 1 : 0);
  if (Txy *xy = diagram()) {
    xy->cursor().mode = mode;
    clearCursors();
  }
}

void Tmessw::stepCursorChannel(int step) {
  if (Txy *xy = diagram()) {
    tCursordata &cursor = xy->cursor();
    // Wraps through 1..6: subtract 1, add the step, add 6 to stay non-negative, take the result
    // mod 6, then add 1. For example, index 1 with step -1 gives (1-1-1+6)%6+1 = 6, and index 6
    // with step +1 gives 12%6+1 = 1.
    cursor.index = static_cast<uint8_t>((cursor.index - 1 + step + 6) % 6 + 1);
    refresh();
  }
}

// The read-outs are cleared even without a diagram; with one, its cursor data is cleared too and
// it is redrawn so the marks disappear.
void Tmessw::clearCursors() {
  for (ReadoutRow row : {kCursorRow, kCursor1Row, kCursor2Row, kDeltaRow})
    clearRow(row);
  if (Txy *xy = diagram()) {
    xy->cursor().clear();
    xy->redraw();
  }
  refresh();
}

void Tmessw::zoomToCursors() {
  Txy *xy = diagram();
  if (!xy)
    return;
  const tCursordata &cursor = xy->cursor();
  // Zooming needs sindex of at least 2 and a cursor mode other than off; otherwise the user is
  // told to set both cursors and nothing changes.
  if (cursor.sindex < 2 || cursor.mode == kCursorOff) {
    showInformation(LookupText(QStringLiteral("Set first Cursor 1 & 2"), 5602));
    return;
  }
  // In x mode the x axis is zoomed between s[0] and s[1]; in y mode YAchse[1] is zoomed between
  // them.
  if (cursor.mode == kCursorX)
    zoomX(xy->store().xAchse, cursor.s[0], cursor.s[1]);
  else
    zoomY(xy->store().YAchse[1], cursor.s[0], cursor.s[1]);
  xy->redraw();
}

bool Tmessw::cursor1Set() {
  Txy *xy = diagram();
  // Zeroing works at cursor 1's x position, so it needs cursor 1 set (sindex at least 1) in x
  // mode; anything else shows the error and returns false.
  if (xy && xy->cursor().sindex >= 1 && xy->cursor().mode == kCursorX)
    return true;
  ShowErrorBox(
      LookupText(QStringLiteral("Set cursor 1 first: the chart is moved to y=0 at the x position of cursor 1"), 5603));
  return false;
}

void Tmessw::zeroChannels(const std::vector<int> &channels) {
  Txy *xy = diagram();
  // Moves the listed channels so they read 0 at s[0], cursor 1's position, then rescales and
  // redraws through fitToCurrentChannel.
  f_absolut(xy->store(), channels, xy->cursor().s[0], 0);
  xy->fitToCurrentChannel();
}

void Tmessw::zeroCurrentChannel() {
  if (cursor1Set())
    zeroChannels({std::clamp<int>(diagram()->store().xykanal, 1, 6)});
}

void Tmessw::zeroAllChannels() {
  if (!cursor1Set())
    return;
  std::vector<int> channels;
  // Only channels with points are passed; empty channels are left as they are.
  for (int i = 1; i <= 6; ++i)
    if (diagram()->store().Data[i].DATAxCount > 0)
      channels.push_back(i);
  zeroChannels(channels);
  // After all channels are zeroed the cursors are cleared; zeroCurrentChannel keeps them.
  clearCursors();
}

void Tmessw::refresh() {
  Txy *xy = diagram();
  if (!xy)
    return;
  const ChannelStore &store = xy->store();
  const tCursordata &cursor = xy->cursor();
  // The cursor's channel byte is clamped to 1..6 before it indexes Data.
  const int channel = std::clamp<int>(cursor.index, 1, 6);
  const tdata &data = store.Data[channel];
  const QString title = QStringLiteral("%1 <%2>").arg(channel).arg(data.DATASHORTTXT);
  caption_->setText(title);
  setWindowTitle(title);
  QPalette palette = caption_->palette();
  palette.setColor(QPalette::WindowText, toQColor(data.DATACOLOR));
  // Text is drawn in the channel's colour. The background is white for a visible channel with
  // points and grey for a hidden or empty one.
  palette.setColor(QPalette::Window,
                   data.DATAVISIBLE && data.DATAxCount > 0 ? QColor(Qt::white) : QColor(200, 200, 200));
  caption_->setPalette(palette);
  zoomButton_->setEnabled(cursor.sindex >= 2);

  // The caption follows what channelExtremes reports: an empty channel, the range between the
  // cursors, or the whole curve.
  const ChannelExtremes extremes = channelExtremes(store, channel, cursor);
  if (extremes.empty)
    extremesCaption_->setText(channeltext::channelEmpty());
  else if (extremes.betweenCursors)
    extremesCaption_->setText(LookupText(QStringLiteral("Cursor 1/2"), 5604));
  else
    extremesCaption_->setText(LookupText(QStringLiteral("Total"), 5605));
  const QString unit = readoutYUnit(store, channel);
  minField_->setText(withUnit(readoutText(extremes.min), unit));
  maxField_->setText(withUnit(readoutText(extremes.max), unit));
}

void Tmessw::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // However the window came up, the cursor works in the mode its list shows.
  if (Txy *xy = diagram(); xy && xy->cursor().mode == kCursorOff)
    xy->cursor().mode = modeList_->currentIndex() == 1 ? kCursorY : kCursorX;
}

void Tmessw::closeEvent(QCloseEvent *event) {
  // The measurement window is a companion of the diagram: closing hides it
  // and ends the cursor, so that the next click into the plot opens it again.
  if (Txy *xy = diagram()) {
    // Ending the cursor and clearing the line stop mouse tracking. Txy's press handler reopens
    // this window on the next click because it is no longer visible.
    xy->cursor().mode = kCursorOff;
    xy->plotArea()->setMouseLine(kCursorOff, {}, {});
  }
  // The close is accepted and the window only hidden, so its widgets and read-outs remain for the
  // next opening.
  event->accept();
  hide();
}

} // namespace voxtrel
