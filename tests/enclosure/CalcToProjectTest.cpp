// The calculator's "to Project": what reaches the project way on Yes and No.
#include "enclosure/CalcToProject.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// The dialog opened for a way of type 0 starts on the sealed page. Each handOver asks first, then
// writes the page's volume, type and box text into the way.
TEST(CalcToProjectTest, YesHandsTheVolumeOverAndNoPutsBackTheLastOne) {
  recorder().clear();
  LSPtyp way;
  way.Gehaeuse.Typ = 0;
  CalcToProject toProject;
  toProject.openedForWay(way);
  EXPECT_EQ(toProject.page(), EnclosurePage::Sealed);

  CalculatorFields fields;
  fields.page = EnclosurePage::Vented;
  // The comma decimal appears as typed in the question and is still read as 24.6 l.
  fields.ventedVolume = QStringLiteral("24,6");
  GehaeuseTyp result;
  result.Boxdaten = QStringLiteral("Round d=7cm");
  EXPECT_TRUE(toProject.handOver(fields, result, way));
  EXPECT_EQ(recorder().questions,
            QStringList{QStringLiteral("<24,6Ltr.> Transfer the changed volume into the project driver list?")});
  EXPECT_EQ(way.Gehaeuse.Typ, 1);
  EXPECT_FLOAT_EQ(way.Gehaeuse.Volumen, 24.6f);
  EXPECT_EQ(way.Gehaeuse.Boxdaten, result.Boxdaten);

  recorder().clear();
  // Handing over the same volume again neither asks nor writes.
  EXPECT_FALSE(toProject.handOver(fields, result, way)) << "the same volume is not asked again";
  EXPECT_TRUE(recorder().questions.isEmpty());

  fields.page = EnclosurePage::Sealed;
  fields.netVolume = QStringLiteral("18");
  way.Gehaeuse.Volumen = 99; // changed meanwhile
  // On No, the last handed-over volume and type are put back, overwriting the 99 set meanwhile.
  recorder().answerNext(Answer::No);
  EXPECT_TRUE(toProject.handOver(fields, result, way));
  EXPECT_FLOAT_EQ(way.Gehaeuse.Volumen, 24.6f);
  EXPECT_EQ(way.Gehaeuse.Typ, 1);

  fields.page = EnclosurePage::TransmissionLine;
  // The transmission line page has nothing to hand over and is refused with a message.
  EXPECT_FALSE(toProject.handOver(fields, result, way));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Not possible for TL")});
}

} // namespace
} // namespace voxtrel::test
