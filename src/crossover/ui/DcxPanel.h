#pragma once
// The editor's "DCX2496" view: the crossover files of the project's ways are
// loaded and checked, the device setup they need is shown, and "Transmit to
// DCX2496" sends them through the relay. Until a project hands its ways
// over, the user picks the file of each way here.
#include "dsprelay/DcxCrossover.h"

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace voxtrel {

class DcxPanel : public QWidget {
  Q_OBJECT

public:
  explicit DcxPanel(QWidget *parent = nullptr);

  // How the relay exchange shows progress and the busy pointer in a window.
  using HooksFactory = std::function<DcxHooks(QProgressBar *progress)>;
  void setHooksFactory(HooksFactory factory) { hooksFactory_ = std::move(factory); }
  // The project's way files (names without a folder lie in the crossover folder).
  void setWayFiles(const std::array<QString, kDcxWays> &files);
  std::array<QString, kDcxWays> wayFiles() const;
  void setCrossoverFolder(const QString &folder) { crossoverFolder_ = folder; }
  // The EQ targets of the settings, which shape the device check's notes.
  void setEqTargets(int first, int second);
  // The loaded cut-offs are stale (a band line of the EQ window was chosen):
  // a transfer needs a new load.
  void forgetCutOffs() { project_.forgetCutOffs(); }

  // "Read all x-over files from project". The way count, or a negative code.
  int loadWays();
  // "Transmit to DCX2496". True when the crossovers were sent.
  bool transmit();

  const DcxProject &project() const { return project_; }
  QListWidget *crossoverList() const { return crossovers_; }
  QListWidget *setupList() const { return setup_; }

private:
  DcxProject project_;
  HooksFactory hooksFactory_;
  QString crossoverFolder_;
  int firstTarget_ = 7, secondTarget_ = 7;
  std::array<QLineEdit *, kDcxWays> files_{};
  QListWidget *setup_ = nullptr;
  QListWidget *crossovers_ = nullptr;
  QProgressBar *progress_ = nullptr;
};

} // namespace voxtrel
