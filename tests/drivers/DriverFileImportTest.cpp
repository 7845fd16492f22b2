// Importing driver files into a real driver store: the enciphered .spk
// files, SpeakerSIM and WinISD files; every sheet entry against the file's
// values, duplicates, bad files amid good ones, and bad input of every kind.
#include "DriverFileSamples.h"
#include "DriverStoreFixture.h"
#include "drivers/DriverImport.h"
#include "drivers/TextDriverFiles.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace voxtrel;
using namespace voxtrel::test;
using Row = DriverSheet::Row;

namespace {

// Extends DriverStoreTest with helpers for the import tests. They import through the fixture's
// store with a key built from the test settings. They also read back, by name, the stored sheet,
// the notes, or the whole speaker table for before-and-after comparisons.
class DriverFileImportTest : public DriverStoreTest {
protected:
  // Every import through this helper uses the fixture's key and the settings' signature. Tests
  // that need another key, or none, call importDriverFiles directly.
  std::vector<DriverFileImport> import(DriverFileFormat format, const QStringList &files) {
    return importDriverFiles(db, format, files, {key, settings.signature});
  }
  // The stored driver as the sheet shows it.
  DriverSheet stored(const QString &name) {
    // Looks the driver up by its BEZ column and demands exactly one id, so a duplicate stored
    // under the same name fails the test.
    const auto ids = db.store().idsWhere(QStringLiteral("BEZ"), name);
    EXPECT_TRUE(ids && ids->size() == 1) << name.toStdString();
    DriverSheet sheet;
    // A missing driver leaves the sheet default, so the checks that follow report mismatches
    // instead of dereferencing an empty list.
    if (ids && !ids->empty())
      sheet.load(*db.store().record(ids->front()), QStringLiteral("EUR"));
    return sheet;
  }
  QString storedNotes(const QString &name) {
    const auto ids = db.store().idsWhere(QStringLiteral("BEZ"), name);
    // Reads the notes from the record's Bemerkung column rather than through the sheet. Unlike
    // stored, it does not check that the driver exists.
    return columnValue(*db.store().record(ids->front()), "Bemerkung").toString();
  }
  // Every row of the table, for before-and-after comparisons.
  QStringList dump() {
    QStringList rows;
    QSqlQuery query(db.store().database());
    // Ordering by ID keeps two dumps of unchanged data identical, so any added, removed or altered
    // row makes the lists differ.
    query.exec(QStringLiteral("SELECT * FROM speaker ORDER BY ID"));
    while (query.next()) {
      QStringList fields;
      for (int i = 0; i < query.record().count(); ++i)
        fields << query.value(i).toString();
      // Each row becomes one string of its fields joined by bars, so a change in any column shows
      // as an unequal element.
      rows << fields.join('|');
    }
    return rows;
  }
  // Writes the bytes under the fixture's directory and returns the path whether or not the write
  // succeeded.
  QString file(const QString &name, const QByteArray &bytes) { return writeFile(dir.filePath(name), bytes); }

  DriverImportSettings settings = testImportSettings();
  // Declared after settings, so member initialisation builds the key from settings that are
  // already filled.
  DriverFileKey key{settings};
};

// The sample driver of both text formats, in the sheet's units.
const std::vector<std::pair<int, double>> kAcmeW18 = {
    {Row::Fs, 35.2}, {Row::Vas, 45.2},  {Row::Qes, 0.38}, {Row::Qms, 4.1},     {Row::Qts, 0.348}, {Row::Re, 5.6},
    {Row::Sd, 214},  {Row::Bl, 9.2},    {Row::Le, 0.85},  {Row::Xlin, 6.5},    {Row::Cms, 0.77},  {Row::Mms, 32},
    {Row::Rms, 2},   {Row::Nref, 0.38}, {Row::Spl, 90.1}, {Row::RmsPower, 100}};

// Reads a sheet value with the default QLocale; text that does not parse gives 0.0.
double number(const QString &text) { return QLocale().toDouble(text); }

void expectNumbers(const DriverSheet &sheet, const std::vector<std::pair<int, double>> &expected) {
  // The tolerance is relative plus a tiny absolute part, so zero expectations still compare. For
  // Fs 35.2 the allowed error is about 3.5e-5; for a value of 0 it is 1e-9. The row's label names
  // the failing entry.
  for (const auto &[row, value] : expected)
    EXPECT_NEAR(number(sheet.value(row)), value, std::abs(value) * 1e-6 + 1e-9) << sheet.label(row).toStdString();
}

TEST_F(DriverFileImportTest, SpkFileFillsEverySheetEntryFromItsSlot) {
  const SpkRecord record = sampleSpkRecord();
  // The record is enciphered under the fixture's key, the same one import passes, so the file must
  // decode and fill every slot.
  const QString path = file(QStringLiteral("m130.spk"), spkBytes(record, key));
  const auto results = import(DriverFileFormat::Spk, {path});
  ASSERT_EQ(results.size(), 1u);
  // On failure the recorded messages are printed to show why the import was refused.
  EXPECT_EQ(results[0].outcome, ImportOutcome::Imported) << recorder().messages.join('\n').toStdString();
  EXPECT_EQ(recorder().messages, QStringList{});
  const QString name = QStringLiteral("Kl\u00e4ng M 130");
  EXPECT_EQ(db.sheet().value(Row::Name), name); // moved to the imported driver
  const DriverSheet sheet = stored(name);
  // Manufacturer and type come back upper-cased, while the name keeps its case and its accented
  // letter.
  EXPECT_EQ(sheet.value(Row::Manufacturer), QStringLiteral("GRUESS AUDIO"));
  EXPECT_EQ(sheet.value(Row::Type), QStringLiteral("MID130"));
  EXPECT_EQ(sheet.value(Row::ArticleNumber), QStringLiteral("GA-M130"));
  EXPECT_EQ(sheet.value(Row::Pdf), QStringLiteral("ga_m130.pdf"));
  EXPECT_EQ(sheet.value(Row::Web), QStringLiteral("www.example.com/m130"));
  EXPECT_EQ(sheet.value(Row::Shape), QStringLiteral("RECTANGLE"));
  EXPECT_EQ(sheet.value(Row::Z), QStringLiteral("8"));
  // The notes keep their CR LF line break unchanged.
  EXPECT_EQ(storedNotes(name), QStringLiteral("Rectangular midrange\r\nsecond line"));
  // The price slot is written with a decimal comma, 59,90, and still reads as 59.9. The remaining
  // entries follow the sample record's slot order.
  expectNumbers(sheet, {{Row::Price, 59.9}, {Row::Dimension1, 146}, {Row::Dimension2, 150}, {Row::Dimension3, 118},
                        {Row::Depth, 68},   {Row::Fs, 58},          {Row::Qms, 4.1},        {Row::Qes, 0.55},
                        {Row::Qts, 0.485},  {Row::Vas, 7.73},       {Row::Nref, 0.268},     {Row::Ebp, 105.5},
                        {Row::Sd, 83},      {Row::Bl, 6.04},        {Row::Cms, 0.793},      {Row::Mms, 9.5},
                        {Row::Rms, 0.844},  {Row::Spl, 86.4},       {Row::Re, 5.8},         {Row::Zres, 49},
                        {Row::Le, 0.45},    {Row::MaxPower, 120},   {Row::RmsPower, 60},    {Row::GapHeight, 5},
                        {Row::Xlin, 3},     {Row::Xmax, 5.5}});
  // The imported row is owned by user id 42 and, unlike the trashed driver of the last test,
  // carries no MEMSICKE mark.
  const auto owner = db.store().record(db.store().idsWhere(QStringLiteral("BEZ"), name)->front());
  EXPECT_EQ(columnValue(*owner, "UserID").toString(), QStringLiteral("42"));
  EXPECT_TRUE(columnValue(*owner, "MEMSICKE").isNull());
}

TEST_F(DriverFileImportTest, SpkTypeAndShapeDefaultsAndDimensionSlotsFollowTheShape) {
  struct Case {
    const char *type, *shape;
    const char *expectedType, *expectedShape;
    std::vector<std::pair<int, double>> dimensions;
  };
  // Slots 9, 10, 11 and 35 hold 146, 150, 118 and 122.
  const Case cases[] = {
      {"", "", "NEW", "ROUND", {{Row::Dimension1, 146}, {Row::Dimension2, 118}}},
      {"tweeter25", "round", "TWEETER25", "ROUND", {{Row::Dimension1, 146}, {Row::Dimension2, 118}}},
      {"woofer", "Other", "WOOFER", "OTHER", {{Row::Dimension1, 146}, {Row::Dimension2, 150}, {Row::Dimension3, 118}}},
      {"airmotion",
       "rectangle-rectangle",
       "AIRMOTION",
       "RECTANGLE-RECTANGLE",
       {{Row::Dimension1, 146}, {Row::Dimension2, 150}, {Row::Dimension3, 118}, {Row::Dimension4, 122}}},
  };
  int n = 0;
  for (const Case &c : cases) {
    SpkRecord record = sampleSpkRecord();
    // Each case gets its own name, Driver 1 to Driver 4, so no import is skipped as already
    // present.
    record.texts[0] = QStringLiteral("Driver %1").arg(++n);
    // Slot 2 holds the type and slot 8 the shape. As the first case shows, empty texts fall back
    // to NEW and ROUND, and both are upper-cased.
    record.texts[2] = QString::fromLatin1(c.type);
    record.texts[8] = QString::fromLatin1(c.shape);
    // Every case rewrites d.spk, so each import reads only this case's record.
    ASSERT_EQ(import(DriverFileFormat::Spk, {file(QStringLiteral("d.spk"), spkBytes(record, key))})[0].outcome,
              ImportOutcome::Imported);
    const DriverSheet sheet = stored(record.texts[0]);
    EXPECT_EQ(sheet.value(Row::Type), QLatin1String(c.expectedType));
    EXPECT_EQ(sheet.value(Row::Shape), QLatin1String(c.expectedShape));
    expectNumbers(sheet, c.dimensions);
    // Rows after the shape's last dimension must stay empty. A round basket gives two entries, so
    // Dimension3 and Dimension4 are checked. The loop relies on the dimension rows being
    // consecutive.
    for (int row = Row::Dimension1 + int(c.dimensions.size()); row <= Row::Dimension4; ++row)
      EXPECT_EQ(sheet.value(row), QString()) << row;
  }
}

TEST_F(DriverFileImportTest, BadSpkFilesAreReportedByNameAndLeaveTheStoreUnchanged) {
  DriverFileKey otherTeam(settings);
  // Only the team part differs, so under the fixture's key the file deciphers to garbage and must
  // be rejected as invalid content.
  otherTeam.SetDriverFileKey(QStringLiteral("another-team"));
  const QByteArray good = spkBytes(sampleSpkRecord(), key);
  QByteArray random(kSpkRecordSize, '\0');
  // The fixed seed 7 keeps the random record the same on every run; the fill covers size/4 32-bit
  // words.
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
  struct Case {
    const char *name;
    QByteArray bytes;
    ImportOutcome outcome;
    const char *message;
  };
  // Truncation at 8000 bytes and random bytes fail as invalid content, while padding the file to
  // 10000 bytes is refused as too large with a Cannot read message.
  const Case cases[] = {
      {"other_key.spk", spkBytes(sampleSpkRecord(), otherTeam), ImportOutcome::Invalid,
       "Import: File content invalid: "},
      {"truncated.spk", good.left(8000), ImportOutcome::Invalid, "Import: File content invalid: "},
      {"random.spk", random, ImportOutcome::Invalid, "Import: File content invalid: "},
      {"too_long.spk", good + QByteArray(10000 - good.size(), 'x'), ImportOutcome::TooLarge, "Cannot read "},
  };
  // A snapshot taken before any bad file, so the end check proves none of them wrote a row.
  const QStringList before = dump();
  for (const Case &c : cases) {
    // Cleared per case, so the count below covers this file's errors alone.
    recorder().clear();
    const QString path = file(QLatin1String(c.name), c.bytes);
    const auto results = import(DriverFileFormat::Spk, {path});
    EXPECT_EQ(results[0].outcome, c.outcome) << c.name;
    ASSERT_EQ(recorder().errors.size(), 1) << c.name;
    EXPECT_TRUE(recorder().errors[0].startsWith(QLatin1String(c.message))) << recorder().errors[0].toStdString();
    // Each error names the file, so it is clear which of several files failed.
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(c.name)));
  }
  // Just below the limit the file is read as one record and the rest ignored.
  recorder().clear();
  EXPECT_EQ(import(DriverFileFormat::Spk, {file(QStringLiteral("tail.spk"), good + QByteArray(1253, 'x'))})[0].outcome,
            ImportOutcome::Imported);
  // The valid tail file did add a driver; removing it lets the dump below compare equal to the
  // snapshot.
  db.store().remove(db.store().idsWhere(QStringLiteral("BEZ"), QStringLiteral("Kl\u00e4ng M 130"))->front());
  EXPECT_EQ(dump(), before);

  recorder().clear();
  // This path is never written, so the import reports the file as unreadable.
  const auto missing = import(DriverFileFormat::Spk, {dir.filePath(QStringLiteral("missing.spk"))});
  EXPECT_EQ(missing[0].outcome, ImportOutcome::Unreadable);
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("File not exists: ")));

  recorder().clear();
  // A default-built key is not configured, so even the good file is refused with NoKey and nothing
  // is stored.
  const auto unkeyed = importDriverFiles(db, DriverFileFormat::Spk, {file(QStringLiteral("m.spk"), good)},
                                         {DriverFileKey(), settings.signature});
  EXPECT_EQ(unkeyed[0].outcome, ImportOutcome::NoKey);
  EXPECT_TRUE(recorder().errors.value(0).contains(QStringLiteral("No driver-file key is configured")));
  EXPECT_EQ(dump(), before);
}

TEST_F(DriverFileImportTest, TeamKeyPartReplacesTheSecondPartOfTheKey) {
  DriverFileKey team(settings);
  // Setting a team part replaces the second part, so the key text becomes the first part followed
  // by team-7. That text is 25 plus 6 = 31 characters, so the cipher takes 31 bytes: 15 whole
  // UTF-16LE characters and the low byte of the 16th.
  ASSERT_TRUE(team.SetDriverFileKey(QStringLiteral("team-7")));
  EXPECT_EQ(team.text(), settings.keyFirstPart + QStringLiteral("team-7"));
  // The cipher takes as many bytes of the UTF-16LE text as it has characters.
  EXPECT_EQ(team.bytes(), QByteArray("T\0e\0s\0t\0-\0k\0e\0y\0-\0f\0i\0r\0s\0t\0-\0p", 31));
  const QString path = file(QStringLiteral("team.spk"), spkBytes(sampleSpkRecord(), team));
  // The fixture's key still holds the default second part, so it cannot read a file made under the
  // team key.
  EXPECT_EQ(import(DriverFileFormat::Spk, {path})[0].outcome, ImportOutcome::Invalid);
  EXPECT_EQ(importDriverFiles(db, DriverFileFormat::Spk, {path}, {team, settings.signature})[0].outcome,
            ImportOutcome::Imported);

  struct Entry {
    const char *text;
    bool own;
    const char *part;
  };
  // A plain entry yields the configured second part only when it is the user's own. With a bar,
  // the part is the text after the first bar up to any next bar. An empty part stays empty even
  // for the own entry.
  const Entry entries[] = {{"4711", true, "second16chars-ok"},
                           {"4711", false, ""},
                           {"bert|team-7", false, "team-7"},
                           {"bert|team-7|rest", false, "team-7"},
                           {"anna|", true, ""}};
  for (const Entry &e : entries)
    EXPECT_EQ(team.keyPartOfUserIdEntry(QLatin1String(e.text), e.own), QLatin1String(e.part)) << e.text;

  QString error;
  // An unconfigured key refuses a team part and explains the refusal in an Import message.
  EXPECT_FALSE(DriverFileKey().SetDriverFileKey(QStringLiteral("x"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("Import")));
  DriverImportSettings shortKey = settings;
  // Dropping one of the sixteen characters of the second part leaves the key unconfigured.
  shortKey.keySecondPart.chop(1);
  EXPECT_FALSE(DriverFileKey(shortKey).configured());
}

TEST_F(DriverFileImportTest, SpeakerSimFilesConvertSiUnitsIntoTheSheet) {
  // Two files are imported in one call, the second written on a single line.
  const auto results =
      import(DriverFileFormat::SpeakerSim, {sampleFile("acme_w18.sdrv"), sampleFile("acme_t25_oneline.sdrv")});
  ASSERT_EQ(results.size(), 2u);
  // Results follow the order of the file list and carry the name each file gives.
  EXPECT_EQ(results[0].driver, QStringLiteral("W18"));
  EXPECT_EQ(results[1].driver, QStringLiteral("T25"));
  for (const auto &r : results)
    EXPECT_EQ(r.outcome, ImportOutcome::Imported);
  EXPECT_EQ(recorder().errors, QStringList{});
  // The stored type is NEW, and the first message asks for the driver type to be set.
  EXPECT_TRUE(recorder().messages.value(0).startsWith(QStringLiteral("Complete import: Set driver type")));

  const DriverSheet woofer = stored(QStringLiteral("W18"));
  EXPECT_EQ(woofer.value(Row::Manufacturer), QStringLiteral("ACME"));
  EXPECT_EQ(woofer.value(Row::Type), QStringLiteral("NEW"));
  EXPECT_EQ(woofer.value(Row::Shape), QStringLiteral("ROUND"));
  EXPECT_EQ(woofer.value(Row::Z), QStringLiteral("8"));
  // The notes record which format the driver came from.
  EXPECT_EQ(storedNotes(QStringLiteral("W18")), QStringLiteral("Import SpeakerSIM"));
  expectNumbers(woofer, kAcmeW18);
  // Xmax and Ebp come out as 0 for this file.
  expectNumbers(woofer, {{Row::Xmax, 0}, {Row::Ebp, 0}});
  // Written on one line, the file gives Vas in litres.
  const DriverSheet tweeter = stored(QStringLiteral("T25"));
  EXPECT_EQ(tweeter.value(Row::Z), QStringLiteral("4"));
  // The tweeter's small values, down to Vas 0.008, must come through the unit conversion intact.
  expectNumbers(tweeter, {{Row::Vas, 0.008}, {Row::Fs, 850}, {Row::Sd, 7.1}, {Row::Mms, 0.32}, {Row::Nref, 0.448}});
}

TEST_F(DriverFileImportTest, SpeakerSimNameLineGivesManufacturerAndName) {
  struct Case {
    const char *line;
    const char *manufacturer, *name;
  };
  const Case cases[] = {
      {"\"name\": \"Acme W 18\"", "ACME", "W18"},    // a blank after the colon: empty first word
      {"\"name\":\"Acme W18\"", "ACME", "ACME W18"}, // two words: the name stays whole
      {"\"name\":\"X Acme W 18\"", "ACME", "W18"},   // a one-letter first word is no manufacturer
      {"\"name\":\"Acme T 25\"", "ACME", "T25"},     // no blank: the model's words follow the maker's
      {"\"name\":\"Woofer\"", "", "WOOFER"},
  };
  for (const Case &c : cases) {
    // Each case is parsed straight from bytes, without touching the store.
    const TextDriverFile file = readSpeakerSimFile(QByteArray(c.line) + "\n\"re\": 4\n");
    ASSERT_TRUE(file.ok) << c.line;
    EXPECT_EQ(file.values[SlotManufacturer], QLatin1String(c.manufacturer)) << c.line;
    EXPECT_EQ(file.values[SlotName], QLatin1String(c.name)) << c.line;
  }
}

TEST_F(DriverFileImportTest, WinIsdFilesTakeEbpAndTheCommentAsWebLink) {
  const QString plain = file(QStringLiteral("plain.wdr"), "Model=Plain\nComment=www.plain.example\nRe=5.0\n"
                                                          "XLE=3\nLE=0.0005\n");
  const QString sharp = file(QStringLiteral("sharp.wdr"), "Model=Sharp\nRe=5.1\nLe=0.001\nComment=\n");
  const auto results = import(DriverFileFormat::WinIsd, {sampleFile("acme_w18.wdr"), plain, sharp});
  for (const auto &r : results)
    EXPECT_EQ(r.outcome, ImportOutcome::Imported) << r.file.toStdString();
  EXPECT_EQ(recorder().errors, QStringList{});

  // The WinISD model name is stored upper-cased.
  const DriverSheet woofer = stored(QStringLiteral("W18 WOOFER"));
  EXPECT_EQ(woofer.value(Row::Manufacturer), QStringLiteral("ACME"));
  EXPECT_EQ(woofer.value(Row::Web), QStringLiteral("www.acme-audio.example/w18"));
  EXPECT_EQ(storedNotes(QStringLiteral("W18 WOOFER")), QStringLiteral("Import WinISD"));
  expectNumbers(woofer, kAcmeW18);
  expectNumbers(woofer, {{Row::Ebp, 92.6}});
  // Re 5.0 is a 4-ohm driver, 5.1 an 8-ohm one; only a line that begins
  // with LE= is the inductance.
  const DriverSheet p = stored(QStringLiteral("PLAIN"));
  EXPECT_EQ(p.value(Row::Z), QStringLiteral("4"));
  // LE=0.0005 shows as 0.5, a factor of 1000 between file and sheet.
  EXPECT_EQ(p.value(Row::Le), QStringLiteral("0.5"));
  EXPECT_EQ(p.value(Row::Web), QStringLiteral("www.plain.example"));
  EXPECT_EQ(stored(QStringLiteral("SHARP")).value(Row::Z), QStringLiteral("8"));
  // An empty Comment line leaves the web entry empty.
  EXPECT_EQ(stored(QStringLiteral("SHARP")).value(Row::Web), QString());
  EXPECT_EQ(readWinIsdFile("Comment=acme.example\n").values[SlotComment], QStringLiteral("www.acme.example"));
}

TEST_F(DriverFileImportTest, BadTextFilesAreReportedByNameAndNothingOfThemIsStored) {
  struct Case {
    DriverFileFormat format;
    const char *name;
    QByteArray bytes;
    const char *problem;
  };
  // The cases cover a letter O inside a number, values too large, a file without a name line, a
  // file without Re, UTF-16 text and binary bytes. Each case's problem text must appear in its
  // error.
  const Case cases[] = {
      {DriverFileFormat::WinIsd, "letters.wdr", "Model=L\nRe=6\nfs=3O.5\n", "FS: no number: 3O.5"},
      {DriverFileFormat::SpeakerSim, "letters.sdrv", "\"name\": \"A L\"\n\"re\": 6\n\"fs\": \"abc\"\n",
       "FS: no number"},
      {DriverFileFormat::WinIsd, "huge.wdr", "Model=H\nRe=6\nVas=1e30\n", "VAS: value out of range"},
      {DriverFileFormat::SpeakerSim, "huge.sdrv", "\"name\": \"A H\"\n\"re\": 1e300\n", "RE: value out of range"},
      {DriverFileFormat::WinIsd, "noname.wdr", "Brand=X\nRe=6\n", "no driver name"},
      {DriverFileFormat::WinIsd, "utf16.wdr", QByteArray("M\0o\0d\0e\0l\0=\0U\0\n\0", 16), "not a text file"},
      {DriverFileFormat::SpeakerSim, "binary.sdrv", QByteArray("\x7f\x45\x4c\x46\x02\x01\x00\x00", 8),
       "not a text file"},
      {DriverFileFormat::WinIsd, "nore.wdr", "Model=NoRe\nfs=30\n", "Re: no number"},
  };
  // A snapshot for checking that no row from the bad files reaches the table.
  const QStringList before = dump();
  for (const Case &c : cases) {
    recorder().clear();
    const auto results = import(c.format, {file(QLatin1String(c.name), c.bytes)});
    EXPECT_EQ(results[0].outcome, ImportOutcome::Invalid) << c.name;
    ASSERT_EQ(recorder().errors.size(), 1) << c.name;
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(c.name))) << recorder().errors[0].toStdString();
    EXPECT_TRUE(recorder().errors[0].contains(QLatin1String(c.problem))) << recorder().errors[0].toStdString();
  }
  EXPECT_EQ(dump(), before);

  // A key that only occurs inside another word is not the key; text in any
  // of the accepted encodings is read.
  const TextDriverFile typeLine = readWinIsdFile("Model=T\nPe=80\nType=Woofer\n");
  // Type= contains pe= only inside another word, so the power comes from the Pe line, kept with
  // three decimals.
  EXPECT_TRUE(typeLine.ok);
  EXPECT_EQ(typeLine.values[SlotPower], QStringLiteral("80.000"));
  // The same UTF-16 text that failed as utf16.wdr is read when it starts with the two prefix bytes
  // shown.
  EXPECT_EQ(readWinIsdFile(QByteArray("\xff\xfeM\0o\0d\0e\0l\0=\0U\0\n\0", 18)).values[SlotName], QStringLiteral("U"));
  // Single-byte text is accepted too. The manufacturer is upper-cased with the sharp s written as
  // SS, while the umlaut stays, unlike the sheet's MUELLER.
  EXPECT_EQ(readWinIsdFile("Brand=Gr\xfc\xdf\n").values[SlotManufacturer], QStringLiteral("GR\u00dcSS"));
}

TEST_F(DriverFileImportTest, PresentNamesAreSkippedWhereverTheyAreAndBadFilesDoNotStopTheRest) {
  // A first import puts W18 into the store.
  ASSERT_EQ(import(DriverFileFormat::SpeakerSim, {sampleFile("acme_w18.sdrv")})[0].outcome, ImportOutcome::Imported);
  // The driver now lies in the trash under another user's id.
  const qint64 id = db.store().idsWhere(QStringLiteral("BEZ"), QStringLiteral("W18"))->front();
  // Handing the driver to another user and marking it DEL moves it to the trash, yet the name
  // check still finds it.
  ASSERT_TRUE(db.store().update(id, {{QStringLiteral("userid"), QStringLiteral("someone")},
                                     {QStringLiteral("memsicke"), QStringLiteral("DEL")}}));
  db.ZeigeAlleundPapierkorb(false);
  const QStringList before = dump();
  recorder().clear();
  // Re-importing the same file must be refused without touching the table.
  const auto again = import(DriverFileFormat::SpeakerSim, {sampleFile("acme_w18.sdrv")});
  EXPECT_EQ(again[0].outcome, ImportOutcome::AlreadyPresent);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Driver is ignored because already present incl. trash bin: W18")});
  EXPECT_EQ(dump(), before);

  const QString bad = file(QStringLiteral("bad.wdr"), "Model=Bad\nRe=x\n");
  const QString first = file(QStringLiteral("first.wdr"), "Model=First\nRe=6\n");
  const QString last = file(QStringLiteral("last.wdr"), "Model=Last\nRe=4\n");
  // The invalid middle file is reported and skipped; the files before and after it are stored.
  const auto results = import(DriverFileFormat::WinIsd, {first, bad, last});
  EXPECT_EQ(results[0].outcome, ImportOutcome::Imported);
  EXPECT_EQ(results[1].outcome, ImportOutcome::Invalid);
  EXPECT_EQ(results[2].outcome, ImportOutcome::Imported);
  EXPECT_EQ(dump().size(), before.size() + 2);
  // The sheet ends on the last driver imported.
  EXPECT_EQ(db.sheet().value(Row::Name), QStringLiteral("LAST"));
}

} // namespace
