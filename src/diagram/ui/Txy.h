#pragma once
// The diagram window: the six channels over a logarithmic or linear x axis
// and two y axes, with the controls for axes, channels, smoothing, the
// channel clipboard, pictures and files. Every module that writes a curve
// ends with ChannelStore::StdDaten(), which redraws and shows this window.
#include "base/RecentFiles.h"
#include "base/ui/ModuleInterfaces.h"
#include "diagram/DiagramCursor.h"
#include "diagram/Tdata.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QToolButton;
class QWidget;

namespace voxtrel {

class FlowLayout;
class PlotArea;
class Tmessw;
class Txyoption;

class Txy : public QWidget, public DocumentWindow {
  Q_OBJECT

public:
  explicit Txy(QWidget *parent = nullptr);
  ~Txy() override;

  // The measurement window ("Zoom", cursor clicks) and the channel tools
  // ("Setting") beside this diagram.
  void setCompanions(Tmessw *measurement, Txyoption *tools);

  ChannelStore &store();
  tCursordata &cursor() { return cursor_; }
  PlotArea *plotArea() const { return plot_; }
  bool legendVisible() const { return legendVisible_; }

  // Paints the diagram afresh and brings the controls up to date.
  void redraw();
  // Redraw and show the window.
  void StdDaten();

  // "100%": automatic y scale, then the whole x range of the current channel.
  void fitToCurrentChannel();
  // " x+" (2) and "x-" (0.5).
  void stepX(double factor);
  // "y+" (5) and "y-" (-5).
  void stepY(float delta);
  // The current channel becomes `channel` and the cursor reads it.
  void selectChannel(int channel);
  // Channel button left click: shows or hides the channel.
  void setChannelVisible(int channel, bool visible);
  // "Clipboard": the drawing area as a picture on the system clipboard.
  void copyPictureToClipboard();
  // PNG or SVG by the file name's suffix.
  bool exportPicture(const QString &fileName);

  // The File menu; without a file name they ask for one. True when done.
  bool openSnapshotFile(QString fileName = {});
  bool saveSnapshotFile(QString fileName = {});
  bool importCurveFile(QString fileName = {});
  bool exportCurveFile(QString fileName = {});

  // What the measurement window reads; set by mouse moves and clicks.
  const CursorReading &lastReading() const { return lastReading_; }

  // Curves dropped onto the launcher are imported into the current channel.
  QStringList documentSuffixes() const override;
  bool openDocument(const QString &path) override { return importCurveFile(path); }

signals:
  // The mouse moved over the plot with a cursor mode set.
  void cursorMoved(const voxtrel::CursorReading &reading);
  // Cursor 1 or 2 was set (to the reading).
  void cursorSet(int number, const voxtrel::CursorReading &reading);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QWidget *buildMenuBar();
  void buildActionGroups(FlowLayout *flow);
  void buildAxisGroups(FlowLayout *flow);
  QWidget *buildChannelStrip();
  void refreshControls();
  void updateChannelButtons();
  void applyXFields();
  void applyYField(bool maxField);
  void setDefaultXAxis();
  void onMouseMoved(QPoint position);
  void onMousePressed(QPoint position);
  void onSmoothingChosen(int index);
  void copyChannel();
  void pasteChannel();
  void runClipboardAction(bool (*action)(ChannelStore &));
  void shiftCurrentChannel(float delta);
  void openMeasurementWindow();
  void openChannelTools();
  static RecentFileSettings &recentFiles();
  // A file dialog starting in the folder last used for that kind of file.
  QString chooseFile(bool save, const QString &filter, const QString &suffix, const RecentFiles &recent);
  void exportPictureFile(const QString &suffix);
  void rememberGeometry();

  QPointer<Tmessw> measurement_;
  QPointer<Txyoption> tools_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // watched by the redraw listener
  tCursordata cursor_;
  CursorReading lastReading_;
  bool legendVisible_ = true;

  PlotArea *plot_ = nullptr;
  QComboBox *smoothList_ = nullptr;
  QWidget *titleEditor_ = nullptr;
  QLineEdit *titleField_ = nullptr;
  QLineEdit *fminField_ = nullptr;
  QLineEdit *fmaxField_ = nullptr;
  QToolButton *logButton_ = nullptr;
  QComboBox *decadesList_ = nullptr;
  QLineEdit *yMaxField_ = nullptr;
  QLineEdit *yMinField_ = nullptr;
  QFrame *channelStrip_ = nullptr;
  QLineEdit *channelNameField_ = nullptr;
  std::array<QToolButton *, 7> channelButtons_{};
  QToolButton *onlySelectedButton_ = nullptr;
  QAction *darkAction_ = nullptr;
  QAction *undoAction_ = nullptr;
  QAction *redoAction_ = nullptr;
};

} // namespace voxtrel
