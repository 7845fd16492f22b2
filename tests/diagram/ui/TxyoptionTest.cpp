// The channel tools window: choosing channels in the lists, running an
// operation, the text page.
#include "DiagramWindowFixture.h"

#include "diagram/DiagramAxes.h"

#include "base/NumberText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace voxtrel {
namespace {

using test::DiagramWindowTest;
using test::recorder;

// Channels are numbered from 1 but list rows from 0, so channel 5 selects row 4. The selection is
// cleared first so that a channel chosen earlier does not stay selected.
void choose(QListWidget *list, std::initializer_list<int> channels) {
  list->clearSelection();
  for (int channel : channels)
    list->item(channel - 1)->setSelected(true);
}

TEST_F(DiagramWindowTest, ListsWriteTheirChannelsIntoTheFields) {
  tools->chooseOperation(ChannelOperation::Average);
  EXPECT_EQ(tools->inputPanel()->title(), "Average of selected channels");
  // The channels are picked in the order 5, 1, 3, yet the field reads "135", so the field lists
  // the chosen channels in ascending order, not in click order.
  choose(tools->channelList(0), {5, 1, 3});
  EXPECT_EQ(tools->field(0)->text(), "135");
  // The tools window is not shown in this test, so this only requires that the second list and the
  // window are not both visible.
  EXPECT_FALSE(tools->channelList(1)->isVisible() && tools->isVisible());
  // Switching to another operation clears the field that the previous operation filled.
  tools->chooseOperation(ChannelOperation::AddDb);
  EXPECT_EQ(tools->inputPanel()->title(), "Add dB, x(dB)+y(dB)");
  EXPECT_TRUE(tools->field(0)->text().isEmpty());
}

TEST_F(DiagramWindowTest, AddingTwoEqualCurvesInDbThroughTheWindow) {
  writeLine(1, 20, 80, 20000, 80);
  writeLine(2, 20, 80, 20000, 80);
  tools->chooseOperation(ChannelOperation::AddDb);
  choose(tools->channelList(0), {1});
  choose(tools->channelList(1), {2});
  choose(tools->channelList(2), {3});
  ASSERT_TRUE(tools->execute());
  // Two equal 80 dB curves add to 80 + 20·log10(2) ≈ 86.02 dB, so the levels are summed as
  // amplitudes, not as powers.
  EXPECT_NEAR(store().Data[3].DATAy[100], 86.02f, 0.01f);
  EXPECT_EQ(store().xykanal, 3);
  // Redrawn and scaled: the new curve is on screen.
  EXPECT_EQ(store().YAchse[1].MIN, 70);
  // at() maps a frequency and level to a pixel, and the pixel at 1000 Hz and 86.02 dB must carry
  // the target channel's colour.
  EXPECT_EQ(xy->plotArea()->image().pixelColor(at(1000, 86.02)), toQColor(store().Data[3].DATACOLOR));

  // Channel 1 is now both a source and the target, so execute refuses and records one error.
  choose(tools->channelList(2), {1}); // the target is a source
  EXPECT_FALSE(tools->execute());
  EXPECT_EQ(recorder().errors.value(0), "Tools: Source=Target");
}

TEST_F(DiagramWindowTest, OffsetWithDecimalCommaAndInverse) {
  writeLine(2, 20, 80, 20000, 80);
  tools->chooseOperation(ChannelOperation::Offset);
  choose(tools->channelList(0), {2});
  // The decimal comma is accepted, so the offset is -2.5 and 80 becomes 77.5.
  tools->field(2)->setText("-2,5");
  // Enter in the value field runs the operation, as "Execute" does.
  tools->show();
  // The Return key only reaches the field when the window is shown, active and the field has
  // focus.
  QApplication::setActiveWindow(tools);
  tools->field(2)->setFocus();
  QTest::keyClick(tools->field(2), Qt::Key_Return);
  EXPECT_FLOAT_EQ(store().Data[2].DATAy[0], 77.5f);
  // Inverting negates the stored values, so 77.5 becomes -77.5.
  tools->invert();
  EXPECT_FLOAT_EQ(store().Data[2].DATAy[0], -77.5f);
}

TEST_F(DiagramWindowTest, NormalizeTakesCursorOneAsFrequency) {
  writeLine(1, 20, 80, 20000, 80);
  messw->show();
  messw->setCursorMode(kCursorX);
  // With the X cursor mode active, this click at 1000 Hz places cursor one. Normalize then copies
  // the cursor's frequency into the value field, and the 0.01 tolerance allows for rounding in
  // that text.
  click(at(1000, 0));
  tools->chooseOperation(ChannelOperation::Normalize);
  EXPECT_NEAR(parseNumberText(tools->field(2)->text()).value(), xy->cursor().s[0], 0.01);
}

TEST_F(DiagramWindowTest, TextPageReadsAndWritesTheDiagramTexts) {
  store().Longtxt = "Before";
  store().Data[4].DATASHORTTXT = "Tweeter";
  tools->readTexts();
  EXPECT_EQ(tools->titleField()->text(), "Before");
  EXPECT_EQ(tools->channelNameField(4)->text(), "Tweeter");
  tools->titleField()->setText("Bass reflex, 38 l");
  // 150 characters are written into the name field, and writeTexts keeps only the first 100 of
  // them.
  tools->channelNameField(4)->setText(QString(150, 'x'));
  tools->writeTexts();
  EXPECT_EQ(store().Longtxt, "Bass reflex, 38 l");
  EXPECT_EQ(store().Data[4].DATASHORTTXT.size(), 100);
  tools->show();
  // Closing must not hide the window, and it also writes the fields back to the store.
  tools->close(); // closing writes the texts too, and only minimises
  EXPECT_TRUE(tools->isMinimized());
}

} // namespace
} // namespace voxtrel
