// voxtrel-cli print: the reports as PDF files, read back with poppler.
#include "base/SettingsStore.h"
#include "drivers/DriverStore.h"
#include "support/CliRunner.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Each test gets a temporary folder holding a freshly created example driver database, whose path
// is kept in db.
class PrintCommandTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db = dir.filePath(QStringLiteral("lsp_db.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(db));
  }
  void TearDown() override {
    // The price setting lives in the settings store, outside the temporary folder, so it outlives
    // the test; it is set back to true after every test, whether or not the test changed it.
    writeSetting([](SettingsStore &store) { store.WriteBool("Datenbank", "Drucke Preis", true); });
  }
  // Opening the root, writing and closing happen in one call, in that order, so the callback
  // always gets an opened store.
  static void writeSetting(const std::function<void(SettingsStore &)> &write) {
    SettingsStore store;
    store.OpenRoot(kRootVoxtrel, true);
    write(store);
    store.CloseRoot();
  }
  // The pages of the PDF with runs of spaces folded (pdftotext places words
  // by their position on the page).
  static QStringList pages(const QString &pdf) {
    // SkipEmptyParts drops the empty piece after a trailing form feed; removeAll then drops pages
    // that were only whitespace, for example "a\f \f" gives ["a", " "], then ["a", ""], then
    // ["a"].
    QStringList all = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (QString &page : all)
      page = page.simplified();
    all.removeAll(QString());
    return all;
  }
  QTemporaryDir dir;
  QString db;
};

TEST_F(PrintCommandTest, DriverSheetsOnePagePerDriverWithTheirValues) {
  const QString out = dir.filePath(QStringLiteral("drivers.pdf"));
  // One sheet per named driver, in the order given.
  const CliResult result = runCli({"print", "driver", "Example Woofer 200 Vented", "Example Midrange 90 Square",
                                   "Example Radiator 200 Passive", "--db", db, "--author", "Ada Lovelace", "-o", out});
  ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
  EXPECT_EQ(pdfPageCount(out), 3);
  const QStringList sheets = pages(out);
  ASSERT_EQ(sheets.size(), 3);
  const QString &woofer = sheets[0];
  // The strings are matched after runs of spaces have been folded, so label and value are joined
  // by a single space.
  for (const char *expected :
       {"Driver Database, Example Woofer 200 Vented", "Driver: Example Woofer 200 Vented", "Voxtrel",
        "Author: Ada Lovelace", "File: lsp_db.db", "Rated power 120 W Peak power 240 W", "Impendance 8 Ohm",
        "Type WOOFER200", "Price 89 EUR", "Manufacturer EXAMPLE", "Shape ROUND", "Outer \u00d8 210 mm",
        "Inner \u00d8 186 mm", "fs : 34 Hz", "VAS : 42 l", "Qes : 0.35", "Re : 5.8 Ohm", "Le : 0.9 mH"})
    EXPECT_TRUE(woofer.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(woofer);
  EXPECT_TRUE(sheets[1].contains(QStringLiteral("Dim. outer WxH 96 x 96 mm")));
  EXPECT_TRUE(sheets[1].contains(QStringLiteral("Dim. inner WxH 86 x 86 mm")));
  // The passive radiator has no peak power value, and the sheet shows a dash in its place.
  EXPECT_TRUE(sheets[2].contains(QStringLiteral("Peak power -"))) << "no peak power: a dash";

  // With the price setting off, the sheet has no price line; TearDown turns it back on.
  writeSetting([](SettingsStore &store) { store.WriteBool("Datenbank", "Drucke Preis", false); });
  const QString withoutPrice = dir.filePath(QStringLiteral("no-price.pdf"));
  ASSERT_EQ(runCli({"print", "driver", "Example Woofer 200 Vented", "--db", db, "-o", withoutPrice}).exitCode, 0);
  EXPECT_FALSE(pages(withoutPrice).value(0).contains(QStringLiteral("Price")));
}

TEST_F(PrintCommandTest, CalculatorReportsWithTheCalculatedBoxAndItsDiagram) {
  const QString woofer = QStringLiteral("Example Woofer 200 Vented");
  // Each case gives the enclosure options, the expected page count and strings that must be on the
  // first page.
  const struct {
    QStringList options;
    int pages;
    QStringList expected;
  } cases[] = {
      {{"--type", "closed", "--qtc", "0,707", "--damping", "20"},
       2,
       {"Enclosure type: Sealed", "Q total=0,707", "Calculation with enclosure damping: yes, 20 %",
        "Volume with damping = 11.1 l", "Volume net = 9.2 l", "Resonance frequency system = 74.4 Hz", "VAS= 42.00 l",
        "fs = 34.00 Hz", "Qts= 0.323", "Xmax =6.0 mm", "Qts correction: No"}},
      {{"--type", "vented", "--vb", "30"},
       2,
       {"Enclosure type: Vented", "Volume = 30 l (Volume customized)", "Port shape = round, \u00d8 10 cm",
        "Simulation without port resonance"}},
      {{"--type", "radiator", "--radiator", "Example Radiator 200 Passive", "--rv", "25"},
       2,
       {"Radiator = Example Radiator 200 Passive", "fs=18.00 Hz", "Volume = 25 l"}},
      {{"--type", "tl", "--line-fs", "40"},
       1,
       {"Enclosure type: Transmission-Line", "Driver width = 210 mm", "Line fs = 40 Hz", "Line length=1.56m"}},
  };
  for (const auto &c : cases) {
    // The file is named after the type value, for example closed.pdf, so each case writes its own
    // file.
    const QString out = dir.filePath(c.options[1] + QStringLiteral(".pdf"));
    const CliResult result = runCli(QStringList{"print", "calc", woofer, "--db", db, "-o", out} + c.options);
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    // The sealed, vented and radiator reports have a diagram page after the report; the
    // transmission line has none.
    EXPECT_EQ(pdfPageCount(out), c.pages) << qPrintable(c.options[1]) << ": the diagram follows a simulated box";
    const QStringList report = pages(out);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(report[0].contains(QStringLiteral("Enclosure size calculator, Driver: Example Woofer 200 Vented")));
    for (const QString &expected : c.expected)
      EXPECT_TRUE(report[0].contains(expected)) << qPrintable(expected) << "\n" << qPrintable(report[0]);
  }
}

TEST_F(PrintCommandTest, BadInputWritesNoFile) {
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  const struct {
    QStringList arguments;
    int exitCode;
    const char *message;
  } cases[] = {
      {{"print", "driver", "No Such Driver", "--db", db, "-o", out}, 2, "driver not found: No Such Driver"},
      {{"print", "driver", "Example Woofer 200 Vented", "--db", db}, 2, "-o OUT.pdf"},
      {{"print", "driver", "Example Woofer 200 Vented", "--db", db, "-o", dir.filePath("out.txt")}, 2, ".pdf"},
      {{"print", "driver", "Example Woofer 200 Vented", "--db", dir.filePath("none.db"), "-o", out}, 2, "none.db"},
      {{"print", "driver", "Example Woofer 200 Vented", "--db", db, "-o", dir.filePath("lsp_db.db/x.pdf")}, 1, "x.pdf"},
      {{"print", "nothing", "-o", out}, 2, "unknown subcommand 'nothing'"},
      {{"print", "calc", "Example Woofer 200 Vented", "--db", db, "--type", "horn", "-o", out}, 2, "--type"},
      {{"print", "calc", "Example Woofer 200 Vented", "--db", db, "--type", "radiator", "-o", out}, 2, "--radiator"},
      {{"print", "calc", "Example Woofer 200 Vented", "--db", db, "--qtc", "much", "-o", out}, 2, "--qtc"},
      {{"print", "calc", "Example Woofer 200 Vented", "--db", db, "--qtc", "0,3", "-o", out}, 2, "refused"},
  };
  for (const auto &c : cases) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << qPrintable(c.arguments.join(' '));
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << qPrintable(result.err);
  }
  // Hidden files are listed too, so any leftover from a failed case would show up; only the
  // database may remain.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lsp_db.db"});

  const CliResult help = runCli({"print", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The general help lists the usage of the driver subcommand.
  EXPECT_TRUE(help.out.contains(QStringLiteral("print driver NAME...")));
}

} // namespace
