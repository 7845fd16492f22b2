// The shared printing layer: page frame, text table, PDF output, print choice.
#include "base/TextCatalog.h"
#include "print/PageFrame.h"
#include "print/PrintJob.h"
#include "print/TextTable.h"
#include "print/ui/PrintChoiceDialog.h"
#include "print/ui/PrintSession.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"
#include "support/RecordingPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace voxtrel;
using test::recorder;

namespace {

// A title block with fixed values; the checks below find its fields again in the PDF: Info after
// Seitenname in the page heading, Name as author, Dateiname as file and dateiDatum as file date.
TLegendeText exampleLegend() {
  TLegendeText legend = programLegend(QStringLiteral("https://maker.example"));
  legend.Info = QStringLiteral("Project: two-way.pr");
  legend.Name = QStringLiteral("Ada");
  legend.Seitenname = QStringLiteral("Project overview");
  legend.Dateiname = QStringLiteral("two-way.pr");
  legend.dateiDatum = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
  return legend;
}

// Three columns of 6, 24 and 10 characters; row i gets i, a name longer than 24 characters and i
// times 1.5 with two decimals, so row 80 has 120.00.
TextTable longTable(int rows) {
  TextTable table;
  table.columnChars = {6, 24, 10};
  table.header = {QStringLiteral("Pos"), QStringLiteral("Part"), QStringLiteral("Price")};
  for (int i = 1; i <= rows; ++i)
    table.rows.push_back({QString::number(i), QStringLiteral("Part number %1 with a long name").arg(i),
                          QString::number(i * 1.5, 'f', 2)});
  return table;
}

// SetUp clears the shared recorder, so errors and questions from earlier tests are not counted.
class PrintLayerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    recorder().clear();
  }
  QString path(const QString &name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PrintLayerTest, FramedPagesWithALongTableReadBackFromThePdf) {
  const QString file = path(QStringLiteral("table.pdf"));
  // The job is driven in order: beginPage, drawing on its canvas, then finish, which writes the
  // file.
  PdfOutput pdf(file, QStringLiteral("table"));
  PrintJob job(pdf);
  ASSERT_TRUE(job.beginPage());
  // On A4, which is read back below as 210 by 297 mm, the usable area ends 20 less than the
  // paper's 210 and 297.
  EXPECT_DOUBLE_EQ(job.page().xende, 190);
  EXPECT_DOUBLE_EQ(job.page().yende, 277);
  const TLegendeText legend = exampleLegend();
  // The print date is passed in explicitly so the date line in the heading is fixed.
  ASSERT_TRUE(drawPageFrame(job.canvas(), legend, QDate(2026, 12, 17)));
  // Left edge 20, top 40; the result is the position below the table where it ended, and it must
  // lie between 20 and the bottom of the content area.
  const std::optional<double> below = printTextTable(job, legend, 20, 40, longTable(80));
  ASSERT_TRUE(below.has_value());
  EXPECT_GT(*below, 20);
  EXPECT_LT(*below, job.page().contentBottom());
  ASSERT_TRUE(job.finish());

  // 80 rows at 4.5 mm take 360 mm, more than the 277 mm that the page area reaches down to.
  EXPECT_EQ(test::pdfPageCount(file), 2) << "80 rows of 4.5 mm fill more than one A4 page";
  const QSizeF paper = test::pdfPageSizeMm(file);
  EXPECT_NEAR(paper.width(), 210, 0.5);
  EXPECT_NEAR(paper.height(), 297, 0.5);
  // pdftotext spaces fixed-pitch columns by their position: compare words.
  QStringList pages = test::pdfText(file).split(QLatin1Char('\f'));
  for (QString &page : pages)
    page = page.simplified();
  ASSERT_GE(pages.size(), 2);
  // Both pages carry the frame and the repeated table header.
  for (const QString &page : pages.mid(0, 2)) {
    EXPECT_TRUE(page.contains(QStringLiteral("Voxtrel"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("https://maker.example")));
    EXPECT_TRUE(page.contains(QStringLiteral("Author: Ada")));
    EXPECT_TRUE(page.contains(QStringLiteral("File: two-way.pr")));
    EXPECT_TRUE(page.contains(QStringLiteral("File date: 2024, 05. Mar")));
    EXPECT_TRUE(page.contains(QStringLiteral("Pos |Part |Price |"))) << "header on every page";
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Project overview, Project: two-way.pr")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Date: 2026, 17. Dec")));
  // The name is cut to its 24-character column: "Part number 1 with a lon" is exactly 24
  // characters.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1 |Part number 1 with a lon|1.50 |"))) << "cells cut to width";
  // Later pages get " S. 2" and so on after the heading.
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Project overview, Project: two-way.pr S. 2")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("80 |Part number 80 with a lo|120.00 |")));
  EXPECT_TRUE(recorder().errors.isEmpty());
}

TEST_F(PrintLayerTest, AnUnwritablePdfLeavesNothingAndKeepsTheOldFile) {
  // The folder of the target is a file: nothing can be created there.
  QFile blocker(path(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  {
    // The block ends the job and its output before the recorder is read.
    PdfOutput pdf(path(QStringLiteral("not-a-folder/out.pdf")), QStringLiteral("x"));
    PrintJob job(pdf);
    ASSERT_TRUE(job.beginPage());
    EXPECT_FALSE(job.finish());
  }
  // Exactly one error is reported, and it names the target file.
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.first().contains(QStringLiteral("out.pdf")));

  // A full disk while writing: the earlier PDF stays as it was, no stray file.
  const QString target = path(QStringLiteral("kept.pdf"));
  // An existing file with the content "old" must survive a failed write unchanged.
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  recorder().clear();
  {
    PdfOutput pdf(target, QStringLiteral("x"));
    PrintJob job(pdf);
    ASSERT_TRUE(job.beginPage());
    ASSERT_TRUE(drawPageFrame(job.canvas(), exampleLegend()));
    // Limits the size of files written while the object lives, so writing the PDF fails partway.
    test::FileSizeLimit limit(100);
    EXPECT_FALSE(job.finish());
  }
  EXPECT_EQ(recorder().errors.size(), 1);
  QFile kept(target);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old"));
  // No partial or temporary file is left beside the kept one.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.pdf", "not-a-folder"}));
}

TEST_F(PrintLayerTest, JobsCountAsPrintingUntilTheyEnd) {
  // printingInProgress is true from the job's construction until its destruction, even after
  // abandon.
  EXPECT_FALSE(printingInProgress());
  {
    PdfOutput pdf(path(QStringLiteral("a.pdf")), QStringLiteral("a"));
    PrintJob job(pdf);
    EXPECT_TRUE(printingInProgress());
    job.abandon();
    EXPECT_TRUE(printingInProgress()) << "until the job is gone";
  }
  EXPECT_FALSE(printingInProgress());
  // The file is not created at all when the job was abandoned.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.pdf")))) << "an abandoned job writes nothing";
}

TEST_F(PrintLayerTest, TheChoiceDialogOffersWhatTheRequestAsks) {
  TDruck request;
  request.WahlString = {QStringLiteral("Schematic"), QString(), QStringLiteral("Simulation")};
  // Wahl holds one bit per option: 1 for the first, 2 for the second, 4 for the third, so 2 | 4
  // pre-checks the second and third.
  request.Wahl = 2 | 4;
  request.Name = QStringLiteral("Ada");
  // Index 7 is out of range for two printers.
  request.DrIndex = 7; // no such printer: the first is selected
  // The PDF checkbox is hidden while printers exist.
  request.boPDFOptionZeigen = false;
  PrintChoiceDialog dialog(request, {QStringLiteral("laser"), QStringLiteral("inkjet")});
  dialog.show();
  auto *first = dialog.findChild<QCheckBox *>(QStringLiteral("option1"));
  auto *second = dialog.findChild<QCheckBox *>(QStringLiteral("option2"));
  auto *third = dialog.findChild<QCheckBox *>(QStringLiteral("option3"));
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(second->isVisible()) << "an empty caption hides its option";
  EXPECT_TRUE(third->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("pdf"))->isVisible());
  EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("printers"))->currentIndex(), 0);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));

  auto *author = dialog.findChild<QLineEdit *>(QStringLiteral("author"));
  author->clear();
  QTest::keyClicks(author, QStringLiteral("Twenty-one characters"));
  // The field keeps 20 characters and drops the 21st one typed.
  EXPECT_EQ(author->text(), QStringLiteral("Twenty-one character")) << "at most 20 characters";
  first->setChecked(true);
  dialog.findChild<QComboBox *>(QStringLiteral("printers"))->setCurrentIndex(1);
  dialog.accept();
  const TDruck chosen = dialog.result();
  // The second option's bit, set in the request, is dropped because its caption is empty; the
  // user's first plus the third gives 1 | 4.
  EXPECT_EQ(chosen.Wahl, 1 | 4) << "a hidden option is never chosen";
  EXPECT_EQ(chosen.Name, QStringLiteral("Twenty-one character"));
  EXPECT_EQ(chosen.DrIndex, 1);
  EXPECT_FALSE(chosen.Abbruch);
  EXPECT_FALSE(chosen.boPDFAusgabe);

  // With an empty printer list, the PDF checkbox is shown checked and disabled even though the
  // request hides it; the title is the default because Formcaption is empty.
  PrintChoiceDialog cancelled(request, {});
  cancelled.show();
  EXPECT_EQ(cancelled.windowTitle(), QStringLiteral("Print"));
  auto *pdf = cancelled.findChild<QCheckBox *>(QStringLiteral("pdf"));
  EXPECT_TRUE(pdf->isVisible() && pdf->isChecked() && !pdf->isEnabled()) << "no printer: PDF is the one choice";
  cancelled.reject();
  // Rejecting marks the result as cancelled.
  EXPECT_TRUE(cancelled.result().Abbruch);
}

// A default request has no captions, so every option box is hidden and only the PDF box shows.
TEST_F(PrintLayerTest, EmptyCaptionsShowNoOptionsAndTheCaptionComesFromTheRequest) {
  TDruck request;
  request.Formcaption = QStringLiteral("Print driver");
  PrintChoiceDialog dialog(request, {QStringLiteral("laser")});
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print driver"));
  for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
    EXPECT_EQ(box->isVisible(), box->objectName() == QLatin1String("pdf")) << qPrintable(box->objectName());
}

TEST_F(PrintLayerTest, TheSessionRemembersTheAuthorAndAsksAgainWhenNothingWasChosen) {
  // The remembered choice is global; it is reset before and after so other tests see no leftovers.
  rememberedPrint() = {};
  int shown = 0;
  // The hooks stand in for the printer list and the dialog; the dialog hook reports nothing chosen
  // the first time and the first option the second time.
  printHooks().printers = [] { return QStringList{QStringLiteral("laser"), QStringLiteral("inkjet")}; };
  printHooks().choose = [&shown](QWidget *, TDruck &request, const QStringList &) {
    request.Name = QStringLiteral("Grace");
    request.DrIndex = 1;
    request.Wahl = ++shown == 2 ? 1 : 0;
    return true;
  };
  // With nothing remembered yet, the request takes the name passed in.
  TDruck request =
      printRequest(QStringLiteral("Print project"), {QStringLiteral("Overview"), {}, {}}, QStringLiteral("Ada"), 0);
  EXPECT_EQ(request.Name, QStringLiteral("Ada")) << "before the first print: the user's name";
  // Nothing chosen leads to the question; the recorded Yes opens the dialog a second time, hence
  // two showings and one question.
  recorder().answerNext(Answer::Yes);
  EXPECT_TRUE(askPrintChoice(nullptr, request, QStringLiteral("Nothing chosen. Again?")));
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Nothing chosen. Again?")});
  // The next request takes the author and printer from the remembered choice instead of the name
  // passed in.
  const TDruck next = printRequest(QString(), {}, QStringLiteral("Ada"), 0);
  EXPECT_EQ(next.Name, QStringLiteral("Grace"));
  EXPECT_EQ(next.DrIndex, 1);

  // No printer installed: the output is a PDF file, asked for.
  printHooks().printers = [] { return QStringList(); };
  QString proposed;
  // Without printers the PDF file hook is asked, with a proposed name ending in the given file
  // name, and its answer is where the PDF is written.
  printHooks().pdfFile = [&proposed, this](QWidget *, const QString &offered) {
    proposed = offered;
    return path(QStringLiteral("chosen.pdf"));
  };
  TDruck toPaper = next;
  EXPECT_TRUE(printTo(nullptr, toPaper, QStringLiteral("title"), QStringLiteral("sheet.pdf"),
                      [](PrintJob &job) { return job.beginPage() && drawPageFrame(job.canvas(), exampleLegend()); }));
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/sheet.pdf")));
  EXPECT_TRUE(toPaper.boPDFAusgabe);
  EXPECT_EQ(test::pdfPageCount(path(QStringLiteral("chosen.pdf"))), 1);
  // The folder of the chosen file is remembered for the next proposal.
  EXPECT_EQ(rememberedPrint().pdfFolder, dir_.path());
  // The hooks are global, so the test resets them for later tests.
  resetPrintHooks();
  rememberedPrint() = {};
}

// Pictures to look at: VOXTREL_SCREENSHOT_DIR=folder, VOXTREL_LANGUAGE=de for
// German: the choice dialog, and a framed page with a table as PDF.
TEST_F(PrintLayerTest, Screenshots) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOT_DIR");
  // Without the folder variable the test is skipped, so normal runs write no pictures.
  if (folder.isEmpty())
    GTEST_SKIP() << "set VOXTREL_SCREENSHOT_DIR to write screenshots";
  const bool german = qEnvironmentVariable("VOXTREL_LANGUAGE") == QLatin1String("de");
  // The German catalog is loaded only for this test; it is cleared at the end so later tests see
  // the default texts.
  if (german)
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
  const QString suffix = german ? QStringLiteral("-de") : QString();
  QDir().mkpath(folder);
  TDruck request;
  request.Formcaption = QStringLiteral("Print project");
  request.WahlString = {QStringLiteral("Project overview"), QStringLiteral("Crossover"), QStringLiteral("Enclosure")};
  request.Name = QStringLiteral("Ada");
  PrintChoiceDialog dialog(request, {QStringLiteral("Office laser"), QStringLiteral("Workshop inkjet")});
  dialog.show();
  dialog.adjustSize();
  dialog.grab().save(QDir(folder).filePath(QStringLiteral("print-choice") + suffix + QStringLiteral(".png")));
  // The output has an empty title; the page gets the frame and a 12-row table.
  PdfOutput pdf(QDir(folder).filePath(QStringLiteral("print-frame") + suffix + QStringLiteral(".pdf")), {});
  PrintJob job(pdf);
  ASSERT_TRUE(job.beginPage());
  ASSERT_TRUE(drawPageFrame(job.canvas(), exampleLegend()));
  ASSERT_TRUE(printTextTable(job, exampleLegend(), 20, 40, longTable(12)));
  EXPECT_TRUE(job.finish());
  textCatalog().clear();
}

} // namespace
