// The enclosure assistant's proposal and volume check for a project's drivers.
#include "enclosure/EnclosureAssistant.h"
#include "construction/NetVolume.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace voxtrel::test {
namespace {

// Builds a way holding a WOOFER. B and C are in millimetres and appear later as 20 and 9.5 cm. D
// and E are 0, and the project volume is given in litres.
LSPtyp driver(const QString &name, const char *outer, const char *depth, float litres) {
  LSPtyp way;
  way.LSPBezeichnung = name;
  way.Wandler.A = QStringLiteral("100");
  way.Wandler.B = QString::fromLatin1(outer);
  way.Wandler.C = QString::fromLatin1(depth);
  way.Wandler.D = way.Wandler.E = QStringLiteral("0");
  way.Wandler.Typ = QStringLiteral("WOOFER");
  way.Gehaeuse.Volumen = litres;
  return way;
}

class EnclosureAssistantTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  // The construction editor's default box with the assistant's panels.
  static AssistantFields defaultFields() { return {QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("30")}; }
  std::array<LSPtyp, 5> ways;
  // Panels are 1.9 cm thick, so two panels add the 3.8 cm seen in the expected sizes.
  ConstructionModel model = [] {
    ConstructionModel m;
    m.box.Holz = 1.9f;
    m.box.Holztyp = QStringLiteral("EX-MDF-19");
    return m;
  }();
  GehBox &box = model.box;
};

// Width and depth follow the largest driver, with the depth at least 20 cm. The height is chosen
// so that the inner box holds the 25 l of both drivers.
TEST_F(EnclosureAssistantTest, ProposesTheBoxForTwoDrivers) {
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  ways[1] = driver(QStringLiteral("mid"), "130", "62", 5);
  EnclosureAssistant assistant(ways);
  assistant.fields = defaultFields();
  ASSERT_TRUE(assistant.propose(model)) << recorder().messages.join('\n').toStdString();
  // The front height is both panels plus the 20 and 13 cm diameters stacked.
  EXPECT_FLOAT_EQ(assistant.frontHeight(box.Holz), 36.8f); // 3.8 + 20 + 13
  EXPECT_EQ(assistant.fields.width, QStringLiteral("26")); // round(20 + 3.8) + 2
  EXPECT_EQ(assistant.fields.depth, QStringLiteral("20")); // round(9.5 + 3.8) + 2, at least 20
  // 25 l over the inner 22.2 x 16.2 cm need 69.5 cm + 3.8 cm of panels.
  EXPECT_EQ(assistant.fields.height, QStringLiteral("75"));
  EXPECT_FLOAT_EQ(box.Hoehe, 75);
  EXPECT_FLOAT_EQ(box.Breite, 26);
  EXPECT_FLOAT_EQ(box.Tiefe, 20);

  VolumeCheck check;
  EXPECT_TRUE(assistant.CheckVolumen(model, &check));
  EXPECT_EQ(check.drivers, 2);
  EXPECT_FLOAT_EQ(check.Vp, 25);
  // The inner box is 75 − 3.8 = 71.2 cm high, and 71.2·22.2·16.2 cm ≈ 25.6 l, which is more than
  // the 25 l needed.
  EXPECT_NEAR(check.Vbox, 71.2f * 22.2f * 16.2f / 1000, 1e-3);
  EXPECT_EQ(check.verdict, VolumeVerdict::Sufficient);
  EXPECT_FALSE(check.heightTooSmall);
  EXPECT_TRUE(recorder().messages.isEmpty());
}

// A 12 × 15 cm front cannot take the 20 cm woofer. The check flags both width and height and
// writes the typed width into the box.
TEST_F(EnclosureAssistantTest, TheVolumeCheckMarksWhatIsTooSmall) {
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  EnclosureAssistant assistant(ways);
  assistant.fields = {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("30")};
  VolumeCheck check;
  EXPECT_TRUE(assistant.CheckVolumen(model, &check));
  EXPECT_EQ(check.verdict, VolumeVerdict::NotSufficient);
  EXPECT_TRUE(check.heightTooSmall); // 3.8 + 20 > 15
  EXPECT_TRUE(check.widthTooSmall);  // 12 < 3.8 + 10
  EXPECT_FLOAT_EQ(box.Breite, 12);
}

// Half a litre counts as missing project data. An assistant with no ways proposes nothing and
// leaves the typed width and depth alone.
TEST_F(EnclosureAssistantTest, MissingProjectDataAbort) {
  ways[0] = driver(QStringLiteral("tweeter"), "100", "30", 0.5f);
  EnclosureAssistant halfLitre(ways);
  halfLitre.fields = defaultFields();
  VolumeCheck check;
  EXPECT_FALSE(halfLitre.CheckVolumen(model, &check));
  EXPECT_EQ(check.verdict, VolumeVerdict::MissingData);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Missing Project data or volume from project faulty!\nWizard abort.")});

  recorder().clear();
  EnclosureAssistant empty(std::array<LSPtyp, 5>{});
  empty.fields = defaultFields();
  EXPECT_FALSE(empty.propose(model));
  EXPECT_EQ(empty.fields.width, QStringLiteral("20"));
  EXPECT_EQ(empty.fields.depth, QStringLiteral("30"));
}

// Ways count from one, so the mid in the third slot is way 3. The message names only way 2, the
// empty slot between the two drivers.
TEST_F(EnclosureAssistantTest, WaysWithoutADriverAreLeftOutAndNamed) {
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  ways[2] = driver(QStringLiteral("mid"), "130", "62", 5);
  ways[3].LSPBezeichnung = QStringLiteral("?");
  EnclosureAssistant assistant(ways);
  ASSERT_EQ(assistant.drivers().size(), 2u);
  EXPECT_EQ(assistant.drivers()[1].way, 3);
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Ways without a driver are left out: 2")});

  recorder().clear();
  // An unreadable diameter is reported but does not stop the proposal. The mid counts as 0, and
  // the width still follows the woofer.
  ways[2].Wandler.B = QStringLiteral("n/a");
  EnclosureAssistant faulty(ways);
  faulty.fields = defaultFields();
  ASSERT_TRUE(faulty.propose(model));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Diameter for speaker <mid> faulty!")});
  EXPECT_EQ(faulty.fields.width, QStringLiteral("26")) << "the faulty driver counts 0";
}

// Arranging places the drivers from the top panel down and adds volume limiters. When a chamber is
// too small it asks to grow the depth, and the recorder's default answer lets it grow.
TEST_F(EnclosureAssistantTest, ArrangesDriversWithLimitersSoThatEachChamberHoldsItsVolume) {
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  ways[1] = driver(QStringLiteral("mid"), "130", "62", 15);
  EnclosureAssistant assistant(ways);
  assistant.fields = defaultFields();
  ASSERT_TRUE(assistant.propose(model)); // 26 x 75 x 20 cm
  ASSERT_TRUE(assistant.arrange(model, ArrangeOptions{}));

  const ElementTyp &woofer = model.element(1);
  const ElementTyp &mid = model.element(2);
  EXPECT_EQ(woofer.Typ, GehType::ConeRound);
  EXPECT_EQ(woofer.Holztyp, QStringLiteral("woofer"));
  // Y is the driver centre: the 1.9 cm top panel plus the 10 cm radius. The mid sits at 21.9 cm
  // plus its 6.5 cm radius.
  EXPECT_FLOAT_EQ(woofer.Y, 1.9f + 10); // below the top panel
  EXPECT_FLOAT_EQ(mid.Y, 21.9f + 6.5f); // right below the woofer
  EXPECT_FLOAT_EQ(mid.X, model.box.Breite / 2);
  EXPECT_FLOAT_EQ(woofer.A, 10);
  // The woofer's chamber was too small: the box grew in depth after asking.
  EXPECT_EQ(recorder().questions.size(), 1);
  EXPECT_TRUE(recorder().questions.front().startsWith(QStringLiteral("Adjust enclosure depth? New <")));
  EXPECT_GT(model.box.Tiefe, 20);
  EXPECT_NEAR(CalcVolumen(model, woofer.Y), 20, 0.05);
  EXPECT_NEAR(CalcVolumen(model, mid.Y), 15, 0.05) << "the closing limiter leaves the midrange what it needs";
  // Counts the limiters over every used slot.
  int limiters = 0;
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    limiters += model.element(slot).Typ == GehType::VolumeLimiter;
  EXPECT_EQ(limiters, 3);
  EXPECT_EQ(assistant.fields.depth, QString::number(model.box.Tiefe, 'f', 1)) << "the grown depth, to a millimetre";
  const ConstructionModel arranged = model;
  // Checking again must neither move nor resize anything already arranged.
  ASSERT_TRUE(assistant.CheckVolumen(model));
  EXPECT_EQ(model, arranged) << "checking again keeps the arranged box";
  EXPECT_EQ(recorder().messages.back(), QStringLiteral("Auto placer finished.\nNext with step 3."));
}

// A driver without a type aborts before any element is placed.
TEST_F(EnclosureAssistantTest, ArrangingStopsForADriverWithoutTypeAndKeepsTheBoxOnNo) {
  ways[0] = driver(QStringLiteral("woofer"), "200", "95", 20);
  ways[1] = driver(QStringLiteral("mid"), "130", "62", 5);
  ways[1].Wandler.Typ.clear();
  EnclosureAssistant untyped(ways);
  untyped.fields = defaultFields();
  EXPECT_FALSE(untyped.arrange(model, ArrangeOptions{}));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Speaker type missing for speaker <mid>!\nWizard abort.")});
  EXPECT_EQ(model.objectCount(), 0);

  ways[1].Wandler.Typ = QStringLiteral("MID130");
  EnclosureAssistant assistant(ways);
  assistant.fields = {QStringLiteral("26"), QStringLiteral("75"), QStringLiteral("20")};
  // CheckVolumen writes the typed 26 × 75 × 20 cm box into the model before arranging.
  ASSERT_TRUE(assistant.CheckVolumen(model));
  // On No, the box keeps its width, and the mid is pushed down by one panel's thickness.
  recorder().answerNext(Answer::No);
  ASSERT_TRUE(assistant.arrange(model, {false, true, AdjustBy::Width}));
  EXPECT_FLOAT_EQ(model.box.Breite, 26);
  EXPECT_FLOAT_EQ(model.element(2).Y, 1.9f + 20 + 1.9f + 6.5f) << "a panel's thickness between the drivers";
}

} // namespace
} // namespace voxtrel::test
