#pragma once
// A driver database on a real SQLite file in a temporary folder, created with
// the example drivers, and a cloud stand-in that records its calls.
#include "drivers/DriverDatabase.h"
#include "drivers/DriverSharing.h"
#include "support/RecordingPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxtrel::test {

class RecordingCloud final : public DriverSharing {
public:
  bool removeRenamed(const QString &oldName) override {
    calls << QStringLiteral("rename:") + oldName;
    return reachable;
  }
  void afterSave(const QString &name) override { calls << QStringLiteral("save:") + name; }
  void afterDelete(const QStringList &trashed, const QStringList &erased) override {
    calls << QStringLiteral("delete:") + trashed.join('|') + QStringLiteral("/") + erased.join('|');
  }
  bool synchroniseNow(DriverStore &) override {
    calls << QStringLiteral("sync");
    return true;
  }
  bool reachable = true;
  QStringList calls;
};

class DriverStoreTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("lsp_db.db"));
    recorder().clear();
    db.setUser({QStringLiteral("42"), {}, false, QStringLiteral("EUR")});
    db.setSharing(&cloud);
    db.setCurrentDriverRecord(&current);
    ASSERT_TRUE(db.SetDataBaseFile(path, true));
    recorder().clear();
    cloud.calls.clear();
  }

  // Moves to a driver as a click in the list does.
  void select(const QString &name) { ASSERT_TRUE(db.selectEntry(name)) << name.toStdString(); }
  QStringList names() const {
    QStringList all;
    for (const DriverListEntry &e : db.result())
      all << e.name;
    return all;
  }
  // A copy of an example woofer, owned by the user and saved under `name`.
  void makeOwnWoofer(const QString &name) {
    select(QStringLiteral("Example Woofer 200 Vented"));
    ASSERT_TRUE(db.Copy());
    db.sheet().setValue(DriverSheet::Name, name);
    ASSERT_TRUE(db.Save()) << recorder().messages.join('\n').toStdString();
    recorder().clear();
    cloud.calls.clear();
  }

  QTemporaryDir dir;
  QString path;
  RecordingCloud cloud;
  LSPtyp current;
  DriverDatabase db;
};

} // namespace voxtrel::test
