/*
 * Tests PlaceDriver, which turns a driver record into a mounted element of the model, and
 * elementTypeForDriver, which picks that element's shape from the driver's type text and basket
 * form. The checks cover size conversion, warning on drivers wider than the box, refusing unnamed
 * drivers or unreadable sizes, and leaving the model untouched when refused.
 */
#include "construction/PlaceDriver.h"
#include "construction/ConstructionFixture.h"

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class PlaceDriverTest : public ConstructionTest {};

// Wandler is filled in field order: the five size texts, then the type text, then the basket form
// number.
LSPtyp driver(const char *name, const char *type, int form, const char *a, const char *b, const char *c,
              const char *d = "0", const char *e = "0") {
  LSPtyp driver;
  driver.LSPBezeichnung = QString::fromUtf8(name);
  driver.Wandler = {QString::fromLatin1(a),
                    QString::fromLatin1(b),
                    QString::fromLatin1(c),
                    QString::fromLatin1(d),
                    QString::fromLatin1(e),
                    QString::fromLatin1(type),
                    form};
  return driver;
}

TEST_F(PlaceDriverTest, DriverWiderThanTheBoxWarnsAndIsPlaced) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, element(GehType::CutoutRound, 10, 90, 5));
  // The sizes are given as 232, 250 and 120 and come out below as 23.2, 25 and 12, one tenth of
  // the text values. A width of 25 exceeds the 20 cm box, which only earns a message.
  ASSERT_EQ(PlaceDriver(model, driver("Woofer 250", "WOOFER250", 0, "232", "250", "120"), 0, true),
            PlaceDriverResult::Placed);
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Increase the enclosure width! Driver size too big")});
  // Slot 1 is taken, so the driver goes into slot 2, and that slot becomes the current one.
  const ElementTyp &e = model.element(2);
  EXPECT_EQ(e.Typ, GehType::ConeRound);
  EXPECT_FLOAT_EQ(e.A, 23.2f);
  EXPECT_FLOAT_EQ(e.B, 25);
  EXPECT_FLOAT_EQ(e.C, 12);
  // X = 10 is half of the 20 cm box width.
  EXPECT_EQ(e.X, 10);
  EXPECT_EQ(e.Y, std::round(12.5f + 6 * 2)); // below the drivers of lower slots
  EXPECT_EQ(e.Holztyp, QStringLiteral("Woofer 250"));
  // This call passes true as the last argument, and the placed element reports onRear().
  EXPECT_TRUE(e.onRear());
  EXPECT_EQ(model.currentSlot, 2);
  EXPECT_TRUE(model.changed);
}

TEST_F(PlaceDriverTest, DriverWithoutNameIsRefused) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  EXPECT_EQ(PlaceDriver(model, driver("?", "WOOFER", 0, "1", "2", "3"), 0, false), PlaceDriverResult::NoDriver);
  // The error text depends on the third argument: 0 points the user to the driver database, 2 to
  // the project driver list.
  EXPECT_EQ(PlaceDriver(model, driver("", "WOOFER", 0, "1", "2", "3"), 2, false), PlaceDriverResult::NoDriver);
  EXPECT_EQ(recorder().errors, (QStringList{"Select first a driver in driver database",
                                            "Open first a project or select a driver from project driver list"}));
  EXPECT_EQ(PlaceDriver(model, driver("Odd", "WOOFER", 0, "abc", "2", "3"), 0, false), PlaceDriverResult::BadSize);
  // The refusals must leave the model equal to a freshly built box.
  EXPECT_EQ(model, box(100, 20, 30, 2.2f));
}

TEST_F(PlaceDriverTest, BasketShapeChoosesTheElementType) {
  struct Case {
    const char *type;
    int form;
    uint8_t element;
  };
  // The lower-case "tweeter25" is still read as a tweeter. Form 3 gives TweeterSquare2 whatever
  // the name. A tweeter with form 2 becomes a ConeRound, as woofers do with forms 0 and 1.
  for (const Case &c : {Case{"TWEETER25", 0, GehType::TweeterRound}, Case{"tweeter25", 1, GehType::TweeterSquare},
                        Case{"TWEETER25", 2, GehType::ConeRound}, Case{"AIRMOTION", 3, GehType::TweeterSquare2},
                        Case{"WOOFER200", 0, GehType::ConeRound}, Case{"WOOFER150", 1, GehType::ConeRound},
                        Case{"MID90", 3, GehType::TweeterSquare2}}) {
    WandlerParTyp w;
    w.Typ = QString::fromLatin1(c.type);
    w.Form = c.form;
    EXPECT_EQ(elementTypeForDriver(w), c.element) << c.type << " " << c.form;
  }
}

} // namespace
