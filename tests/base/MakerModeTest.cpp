/*
 * Checks that maker mode comes from the installation's settings. MakerModeConfig::read takes a
 * command-line marker and a hashed access code from the Maker group. Without them, no argument
 * list turns the mode on. With them, the mode is requested only when the marker is among the
 * arguments, and only the matching code is accepted, never an empty one.
 */
#include "base/MakerMode.h"
#include "base/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;

TEST(MakerModeTest, MarkerAndCodeComeFromTheInstallation) {
  QTemporaryDir folder;
  qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(folder.path()));
  {
    SettingsStore store;
    store.OpenRoot(kRootVoxtrel, true);
    EXPECT_FALSE(MakerModeConfig::read(store).requested({QStringLiteral("--maker")}))
        << "without configuration there is no maker mode";
    store.WriteString(QStringLiteral("Maker"), QStringLiteral("Marker"), QStringLiteral("--maker"));
    store.WriteString(QStringLiteral("Maker"), QStringLiteral("AccessCodeHash"),
                      hashAccessCode(QStringLiteral("s3cret")));
    // Closed before a new store reopens the root, so the second read sees what was written here.
    store.CloseRoot();
  }
  SettingsStore store;
  store.OpenRoot(kRootVoxtrel, true);
  const MakerModeConfig config = MakerModeConfig::read(store);
  EXPECT_TRUE(config.requested({QStringLiteral("voxtrel"), QStringLiteral("--maker")}));
  EXPECT_FALSE(config.requested({QStringLiteral("voxtrel")}));
  EXPECT_TRUE(config.accepts(QStringLiteral("s3cret")));
  EXPECT_FALSE(config.accepts(QStringLiteral("guess")));
  EXPECT_FALSE(config.accepts(QString()));
}
