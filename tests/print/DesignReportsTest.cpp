// The crossover, enclosure and project printouts as `voxtrel-cli print`
// writes them, read back from the PDF as a reader would.
#include "base/Paths.h"
#include "drivers/DriverStore.h"
#include "support/CliRunner.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// Resolves a shipped example file inside the program folder's example-project directory; a test
// that needs a changed example copies it into the temporary folder first, as the no-enclosure test
// does.
QString example(const char *name) { return programFolder() + QStringLiteral("example-project/") + QLatin1String(name); }

// Each test gets a fresh temporary folder, so printed files and the generated driver database
// never carry over from one test to the next.
class DesignReportsTest : public testing::Test {
protected:
  // Stops the test before anything is written when the temporary folder could not be made.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

  // Runs the print command and returns the PDF's text; fails the test when
  // the command does.
  QString print(QStringList arguments, int expectedPages) {
    // Every call prints to the same out.pdf, so it is deleted first; otherwise a failed run could
    // leave an earlier call's file to be counted and read, as in the crossover test, which prints
    // twice.
    const QString pdf = path("out.pdf");
    QFile::remove(pdf);
    arguments.prepend(QStringLiteral("print"));
    // The output and author options go after the caller's arguments; the author then appears in
    // every page's title block.
    arguments << QStringLiteral("-o") << pdf << QStringLiteral("--author") << QStringLiteral("Ada Lovelace");
    const CliResult result = runCli(arguments);
    // These are EXPECT rather than ASSERT checks, so a failing command still returns whatever text
    // can be read, and the test reports every mismatch.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The joined arguments in the message show which printout had the wrong page count.
    EXPECT_EQ(pdfPageCount(pdf), expectedPages) << arguments.join(' ').toStdString();
    // The PDF's fonts join "fi" and "fl" into one glyph.
    return pdfText(pdf)
        .replace(QStringLiteral("ﬁ"), QStringLiteral("fi"))
        .replace(QStringLiteral("ﬂ"), QStringLiteral("fl"));
  }

  // Creates the example driver database on the first call in a test and returns the same file on
  // later calls; if creation fails, the test is marked failed but the path is still returned.
  QString driverDatabase() {
    const QString file = path("lsp_db.db");
    if (!QFile::exists(file)) {
      EXPECT_TRUE(DriverStore::createWithExamples(file));
    }
    return file;
  }

  QTemporaryDir dir;
};

TEST_F(DesignReportsTest, CrossoverPagesShowTheSchematicThePartsAndTheSimulation) {
  const QString text = print({"xover", example("example-woofer.fwd")}, 3);
  // The PDF text separates pages with form feeds; the size check guards the indexing below when
  // printing failed.
  const QStringList pages = text.split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("Schematic, X-Over: example-woofer.fwd")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("Example Woofer 200 Vented"));
  EXPECT_TRUE(pages[1].contains("Part List /BOM, X-Over: example-woofer.fwd"));
  // Any spacing is allowed around the pipes because the text extraction spaces columns by their
  // position on the page; this matches row 1, part C1, its value and quantity 1.
  EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral(R"(1 *\| *C1 *\| *82\.89µF *\| *1 *\|)"))))
      << pages[1].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("4.24mH")));
  EXPECT_TRUE(pages[1].contains("X-Over cost calculated via parts from the article database: 42.80 EUR"));
  EXPECT_TRUE(pages[2].contains("Simulation, X-Over: example-woofer.fwd"));
  // Every page carries the title block.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pages[i].contains("Voxtrel")) << i;
    EXPECT_TRUE(pages[i].contains("Author: Ada Lovelace")) << i;
    // The title block shows the full path, so only its ending is matched.
    EXPECT_TRUE(pages[i].contains(QRegularExpression("File: .*/example-woofer.fwd"))) << i;
  }
  // The three-page file from the first print is still on disk here; the second print below deletes
  // it before writing.
  EXPECT_EQ(pdfPageCount(path("out.pdf")), 3);
  // With --parts only the parts list is printed, one page, and the print helper checks that count.
  print({"xover", example("example-woofer.fwd"), "--parts"}, 1);
}

TEST_F(DesignReportsTest, EnclosurePagesShowBothViewsAndTheBillOfMaterials) {
  // The three headings are searched across the whole text, not page by page.
  const QString text = print({"geh", example("example-5way.geh")}, 3);
  EXPECT_TRUE(text.contains("2D View & Dimension: Front, Enclosure designer")) << text.toStdString();
  EXPECT_TRUE(text.contains("2D View & Dimension: Rear, Enclosure designer"));
  EXPECT_TRUE(text.contains("Bill of material example-5way.geh, Enclosure designer"));
  // A bill-of-materials row: position, width, height, thickness, quantity, note and material, with
  // free spacing around each pipe.
  EXPECT_TRUE(text.contains(QRegularExpression(
      R"(1 *\| *37\.0 *\| *160\.0 *\| *1\.9 *\| *2 *\| *front/rear \(sawed on mitre\) *\| *EX-MDF-19)")));
  EXPECT_TRUE(text.contains("left/right (sawed on mitre)"));
  // The dimension view's sizes are on the page.
  EXPECT_TRUE(text.contains("160.0"));
  // With --bom the printout shrinks to one page that has no dimension view.
  EXPECT_FALSE(print({"geh", example("example-5way.geh"), "--bom"}, 1).contains("2D View"));
}

TEST_F(DesignReportsTest, ProjectPrintsOverviewCrossoversPartListsAndEnclosure) {
  // The page count is the overview page, then five pages and five pages, matching the five
  // schematic and five parts-list headings counted below, then three, as many pages as the
  // enclosure printout alone takes.
  const QString text = print({"project", example("example-5way.pr"), "--db", driverDatabase()}, 1 + 5 + 5 + 3);
  // The overview is the text before the first form feed.
  const QString overview = text.split(QLatin1Char('\f')).first();
  EXPECT_TRUE(overview.contains("Project overview, Project: example-5way.pr")) << overview.toStdString();
  EXPECT_TRUE(overview.contains("Driver | Enclosure | X-Over"));
  // Each way's line must appear exactly as written, pipes and spacing included.
  for (const char *way : {"Example Tweeter 25 Silk Dome | n/a | example-tweeter.fwd",
                          "Example Woofer 300 Subwoofer | Vol(Ltr)=138.20,Vented,"})
    EXPECT_TRUE(overview.contains(QLatin1String(way))) << way;
  EXPECT_TRUE(overview.contains("Project cost: 704.11 EUR"));
  EXPECT_TRUE(overview.contains("Binding posts"));
  EXPECT_TRUE(overview.contains("Enclosure file: example-5way.geh"));
  EXPECT_TRUE(overview.contains("Project notes"));
  EXPECT_TRUE(overview.contains("Example five-way project"));
  // Exactly five of each, one per crossover in the project.
  EXPECT_EQ(text.count("Schematic, X-Over: "), 5);
  EXPECT_EQ(text.count("Part List /BOM, X-Over: "), 5);
  EXPECT_TRUE(text.contains("Bill of material example-5way.geh"));
}

TEST_F(DesignReportsTest, AProjectWithoutEnclosureFilePrintsNoEnclosurePages) {
  QFile source(example("example-5way.pr"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QByteArray project = source.readAll();
  // Empties the enclosure file entry in a copy, so the project names no enclosure while the
  // shipped example stays as it is.
  project.replace("Datei=example-5way.geh", "Datei=");
  QFile copy(path("no-box.pr"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(project);
  copy.close();
  // Asking for the enclosure of a project that has none is no error while something else, here the
  // overview, is printed: one page.
  const QString text = print({"project", path("no-box.pr"), "--overview", "--enclosure", "--db", driverDatabase()}, 1);
  EXPECT_TRUE(text.contains("Project overview, Project: no-box.pr"));
  EXPECT_FALSE(text.contains("2D View"));
  EXPECT_FALSE(text.contains("Bill of material"));
  // With nothing else chosen there is nothing to print: no file at all.
  QFile::remove(path("out.pdf"));
  // runCli is called directly because the print helper expects exit code 0.
  const CliResult nothing =
      runCli({"print", "project", path("no-box.pr"), "--enclosure", "--db", driverDatabase(), "-o", path("out.pdf")});
  // Exit code 2 with nothing to print, and the message names the reason.
  EXPECT_EQ(nothing.exitCode, 2);
  EXPECT_TRUE(nothing.err.contains("no crossover or enclosure file")) << nothing.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

TEST_F(DesignReportsTest, BadInputLeavesNoFileBehind) {
  QFile garbage(path("garbage.fwd"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("no crossover\n");
  garbage.close();
  const QString pdf = path("out.pdf");
  // Exit code 2 stands for unreadable or unfitting input and options; 1 for an output file that
  // cannot be created because its folder is missing.
  const struct {
    QStringList arguments;
    int exitCode;
  } cases[] = {
      {{"print", "xover", path("missing.fwd"), "-o", pdf}, 2},
      {{"print", "xover", path("garbage.fwd"), "-o", pdf}, 2},
      {{"print", "geh", path("garbage.fwd"), "-o", pdf}, 2},
      {{"print", "project", path("garbage.fwd"), "--db", driverDatabase(), "-o", pdf}, 2},
      {{"print", "geh", example("example-5way.geh"), "--side", "-o", pdf}, 2},
      {{"print", "geh", example("example-5way.geh"), "-o", path("out.txt")}, 2},
      {{"print", "geh", example("example-5way.geh"), "-o", path("no-folder/out.pdf")}, 1},
  };
  // The folder is checked after every case, so the first case that leaves a file behind is the one
  // reported; garbage.fwd and the database match neither pattern.
  for (const auto &c : cases) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    EXPECT_FALSE(result.err.isEmpty()) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf", "*.txt"}, QDir::Files), QStringList());
  }
  // The help of each subcommand must succeed and mention the subcommand.
  for (const char *kind : {"xover", "geh", "project"}) {
    const CliResult help = runCli({"print", kind, "--help"});
    EXPECT_EQ(help.exitCode, 0) << kind;
    EXPECT_TRUE(help.out.contains(QLatin1String(kind))) << kind;
  }
}

} // namespace
} // namespace voxtrel::test
