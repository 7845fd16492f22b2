// The crossover editor driven like a user drives it: clicks on the
// schematic, the context menu, keys, the parts list, the Realizer, files and
// the simulation.
#include "EditorFixture.h"

#include "components/ComponentDatabase.h"
#include "crossover/ui/DcxPanel.h"
#include "crossover/ui/DriverModelPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// Adds a context-menu helper and a reader for the parts-list table to the shared editor fixture.
class TfweditTest : public EditorFixture {
protected:
  // Triggers an item of the context menu of cell (x, y).
  void menu(int x, int y, const char *item) {
    // The right click comes first so the editor handles it as a user's would; then the cell's menu
    // is fetched and its action is found by object name. An unknown name triggers nothing, and the
    // test fails only on its later checks.
    click(x, y, Qt::NoModifier, {}, Qt::RightButton);
    QMenu *menu = editor->contextMenu(QPoint(x, y));
    for (QAction *action : menu->actions())
      if (action->objectName() == QLatin1String(item)) {
        action->trigger();
        break;
      }
    // Closed so that no popup stays over the next click.
    menu->close();
  }
  // A missing table item gives an empty string, so a short table fails a comparison instead of
  // dereferencing null.
  QString bomCell(int row, int column) const {
    const QTableWidgetItem *item = editor->bomTable()->item(row, column);
    return item ? item->text() : QString();
  }
};

} // namespace

TEST_F(TfweditTest, ClicksPlaceReplaceAndRefuseLikeTheEditorSays) {
  // Each place call queues a value-dialog answer before the click that opens the dialog.
  place(FwType::Capacitor, 4, 3, QStringLiteral("4.7"));
  EXPECT_EQ(cell(4, 3).Bauteil, FwType::Capacitor);
  EXPECT_FLOAT_EQ(cell(4, 3).Wert, 4.7f);
  EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral(" *"))) << "the caption shows the change";

  // The same type again is refused without a dialog.
  editor->editor().setTool(FwType::Capacitor);
  // No answer is queued because a refused placement opens no dialog; a queued answer would keep
  // polling and answer some later dialog.
  click(4, 3);
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Same object can not placed")));

  // An L over the C: asked, and the L takes the lowest free inductor number.
  place(FwType::AirInductor, 2, 1);
  recorder().answerNext(Answer::Yes);
  place(FwType::AirInductor, 4, 3, QStringLiteral("0.6"));
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Replace component <C1> with <L>?"));
  EXPECT_EQ(cellName(cell(4, 3)), QStringLiteral("L2"));

  // Clicks 16 pixels off a centre do nothing; 14 pixels off still hit.
  editor->editor().setTool(FwType::Resistor);
  // The two misses open no dialog, so the value answer is queued only before the 14-pixel hit; the
  // hit zone therefore ends between 14 and 16 pixels from the centre on each axis.
  click(6, 2, Qt::NoModifier, QPoint(16, 0));
  click(6, 2, Qt::NoModifier, QPoint(0, -16));
  EXPECT_EQ(cell(6, 2).Bauteil, FwType::Empty);
  answerValue(QStringLiteral("8"));
  click(6, 2, Qt::NoModifier, QPoint(14, -14));
  EXPECT_EQ(cell(6, 2).Bauteil, FwType::Resistor);
}

TEST_F(TfweditTest, TheNinthCapacitorIsRefused) {
  // Eight capacitors use up C1 to C8.
  for (int x = 1; x <= 8; ++x)
    place(FwType::Capacitor, x, 2);
  recorder().clear();
  // An electrolytic counts under the same type C, so the ninth is refused with the exact message
  // below, double space included.
  editor->editor().setTool(FwType::Electrolytic);
  click(9, 2);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Max. qty. of objects achieved! Type:  C")});
  EXPECT_EQ(cell(9, 2).Bauteil, FwType::Empty);
}

TEST_F(TfweditTest, ContextMenuCutAndPasteKeepNumberValueRotationAndUnitNotNoteOrBranch) {
  // C1 goes to (2,2), then C2 to (3,2) with rotation index 3.
  place(FwType::Capacitor, 2, 2, QStringLiteral("2.2"));
  editor->editor().setTool(FwType::Capacitor);
  answerValue(QStringLiteral("3.3"), 3);
  click(3, 2);
  // The note and G are written straight into the grid cells, at both the source and the target, to
  // show which fields a paste carries.
  cell(3, 2).Info = QStringLiteral("source note");
  cell(3, 2).G = 2;
  cell(8, 5).Info = QStringLiteral("target note");
  cell(8, 5).G = 7;
  // Cut empties the cell and keeps C2 as the tool for the next click, which the status line names.
  menu(3, 2, "Cut");
  EXPECT_EQ(cell(3, 2).Bauteil, FwType::Empty);
  EXPECT_TRUE(editor->findChild<QLabel *>(QStringLiteral("toolHint"))->text().contains(QStringLiteral("C2")))
      << "the status line says which part the next click puts down";
  // Paste brings the name, value, rotation and unit to (8,5) but leaves the target's own note and
  // G.
  menu(8, 5, "Paste");
  EXPECT_EQ(cellName(cell(8, 5)), QStringLiteral("C2"));
  EXPECT_FLOAT_EQ(cell(8, 5).Wert, 3.3f);
  EXPECT_EQ(cell(8, 5).Ausrichtung, 3);
  EXPECT_EQ(cell(8, 5).Einheit, QStringLiteral("µF"));
  EXPECT_EQ(cell(8, 5).Info, QStringLiteral("target note"));
  EXPECT_EQ(cell(8, 5).G, 7);

  // Rotation 3 wraps to 0, so a turn has four positions.
  menu(8, 5, "Rotate");
  EXPECT_EQ(cell(8, 5).Ausrichtung, 0);
  // The phase belongs to the whole design, not to the cell clicked.
  menu(2, 2, "ChangePhase");
  EXPECT_EQ(design().basis.Polung, 1);
}

TEST_F(TfweditTest, KeysUndoRotateAndDeleteMarkedParts) {
  place(FwType::Resistor, 5, 3, QStringLiteral("8"));
  place(FwType::Resistor, 6, 3, QStringLiteral("4"));
  // The value dialogs took the activation, and the R shortcut reaches only the active window.
  activate();                               // shortcuts reach the active window
  // R rotates the part clicked last, (6,3), from 0 to 1.
  QTest::keyClick(editor.get(), Qt::Key_R); // the last part clicked
  EXPECT_EQ(cell(6, 3).Ausrichtung, 1);
  editor->action(QStringLiteral("acRotate"))->trigger(); // the menu item does the same
  EXPECT_EQ(cell(6, 3).Ausrichtung, 2);
  // A shift-click marks the cell instead of placing the tool.
  click(5, 3, Qt::ShiftModifier);
  EXPECT_EQ(cell(5, 3).Markiert, 1);
  QTest::keyClick(editor.get(), Qt::Key_Delete);
  EXPECT_EQ(cell(5, 3).Bauteil, FwType::Empty);
  // Ctrl+Z brings R1 back under its old name; Ctrl+Y removes it again.
  QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cellName(cell(5, 3)), QStringLiteral("R1"));
  QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(cell(5, 3).Bauteil, FwType::Empty);
}

TEST_F(TfweditTest, PartsListGroupsC1AndC3) {
  // C1 and C3 share 2.2 µF while C2 has 4.7 µF, so the list has two rows, and the first joins
  // C1/C3 with a count of 2.
  place(FwType::Capacitor, 3, 4, QStringLiteral("2.2"));
  place(FwType::Capacitor, 4, 4, QStringLiteral("4.7"));
  place(FwType::Capacitor, 5, 2, QStringLiteral("2.2"));
  editor->action(QStringLiteral("acBom"))->trigger();
  ASSERT_EQ(editor->view(), Tfwedit::View::Bom);
  EXPECT_EQ(editor->bomTable()->rowCount(), 2);
  EXPECT_EQ(bomCell(0, 1), QStringLiteral("C1/C3"));
  EXPECT_EQ(bomCell(0, 2), QStringLiteral("2.20µF"));
  EXPECT_EQ(bomCell(0, 3), QStringLiteral("2"));
  // The BOM action toggles, so a second trigger leaves that view.
  editor->action(QStringLiteral("acBom"))->trigger();
  EXPECT_EQ(editor->view(), Tfwedit::View::Schematic) << "BOM again returns to the schematic";
}

TEST_F(TfweditTest, RealizerBuildsTheInductorFromTwoArticlesAndRetypesAtTheThreshold) {
  // The database lives in a temporary folder and is emptied, so only the three stock rows below
  // exist.
  QTemporaryDir dir;
  ComponentDatabase parts;
  ASSERT_TRUE(parts.SetDataBaseFile(dir.filePath(QStringLiteral("parts.db")), true));
  QSqlQuery(parts.store().db()).exec(QStringLiteral("DELETE FROM parts"));
  // Each row holds an order code, type, l, rw and price: two articles of type L and one of type
  // LK.
  const std::tuple<const char *, const char *, double, double, double> stock[] = {
      {"L-033", "L", 0.33, 0.21, 2.1}, {"L-027", "L", 0.27, 0.18, 1.9}, {"LK-33", "LK", 3.3, 0.5, 4.5}};
  for (const auto &[order, type, l, rw, price] : stock) {
    Article a;
    a.orderId = QString::fromLatin1(order);
    a.type = QString::fromLatin1(type);
    a.l = l;
    a.rw = rw;
    a.price = price;
    a.userId = kMakerUserId; // seen by every user
    ASSERT_TRUE(parts.store().insert(a));
  }
  // The editor asks this lambda for its article database, so parts must outlive the editor's use
  // of it.
  editor->setArticleSource([&parts] { return &parts; });
  // No single article has 0.6 mH, but 0.33 + 0.27 does; 3.3 mH matches LK-33.
  place(FwType::AirInductor, 2, 1, QStringLiteral("0.6"));
  place(FwType::AirInductor, 4, 1, QStringLiteral("3.3"));

  recorder().clear();
  // Yes answers the realizer's question.
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(editor->runRealizer());
  EXPECT_EQ(editor->view(), Tfwedit::View::Bom);
  EXPECT_FALSE(editor->realizerPanel()->isVisible()) << "the progress panel goes away when done";
  EXPECT_EQ(recorder().messages.last(), QStringLiteral("Realizer finished. View the BOM for more details."));
  // The note lists the two parts, then the sum, the deviation of 0.0% and the 0.60 mH reached.
  EXPECT_EQ(cell(2, 1).Info, QStringLiteral("*L1.1=0.33 | L1.2=0.27 |  =0.60mH (0.0% / 0.60mH)"));
  EXPECT_FLOAT_EQ(cell(2, 1).Wert, 0.6f);
  EXPECT_EQ(cell(4, 1).Bauteil, FwType::FerriteInductor) << "3.3 mH is ferrite-core at the 3.3 mH threshold";
  // 8.50 is the sum 2.1 + 1.9 + 4.5 of the three articles used.
  EXPECT_EQ(design().basis.Preis, QStringLiteral("8.50"));
  EXPECT_EQ(bomCell(0, 4), cell(2, 1).Info);

  // The value dialog lists the articles of the cell's type.
  whenDialog<TFWin>([](TFWin *dialog) {
    // Only the two L articles are listed. L-027 sorts before L-033 by order code, so L-033 is row
    // 1 with its price of 2.1.
    EXPECT_EQ(dialog->articleList()->rowCount(), 2);
    EXPECT_EQ(dialog->articleList()->item(1, 4)->text(), QStringLiteral("2.1")) << "L-033's price";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Parts: 2"));
    dialog->chooseArticle(1); // L-033 (by order code)
    keepScreenshot(dialog, QStringLiteral("value-dialog"));
    EXPECT_EQ(dialog->valueField()->text(), QStringLiteral("0.33"));
    // An rw of 0.21 shows as 210 in the resistance field.
    EXPECT_EQ(dialog->resistanceField()->text(), QStringLiteral("210"));
    dialog->accept();
  });
  // Yes confirms the question the editor asks after the dialog; the cell then takes 0.33 and the
  // order code as its note.
  recorder().answerNext(Answer::Yes);
  EXPECT_TRUE(editor->editor().changeValue(2, 1));
  EXPECT_FLOAT_EQ(cell(2, 1).Wert, 0.33f);
  EXPECT_EQ(cell(2, 1).Info, QStringLiteral("L-033"));

  recorder().clear();
  // showPrice reports the same 8.50 total both as a message and in the label under the parts list.
  editor->showPrice();
  EXPECT_EQ(recorder().messages.value(0),
            QStringLiteral("X-Over cost calculated via parts from the article database: 8.50 EUR"));
  EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("bomPrice"))->text(), recorder().messages.value(0))
      << "the parts list shows the cost below it";
}

TEST_F(TfweditTest, ValueDialogRefusesLettersAndStaysOpen) {
  editor->editor().setTool(FwType::Resistor);
  bool stayedOpen = false;
  // The dialog runs its own modal loop inside click, so this answer runs, and sets stayedOpen,
  // before click returns. Accepting "acht" is refused and the dialog stays open, so reject is what
  // lets click return.
  whenDialog<TFWin>([&](TFWin *dialog) {
    dialog->valueField()->setText(QStringLiteral("acht"));
    dialog->accept();
    stayedOpen = dialog->isVisible();
    dialog->reject();
  });
  click(3, 3);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Input error.")));
  EXPECT_EQ(cell(3, 3).Bauteil, FwType::Empty) << "cancel places nothing";
}

TEST_F(TfweditTest, SimulationFollowsEveryValueChangeAndAutoYRescales) {
  place(FwType::Resistor, 1, 1, QStringLiteral("8"));
  cell(1, 1).G = 1;
  DriverModelPanel *panel = editor->driverPanel();
  panel->levelOffset()->setText(QStringLiteral("88"));
  // Panel channel 2 writes Data[2]; Auto y is switched off first so that the fixed axis can be
  // checked.
  panel->setChannel(2);
  editor->action(QStringLiteral("acAutoY"))->setChecked(false);
  ASSERT_TRUE(editor->simulate());
  // A reference, so it sees every later simulation into the same slot.
  const tdata &curve = appState().channels->Data[2];
  // 6.02 dB below the offset is half the amplitude, since 20·log10(2) ≈ 6.02.
  EXPECT_NEAR(curve.DATAy[0], 88 - 6.02, 0.01);
  // The fixed axis minimum is the offset minus 40: 88 − 40 = 48.
  EXPECT_EQ(appState().channels->YAchse[1].MIN, 48) << "without Auto y: offset - 40";

  editor->action(QStringLiteral("acAutoY"))->setChecked(true);
  ASSERT_TRUE(editor->simulate());
  EXPECT_NE(appState().channels->YAchse[1].MIN, 48) << "Auto y fits the axis to the curve";
  EXPECT_LE(appState().channels->YAchse[1].MIN, curve.DATAy[0]);

  // Live design: a new value is simulated at once.
  answerValue(QStringLiteral("24"));
  ASSERT_TRUE(editor->editor().changeValue(1, 1));
  EXPECT_NEAR(curve.DATAy[0], 88 - 12.04, 0.01);

  // An offset that is not a number turns the field's base colour red when simulate runs.
  panel->levelOffset()->setText(QStringLiteral("viel"));
  editor->simulate();
  EXPECT_EQ(panel->levelOffset()->palette().color(QPalette::Base), QColor(0xFF, 0x9C, 0x9C));
}

TEST_F(TfweditTest, FilesAskBeforeChangesAreLostAndShowTheirName) {
  QTemporaryDir dir;
  // Saving puts the file name in the title.
  const QString path = dir.filePath(QStringLiteral("woofer.fwd"));
  place(FwType::AirInductor, 1, 1, QStringLiteral("0.6"));
  ASSERT_TRUE(editor->saveFileAs(path));
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("X-Over: woofer.fwd"));

  place(FwType::Capacitor, 2, 3, QStringLiteral("4.7"));
  // Cancel keeps the design and makes newDesign return false; the question names the current file.
  recorder().answerNext(Answer::Cancel);
  EXPECT_FALSE(editor->newDesign());
  EXPECT_EQ(recorder().questions.value(0),
            QStringLiteral("X-Over file not saved! Do you want to save it? %1").arg(path));
  EXPECT_EQ(cell(2, 3).Bauteil, FwType::Capacitor);
  // No throws the change away and starts an empty design.
  recorder().answerNext(Answer::No);
  ASSERT_TRUE(editor->newDesign());
  EXPECT_EQ(cell(1, 1).Bauteil, FwType::Empty);

  // Opening the saved file brings back L1 alone and puts its name in the title.
  ASSERT_TRUE(editor->openFile(path));
  EXPECT_EQ(cellName(cell(1, 1)), QStringLiteral("L1"));
  EXPECT_EQ(cell(2, 3).Bauteil, FwType::Empty) << "the unsaved capacitor was discarded";
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("X-Over: woofer.fwd"));

  // A file of an old format is refused and the design stays.
  const QString old = QStringLiteral(VOXTREL_FIXTURE_DIR "/crossover/old_build.fwd");
  EXPECT_FALSE(editor->openFile(old));
  EXPECT_EQ(cellName(cell(1, 1)), QStringLiteral("L1"));
  EXPECT_EQ(editor->currentFile(), path);

  recorder().clear();
  // With no project open, the transfer fails with an error.
  EXPECT_FALSE(editor->transferToProject());
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("No project is open.")));
}

TEST_F(TfweditTest, DcxViewLoadsTheWaysPickedAndReportsAMissingRelay) {
  QTemporaryDir dir;
  // One way: a 24 dB low-pass at 2500 Hz with Filterart 0, which the list shows as Butterworth.
  CrossoverDesign way;
  way.basis.fu = 2500;
  way.basis.Filterart = 0;
  way.basis.FilterOrdnungdB = 24;
  way.basis.Filtertyp = FwKind::LowPass;
  way.fwTyp = FwKind::LowPass;
  ASSERT_TRUE(saveCrossoverFile(dir.filePath(QStringLiteral("w.fwd")), way));
  editor->action(QStringLiteral("acDcx"))->trigger();
  DcxPanel *dcx = editor->dcxPanel();
  // Five way slots, only the first set; loadWays returns how many it loaded, here 1.
  dcx->setWayFiles({dir.filePath(QStringLiteral("w.fwd")), QString(), QString(), QString(), QString()});
  EXPECT_EQ(dcx->loadWays(), 1);
  EXPECT_TRUE(dcx->crossoverList()->item(0)->text().startsWith(QStringLiteral("Way 1 Filter type=Butterworth")));
  EXPECT_EQ(dcx->setupList()->item(0)->text(), QStringLiteral("Stereo setup used"));

  // Port 1 and a 300 ms timeout make transmit fail quickly; both are unset right after transmit so
  // that no later test inherits them.
  qputenv("VOXTREL_RELAY_PORT", "1"); // nothing listens there
  qputenv("VOXTREL_LINK_TIMEOUT_MS", "300");
  recorder().clear();
  EXPECT_FALSE(dcx->transmit());
  qunsetenv("VOXTREL_RELAY_PORT");
  qunsetenv("VOXTREL_LINK_TIMEOUT_MS");
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Zevra.Client (MS-Windows) and/or Zevra.Server")));
}
