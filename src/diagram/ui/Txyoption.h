#pragma once
// The channel tools window ("Tools"): adds, subtracts, averages, shifts,
// normalises, inverts and merges channels, and edits the diagram's texts.
#include "diagram/ChannelArithmetic.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace voxtrel {

class Txy;

class Txyoption : public QWidget {
  Q_OBJECT

public:
  explicit Txyoption(QWidget *parent = nullptr);

  // The diagram that the operations redraw and whose cursor 1 they read.
  void setDiagram(Txy *diagram) { diagram_ = diagram; }

  // Prepares the input panel for an operation (the buttons of the page).
  void chooseOperation(ChannelOperation operation);
  // "Execute": runs the chosen operation with the panel's fields.
  bool execute();
  // "Inverse": changes the sign of the current channel or of all channels.
  void invert();
  void SetMergeVisible(bool visible);

  // The text page: filled from the diagram, written back to it.
  void readTexts();
  void writeTexts();

  // Fields A, B, C and the "All Channels" box, for the window's users.
  QLineEdit *field(int index) const { return fields_[index]; }
  QListWidget *channelList(int index) const { return lists_[index]; }
  QCheckBox *allChannelsBox() const { return allChannels_; }
  QGroupBox *inputPanel() const { return panel_; }
  QLineEdit *titleField() const { return titleField_; }
  QLineEdit *channelNameField(int channel) const { return nameFields_[channel]; }

protected:
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  QWidget *buildMathematicsPage();
  QWidget *buildTextPage();
  void listClicked(int index);
  void redrawDiagram(bool autoScale);

  QPointer<Txy> diagram_;
  ChannelOperation operation_ = ChannelOperation::AddLin;
  QTabWidget *tabs_ = nullptr;
  QGroupBox *panel_ = nullptr;
  std::array<QLabel *, 3> labels_{};
  std::array<QLineEdit *, 3> fields_{};
  std::array<QListWidget *, 3> lists_{};
  QCheckBox *allChannels_ = nullptr;
  QPushButton *mergeButton_ = nullptr;
  QLineEdit *titleField_ = nullptr;
  QLineEdit *unitXField_ = nullptr;
  std::array<QLineEdit *, 3> unitYFields_{};
  std::array<QLineEdit *, 7> nameFields_{};
};

} // namespace voxtrel
