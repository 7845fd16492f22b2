/*
 * Shows the measurement link's three lamps as a row of sunken labels and keeps their colours in
 * step with the conversation. The constructor builds the labels, lays them out and calls refresh
 * once, so the current state shows before any signal arrives; after that, each stateChanged signal
 * triggers refresh again. A double click on the online label is caught by the event filter and
 * calls startLink. startLink passes the configured program path and a file-dialog callback to
 * DDESTART.
 */
#include "measlink/ui/DdeIndicatorPanel.h"

#include "app/AppState.h"
#include "measlink/MeasurementSettings.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace voxtrel {
namespace {

// Only the green and red lamps get a colour; any other lamp returns an empty style sheet, which
// puts the label back to its default look.
QString styleOf(MeasurementDde::Lamp lamp) {
  switch (lamp) {
  case MeasurementDde::Lamp::Green:
    return QStringLiteral("background:#3cb043; color:white;");
  case MeasurementDde::Lamp::Red:
    return QStringLiteral("background:#d0312d; color:white;");
  default:
    return {};
  }
}

QLabel *panel(const QString &caption, QWidget *parent) {
  auto *label = new QLabel(caption, parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  // The minimum width is the caption's pixel advance plus 16, so the caption is not clipped when
  // the row gets narrow.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(caption) + 16);
  return label;
}

} // namespace

DdeIndicatorPanel::DdeIndicatorPanel(MeasurementDde &dde, QWidget *parent)
    : QWidget(parent), dde_(dde), online_(panel(QStringLiteral("DDE Online"), this)),
      busy_(panel(QStringLiteral("DDE Busy"), this)), command_(panel(QStringLiteral("DDE Command"), this)) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(online_);
  layout->addWidget(busy_);
  layout->addWidget(command_);
  online_->installEventFilter(this);
  connect(&dde_, &MeasurementDde::stateChanged, this, &DdeIndicatorPanel::refresh);
  refresh();
}

void DdeIndicatorPanel::startLink() {
  QString path = configuredMeasurementProgram(appState().settings.system.measurementProgram);
  // If the setting names no program, then whatever path holds after DDESTART is written back to
  // the settings.
  const bool askedForProgram = path.isEmpty();
  dde_.DDESTART(path, [this](const QString &title) {
    return QFileDialog::getOpenFileName(this, title, QString(), QStringLiteral("Vallort.exe (*.exe *.EXE)"));
  });
  if (askedForProgram)
    appState().settings.system.measurementProgram = path;
}

bool DdeIndicatorPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == online_ && event->type() == QEvent::MouseButtonDblClick) {
    startLink();
    // Returning true consumes the double click. Every other event, and events for the other
    // labels, goes on to the base filter.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DdeIndicatorPanel::refresh() {
  online_->setStyleSheet(styleOf(dde_.onlineLamp()));
  busy_->setStyleSheet(styleOf(dde_.busyLamp()));
  command_->setStyleSheet(styleOf(dde_.commandLamp()));
}

} // namespace voxtrel
