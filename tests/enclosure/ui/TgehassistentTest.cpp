// The enclosure assistant's window over a construction model, driven offscreen.
#include "enclosure/ui/Tgehassistent.h"
#include "support/RecordingPrompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace voxtrel::test {
namespace {

// Builds one way for the assistant. Only the name, the second and third Wandler texts and the
// volume in litres vary between calls.
LSPtyp driver(const QString &name, const char *outer, const char *depth, float litres) {
  LSPtyp way;
  way.LSPBezeichnung = name;
  way.Wandler = {QStringLiteral("100"),
                 QString::fromLatin1(outer),
                 QString::fromLatin1(depth),
                 QStringLiteral("0"),
                 QStringLiteral("0"),
                 QStringLiteral("WOOFER"),
                 0};
  way.Gehaeuse.Volumen = litres;
  return way;
}

// The window proposes outer sizes from the ways' volumes, checks each typed size at once, and
// writes the arrangement into the model.
TEST(TgehassistentTest, ProposesChecksAsTypedAndArranges) {
  recorder().clear();
  ConstructionModel model;
  // A board of 1.9 cm: 26 − 2·1.9 = 22.2 and 20 − 2·1.9 = 16.2, the inner sizes in the height
  // comment below.
  model.box.Holz = 1.9f;
  std::array<LSPtyp, 5> ways;
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  ways[1] = driver(QStringLiteral("mid"), "130", "62", 15);
  Tgehassistent window(model, ways);
  int redraws = 0;
  QObject::connect(&window, &Tgehassistent::modelChanged, [&] { ++redraws; });
  window.show();

  const auto field = [&](const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); };
  const auto label = [&](const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); };
  EXPECT_EQ(field("width")->text(), QStringLiteral("26"));
  EXPECT_EQ(field("depth")->text(), QStringLiteral("20"));
  EXPECT_EQ(field("height")->text(), QStringLiteral("103")); // 35 l over 22.2 x 16.2 cm
  // The project total is the two ways' volumes, 20 + 15 l.
  EXPECT_EQ(label("projectTotal"), QStringLiteral("35.00 Ltr."));
  EXPECT_EQ(label("drivers"), QStringLiteral("2 Speaker"));
  EXPECT_EQ(label("result"), QStringLiteral("Volume sufficient."));
  EXPECT_GT(redraws, 0);
  if (const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS"); !folder.isEmpty())
    window.grab().save(folder + QStringLiteral("/tgehassistent.png"));

  field("height")->clear();
  QTest::keyClicks(field("height"), QStringLiteral("30"));
  // Each keystroke goes straight into the model, without any button.
  EXPECT_FLOAT_EQ(model.box.Hoehe, 30);
  EXPECT_EQ(label("result"), QStringLiteral("Volume not sufficient!"));
  EXPECT_TRUE(field("height")->styleSheet().contains(QStringLiteral("background"))) << "36.8 cm of drivers";

  // The proposed height comes back before arranging, so the placer works on a box that is big
  // enough.
  field("height")->setText(QStringLiteral("103"));
  window.findChild<QPushButton *>(QStringLiteral("arrange"))->click();
  // Element 1 holds the first way and element 2 the second.
  EXPECT_EQ(model.element(1).Holztyp, QStringLiteral("woofer"));
  EXPECT_EQ(model.element(2).Holztyp, QStringLiteral("mid"));
  EXPECT_EQ(recorder().messages.back(), QStringLiteral("Auto placer finished.\nNext with step 3."));
  // Cleared first, so only accepting the dialog can set it.
  model.changed = false;
  window.accept();
  EXPECT_TRUE(model.changed);
}

} // namespace
} // namespace voxtrel::test
