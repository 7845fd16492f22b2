/*
 * Tests TextCatalog, which reads a CP1252 language file whose lines are a number, an underscore
 * and the text. Texts are found by exact number. Without a catalogue, LookupText returns the
 * English default and TextById returns empty. With one, an unknown number gives the default or the
 * number as text. A missing file is reported and leaves the catalogue unloaded. The shipped file
 * must have a unique number above 100 on every line.
 */
#include "base/TextCatalog.h"
#include "base/Cp1252.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;

class TextCatalogTest : public testing::Test {
protected:
  // Writes raw bytes, so each test controls the encoding and line endings.
  QString writeFile(const QByteArray &content) {
    const QString path = dir_.filePath(QStringLiteral("DE.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  QTemporaryDir dir_;
  TextCatalog catalog_;
};

TEST_F(TextCatalogTest, WithoutCatalogueTheDefaultIsShown) {
  EXPECT_EQ(catalog_.LookupText(QStringLiteral("Quit program?"), 303), QStringLiteral("Quit program?"));
  EXPECT_TRUE(catalog_.TextById(303).isEmpty());
}

TEST_F(TextCatalogTest, LooksUpByExactNumberAndKeepsUnderscoresInTheText) {
  // Mixes CRLF and LF endings. Everything after the first underscore is the text, underscores and
  // trailing blank included. 1050 must not be matched by 105.
  const QByteArray file = toCp1252(QStringLiteral("303_Programm beenden?\r\n105_Treiber\n1050_Zehn fünfzig\n"
                                                  "620_Internet_Verbindung_getrennt \n"));
  ASSERT_TRUE(catalog_.LoadLanguageFile(writeFile(file), true));
  EXPECT_EQ(catalog_.LookupText(QStringLiteral("Quit program?"), 303), QStringLiteral("Programm beenden?"));
  EXPECT_EQ(catalog_.LookupText(QStringLiteral("Other"), 1051), QStringLiteral("Other"));
  EXPECT_EQ(catalog_.TextById(1051), QStringLiteral("1051"));
  EXPECT_EQ(catalog_.TextById(1050), QStringLiteral("Zehn fünfzig"));
  EXPECT_EQ(catalog_.TextById(620), QStringLiteral("Internet_Verbindung_getrennt "));
  // Number 50 gives the catalogue's error text instead of the given default.
  EXPECT_EQ(catalog_.LookupText(QStringLiteral("x"), 50), QStringLiteral("Fehler Text Id"));
}

TEST_F(TextCatalogTest, MissingFileIsReportedAndLeavesEnglish) {
  test::recorder().clear();
  EXPECT_FALSE(catalog_.LoadLanguageFile(dir_.filePath(QStringLiteral("none.txt")), true));
  EXPECT_FALSE(catalog_.isLoaded());
  ASSERT_EQ(test::recorder().messages.size(), 1);
  EXPECT_TRUE(test::recorder().messages.first().startsWith(QStringLiteral("DE Sprachdatei nicht gefunden: ")));
  // An empty path fails too.
  EXPECT_FALSE(catalog_.LoadLanguageFile(QString()));
}

TEST(ShippedLanguageFileTest, EveryLineIsANumberedText) {
  QFile file(QStringLiteral(VOXTREL_BIN_DIR "/DE.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  int line = 0;
  QSet<int> numbers;
  for (const QString &text : fromCp1252(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    ++line;
    bool ok = false;
    // The number is the text before the first underscore.
    const int number = text.section(QLatin1Char('_'), 0, 0).toInt(&ok);
    EXPECT_TRUE(ok && number > 100) << "line " << line << ": " << text.toStdString();
    EXPECT_FALSE(numbers.contains(number)) << "text " << number << " is in the file twice";
    numbers.insert(number);
  }
}
