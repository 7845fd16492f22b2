#pragma once
// A project on real files: a driver database with the example drivers and a
// folder for project, crossover and enclosure files, all in a temporary
// folder. Crossover files are built by the crossover assistant.
#include "base/Paths.h"
#include "construction/GehFile.h"
#include "crossover/CrossoverAssistant.h"
#include "crossover/FwdFile.h"
#include "drivers/DriverStore.h"
#include "project/Project.h"
#include "project/ProjectDrivers.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace voxtrel::test {

inline const QString kWoofer = QStringLiteral("Example Woofer 200 Vented");
inline const QString kMidrange = QStringLiteral("Example Midrange 130 Cone");
inline const QString kTweeter = QStringLiteral("Example Tweeter 25 Silk Dome");
inline const QString kRadiator = QStringLiteral("Example Radiator 200 Passive");

class ProjectTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(DriverStore::createWithExamples(path(QStringLiteral("lsp_db.db"))));
    ASSERT_TRUE(drivers.open(path(QStringLiteral("lsp_db.db"))));
    context.crossoverFolder = path(QString());
    context.enclosureFolder = path(QString());
    project.setContext(context);
    project.setDriverStore(&drivers);
    project.setToday(QDate(2026, 3, 14));
    project.New();
    recorder().clear();
  }

  QString path(const QString &name) const { return withTrailingSeparator(dir.path()) + name; }

  void writeFile(const QString &name, const QByteArray &bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A second-order Butterworth crossover of the kind with its stored cost.
  void writeCrossover(const QString &name, uint8_t kind, float f1, float f2, const QString &preis) const {
    AssistantRequest request;
    request.kind = kind;
    request.f1 = QString::number(f1);
    request.f2 = QString::number(f2);
    request.z1 = QStringLiteral("8");
    auto state = std::make_unique<CrossoverState>();
    ASSERT_TRUE(buildCrossover(request, *state, programFolder()).built);
    state->design.basis.Preis = preis;
    ASSERT_TRUE(WriteFwdFile(path(name), state->design));
  }

  // An enclosure file with its cost as the construction editor stores it.
  void writeEnclosure(const QString &name, const QString &cost) const {
    ConstructionModel box;
    box.box.Holzpreis = cost;
    ASSERT_TRUE(GehFileSave(path(name), box));
  }

  // Way n takes the driver over from the database, as "Take over" does.
  void putDriver(int n, const QString &name) {
    const std::optional<ProjectDriver> stored = lookUpProjectDriver(&drivers, name);
    ASSERT_TRUE(stored) << name.toStdString();
    project.setCurrentWay(n);
    project.takeOverDriver(stored->record);
  }

  QTemporaryDir dir;
  DriverStore drivers;
  ProjectContext context;
  Project project;
};

} // namespace voxtrel::test
