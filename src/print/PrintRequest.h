#pragma once
// What a report asks of the print choice and what the user chose there.
#include <QString>

#include <array>
#include <cstdint>

namespace voxtrel {

struct TDruck {
  // Captions of up to three options (at most 30 characters); an empty caption
  // hides its option.
  std::array<QString, 3> WahlString;
  uint8_t Wahl = 0; // chosen options as bits: 1 first, 2 second, 4 third
  QString Name;     // author, at most 20 characters
  bool boPDFAusgabe = false;
  bool boPDFOptionZeigen = true;
  bool Abbruch = false;
  QString Formcaption; // dialog caption; empty keeps "Print"
  int DrIndex = -1;    // printer index, -1 the system default
  QString pdfDatei;    // the file chosen for PDF output

  bool chosen(int option) const { return (Wahl >> option) & 1; }
};

inline constexpr int kAuthorLength = 20;
inline constexpr int kOptionCaptionLength = 30;

// The author and printer of the last print, offered again during the run.
struct RememberedPrint {
  QString author;
  int printerIndex = -1;
  QString pdfFolder; // where the last PDF was saved
};
RememberedPrint &rememberedPrint();

// A request with the author and printer of the last print (before the first:
// the user's name and the printer of the settings).
TDruck printRequest(const QString &caption, const std::array<QString, 3> &options, const QString &userName,
                    int printerSetting);
// Keeps what the user chose for the next print of this run.
void rememberPrint(const TDruck &request);

} // namespace voxtrel
