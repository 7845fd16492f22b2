/*
 * Edits one EQ band at a time: showBand loads a band into the controls with their signals blocked,
 * and every later change of a control is written into the held copy and reported through edited as
 * bandEdited with the band number. With no band shown (number 0) the controls are disabled, a note
 * asks for a channel to be chosen, and the labels follow the sliders' own positions. The frequency
 * field and the logarithmic slider update each other, each with the other's signals blocked.
 */
#include "eq/ui/EqBandEditor.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "eq/EqBands.h"
#include "eq/EqWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace voxtrel {
namespace {

// The frequency slider: 0..kSteps over 10 Hz..20 kHz, evenly per octave.
constexpr int kSteps = 1000;
const double kSpan = std::log(double(kMaxBandFrequency) / kMinBandFrequency);

// Over 10 Hz..20 kHz, 1000 Hz gives round(1000 x ln 100 / ln 2000) = round(605.8) = 606, and
// frequencyAt(606) gives 1001 Hz, so a position does not always lead back to the frequency it came
// from.
int frequencyPosition(int f0) {
  // Frequencies outside the range are clamped to the slider ends first.
  const double f = std::clamp(double(f0), double(kMinBandFrequency), double(kMaxBandFrequency));
  return int(std::lround(kSteps * std::log(f / kMinBandFrequency) / kSpan));
}

int frequencyAt(int position) { return int(std::lround(kMinBandFrequency * std::exp(kSpan * position / kSteps))); }

// The slider holds tenths of the value as integers; callers divide by 10 and set positions with
// round(10 x value).
QSlider *tenthsSlider(int from, int to, const QString &hint) {
  auto *slider = new QSlider(Qt::Horizontal);
  slider->setRange(from, to);
  slider->setToolTip(hint);
  slider->setMinimumWidth(180);
  return slider;
}

} // namespace

EqBandEditor::EqBandEditor(QWidget *parent) : QGroupBox(parent) {
  title_ = new QLabel(QStringLiteral("EQ"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  frequency_ = new QLineEdit(QStringLiteral("1000"));
  frequency_->setMaximumWidth(80);
  frequency_->setToolTip(
      quantityTip(LookupText(QStringLiteral("Centre frequency of the band"), 8192), QStringLiteral("Hz")));
  frequencySlider_ = new QSlider(Qt::Horizontal);
  frequencySlider_->setRange(0, kSteps);
  frequencySlider_->setValue(frequencyPosition(1000));
  active_ = new QCheckBox;
  setTranslatable(active_, QStringLiteral("EQ active"), 1681);
  gain_ =
      tenthsSlider(int(-10 * kMaxBandGain), int(10 * kMaxBandGain), LookupText(QStringLiteral("EQ Gain in dB"), 7716));
  q_ = tenthsSlider(int(10 * kMinBandQ), int(10 * kMaxBandQ), LookupText(QStringLiteral("EQ band-pass Q"), 7717));
  // 40 and 11 stand for 4.0 dB and Q 1.1; they show in the labels only while no band is shown.
  gain_->setValue(40);
  q_->setValue(11);
  gainLabel_ = new QLabel;
  qLabel_ = new QLabel;
  for (QLabel *label : {gainLabel_, qLabel_})
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Vu -15.0 dB ")));
  note_ = new QLabel;
  setTranslatable(note_, QStringLiteral("Select an EQ channel to set the parameter.:"), 1609);
  note_->setWordWrap(true);

  auto *grid = new QGridLayout(this);
  grid->addWidget(title_, 0, 0);
  grid->addWidget(active_, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("f0")), 1, 0);
  auto *hz = new QHBoxLayout;
  hz->addWidget(frequency_);
  hz->addWidget(new QLabel(QStringLiteral("Hz")));
  grid->addLayout(hz, 1, 1);
  grid->addWidget(frequencySlider_, 1, 2);
  grid->addWidget(gainLabel_, 2, 0, 1, 2);
  grid->addWidget(gain_, 2, 2);
  grid->addWidget(qLabel_, 3, 0, 1, 2);
  grid->addWidget(q_, 3, 2);
  grid->addWidget(note_, 4, 0, 1, 3);
  grid->setColumnStretch(2, 1);

  connect(frequency_, &QLineEdit::editingFinished, this, &EqBandEditor::frequencyTyped);
  // f0 is derived from the slider position, so it lies on the slider's rounded scale, for example
  // 1001 rather than 1000.
  connect(frequencySlider_, &QSlider::valueChanged, this, [this](int position) {
    band_.f0 = frequencyAt(position);
    const QSignalBlocker quiet(frequency_);
    frequency_->setText(QString::number(band_.f0));
    edited();
  });
  connect(active_, &QCheckBox::toggled, this, [this](bool on) {
    band_.Active = on ? 1 : 0;
    edited();
  });
  connect(gain_, &QSlider::valueChanged, this, [this](int tenths) {
    band_.Gain = float(tenths) / 10;
    edited();
  });
  connect(q_, &QSlider::valueChanged, this, [this](int tenths) {
    band_.Q = float(tenths) / 10;
    edited();
  });
  showBand(0, {});
}

void EqBandEditor::showBand(int n, const EQBand &band) {
  number_ = n;
  band_ = band;
  // The blockers keep the updates below from reaching edited, so showing a band never reports it
  // as changed.
  const QSignalBlocker quiet[] = {QSignalBlocker(frequency_), QSignalBlocker(frequencySlider_), QSignalBlocker(active_),
                                  QSignalBlocker(gain_), QSignalBlocker(q_)};
  title_->setText(n > 0 ? QStringLiteral("EQ%1").arg(n) : QStringLiteral("EQ"));
  // With n 0 the controls keep their last positions; only the title, the enabled state and the
  // labels change.
  if (n > 0) {
    frequency_->setText(QString::number(band.f0));
    frequencySlider_->setValue(frequencyPosition(band.f0));
    active_->setChecked(band.Active != 0);
    gain_->setValue(int(std::lround(10 * band.Gain)));
    q_->setValue(int(std::lround(10 * band.Q)));
  }
  enableControls(n > 0);
  showValues();
}

void EqBandEditor::enableControls(bool enabled) {
  for (QWidget *control : std::initializer_list<QWidget *>{frequency_, frequencySlider_, active_, gain_, q_})
    control->setEnabled(enabled);
  note_->setVisible(!enabled);
}

// The labels show the band's own values (the sliders only their tenths).
void EqBandEditor::showValues() {
  const bool shown = number_ > 0;
  // With no band shown the labels read the slider positions, so 40 tenths shows as "Vu 4.0 dB".
  const double gain = shown ? band_.Gain : gain_->value() / 10.0;
  const double q = shown ? band_.Q : q_->value() / 10.0;
  gainLabel_->setText(QStringLiteral("Vu ") + FormatFixed(1, float(gain)) + QStringLiteral(" dB"));
  qLabel_->setText(QStringLiteral("Q ") + FormatFixed(1, float(q)));
}

void EqBandEditor::frequencyTyped() {
  // Typing does nothing without a shown band; the controls are disabled then anyway.
  if (number_ == 0)
    return;
  EQBand typed = band_;
  if (const QString problem = setBandFrequency(typed, frequency_->text()); !problem.isEmpty()) {
    frequency_->setText(QString::number(band_.f0)); // the band stays as it was
    ShowErrorBox(problem);
    return;
  }
  // A text that parses to the current f0 neither reports the band nor moves the slider.
  if (typed.f0 == band_.f0)
    return;
  band_.f0 = typed.f0;
  frequency_->setText(QString::number(band_.f0));
  // Blocked so that the slider handler does not replace the typed f0 with its own rounded value.
  const QSignalBlocker quiet(frequencySlider_);
  frequencySlider_->setValue(frequencyPosition(band_.f0));
  edited();
}

void EqBandEditor::edited() {
  // The labels are refreshed even with no band shown, where they follow the sliders.
  showValues();
  if (number_ > 0)
    emit bandEdited(number_, band_);
}

} // namespace voxtrel
