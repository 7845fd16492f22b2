/*
 * Builds the device group of the EQ window and sends an EQ setup through a DcxRelay. The two
 * target selectors start from the EQ settings, write each change back and report both targets
 * together whenever either moves; the second has an extra "Off" entry in front, so its index is
 * one higher than its target. The check box and the "E&Q on" action mirror each other. A transfer
 * takes its progress hooks from the optional factory, fills the link notes when the device gave
 * them, and updates the picture only when the bands went out.
 */
#include "eq/ui/DcxEqGroup.h"

#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"
#include "dsprelay/DcxDevicePicture.h"
#include "dsprelay/DcxEqTransfer.h"
#include "eq/EqSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace voxtrel {

// The device as the transfer left it.
class DevicePicture : public QWidget {
public:
  explicit DevicePicture(QWidget *parent) : QWidget(parent) {
    setMinimumSize(160, 40);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  void setEqOn(bool on) {
    eqOn_ = on;
    update();
  }
  bool eqOn() const { return eqOn_; }
  QSize sizeHint() const override { return {200, 50}; }

protected:
  // Drawing is left to paintDcxDevice, given the whole widget rect and the last state set through
  // setEqOn.
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    paintDcxDevice(painter, rect(), eqOn_);
  }

private:
  bool eqOn_ = false;
};

namespace {

// Both selectors use this list; in the second it follows "Off", so "Sum" is index 0 in the first
// and index 1 in the second.
const QStringList kTargets{QStringLiteral("Sum"),  QStringLiteral("Out1"), QStringLiteral("Out2"),
                           QStringLiteral("Out3"), QStringLiteral("Out4"), QStringLiteral("Out5"),
                           QStringLiteral("Out6"), QStringLiteral("In A"), QStringLiteral("In B"),
                           QStringLiteral("In C")};

QString noneText() { return LookupText(QStringLiteral("none"), 1668); }

} // namespace

DcxEqGroup::DcxEqGroup(EqSettings &settings, QWidget *parent)
    : QGroupBox(QStringLiteral("EQ => DCX2496 "), parent), settings_(settings) {
  auto *send = new QPushButton;
  setTranslatable(send, QStringLiteral("EQ to channel"), 1612);
  first_ = new QComboBox;
  first_->addItems(kTargets);
  second_ = new QComboBox;
  second_->addItem(LookupText(QStringLiteral("Off"), 7715));
  second_->addItems(kTargets);
  // Stored positions are clamped into the list, so a saved 12 shows as index 9 in the first
  // selector (10 entries) and 10 in the second (11 entries).
  first_->setCurrentIndex(std::clamp(settings.dcxInput1, 0, int(first_->count()) - 1));
  second_->setCurrentIndex(std::clamp(settings.dcxInput2, 0, int(second_->count()) - 1));
  connect(first_, &QComboBox::currentIndexChanged, this, [this](int index) {
    settings_.dcxInput1 = index;
    emit targetsChanged(firstTarget(), secondTarget());
  });
  connect(second_, &QComboBox::currentIndexChanged, this, [this](int index) {
    settings_.dcxInput2 = index;
    emit targetsChanged(firstTarget(), secondTarget());
  });

  eqOnBox_ = new QCheckBox;
  setTranslatable(eqOnBox_, QStringLiteral("Set EQ On"), 7708);
  eqOnAction_ = new QAction(this);
  setTranslatable(eqOnAction_, QStringLiteral("E&Q on"), 7709);
  eqOnAction_->setCheckable(true);
  // The two connections do not loop: setChecked with the state already held emits no toggled
  // signal.
  connect(eqOnBox_, &QCheckBox::toggled, eqOnAction_, &QAction::setChecked);
  connect(eqOnAction_, &QAction::toggled, eqOnBox_, &QCheckBox::setChecked);

  auto *inputCaption = new QLabel;
  setTranslatable(inputCaption, QStringLiteral("Note link input"), 1607);
  auto *outputCaption = new QLabel;
  setTranslatable(outputCaption, QStringLiteral("Note link output"), 1608);
  inputNote_ = new QLabel(noneText());
  outputNote_ = new QLabel(noneText());
  for (QLabel *note : {inputNote_, outputNote_}) {
    note->setWordWrap(true);
    note->setMinimumWidth(160);
  }
  progress_ = new QProgressBar;
  progress_->setRange(0, 9);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(12);
  picture_ = new DevicePicture(this);

  auto *grid = new QGridLayout(this);
  grid->addWidget(send, 0, 0);
  grid->addWidget(first_, 0, 1);
  grid->addWidget(second_, 0, 2);
  grid->addWidget(eqOnBox_, 1, 0);
  grid->addWidget(picture_, 1, 1, 2, 2);
  grid->addWidget(progress_, 2, 0);
  grid->addWidget(inputCaption, 3, 0);
  grid->addWidget(inputNote_, 3, 1, 1, 2);
  grid->addWidget(outputCaption, 4, 0);
  grid->addWidget(outputNote_, 4, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  connect(send, &QPushButton::clicked, this, [this] { emit transmitWanted(); });
}

int DcxEqGroup::firstTarget() const { return first_->currentIndex(); }
// Index 0 of the second selector is "Off", which gives -1.
int DcxEqGroup::secondTarget() const { return second_->currentIndex() - 1; }
bool DcxEqGroup::eqOn() const { return eqOnBox_->isChecked(); }
void DcxEqGroup::setEqOn(bool on) { eqOnBox_->setChecked(on); }
bool DcxEqGroup::pictureShowsEqOn() const { return picture_->eqOn(); }

bool DcxEqGroup::transmit(const EQSetup &setup) {
  const DcxHooks hooks = hooksFactory_ ? hooksFactory_(progress_) : DcxHooks();
  const DcxEqTransferResult result =
      transmitEqToDcx(DcxRelay(relayEndpoint(), hooks), setup, firstTarget(), secondTarget(), eqOn());
  // With a negative inputLinkMode the notes keep their previous text.
  if (result.device.inputLinkMode >= 0) {
    inputNote_->setText(result.device.inputNote);
    outputNote_->setText(result.device.outputNote);
  }
  // The picture changes only after a successful send, so it shows the EQ state of the last
  // transfer that went out, not the current check box.
  if (result.sent)
    picture_->setEqOn(eqOn());
  return result.sent;
}

} // namespace voxtrel
