// The windows' Print actions, wired as in the workbench, printing to PDF.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "app/ui/ModuleWiring.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/Tdbeditor.h"
#include "enclosure/CalcDriverLookup.h"
#include "enclosure/ui/TGehaeuse.h"
#include "print/ui/PrintSession.h"
#include "support/LocaleGuard.h"
#include "support/PdfText.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace voxtrel;
using test::recorder;

namespace {

class WindowPrintTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    recorder().clear();
    // Cleared so that each test starts with no print choice remembered from an earlier one.
    rememberedPrint() = {};
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    appState().settings.system.userName = QStringLiteral("Ada");
    // Each test gets its own driver database with the example drivers, placed in the temporary
    // folder.
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
    // No printer on the test machine: the output is the PDF file named here.
    printHooks().printers = [] { return QStringList(); };
    // Only the caption is recorded and PDF output forced; the other choices stay as the window
    // offered them.
    printHooks().choose = [this](QWidget *, TDruck &request, const QStringList &) {
      chosenCaption = request.Formcaption;
      request.boPDFAusgabe = true;
      return true;
    };
    // The name the window proposes is kept for checking, but output always goes to the fixed
    // printed.pdf.
    printHooks().pdfFile = [this](QWidget *, const QString &proposed) {
      proposedFile = proposed;
      return pdf();
    };
  }
  void TearDown() override {
    // Both slots are emptied because tests adopt windows that are locals, so the registry must not
    // keep a pointer to them after the test.
    for (ModuleSlot slot : {ModuleSlot::DriverDatabase, ModuleSlot::EnclosureCalculator})
      ModuleWindows::adopt(slot, nullptr);
    resetPrintHooks();
    appState().settings.database.driverFile.clear();
  }
  QString pdf() const { return dir.filePath(QStringLiteral("printed.pdf")); }
  // simplified() collapses line breaks and runs of spaces, so phrases split across lines still
  // match.
  QString pageText() const { return test::pdfText(pdf()).simplified(); }

  QTemporaryDir dir;
  QString chosenCaption, proposedFile;
};

TEST_F(WindowPrintTest, TheDriverDatabasePrintsEverySelectedDriver) {
  Tdbeditor database;
  database.show();
  ModuleWindows::adopt(ModuleSlot::DriverDatabase, &database);
  // Wiring runs after adoption so the database window's print action gets connected.
  wireModules();
  QAction *print = database.action(QStringLiteral("print"));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));

  auto *list = database.findChild<DriverListWidget *>();
  // With no selection and no current item, the first print must refuse with a message and write no
  // PDF.
  list->clearSelection();
  list->setCurrentItem(nullptr);
  print->trigger();
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Select a driver first!")});
  EXPECT_FALSE(QFile::exists(pdf()));

  // Cleared so that only the second print's questions and messages are compared.
  recorder().clear();
  for (const char *name : {"Example Woofer 200 Vented", "Example Tweeter 25 Horn"})
    list->findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive).value(0)->setSelected(true);
  recorder().answerNext(Answer::Yes);
  print->trigger();
  EXPECT_EQ(chosenCaption, QStringLiteral("Print driver"));
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Print all selected driver (2)?")});
  EXPECT_EQ(recorder().messages.value(0), QStringLiteral("All records transferred to the printer. 2"));
  // One page for each of the two selected drivers.
  EXPECT_EQ(test::pdfPageCount(pdf()), 2);
  const QString text = pageText();
  EXPECT_TRUE(text.contains(QStringLiteral("Driver: Example Woofer 200 Vented")));
  EXPECT_TRUE(text.contains(QStringLiteral("Driver: Example Tweeter 25 Horn")));
  EXPECT_TRUE(text.contains(QStringLiteral("Author: Ada"))) << "the user's name before any print";
  // Only the database's file name appears, not the temporary folder path.
  EXPECT_TRUE(text.contains(QStringLiteral("File: drivers.db")));
}

TEST_F(WindowPrintTest, TheCalculatorPrintsItsReportAndDiagram) {
  // US locale, so the report's numbers use a decimal point, as in "13.5 l".
  test::LocaleGuard locale{test::LocaleGuard::us()};
  *appState().channels = ChannelStore{};
  TGehaeuse calculator;
  // Every lookup returns this one driver whatever name is asked for, so the calculator needs no
  // database.
  calculator.setDriverLookup([](const QString &) -> std::optional<StoredDriver> {
    LSPtyp d;
    d.LSPBezeichnung = QStringLiteral("Woofer 8");
    d.THS = {.fms = 30,
             .Qms = 2.8f,
             .Qes = 0.4f,
             .Qts = 0.35f,
             .Vas = 50,
             .Re = 6,
             .Le = 0.5f,
             .Xmax = 5,
             .SD = 220,
             .Power_Sinus = 100};
    return StoredDriver{d};
  });
  calculator.show();
  calculator.takeOverDriver(QStringLiteral("Woofer 8"));
  ModuleWindows::adopt(ModuleSlot::EnclosureCalculator, &calculator);
  wireModules();
  // qTotal is set before the simulation button is clicked, so the simulation and the report use
  // 0.707.
  calculator.findChild<QLineEdit *>(QStringLiteral("qTotal"))->setText(QStringLiteral("0.707"));
  // The simulation runs before printing so there is a diagram to print as the second page.
  calculator.findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
  calculator.findChild<QPushButton *>(QStringLiteral("print"))->click();

  EXPECT_EQ(chosenCaption, QStringLiteral("Print enclosure"));
  // The proposed PDF name is the driver designation followed by .pdf.
  EXPECT_TRUE(proposedFile.endsWith(QStringLiteral("/Woofer 8.pdf")));
  EXPECT_EQ(test::pdfPageCount(pdf()), 2) << "report page and diagram";
  const QString text = pageText();
  EXPECT_TRUE(text.contains(QStringLiteral("Enclosure type: Sealed")));
  EXPECT_TRUE(text.contains(QStringLiteral("Volume net = 13.5 l")));
  EXPECT_TRUE(text.contains(QStringLiteral("Resonance frequency system = 60.6 Hz")));
  EXPECT_TRUE(recorder().errors.isEmpty()) << qPrintable(recorder().errors.join('\n'));
}

} // namespace
