#pragma once
// The settings of the section "System" and "Web": who the user is, which team
// members' records are shown, the cloud switch, window places and the
// maker's web pages. Below every subsystem, since the stores and the cloud
// need the user ids.
#include <QString>

#include <array>

namespace voxtrel {

inline constexpr int kUserIdSlots = 10;
// Entries of the form position table (FormL0..FormL7, FormT0..FormT7).
inline constexpr int kFormPositions = 8;
// Entry 0 is the launcher's own place; the module windows' entries are
// given by the workbench's module table.
inline constexpr int kFormMain = 0;

struct SystemSettings {
  // Slot 0 is always "0" (the maker's records), slot 1 the own user id,
  // slots 2..9 other users whose shared records are shown.
  std::array<QString, kUserIdSlots> userIds;
  int cloudSync = 1;          // enabled when > 0
  QString measurementProgram; // MessSoftware
  bool smallUi = false;
  int printerIndex = 0;                     // Drucker
  QString userName;                         // User
  QString userId;                           // UserId
  QString currency = QStringLiteral("EUR"); // Waehrung
  std::array<int, kFormPositions> formLeft{};
  std::array<int, kFormPositions> formTop{};
  int diagramLeft = 80, diagramTop = 5, diagramWidth = 800, diagramHeight = 500;
  // Web/Speaker files and Web/Home: the maker's pages
  QString speakerFilesAddress = QStringLiteral("https://www.harvel-engineering.example/speaker-files");
  QString homeAddress = QStringLiteral("https://www.harvel-engineering.example");
  QString path; // root value "path"
};

} // namespace voxtrel
