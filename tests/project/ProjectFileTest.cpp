// The project file: what is written, what is read back, and what a damaged
// or foreign file does.
#include "project/ProjectFile.h"
#include "base/Cp1252.h"
#include "support/FileSizeLimit.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// FWDatei is the name plus ".fwd", or empty for an empty name; every way gets the same
// Wandler.Typ, so only name, volume and type vary.
LSPtyp way(const QString &name, float volume = 0, uint8_t type = ProjectEnclosure::None) {
  LSPtyp w;
  w.LSPBezeichnung = name;
  w.FWDatei = name.isEmpty() ? QString() : name + QStringLiteral(".fwd");
  w.Gehaeuse.Volumen = volume;
  w.Gehaeuse.Typ = type;
  w.Wandler.Typ = QStringLiteral("WOOFER200");
  return w;
}

// Parses in-memory bytes with LeseProjekt; EXPECT, not ASSERT, because the helper returns a value.
ProjectData read(const QByteArray &bytes) {
  ProjectData data;
  EXPECT_TRUE(LeseProjekt(bytes, data));
  return data;
}

// Decodes Windows-1252, splits at CRLF and keeps lines starting with '[', giving the section
// headers in order.
QStringList sections(const QByteArray &bytes) {
  QStringList names;
  for (const QString &line : fromCp1252(bytes).split(QStringLiteral("\r\n")))
    if (line.startsWith(QLatin1Char('[')))
      names << line;
  return names;
}

class ProjectFileTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    recorder().clear();
  }
  QString path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(ProjectFileTest, EverythingWrittenComesBack) {
  ProjectData data;
  data.way(1) = way(QStringLiteral("Example Tweeter 25 Silk Dome"));
  // An umlaut in the designation checks that Windows-1252 survives the round trip.
  data.way(2) = way(QStringLiteral("Woofer Ä"), 24.6f, ProjectEnclosure::Vented);
  data.way(2).Gehaeuse.Boxdaten = QStringLiteral("Round d=7cm , l=23,73");
  data.way(2).Dateiname = QStringLiteral("woofer.frd");
  data.enclosureFile = QStringLiteral("box.geh");
  data.measurementFile = QStringLiteral("/m/box.tes");
  data.eqLeft = QStringLiteral("left.eqs");
  data.eqRight = QStringLiteral("right.eqs");
  data.folder = QStringLiteral("/projects/two way/");
  data.notes = {QStringLiteral("first"), QStringLiteral("second")};
  data.costs = {{QStringLiteral("Calculation from 2026"), QStringLiteral("pcs."), QStringLiteral("Total")},
                {QStringLiteral("Driver total"), QString(), QStringLiteral("128,00")}};

  // The round trip goes through bytes only; no file is written.
  ProjectData back = read(projectFileBytes(data));
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(back.way(n).LSPBezeichnung, data.way(n).LSPBezeichnung);
    EXPECT_EQ(back.way(n).FWDatei, data.way(n).FWDatei);
    EXPECT_EQ(back.way(n).Dateiname, data.way(n).Dateiname);
    EXPECT_EQ(back.way(n).Gehaeuse.Typ, data.way(n).Gehaeuse.Typ);
    EXPECT_FLOAT_EQ(back.way(n).Gehaeuse.Volumen, data.way(n).Gehaeuse.Volumen);
    EXPECT_EQ(back.way(n).Gehaeuse.Boxdaten, data.way(n).Gehaeuse.Boxdaten);
    EXPECT_EQ(back.way(n).Wandler.Typ, data.way(n).Wandler.Typ);
  }
  EXPECT_EQ(back.enclosureFile, data.enclosureFile);
  EXPECT_EQ(back.measurementFile, data.measurementFile);
  EXPECT_EQ(back.eqLeft, data.eqLeft);
  EXPECT_EQ(back.eqRight, data.eqRight);
  EXPECT_EQ(back.folder, data.folder);
  EXPECT_EQ(back.notes, data.notes);
  EXPECT_EQ(back.costs, data.costs);
  // One empty row follows the cost table; an empty enclosure file is stored as "?".
  EXPECT_TRUE(projectFileBytes(data).contains("SP12=\r\nSP22=\r\nSP32=\r\n"));
  data.enclosureFile.clear();
  EXPECT_TRUE(projectFileBytes(data).contains("[Gehaeuse]\r\nDatei=?\r\n"));
}

TEST_F(ProjectFileTest, WaysAreWrittenUpToTheLastDesignation) {
  struct Case {
    const char *name;
    std::array<const char *, kProjectWays> designations;
    int sections;
  };
  // Ways are written up to the last non-empty designation: a gap such as way 3 does not stop way
  // 4, "?" counts as a designation, and way 1 is written even when empty.
  const Case cases[] = {
      {"ways 1 and 2", {"A", "B", "", "", ""}, 2},
      {"way 4 after a deleted way 3", {"A", "B", "", "D", ""}, 4},
      {"a cleared way counts", {"A", "?", "", "", ""}, 2},
      {"way 1 always", {"", "", "", "", ""}, 1},
  };
  for (const Case &c : cases) {
    ProjectData data;
    for (int n = 1; n <= kProjectWays; ++n)
      data.way(n) = way(QString::fromLatin1(c.designations[static_cast<size_t>(n - 1)]), 10.0f * n, 1);
    const QByteArray bytes = projectFileBytes(data);
    EXPECT_EQ(sections(bytes).filter(QStringLiteral("[LSP")).size(), c.sections) << c.name;
    const ProjectData back = read(bytes);
    for (int n = c.sections + 1; n <= kProjectWays; ++n) {
      EXPECT_TRUE(back.way(n).LSPBezeichnung.isEmpty()) << c.name;
      EXPECT_EQ(back.way(n).Gehaeuse.Volumen, 0.0f) << c.name;
      EXPECT_EQ(back.way(n).Gehaeuse.Typ, ProjectEnclosure::None) << c.name;
    }
  }
}

TEST_F(ProjectFileTest, VolumeWithDecimalCommaReadsBackInAnyLocale) {
  ProjectData data;
  data.way(1) = way(QStringLiteral("A"), 12.3f, ProjectEnclosure::Sealed);
  QByteArray bytes;
  {
    LocaleGuard german(LocaleGuard::german());
    bytes = projectFileBytes(data);
  }
  // Written under the German locale, the volume carries a decimal comma.
  EXPECT_TRUE(bytes.contains("Volumen=12,3\r\n"));
  for (const QLocale &locale : {LocaleGuard::us(), LocaleGuard::german(), QLocale::c()}) {
    LocaleGuard guard(locale);
    EXPECT_FLOAT_EQ(read(bytes).way(1).Gehaeuse.Volumen, 12.3f) << locale.name().toStdString();
  }
}

TEST_F(ProjectFileTest, NotesKeepEveryLineUpToTheLastWithText) {
  struct Case {
    QStringList notes;
    QByteArray written;
  };
  // At least Zeile0 is written, even when empty, and an empty line closes the section; inner empty
  // notes stay while trailing ones are dropped.
  const Case cases[] = {
      {{QString(), QString()}, "[Info]\r\nZeile0=\r\n\r\n"},
      {{}, "[Info]\r\nZeile0=\r\n\r\n"},
      {{QStringLiteral("a"), QString(), QStringLiteral("c"), QString()},
       "[Info]\r\nZeile0=a\r\nZeile1=\r\nZeile2=c\r\n\r\n"},
  };
  for (const Case &c : cases) {
    ProjectData data;
    data.notes = c.notes;
    const QByteArray bytes = projectFileBytes(data);
    EXPECT_TRUE(bytes.contains(c.written)) << bytes.toStdString();
    // Reading back gives the notes minus their trailing empty lines.
    QStringList expected = c.notes;
    while (!expected.isEmpty() && expected.back().isEmpty())
      expected.removeLast();
    EXPECT_EQ(read(bytes).notes, expected);
  }
  ProjectData many;
  // Twelve notes are written but only kProjectNoteLines come back.
  for (int line = 0; line < 12; ++line)
    many.notes << QString::number(line);
  EXPECT_EQ(read(projectFileBytes(many)).notes.size(), kProjectNoteLines);
}

TEST_F(ProjectFileTest, UnreadableVolumeIsNamedAndTheRestStillRead) {
  // LSP2 has an unreadable volume and an unknown Geh-Typ; LSP4's volume of sixty 7s lies beyond
  // the range of a number; LSP3 uses a decimal point.
  const QByteArray bytes =
      QByteArray("[LSP1]\r\nTreiber=A\r\nVolumen=12,5\r\n[LSP2]\r\nTreiber=B\r\nVolumen=zwölf\r\nGeh-Typ=x\r\n"
                 "[LSP3]\r\nTreiber=C\r\nVolumen=3.5\r\n[LSP4]\r\nTreiber=D\r\nVolumen=") +
      QByteArray(60, '7') + "\r\n[Info]\r\nZeile0=still here\r\n";
  ProjectData data;
  // The read reports failure but still fills every way and the notes, and names both bad volumes
  // in a single error.
  EXPECT_FALSE(LeseProjekt(bytes, data));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.front().startsWith(QStringLiteral("IOPROJ: Error read project file")));
  EXPECT_TRUE(recorder().errors.front().contains(QStringLiteral("LSP2: Volumen=zw")));
  // Beyond the range of a number is as unreadable.
  EXPECT_TRUE(recorder().errors.front().contains(QStringLiteral("LSP4: Volumen=777")));
  EXPECT_EQ(data.way(4).Gehaeuse.Volumen, 0.0f);
  EXPECT_FLOAT_EQ(data.way(1).Gehaeuse.Volumen, 12.5f);
  EXPECT_EQ(data.way(2).LSPBezeichnung, QStringLiteral("B"));
  EXPECT_EQ(data.way(2).Gehaeuse.Volumen, 0.0f);
  // Besides the bad volume, Geh-Typ=x leaves the type at None.
  EXPECT_EQ(data.way(2).Gehaeuse.Typ, ProjectEnclosure::None);
  EXPECT_FLOAT_EQ(data.way(3).Gehaeuse.Volumen, 3.5f);
  EXPECT_EQ(data.notes, QStringList{QStringLiteral("still here")});
}

TEST_F(ProjectFileTest, FilesThatAreNoProjectChangeNothing) {
  QFile png(path(QStringLiteral("picture.pr")));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  // Content that LeseProjekt must refuse as not being a project file.
  png.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(200, '\xff'));
  png.close();
  QFile big(path(QStringLiteral("big.pr")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // This file starts with a valid section but is 2 MiB long, so it is refused by size with "Cannot
  // read", not by content.
  big.write("[LSP1]\r\n" + QByteArray(2 * 1024 * 1024, 'x'));
  big.close();

  struct Case {
    QString path;
    QString message;
  };
  const Case cases[] = {
      {path(QStringLiteral("picture.pr")), QStringLiteral("Not a project file: ")},
      {path(QStringLiteral("big.pr")), QStringLiteral("Cannot read ")},
      {path(QStringLiteral("missing.pr")), QStringLiteral("Cannot read ")},
      {dir.path(), QStringLiteral("Cannot read ")},
  };
  for (const Case &c : cases) {
    recorder().clear();
    ProjectData data;
    // A marker that shows a refused read changes nothing in data.
    data.way(1).LSPBezeichnung = QStringLiteral("kept");
    EXPECT_EQ(readProjectFile(c.path, data), ProjectRead::Refused);
    EXPECT_EQ(data.way(1).LSPBezeichnung, QStringLiteral("kept"));
    ASSERT_EQ(recorder().errors.size(), 1) << c.path.toStdString();
    // Each error starts with its message followed by the path.
    EXPECT_TRUE(recorder().errors.front().startsWith(c.message + c.path)) << recorder().errors.front().toStdString();
  }
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
  ProjectData old;
  old.way(1) = way(QStringLiteral("old"));
  const QString file = path(QStringLiteral("box.pr"));
  ASSERT_TRUE(WriteProjectFile(file, old));
  QFile original(file);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  original.close();

  ProjectData bigger = old;
  // Notes of 200 characters each make the new file larger than the old one, so it cannot fit under
  // the limit below.
  for (int line = 0; line < kProjectNoteLines; ++line)
    bigger.notes << QString(200, QLatin1Char('n'));
  bool written = true;
  {
    const FileSizeLimit fullDisk(static_cast<rlim_t>(before.size() + 10));
    written = WriteProjectFile(file, bigger);
  }
  EXPECT_FALSE(written);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.front().startsWith(QStringLiteral("Cannot save ") + file + QStringLiteral(": ")))
      << recorder().errors.front().toStdString();
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), before);
  // No temporary or partial file is left next to box.pr.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("box.pr")});
}

} // namespace
} // namespace voxtrel::test
