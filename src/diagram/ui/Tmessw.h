#pragma once
// The measurement window, a tool window of the diagram: reads values (with
// their units) off the cursor
// channel under the mouse, keeps two cursor positions, zooms to them, moves
// curves to 0 dB at cursor 1 and shows the channel's minimum and maximum.
#include "diagram/DiagramCursor.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace voxtrel {

class Txy;

class Tmessw : public QWidget {
  Q_OBJECT

public:
  explicit Tmessw(QWidget *parent = nullptr);

  // The diagram whose cursors this window reads and moves.
  void setDiagram(Txy *diagram);

  enum ReadoutRow { kCursorRow, kCursor1Row, kCursor2Row, kDeltaRow };
  QString readout(ReadoutRow row, bool yColumn) const;
  QString extremesCaption() const;
  QString extremesText(bool maximum) const;
  bool zoomEnabled() const;

  // "x" / "y" list: cursor mode 1 or 2 (the set cursors are cleared).
  void setCursorMode(uint8_t mode);
  // Cursor channel +1 / -1, cycling through 1..6.
  void stepCursorChannel(int step);
  void clearCursors();
  void zoomToCursors();
  // "0" and "A": the current channel, or every channel with points, moved to
  // 0 dB at cursor 1's frequency.
  void zeroCurrentChannel();
  void zeroAllChannels();
  // The timer's work: caption, colours, zoom button, minimum and maximum.
  void refresh();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  Txy *diagram() const;
  // The unit of the x (0) or y (1) column: the x axis's, the cursor channel's.
  QString unitOf(int column) const;
  void showValue(ReadoutRow row, int column, double value);
  void clearRow(ReadoutRow row);
  void showReading(ReadoutRow row, const CursorReading &reading);
  void onCursorSet(int number, const CursorReading &reading);
  bool cursor1Set();
  void zeroChannels(const std::vector<int> &channels);

  QPointer<Txy> diagram_;
  QLabel *caption_ = nullptr;
  QComboBox *modeList_ = nullptr;
  std::array<std::array<QLineEdit *, 2>, 4> readouts_{};
  // The numbers as the read-outs show them, without unit: "Delta" is taken
  // from what the user sees.
  std::array<std::array<QString, 2>, 4> numbers_{};
  QToolButton *zoomButton_ = nullptr;
  QGroupBox *extremesBox_ = nullptr;
  QLabel *extremesCaption_ = nullptr;
  QLineEdit *minField_ = nullptr;
  QLineEdit *maxField_ = nullptr;
};

} // namespace voxtrel
