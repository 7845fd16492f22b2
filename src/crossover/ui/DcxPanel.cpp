/*
 * Provides a panel that collects one crossover file per way, reads them into a DCX2496 project,
 * shows the resulting setup and crossover lines, and transmits them. loadWays fills project_ from
 * the way files and refreshes both lists. transmit sends project_ as it was last loaded, so
 * loading must come before transmitting for current files to go out. The targets from setEqTargets
 * and the optional hooks factory are used at each transmission.
 */
#include "crossover/ui/DcxPanel.h"

#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxtrel {

DcxPanel::DcxPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DcxPanel"));
  auto *ways = new QGroupBox;
  setTranslatable(ways, QStringLiteral("Crossover files of the ways"), 7322);
  auto *grid = new QGridLayout(ways);
  for (int i = 0; i < kDcxWays; ++i) {
    files_[i] = new QLineEdit;
    files_[i]->setPlaceholderText(QStringLiteral("?"));
    files_[i]->setToolTip(LookupText(QStringLiteral("Crossover file (.fwd) of this way"), 8185));
    auto *pick = new QToolButton;
    pick->setText(QStringLiteral("…"));
    // Each button's lambda captures its own row index. The dialog opens in crossoverFolder_, and
    // cancelling it leaves the field unchanged.
    connect(pick, &QToolButton::clicked, this, [this, i] {
      const QString file =
          QFileDialog::getOpenFileName(this, QString(), crossoverFolder_, QStringLiteral("Audio Filter (*.fwd)"));
      if (!file.isEmpty())
        files_[i]->setText(file);
    });
    grid->addWidget(new QLabel(LookupText(QStringLiteral("Way "), 1189) + QString::number(i + 1)), i, 0);
    grid->addWidget(files_[i], i, 1);
    grid->addWidget(pick, i, 2);
  }

  auto *load = new QPushButton;
  setTranslatable(load, QStringLiteral("Read all x-over files from project"), 1107);
  auto *infoLabel = new QLabel;
  setTranslatable(infoLabel, QStringLiteral("DCX2496 Info"), 1109);
  setup_ = new QListWidget;
  auto *setupLabel = new QLabel;
  setTranslatable(setupLabel, QStringLiteral("DCX2496 Setup"), 7323);
  crossovers_ = new QListWidget;
  auto *send = new QPushButton;
  setTranslatable(send, QStringLiteral("Transmit to DCX2496 "), 1108);
  progress_ = new QProgressBar;
  progress_->setRange(0, 6);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  auto *sendRow = new QHBoxLayout;
  sendRow->addWidget(send);
  sendRow->addWidget(progress_, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(ways);
  layout->addWidget(load, 0, Qt::AlignLeft);
  layout->addWidget(infoLabel);
  layout->addWidget(setup_, 1);
  layout->addWidget(setupLabel);
  layout->addWidget(crossovers_, 1);
  layout->addLayout(sendRow);

  connect(load, &QPushButton::clicked, this, &DcxPanel::loadWays);
  connect(send, &QPushButton::clicked, this, &DcxPanel::transmit);
}

void DcxPanel::setWayFiles(const std::array<QString, kDcxWays> &files) {
  for (int i = 0; i < kDcxWays; ++i)
    files_[i]->setText(files[i]);
}

std::array<QString, kDcxWays> DcxPanel::wayFiles() const {
  std::array<QString, kDcxWays> files;
  // Paths are trimmed, so stray spaces around a typed path are not passed to the loader.
  for (int i = 0; i < kDcxWays; ++i)
    files[i] = files_[i]->text().trimmed();
  return files;
}

void DcxPanel::setEqTargets(int first, int second) {
  firstTarget_ = first;
  secondTarget_ = second;
}

int DcxPanel::loadWays() {
  const int result = DCXLoadCrossoverProjectFiles(project_, wayFiles(), crossoverFolder_);
  crossovers_->clear();
  crossovers_->addItems(project_.crossoverLines);
  for (int row = 0; row < crossovers_->count(); ++row)
    crossovers_->item(row)->setForeground(project_.crossoverError ? QColor(Qt::red) : palette().color(QPalette::Text));
  setup_->clear();
  setup_->addItems(project_.setupLines);
  return result;
}

bool DcxPanel::transmit() {
  // A new relay is built for every transmission. With no hooks factory set, default DcxHooks are
  // used and progress_ is not handed on.
  const DcxRelay relay(relayEndpoint(), hooksFactory_ ? hooksFactory_(progress_) : DcxHooks());
  return DCXFWSetting(relay, project_, firstTarget_, secondTarget_);
}

} // namespace voxtrel
