/*
 * Tests reading and writing the .geh enclosure format. It is an INI-like text in Cp1252 with a
 * [Header] section holding Build and the box keys, followed by one numbered section per element.
 * The tests check that files written in German notation read back under a US locale and that
 * values are rounded on reading. They also cover where the element list ends, that the file has no
 * gaps, that a refused or damaged file leaves the model untouched with a detail naming the place,
 * that every cut-off file is handled, the 50-element cap, that a failed write keeps the old file,
 * and the example file.
 */
#include "construction/GehFile.h"
#include "base/Cp1252.h"
#include "construction/ConstructionFixture.h"
#include "support/FileSizeLimit.h"
#include "support/LocaleGuard.h"

#include <QFile>
#include <QTemporaryDir>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// An unreadable file gives empty bytes, so a comparison fails instead of the test stopping.
QByteArray readBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A box with one element of each kind whose values survive the file's
// rounding (whole cm for the box, 1 decimal for positions and thickness).
ConstructionModel sampleModel() {
  // The cost text keeps its "<Issue>" mark, and Faktor 7 differs from the default 3, so both must
  // really round-trip.
  ConstructionModel model = box(100, 24, 31, 1.9f, QStringLiteral("Multiplex Birke 19 mm"));
  model.box.Holzpreis = QStringLiteral("23.45<Issue>");
  model.box.Faktor = 7;
  model.setElement(1, element(GehType::TweeterRound, 12, 9.5f, 7.25f, 10.4f, 3));
  model.setElement(2, element(GehType::ConeRound, 12, 30, 18.6f, 21, 9.5f));
  ElementTyp square = element(GehType::TweeterSquare2, 12, 48.3f, 4, 10, 4.2f);
  square.D = 14;
  square.E = 8;
  model.setElement(3, square);
  model.setElement(4, limiter(60, 1.9f, QStringLiteral("Multiplex Birke 19 mm")));
  model.setElement(5, midrange(12, 64, 10, 2, 1.6f, QStringLiteral("HDF")));
  ElementTyp port = element(GehType::BassReflexPort, 12, 90, 7, 9, 14);
  port.Front = kRearPanel;
  model.setElement(6, port);
  model.setElement(7, element(GehType::CutoutRectangle, 3, 80, 5, 8));
  model.setElement(8, element(GehType::CutoutRound, 20, 95, 6));
  ElementTyp placed = element(GehType::TweeterSquare, 12, 20, 6.5f, 12, 4);
  // Umlaut, quotes and an equals sign in a value must survive the Cp1252 text and the key=value
  // split.
  placed.Holztyp = QStringLiteral("Hochtöner \"AMT\" = 25 mm");
  model.setElement(9, placed);
  return model;
}

class GehFileTest : public ConstructionTest {
protected:
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

TEST_F(GehFileTest, WrittenInGermanNotationReadsBackInAnyLocale) {
  const ConstructionModel model = sampleModel();
  {
    // The guard's scope limits the German locale to the save.
    LocaleGuard german(LocaleGuard::german());
    ASSERT_TRUE(GehFileSave(path("box.geh"), model));
  }
  const QByteArray bytes = readBytes(path("box.geh"));
  EXPECT_TRUE(bytes.startsWith("[Header]\r\nBuild=23001\r\n"));
  // The box sizes are written with two decimals and a decimal comma.
  EXPECT_TRUE(bytes.contains(toCp1252(QStringLiteral("Höhe=100,00\r\n"))));
  EXPECT_TRUE(bytes.contains("Holz=1,90\r\n"));
  // Positions have four decimals and sizes two, each line ending in CRLF.
  EXPECT_TRUE(bytes.contains("[1]\r\nX=12,0000\r\nY=9,5000\r\nTyp=3\r\nA=7,25\r\n"));
  EXPECT_TRUE(bytes.contains(toCp1252(QStringLiteral("Holztyp=Hochtöner \"AMT\" = 25 mm\r\n"))));

  // Reading under the US locale must still take the decimal commas.
  LocaleGuard us(LocaleGuard::us());
  ConstructionModel read;
  ASSERT_EQ(GehFileOPen(path("box.geh"), read), GehReadResult::Read);
  EXPECT_EQ(read.box, model.box);
  EXPECT_EQ(read.highestSlot, 9);
  for (int slot = 1; slot <= kElementSlots; ++slot)
    EXPECT_EQ(read.element(slot), model.element(slot)) << "slot " << slot;
  EXPECT_FALSE(read.changed);
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(GehFileTest, ReadingRoundsAsTheFileFormatSays) {
  // Mixes "." and "," decimals with bare LF line ends, and leaves out Holzpreis and Faktor.
  const QByteArray bytes = "[Header]\nBuild=23001\nH\xf6he=99.6\nBreite=20,4\nTiefe=30\nHolz=1.94\n"
                           "[1]\nX=10.04\nY=20.06\nTyp=4\nA=1.234\nB=2\nC=3\nD=0\nE=0\nHolztyp=\nFront=2\n";
  ConstructionModel model;
  ASSERT_EQ(readGehBytes(bytes, model), GehReadResult::Read);
  // 99.6 rounds to whole cm, and so does 20.4 for Breite.
  EXPECT_EQ(model.box.Hoehe, 100);
  EXPECT_EQ(model.box.Breite, 20);
  EXPECT_FLOAT_EQ(model.box.Holz, 1.9f);
  // Missing keys give the cost "0" and the scale 3.
  EXPECT_EQ(model.box.Holzpreis, QStringLiteral("0"));
  EXPECT_EQ(model.box.Faktor, 3);
  EXPECT_FLOAT_EQ(model.element(1).X, 10.0f);
  // Positions keep one decimal (20.06 to 20.1) and sizes two (1.234 to 1.23).
  EXPECT_FLOAT_EQ(model.element(1).Y, 20.1f);
  EXPECT_FLOAT_EQ(model.element(1).A, 1.23f);
  EXPECT_TRUE(model.element(1).onRear());
}

TEST_F(GehFileTest, ElementListEndsAtTheFirstTypZero) {
  const QByteArray header = "[Header]\r\nBuild=23001\r\nH\xf6he=50\r\nBreite=20\r\nTiefe=25\r\nHolz=1.9\r\n";
  const QByteArray one = "X=10\r\nY=10\r\nTyp=11\r\nA=5\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\nFront=0\r\n";
  ConstructionModel model = sampleModel();
  // [1] with Typ=0 ends the list, so the element in [2] is ignored. The header is still read, and
  // the sample's nine elements are replaced.
  ASSERT_EQ(readGehBytes(header + "[1]\r\nTyp=0\r\n[2]\r\n" + one, model), GehReadResult::Read);
  EXPECT_EQ(model.highestSlot, 0);
  EXPECT_EQ(model.objectCount(), 0);
  EXPECT_EQ(model.box.Hoehe, 50);
  // A missing section ends the list too.
  ASSERT_EQ(readGehBytes(header + "[1]\r\n" + one + "[3]\r\n" + one, model), GehReadResult::Read);
  EXPECT_EQ(model.objectCount(), 1);
}

TEST_F(GehFileTest, DeletedElementLeavesNoGapInTheFile) {
  ConstructionModel model = box(60, 25, 30, 1.9f);
  for (int slot = 1; slot <= 4; ++slot)
    model.setElement(slot, element(GehType::CutoutRound, 12.5f, 10.0f * slot, float(slot)));
  // Saving after slot 2 is cleared writes three consecutive sections; reading them moves 3 and 4
  // down to slots 2 and 3.
  model.clearElement(2);
  ASSERT_TRUE(GehFileSave(path("gap.geh"), model));
  ConstructionModel read;
  ASSERT_EQ(GehFileOPen(path("gap.geh"), read), GehReadResult::Read);
  EXPECT_EQ(read.objectCount(), 3);
  EXPECT_EQ(read.highestSlot, 3);
  EXPECT_EQ(read.element(1).A, 1);
  EXPECT_EQ(read.element(2).A, 3);
  EXPECT_EQ(read.element(3).A, 4);
}

TEST_F(GehFileTest, RefusedFilesLeaveTheModelAlone) {
  // Build 22999 is below the 23001 written on save.
  writeBytes(path("old.geh"), "[Header]\r\nBuild=22999\r\nH\xf6he=50\r\nBreite=20\r\nTiefe=25\r\nHolz=1.9\r\n");
  const ConstructionModel before = sampleModel();
  ConstructionModel model = before;
  EXPECT_EQ(GehFileOPen(path("old.geh"), model), GehReadResult::TooOld);
  EXPECT_EQ(recorder().errors.value(0),
            QStringLiteral("Enclosure file version not supported (old version): ") + path("old.geh"));
  EXPECT_EQ(GehFileOPen(path("none.geh"), model), GehReadResult::Missing);
  EXPECT_EQ(recorder().errors.value(1), QStringLiteral("Can not find enclosure file: ") + path("none.geh"));
  // A folder cannot be read as a file; each error is appended, so they appear in call order.
  EXPECT_EQ(GehFileOPen(dir.path(), model), GehReadResult::ReadError);
  EXPECT_TRUE(recorder().errors.value(2).startsWith(QStringLiteral("Error read enclosure file: ")));
  // None of the three refusals touched the model.
  EXPECT_EQ(model, before);
}

TEST_F(GehFileTest, DamagedContentIsAReadErrorThatSaysWhere) {
  const QByteArray header = "[Header]\r\nBuild=23001\r\nTiefe=25\r\nHolz=1.9\r\n";
  const QByteArray element = "[1]\r\nX=10\r\nY=10\r\nTyp=11\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\n";
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *detail;
  };
  // Each case starts from the sample model and must leave it equal. The garbage bytes contain zero
  // bytes, so their length is given explicitly.
  const Case cases[] = {
      {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "the section [Header] is missing"},
      {"height not a number", header + "H\xf6he=abc\r\nBreite=20\r\n", "\"abc\" is not a valid value for H\xc3\xb6he"},
      {"negative width", header + "H\xf6he=50\r\nBreite=-20\r\n", "\"-20\" is not a valid value for Breite"},
      {"huge width", header + "H\xf6he=50\r\nBreite=1e9\r\n", "\"1e9\" is not a valid value for Breite"},
      {"width missing", header + "H\xf6he=50\r\n", "the key \"Breite\" is missing"},
      {"negative size", header + "H\xf6he=50\r\nBreite=20\r\n" + element + "A=-5\r\nFront=0\r\n",
       "section [1]: \"-5\" is not a valid value for A"},
      {"cut off", header + "H\xf6he=50\r\nBreite=20\r\n" + element + "A=5\r\nFro", "section [1]: the key \"Front\""},
      {"no type", header + "H\xf6he=50\r\nBreite=20\r\n[1]\r\nX=3\r\n", "section [1]: the key \"Typ\""},
      {"type not a byte", header + "H\xf6he=50\r\nBreite=20\r\n[1]\r\nTyp=300\r\n", "\"300\" is not a valid value"},
  };
  for (const Case &c : cases) {
    ConstructionModel model = sampleModel();
    QString detail;
    EXPECT_EQ(readGehBytes(c.bytes, model, &detail), GehReadResult::ReadError) << c.name;
    EXPECT_TRUE(detail.contains(QString::fromUtf8(c.detail))) << c.name << ": " << qPrintable(detail);
    EXPECT_EQ(model, sampleModel()) << c.name;
  }
}

TEST_F(GehFileTest, EveryCutOfAGoodFileReadsWhatIsWholeOrIsRefused) {
  // Every shorter prefix of a complete file may be read or refused, but must never count as
  // missing. Any elements read must match the sample's types in order.
  const QByteArray bytes = gehFileBytes(sampleModel());
  for (qsizetype length = 0; length < bytes.size(); ++length) {
    ConstructionModel model;
    const GehReadResult result = readGehBytes(bytes.left(length), model);
    ASSERT_NE(result, GehReadResult::Missing);
    if (result == GehReadResult::Read) {
      // Only whole elements come through, in order.
      for (int slot = 1; slot <= model.highestSlot; ++slot)
        ASSERT_EQ(model.element(slot).Typ, sampleModel().element(slot).Typ) << "cut at " << length;
    }
  }
}

TEST_F(GehFileTest, MoreThanFiftyElementsKeepTheFirstFiftyAndWarn) {
  QByteArray bytes = "[Header]\r\nBuild=23001\r\nH\xf6he=200\r\nBreite=20\r\nTiefe=25\r\nHolz=1.9\r\n";
  // 52 elements, each with its number as Y; the 200 cm height keeps them all inside the box.
  for (int i = 1; i <= 52; ++i)
    bytes += QStringLiteral("[%1]\r\nX=10\r\nY=%1\r\nTyp=11\r\nA=1\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\nFront=0\r\n")
                 .arg(i)
                 .toLatin1();
  ConstructionModel model;
  ASSERT_EQ(readGehBytes(bytes, model), GehReadResult::Read);
  EXPECT_EQ(model.objectCount(), 50);
  // Slot 50 holds the 50th section, so the first 50 are kept in order, with one message.
  EXPECT_EQ(model.element(50).Y, 50);
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral(
                                     "The enclosure file holds more than 50 elements. Only the first 50 were read.")});
}

TEST_F(GehFileTest, FailedWriteKeepsTheOldFile) {
  ConstructionModel model = sampleModel();
  ASSERT_TRUE(GehFileSave(path("keep.geh"), model));
  const QByteArray old = readBytes(path("keep.geh"));
  // Filling slots 10 to 50 makes the new file longer than the old one.
  for (int slot = 10; slot <= kElementSlots; ++slot)
    model.setElement(slot, element(GehType::CutoutRound, 1, 1, 1));
  {
    // The limit allows only the old file's size, so this save must fail.
    FileSizeLimit limit(old.size());
    EXPECT_FALSE(GehFileSave(path("keep.geh"), model));
  }
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Error writing enclosure file\nCannot save ")));
  // The failed save leaves the old bytes in place, unchanged.
  EXPECT_EQ(readBytes(path("keep.geh")), old);
}

TEST_F(GehFileTest, ExampleEnclosureOpens) {
  ConstructionModel model;
  // The example file is found in the build's binary folder.
  ASSERT_EQ(GehFileOPen(QStringLiteral(VOXTREL_BIN_DIR "/Example 2-way.geh"), model), GehReadResult::Read);
  EXPECT_EQ(model.objectCount(), 4);
  EXPECT_EQ(model.box.Holztyp, QStringLiteral("EX-MDF-19"));
}

} // namespace
