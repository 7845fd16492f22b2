#pragma once
// The text catalogue: translated texts by text number, loaded from a language
// file of lines "<number>_<text>" in Windows-1252.
#include <QHash>
#include <QString>

namespace voxtrel {

class TextCatalog {
public:
  // Loads fileName (relative to the program folder unless fullPath). A missing
  // file shows "DE Sprachdatei nicht gefunden: <path>" and returns false.
  bool LoadLanguageFile(const QString &fileName, bool fullPath = false);
  // The texts of a language file's contents, replacing the current ones.
  void loadTexts(const QByteArray &content);
  void clear();
  bool isLoaded() const { return loaded_; }

  // Without catalogue: empty. Number <= 100: "Fehler Text Id". Unknown number:
  // the number in decimal.
  QString TextById(int number) const;
  QString LookupText(const QString &englishDefault, int number) const;

private:
  QHash<int, QString> texts_;
  bool loaded_ = false;
};

// The program's one catalogue.
TextCatalog &textCatalog();

// The text shown to the user: the German text when a catalogue is loaded and
// has the number, else the English default.
QString LookupText(const QString &englishDefault, int number);

} // namespace voxtrel
