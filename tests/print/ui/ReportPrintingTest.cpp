// The windows' "Print": what the print choice offers, where the parts list
// goes when a PDF file is chosen, and the project's sequence of questions.
#include "print/ui/ReportPrinting.h"
#include "base/Paths.h"
#include "crossover/FwdFile.h"
#include "print/ui/PrintSession.h"
#include "project/ProjectFixture.h"
#include "support/PdfText.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QWidget>

namespace voxtrel::test {
namespace {

// Chooses `options` and PDF output in the print choice, and names the files.
class ChosenPrint {
public:
  // Installs test hooks in printHooks() so no dialog appears: one printer is listed, the choice is
  // answered with `options`, PDF output and the name Ada, and the PDF and CSV file dialogs return
  // `pdf` and `csv` as given.
  ChosenPrint(uint8_t options, QString pdf, QString csv = {}) {
    printHooks().printers = [] { return QStringList{QStringLiteral("Office")}; };
    // The request is copied into offered before any field is changed, so offered keeps the caption
    // and choice labels that printing built, not the answer given.
    printHooks().choose = [this, options](QWidget *, TDruck &request, const QStringList &) {
      offered = request;
      request.Wahl = options;
      request.boPDFAusgabe = true;
      request.Name = QStringLiteral("Ada");
      return true;
    };
    printHooks().pdfFile = [pdf](QWidget *, const QString &) { return pdf; };
    partsListCsvDialog() = [csv](QWidget *, const QString &) { return csv; };
  }
  // Resetting the hooks when the object leaves scope keeps a later test from inheriting this
  // choice.
  ~ChosenPrint() { resetPrintHooks(); }
  // Copying is refused because the choose hook captures this; a copy would leave the hook writing
  // into the original's offered.
  ChosenPrint(const ChosenPrint &) = delete;
  ChosenPrint &operator=(const ChosenPrint &) = delete;

  TDruck offered;
};

// Only homeAddress is set, so a test can look for that address on the printed pages.
SystemSettings maker() {
  SystemSettings settings;
  settings.homeAddress = QStringLiteral("maker.example");
  return settings;
}

QString example(const char *name) { return programFolder() + QStringLiteral("example-project/") + QLatin1String(name); }

class CrossoverPrintTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The recorder is cleared after the design is read, so only messages from printing are
    // checked.
    ASSERT_TRUE(ReadFwdFile(example("example-woofer.fwd"), *design));
    recorder().clear();
  }
  void print() { printCrossoverEditor(&window, *design, example("example-woofer.fwd"), *channels, {}, maker()); }
  QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  QWidget window;
  std::unique_ptr<CrossoverDesign> design = std::make_unique<CrossoverDesign>();
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
};

TEST_F(CrossoverPrintTest, APdfTakesTheSchematicAndTheSimulationWhileThePartsListGoesToCsv) {
  // Options 7 sets bits 1, 2 and 4, which select all three entries of WahlString: schematic, parts
  // list and simulation.
  ChosenPrint chosen(7, path("x.pdf"), path("x.csv"));
  // Answers the one question printing asks, so the parts list goes to the CSV file instead of
  // being dropped.
  recorder().answerNext(Answer::Yes);
  // The title is set beforehand to check that printing leaves the window title as it was.
  window.setWindowTitle(QStringLiteral("X-Over: example-woofer.fwd"));
  print();
  EXPECT_EQ(chosen.offered.Formcaption, QStringLiteral("Print crossover"));
  EXPECT_EQ(chosen.offered.WahlString, (std::array<QString, 3>{"Schematic", "Part List /BOM", "Simulation"}));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("X-Over: example-woofer.fwd"));
  // Two pages, schematic and simulation; the parts list is kept out of the PDF.
  EXPECT_EQ(pdfPageCount(path("x.pdf")), 2);
  EXPECT_FALSE(pdfText(path("x.pdf")).contains("Part List /BOM"));
  QFile csv(path("x.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(lines.startsWith(QStringLiteral("\"#\",\"Component\",\"Value\",\"Qty.\",\"Note\"\n")))
      << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("\"C1\",\"82.89µF\",\"1\"")));
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
}

TEST_F(CrossoverPrintTest, DecliningTheCsvSaysAPdfCannotTakeThePartsList) {
  // Option 2 selects only the parts list; answering No leaves nothing to write, so neither file
  // may exist.
  ChosenPrint chosen(2, path("x.pdf"), path("x.csv"));
  recorder().answerNext(Answer::No);
  print();
  EXPECT_TRUE(recorder().messages.contains(QStringLiteral("Output PDF BOM not possible!")));
  EXPECT_FALSE(QFile::exists(path("x.csv")));
  EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

TEST_F(ProjectTest, ProjectPrintAsksForThePartListsAndSaysWhenItIsDone) {
  ASSERT_TRUE(project.open(example("example-5way.pr")));
  const QString pdf = path(QStringLiteral("p.pdf"));
  // 1 | 2 | 4 selects project overview, crossover and enclosure, in WahlString order.
  ChosenPrint chosen(1 | 2 | 4, pdf);
  recorder().answerNext(Answer::No); // "Print part list?"
  QWidget window;
  printProjectWindow(&window, project, {}, 4, maker());
  EXPECT_EQ(chosen.offered.Formcaption, QStringLiteral("Print project"));
  EXPECT_EQ(chosen.offered.WahlString, (std::array<QString, 3>{"Project overview", "Crossover", "Enclosure"}));
  EXPECT_EQ(recorder().questions, QStringList{"Print part list?"});
  EXPECT_TRUE(recorder().messages.contains(QStringLiteral("Printing finished. Press \"Ok\"")));
  // Nine pages in all; no part-list page is added because the question was answered No.
  EXPECT_EQ(pdfPageCount(pdf), 1 + 5 + 3);
  const QString text = pdfText(pdf);
  // Ada is the name the choose hook wrote into the request.
  EXPECT_TRUE(text.contains("Author: Ada")) << text.toStdString();
  EXPECT_TRUE(text.contains("maker.example"));
  EXPECT_FALSE(text.contains("Part List /BOM"));
}

// The fixture's project comes from New() and names no files, so the choice ends in one message,
// with no question and no PDF.
TEST_F(ProjectTest, AProjectWithoutFilesHasNoCrossoverOrEnclosureToPrint) {
  const QString pdf = path(QStringLiteral("p.pdf"));
  ChosenPrint chosen(2 | 4, pdf);
  QWidget window;
  printProjectWindow(&window, project, {}, 4, maker());
  EXPECT_EQ(recorder().messages, QStringList{"The project has no crossover or enclosure file to print."});
  EXPECT_TRUE(recorder().questions.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace voxtrel::test
