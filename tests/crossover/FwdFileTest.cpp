/*
 * Tests ReadFwdFile and WriteFwdFile on crossover design files. The cases cover a round trip
 * between comma and point locales, the order of sections, refusal by build number, file kind or
 * size, damaged cells and header values, a write that fails partway, files cut at any byte, and
 * the file paths of the measured driver model. Every error goes to the shared recorder(), and
 * SetUp clears it before each test. Files are written into a QTemporaryDir that belongs to each
 * test.
 */
#include "crossover/FwdFile.h"
#include "support/FileSizeLimit.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::FileSizeLimit;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

namespace {

// VOXTREL_FIXTURE_DIR is a string literal macro, so it joins the "/crossover/" literal at compile
// time.
QString fixture(const char *name) { return QStringLiteral(VOXTREL_FIXTURE_DIR "/crossover/") + QLatin1String(name); }

QByteArray readBytes(const QString &path) {
  QFile file(path);
  // A file that cannot be opened reads as an empty array. A missing file then simply compares
  // unequal to any expected content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values have more than two decimals (0.6001, 0.047, 3.99), and the texts hold non-ASCII
// characters and a quote, so rounding and encoding both get exercised. The occupied cells are
// (1,1), (2,1), (2,3), (6,3) and (12,5). The section test expects exactly these, listed row by
// row.
CrossoverDesign sampleDesign() {
  CrossoverDesign design;
  design.SetzeBauteil(1, 1, FwType::AirInductor, 0);
  design.grid.at(1, 1).Wert = 0.6001f;
  design.grid.at(1, 1).Wert2 = 100;
  design.grid.at(1, 1).G = 1;
  design.grid.at(1, 1).Info = QStringLiteral("Luftspule 0,6 mH; 1,0 mm");
  design.SetzeBauteil(2, 3, FwType::Electrolytic, 1);
  design.grid.at(2, 3).Wert = 0.047f;
  design.grid.at(2, 3).G = 2;
  design.SetzeBauteil(12, 5, FwType::Resistor, 3);
  design.grid.at(12, 5).Wert = 3.99f;
  design.grid.at(12, 5).G = 5;
  design.SetzeBauteil(6, 3, FwType::Driver, 1);
  design.SetzeBauteil(2, 1, FwType::TPiece, 2);
  // Going by the read checks below, the aggregate fills fo, fu, Zo, Zu, db, Lsp_Name, Preis,
  // Polung, Filterart, Filtertyp and FilterOrdnungdB in that order. Filtertyp 2 reads back equal
  // to FwKind::LowPass.
  design.basis =
      TFWBasis{2500, 3000, 7.5f, 8.25f, -6, QStringLiteral("Woofer 8\" Ø"), QStringLiteral("12,50"), 1, 3, 2, 12};
  design.fwTyp = FwKind::LowPass;
  design.driverModel.R = QStringLiteral("6,8");
  design.driverModel.Re = QStringLiteral("5,6");
  design.driverModel.Typ = 1;
  design.driverModel.SPL = QStringLiteral("3");
  design.driverModel.tableF = {QStringLiteral("500"), QStringLiteral("10000"), QStringLiteral("20000")};
  design.driverModel.tableZ = {QStringLiteral("1,87"), QStringLiteral("10"), QStringLiteral("20")};
  return design;
}

class FwdFileTest : public testing::Test {
protected:
  // recorder() is shared by every test, so it is emptied here. That way the error lists only hold
  // messages from the current test.
  void SetUp() override { recorder().clear(); }
  QString path(const char *name) const { return dir_.filePath(QLatin1String(name)); }
  QTemporaryDir dir_;
};

} // namespace

TEST_F(FwdFileTest, DesignWrittenInACommaLocaleReadsBackInAPointLocale) {
  const CrossoverDesign written = sampleDesign();
  {
    // The guard sits in its own block, so the German locale is gone again before the file is read
    // under the US locale.
    LocaleGuard german(LocaleGuard::german());
    ASSERT_TRUE(WriteFwdFile(path("a.fwd"), written));
  }
  const QByteArray bytes = readBytes(path("a.fwd"));
  // 0.6001 is written with two decimals and the comma of the locale that was active while writing.
  EXPECT_TRUE(bytes.contains("Wert=0,60\r\n"));
  // µ is the single byte 0xB5 in Windows-1252. The literal is split because "\xb5F" would take F
  // as a further hex digit of the escape.
  EXPECT_TRUE(bytes.contains("Einheit=\xb5"
                             "F\r\n"))
      << "Windows-1252";
  EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CRLF";

  LocaleGuard us(LocaleGuard::us());
  CrossoverDesign read;
  // No section is written for (5,5), so this preset branch shows that reading resets cells the
  // file does not mention.
  read.grid.at(5, 5).G = 9; // no section for this cell: becomes empty with branch 0
  ASSERT_TRUE(ReadFwdFile(path("a.fwd"), read));
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
  for (int x = 1; x <= kFwColumns; ++x) {
    for (int y = 1; y <= kFwRows; ++y) {
      const FWCell &a = written.grid.at(x, y);
      const FWCell &b = read.grid.at(x, y);
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(b.Bauteil, a.Bauteil);
      EXPECT_EQ(b.Ausrichtung, a.Ausrichtung);
      EXPECT_EQ(b.Index, a.Index);
      EXPECT_EQ(b.G, a.G);
      EXPECT_EQ(b.Info, a.Info);
      EXPECT_EQ(b.Einheit, a.Einheit);
      // Each cell is compared field by field. Wert only survives to two decimals, and an empty
      // cell comes back with Wert2 = 1 whatever it held.
      EXPECT_FLOAT_EQ(b.Wert, std::round(a.Wert * 100) / 100) << "values keep two decimals";
      EXPECT_FLOAT_EQ(b.Wert2, a.Bauteil ? a.Wert2 : 1.0f) << "an empty cell reads Wert2 = 1";
    }
  }
  EXPECT_FLOAT_EQ(read.grid.at(2, 3).Wert, 0.05f) << "0.047 µF is stored as 0.05";
  EXPECT_FLOAT_EQ(read.basis.fo, 2500);
  EXPECT_FLOAT_EQ(read.basis.fu, 3000);
  EXPECT_FLOAT_EQ(read.basis.Zo, 7.5f);
  EXPECT_FLOAT_EQ(read.basis.Zu, 8.25f);
  EXPECT_FLOAT_EQ(read.basis.db, -6);
  EXPECT_EQ(read.basis.Lsp_Name, written.basis.Lsp_Name);
  EXPECT_EQ(read.basis.Preis, QStringLiteral("12,50"));
  EXPECT_EQ(read.basis.Polung, 1);
  EXPECT_EQ(read.basis.Filterart, 3);
  EXPECT_EQ(read.basis.Filtertyp, FwKind::LowPass);
  EXPECT_EQ(read.basis.FilterOrdnungdB, 12);
  EXPECT_EQ(read.fwTyp, FwKind::LowPass);
  EXPECT_EQ(read.driverModel.R, QStringLiteral("6,8"));
  EXPECT_EQ(read.driverModel.Typ, 1);
  EXPECT_EQ(read.driverModel.SPL, QStringLiteral("3"));
  EXPECT_EQ(read.driverModel.tableZ[0], QStringLiteral("1,87"));
  EXPECT_EQ(read.driverModel.tableF[2], QStringLiteral("20000"));
}

TEST_F(FwdFileTest, SectionsAreNamedColumnCommaRowAndWrittenRowByRow) {
  LocaleGuard us(LocaleGuard::us());
  ASSERT_TRUE(WriteFwdFile(path("a.fwd"), sampleDesign()));
  const QByteArray bytes = readBytes(path("a.fwd"));
  QList<QByteArray> sections;
  for (const QByteArray &line : bytes.split('\n'))
    if (line.startsWith('['))
      sections << line.trimmed();
  // [Simu] and [Main] come first. The cell sections follow row by row and by column within a row,
  // so [2,1] comes before [2,3], and [12,5] comes last.
  EXPECT_EQ(sections, (QList<QByteArray>{"[Simu]", "[Main]", "[1,1]", "[2,1]", "[2,3]", "[6,3]", "[12,5]"}));
  EXPECT_TRUE(bytes.contains("Build=200500\r\nSystem=Kalvera\r\n"));
  // Under the US locale, header numbers use a point. dB shows one decimal while Z keeps its two.
  EXPECT_TRUE(bytes.contains("Z=8.25\r\ndB=-6.0\r\n"));
}

TEST_F(FwdFileTest, BuildNumberDecidesWhetherTheFileOpens) {
  CrossoverDesign design = sampleDesign();
  // This fixture carries build 200499, as the replacement below shows. It is refused with one
  // fixed message, and it leaves the design exactly as it was.
  EXPECT_FALSE(ReadFwdFile(fixture("old_build.fwd"), design));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Invalid crossover file format. File can not be opened!")});
  EXPECT_EQ(design.grid.at(12, 5).Bauteil, FwType::Resistor) << "a refused file changes nothing";
  EXPECT_FALSE(ReadFwdFile(path("missing.fwd"), design));
  // /dev/zero never ends. It is refused by its file kind before any byte is read, and the message
  // names the path.
  EXPECT_FALSE(ReadFwdFile(QStringLiteral("/dev/zero"), design)) << "refused before it is read";
  EXPECT_TRUE(recorder().errors.last().endsWith(QStringLiteral("/dev/zero: not a regular file")));
  {
    QFile huge(path("huge.fwd"));
    // resize makes a 200 MiB file without writing its contents. The reader refuses it on its size
    // alone.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(200 * 1024 * 1024));
  }
  EXPECT_FALSE(ReadFwdFile(path("huge.fwd"), design));
  EXPECT_TRUE(recorder().errors.last().contains(QStringLiteral("larger than 1")))
      << qPrintable(recorder().errors.last());

  // The same fixture, with the build raised to 200500, opens. Cell (12,5) becomes empty because
  // the fixture has no section for it.
  QByteArray text = readBytes(fixture("old_build.fwd"));
  text.replace("200499", "200500");
  QFile file(path("new.fwd"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  EXPECT_TRUE(ReadFwdFile(path("new.fwd"), design));
  EXPECT_FLOAT_EQ(design.grid.at(1, 1).Wert, 0.6f);
  // No "Simu" section: the model texts stay, the model and level offset fall back.
  EXPECT_EQ(design.driverModel.R, QStringLiteral("6,8"));
  EXPECT_EQ(design.driverModel.Typ, 0);
  EXPECT_EQ(design.driverModel.SPL, QStringLiteral("0"));
  EXPECT_EQ(design.grid.at(12, 5).Bauteil, FwType::Empty);
}

// damaged.fwd uses LF line ends, so reading also has to accept files without CR. Each faulty cell
// is reported as column/row, in file order. In row 1, reading stops at the bad cell 2/1. That cell
// ends with Wert 0, while (5,1) further along keeps its Corner.
TEST_F(FwdFileTest, DamagedCellsAreReportedAndTheRestOfTheirRowKeepsItsContents) {
  CrossoverDesign design;
  design.grid.at(5, 1).Bauteil = FwType::Corner; // previous contents behind the bad cell of row 1
  design.grid.at(2, 1).Wert = 7;
  design.driverModel.Typ = 1;
  design.driverModel.Re = QStringLiteral("5.6");
  design.driverModel.SPL = QStringLiteral("4");
  ASSERT_TRUE(ReadFwdFile(fixture("damaged.fwd"), design)); // LF line ends

  EXPECT_EQ(recorder().errors, (QStringList{QStringLiteral("FW-Edit: Crossover file issue at position 2/1"),
                                            QStringLiteral("FW-Edit: Crossover file issue at position 3/4"),
                                            QStringLiteral("FW-Edit: Crossover file issue at position 4/5"),
                                            QStringLiteral("FW-Edit: Crossover file issue at position 6/6")}));
  EXPECT_FLOAT_EQ(design.grid.at(1, 1).Wert, 0.6f);
  EXPECT_FLOAT_EQ(design.grid.at(1, 1).Wert2, 1) << "missing Wert2 reads as 1";
  EXPECT_FLOAT_EQ(design.grid.at(2, 1).Wert, 0);
  EXPECT_EQ(design.grid.at(5, 1).Bauteil, FwType::Corner) << "row 1 stopped at the bad cell";
  EXPECT_EQ(design.grid.at(2, 3).Einheit, QStringLiteral("µF"));
  EXPECT_FLOAT_EQ(design.grid.at(2, 3).Wert, 4.69f);
  EXPECT_FLOAT_EQ(design.grid.at(7, 2).Wert, -3.3f);
  EXPECT_EQ(design.grid.at(7, 2).G, 12);
  EXPECT_FLOAT_EQ(design.basis.fo, 2500);
  EXPECT_EQ(design.basis.Polung, 1);
  EXPECT_EQ(design.driverModel.R, QStringLiteral("6,5"));
  // Missing driver-model texts keep their current values. An unusable model number leaves Typ as
  // it was, but SPL still falls back to "0".
  EXPECT_EQ(design.driverModel.Re, QStringLiteral("5.6")) << "an absent text keeps the current one";
  EXPECT_EQ(design.driverModel.Typ, 1) << "an unusable model number is ignored";
  EXPECT_EQ(design.driverModel.SPL, QStringLiteral("0"));
}

TEST_F(FwdFileTest, HeaderNumberThatIsNoNumberStopsBeforeTheCells) {
  CrossoverDesign design;
  design.grid.at(1, 1).Wert = 9;
  // The header holds the word "zwei" where a number belongs. Reading fails with one error that
  // quotes the text, and it stops before any cell section, so (1,1) keeps Wert 9.
  EXPECT_FALSE(ReadFwdFile(fixture("bad_header.fwd"), design));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].contains(QStringLiteral("zwei")));
  EXPECT_FLOAT_EQ(design.basis.fo, 3000);
  EXPECT_FLOAT_EQ(design.grid.at(1, 1).Wert, 9);
}

TEST_F(FwdFileTest, FailedWriteKeepsThePreviousFile) {
  LocaleGuard us(LocaleGuard::us());
  ASSERT_TRUE(WriteFwdFile(path("a.fwd"), sampleDesign()));
  const QByteArray before = readBytes(path("a.fwd"));
  {
    // The disk "fills up" after 100 bytes of the new file.
    FileSizeLimit limit(100);
    EXPECT_FALSE(WriteFwdFile(path("a.fwd"), CrossoverDesign{}));
  }
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Error writing the crossover file!\nCannot save ") +
                                              path("a.fwd") + QStringLiteral(": File too large")))
      << qPrintable(recorder().errors[0]);
  // The old file is byte for byte unchanged, and no other file is left in the directory. The new
  // contents therefore go to a separate file first, and that file is removed when the write fails.
  EXPECT_EQ(readBytes(path("a.fwd")), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.fwd")}) << "no temporary left";
}

TEST_F(FwdFileTest, FileCutAnywhereOpensAsFarAsItGoes) {
  test::LocaleGuard german(LocaleGuard::german());
  ASSERT_TRUE(WriteFwdFile(path("whole.fwd"), sampleDesign()));
  const QByteArray whole = readBytes(path("whole.fwd"));
  const qsizetype mainAt = whole.indexOf("Build=200500");
  // The file is cut every 7 bytes. mainAt + 12 is the end of "Build=200500", which is 12
  // characters long. Any cut before that point must be refused. A cut after it either opens or
  // stops at a header number cut in half, with a "holds no" message.
  for (qsizetype cut = 0; cut < whole.size(); cut += 7) {
    QFile file(path("cut.fwd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole.left(cut));
    file.close();
    CrossoverDesign design;
    recorder().clear();
    const bool opened = ReadFwdFile(path("cut.fwd"), design);
    // Refused without a build number; a header number cut in half stops
    // reading with its message; otherwise the file opens.
    const bool headerCut = !recorder().errors.isEmpty() && recorder().errors[0].contains(QStringLiteral("holds no"));
    EXPECT_EQ(opened || headerCut, cut >= mainAt + 12) << cut << " " << recorder().errors.join('|').toStdString();
    // A file cut before the [1,1] section must leave cell (1,1) empty, so nothing from the default
    // design shows through.
    if (opened && cut < whole.indexOf("[1,1]")) {
      EXPECT_EQ(design.grid.at(1, 1).Bauteil, FwType::Empty) << cut;
    }
  }
}

TEST_F(FwdFileTest, TheMeasuredDriverModelKeepsItsFiles) {
  CrossoverDesign written = sampleDesign();
  written.driverModel.Typ = DriverModelType::Measured;
  // These paths contain a space and non-ASCII characters, so they must survive the file encoding
  // unchanged.
  written.driverModel.frdFile = QStringLiteral("/data/tweeter 0°.frd");
  written.driverModel.zmaFile = QStringLiteral("/data/tweeter.zma");
  ASSERT_TRUE(WriteFwdFile(path("m.fwd"), written));
  CrossoverDesign read;
  ASSERT_TRUE(ReadFwdFile(path("m.fwd"), read));
  EXPECT_EQ(read.driverModel.Typ, DriverModelType::Measured);
  EXPECT_EQ(read.driverModel.frdFile, written.driverModel.frdFile);
  EXPECT_EQ(read.driverModel.zmaFile, written.driverModel.zmaFile);

  // A design of the other models names no files and keeps the current ones.
  ASSERT_TRUE(WriteFwdFile(path("z.fwd"), sampleDesign()));
  // sampleDesign has Typ 1, which reads back as DriverModelType::Impedance. For that model no FRD=
  // key is written, and reading keeps the file paths already in the design.
  EXPECT_FALSE(readBytes(path("z.fwd")).contains("FRD="));
  ASSERT_TRUE(ReadFwdFile(path("z.fwd"), read));
  EXPECT_EQ(read.driverModel.Typ, DriverModelType::Impedance);
  EXPECT_EQ(read.driverModel.frdFile, written.driverModel.frdFile);
}
