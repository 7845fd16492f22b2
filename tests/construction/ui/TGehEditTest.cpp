#include "construction/ui/TGehEdit.h"
#include "app/AppState.h"
#include "components/ComponentStore.h"
#include "construction/ConstructionFixture.h"
#include "construction/ui/GehCanvas.h"
#include "construction/ui/TGehDesigner.h"
#include "support/LocaleGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Each test gets its own window and temporary folder. Members are destroyed in reverse order of
// declaration, so the window goes before the scripted input it calls and the folder it saves into.
class TGehEditTest : public testing::Test {
protected:
  void SetUp() override {
    // Messages from the previous test would otherwise leak into this test's checks.
    recorder().clear();
    ASSERT_TRUE(dir.isValid());
    const QString parts = dir.filePath(QStringLiteral("parts.db"));
    ASSERT_TRUE(ComponentStore::createWithExamples(parts, nullptr));
    {
      ComponentStore store;
      ASSERT_TRUE(store.open(parts));
      // Adds a wood part named FREE with price 0 and thickness 1.6, which the cost test selects to
      // trigger the missing-price issue.
      QSqlQuery(store.db())
          .exec(QStringLiteral("INSERT INTO parts (OrderId, Type, Price, R_W) VALUES ('FREE', 'W', 0, 1.6)"));
    }
    // appState is shared by all tests, so settings, the model and the current driver are reset
    // before the window reads them at construction.
    Settings &settings = appState().settings;
    settings.database.componentFile = parts;
    settings.construction = ConstructionSettings{};
    settings.construction.woodType = QStringLiteral("EX-MDF-22");
    settings.project.folder.clear();
    appState().construction = ConstructionModel{};
    appState().currentDriver = LSPtyp{};
    window = std::make_unique<TGehEdit>();
    window->setAskValue(input.ask());
    // The dialog callbacks read savePath and openPath when called, so a test can set them after
    // SetUp.
    window->setFileDialogs([this](const QString &) { return savePath; }, [this] { return openPath; });
    window->resize(1100, 800);
    window->show();
    // The window reloads the project driver list on activation;
    // DriversComeFromTheDatabaseOrTheProject relies on this by switching activation off and on.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
  }
  // Timers are stopped before the window is destroyed.
  void TearDown() override { window->stopTimers(); }

  template <class T> T *child(const char *name) const {
    // A missing child records a failure but still returns nullptr, so the caller's next use of it
    // will not be guarded.
    T *found = window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char *name) { child<QPushButton>(name)->click(); }
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  QString cell(const char *table, int row, int column) const {
    const QTableWidgetItem *item = child<QTableWidget>(table)->item(row, column);
    // Returns an empty string for an empty cell.
    return item ? item->text() : QString();
  }

  // Fixes the number locale for the test, so texts such as "100.0" are written with a point.
  LocaleGuard locale{LocaleGuard::us()};
  QTemporaryDir dir;
  ScriptedInput input{};
  QString savePath, openPath;
  std::unique_ptr<TGehEdit> window;
};

TEST_F(TGehEditTest, StartsWithTheSettingsBoxAndMaterial) {
  EXPECT_EQ(child<QLineEdit>("Hoehe")->text(), QStringLiteral("100.0"));
  EXPECT_EQ(child<QLineEdit>("Breite")->text(), QStringLiteral("20.0"));
  // These values come from a default ConstructionSettings: 100 x 20 x 30 cm and the 2.2 cm
  // EX-MDF-22.
  EXPECT_EQ(child<QLineEdit>("Holz")->text(), QStringLiteral("2.2"));
  EXPECT_EQ(child<QComboBox>("ComboBoxHolz")->currentText(), QStringLiteral("EX-MDF-22"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Enclosure: "));
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
}

TEST_F(TGehEditTest, ImpossibleSettingsBoxLeavesTheDefaultBox) {
  appState().construction = ConstructionModel{};
  // A negative width from the settings is refused, and the default box and its field text remain.
  appState().settings.construction.boxWidth = QStringLiteral("-20");
  TGehEdit other;
  const GehBox &box = other.model().box;
  EXPECT_EQ(std::make_tuple(box.Hoehe, box.Breite, box.Tiefe), std::make_tuple(100.0f, 20.0f, 30.0f));
  EXPECT_EQ(other.findChild<QLineEdit *>(QStringLiteral("Breite"))->text(), QStringLiteral("20.0"));
  other.stopTimers();
}

TEST_F(TGehEditTest, OpenedFileShowsItsBoxElementsAndMaterial) {
  ConstructionModel model = box(60, 27, 30, 1.9f, QStringLiteral("EX-MDF-19"));
  model.setElement(1, element(GehType::ConeRound, 13.5f, 26, 18.6f, 21, 9.5f));
  model.setElement(2, limiter(40, 1.9f, QStringLiteral("EX-MDF-19")));
  // The file round-trips through GehFileSave and the Open action, and loading it leaves the model
  // unchanged.
  ASSERT_TRUE(GehFileSave(path("box.geh"), model));
  openPath = path("box.geh");
  click("acOpen");
  EXPECT_EQ(child<QLineEdit>("Hoehe")->text(), QStringLiteral("60.0"));
  EXPECT_EQ(child<QLineEdit>("Breite")->text(), QStringLiteral("27.0"));
  EXPECT_EQ(child<QLineEdit>("Tiefe")->text(), QStringLiteral("30.0"));
  EXPECT_EQ(child<QLineEdit>("Holz")->text(), QStringLiteral("1.9"));
  EXPECT_EQ(child<QComboBox>("ComboBoxHolz")->currentText(), QStringLiteral("EX-MDF-19"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Enclosure: ") + path("box.geh"));
  ASSERT_EQ(child<QTableWidget>("Elements")->rowCount(), 2);
  EXPECT_EQ(cell("Elements", 0, 1), QStringLiteral("Cone round"));
  // Column 9 of the limiter's row shows "Inside".
  EXPECT_EQ(cell("Elements", 1, 9), QStringLiteral("Inside"));
  EXPECT_FALSE(window->model().changed);
}

TEST_F(TGehEditTest, ZoomBarSetsThePixelsPerCmWhenAutoIsOff) {
  child<QCheckBox>("Auto")->setChecked(false);
  child<QSlider>("Zoom")->setValue(12);
  EXPECT_EQ(window->canvas()->options().faktor, 12);
  // Width is the 20 cm front plus the 30 cm side at 12 px per cm, with 36 + 18 + 36 px of margins.
  // Height is 100 cm * 12 + 36.
  EXPECT_EQ(window->canvas()->size(), QSize(20 * 12 + 36 + 18 + 30 * 12 + 36, 100 * 12 + 36));
  child<QCheckBox>("Auto")->setChecked(true);
  // With Auto back on, the factor shrinks so the drawing fits the 1100 x 800 window.
  EXPECT_LT(window->canvas()->options().faktor, 12);
}

TEST_F(TGehEditTest, BomViewListsTheRowsAndHidesAgain) {
  window->model().setElement(1, limiter(50, 2.2f, QStringLiteral("EX-MDF-22")));
  click("ViewBOM");
  EXPECT_EQ(child<QStackedWidget>("Views")->currentIndex(), 1);
  // Row 3 is the limiter, cut to the inner depth 25.6 and inner width 15.6 in the 2.2 cm wood.
  ASSERT_EQ(child<QTableWidget>("BOM")->rowCount(), 4);
  EXPECT_EQ(cell("BOM", 3, 1), QStringLiteral("25.6"));
  EXPECT_EQ(cell("BOM", 3, 2), QStringLiteral("15.6"));
  EXPECT_EQ(cell("BOM", 3, 3), QStringLiteral("2.2"));
  EXPECT_EQ(cell("BOM", 3, 4), QStringLiteral("1"));
  EXPECT_EQ(cell("BOM", 3, 5), QStringLiteral("Vol. limiter"));
  click("ViewBOM");
  EXPECT_EQ(child<QStackedWidget>("Views")->currentIndex(), 0);
}

TEST_F(TGehEditTest, CostWithAPriceOfZeroIsMarkedAsAnIssue) {
  click("Holzkosten");
  // 22.18 EUR is the default box in EX-MDF-22 at the example database's price.
  EXPECT_EQ(window->costText(), QStringLiteral("Enclosure cost: 22.18 EUR"));
  EXPECT_TRUE(recorder().messages.isEmpty());
  child<QComboBox>("ComboBoxHolz")->setCurrentText(QStringLiteral("FREE"));
  click("SetMaterial");
  // Setting the material copies the part's R_W thickness of 1.6 into the panel field.
  EXPECT_EQ(child<QLineEdit>("Holz")->text(), QStringLiteral("1.6"));
  recorder().clear();
  click("Holzkosten");
  // A zero price still gives a total, with "<Issue>" appended and a message naming the database
  // problem.
  EXPECT_EQ(window->costText(), QStringLiteral("Enclosure cost: 0.00 EUR<Issue>"));
  EXPECT_EQ(recorder().messages,
            QStringList{QStringLiteral("Article database issue: Enclosure material without a price!")});
}

TEST_F(TGehEditTest, SaveStoresTheCostAndClearsTheChange) {
  window->model().setElement(1, element(GehType::CutoutRound, 10, 50, 6));
  window->model().changed = true;
  savePath = path("saved.geh");
  click("acSave");
  QFile file(savePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The cost is stored with CRLF line ends.
  EXPECT_TRUE(file.readAll().contains("Holzpreis=22.18\r\n"));
  EXPECT_FALSE(window->model().changed);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Enclosure: ") + savePath);
  // With nothing changed there is nothing to ask, so the answer is Discard.
  EXPECT_EQ(window->askUnsavedChanges(), UnsavedAnswer::Discard);

  window->model().changed = true;
  recorder().answerNext(Answer::Cancel);
  EXPECT_EQ(window->askUnsavedChanges(), UnsavedAnswer::Cancel);
}

TEST_F(TGehEditTest, FrameFromTheFieldsOrTheDefaults) {
  child<QLineEdit>("Hoehe")->setText(QStringLiteral("45"));
  // A comma decimal is read as 27.5 even under the point locale. The stored setting is written
  // back with one decimal.
  child<QLineEdit>("Breite")->setText(QStringLiteral("27,5"));
  click("SetFrame");
  EXPECT_EQ(window->model().box.Hoehe, 45);
  EXPECT_EQ(window->model().box.Breite, 27.5f);
  EXPECT_EQ(appState().settings.construction.boxHeight, QStringLiteral("45.0"));

  child<QLineEdit>("Tiefe")->setText(QStringLiteral("tief"));
  // An unreadable depth resets all three sizes to the defaults, so the height returns to 100.
  click("SetFrame");
  EXPECT_EQ(recorder().messages, QStringList{"New default dimension values stored."});
  EXPECT_EQ(window->model().box.Hoehe, 100);

  recorder().clear();
  child<QLineEdit>("Breite")->setText(QStringLiteral("4"));
  // A 4 cm width leaves 4 - 2 * 2.2 < 0 inside and is refused, so the width stays at the 20 it was
  // reset to.
  click("SetFrame");
  EXPECT_EQ(recorder().errors, QStringList{"The panels must be thinner than half of the height, width and depth."});
  EXPECT_EQ(window->model().box.Breite, 20);
}

TEST_F(TGehEditTest, MouseSelectsDragsAndPlacesElements) {
  child<QCheckBox>("Auto")->setChecked(false);
  child<QSlider>("Zoom")->setValue(5);
  GehCanvas *canvas = window->canvas();
  const auto pixel = [&](float x, float y) { return canvas->toPixel({x, y}).toPoint(); };
  QTest::mouseMove(canvas, pixel(12, 40));
  // The new cut-out is placed at the last mouse position, and the scripted "6" answers its size
  // prompt.
  input = ScriptedInput{"6"};
  window->setAskValue(input.ask());
  window->newElement(GehType::CutoutRound);
  ASSERT_EQ(window->model().objectCount(), 1);
  EXPECT_EQ(window->model().element(1).X, 12);
  EXPECT_EQ(window->model().element(1).Y, 40);
  EXPECT_EQ(child<QTableWidget>("Elements")->rowCount(), 1);

  QTest::mouseMove(canvas, pixel(12.4f, 40.4f));
  EXPECT_TRUE(child<QLabel>("Position")->text().contains(QStringLiteral("Cutout round")));
  QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(12, 40));
  QTest::mouseMove(canvas, pixel(8, 30));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, pixel(8, 30));
  // At 5 px per cm one pixel is 0.2 cm, hence the tolerance after the drag.
  EXPECT_NEAR(window->model().element(1).X, 8, 0.2);
  EXPECT_NEAR(window->model().element(1).Y, 30, 0.2);
  EXPECT_TRUE(window->model().changed);
}

TEST_F(TGehEditTest, DriversComeFromTheDatabaseOrTheProject) {
  QSignalSpy wanted(window.get(), &TGehEdit::driverDatabaseWanted);
  // Without a current driver, the button asks for the database through a signal and reports an
  // error.
  click("AddDriver");
  EXPECT_EQ(wanted.count(), 1);
  EXPECT_EQ(recorder().errors, QStringList{"Select first a driver in driver database"});

  appState().project.data().way(2).LSPBezeichnung = QStringLiteral("Example Tweeter 25 Silk Dome");
  appState().project.data().way(2).Wandler = {"75", "104", "30", "0", "0", "TWEETER25", 0};
  QApplication::setActiveWindow(nullptr);
  // Reactivating the window refreshes the ProjectDrivers list from the project.
  QApplication::setActiveWindow(window.get());
  ASSERT_EQ(child<QComboBox>("ProjectDrivers")->count(), 1);
  click("AddProjectDriver");
  // TWEETER25 with form 0 maps to TweeterRound, as in elementTypeForDriver.
  EXPECT_EQ(window->model().element(1).Typ, GehType::TweeterRound);
  EXPECT_EQ(window->model().element(1).Holztyp, QStringLiteral("Example Tweeter 25 Silk Dome"));
  // Clears the shared project so later tests start without this driver.
  appState().project.New();
}

TEST_F(TGehEditTest, ToProjectNeedsAFileAndAProject) {
  click("acTransfer");
  EXPECT_EQ(recorder().messages.value(0),
            QStringLiteral("Save first the enclosure in a file. Press afterwards the button again"));
  savePath = path("t.geh");
  click("acSave");
  click("acTransfer");
  // Once saved, the file is accepted, but there is no project to receive it.
  EXPECT_TRUE(recorder().messages.value(1).startsWith(QStringLiteral("No project is open.")));
  // The spy is attached only before the third click, so only that click is counted.
  QSignalSpy transfer(window.get(), &TGehEdit::projectTransferWanted);
  click("acTransfer");
  ASSERT_EQ(transfer.count(), 1);
  EXPECT_EQ(transfer.front().front().toString(), savePath);
}

TEST(TGehDesignerTest, TurnsWithTheMouseAndZoomsWithTheWheel) {
  appState().construction = box(50, 20, 30, 2);
  TGehDesigner designer;
  designer.resize(700, 500);
  designer.View3D();
  WireFrameView *view = designer.view();
  // An empty box draws 19 lines: 3 axes and 16 box edges.
  EXPECT_EQ(view->frame().lines().size(), 19u);
  const QImage before = view->grab().toImage();
  QTest::mousePress(view, Qt::LeftButton, {}, {100, 100});
  QTest::mouseMove(view, {160, 120});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {160, 120});
  // A 60 by 20 pixel drag turns by half a degree per pixel.
  EXPECT_DOUBLE_EQ(view->turn().yaw, 30);
  EXPECT_DOUBLE_EQ(view->turn().pitch, 10);
  QWheelEvent wheel({200, 200}, view->mapToGlobal(QPointF(200, 200)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  // One 120-unit wheel notch multiplies the zoom by 1.1.
  EXPECT_DOUBLE_EQ(view->turn().zoom, 1.1);
  EXPECT_NE(view->grab().toImage(), before);
  designer.findChild<QPushButton *>(QStringLiteral("ResetView"))->click();
  EXPECT_EQ(view->turn(), ViewTurn{});
}

} // namespace
