#pragma once
// Finding and starting the measurement program.
#include <QString>

namespace voxtrel {

// The program named by the setting when that file exists; else the program
// file "harvelPw5.exe" in the folder that the measurement program recorded
// as its installation path; empty when neither exists.
QString measurementProgramPath(const QString &setting, const QString &installFolder);

// Ends every running instance of the program file `programPath` (that very
// file) that runs as this user: asks each to end (SIGTERM) and ends only one
// still running after `graceMs` forcibly (SIGKILL). Other programs, whatever
// their names, and other users' processes are left alone. Returns how many
// instances there were.
int endProgramInstances(const QString &programPath, int graceMs = 3000);

// Shows a measurement file in the measurement program: its running instances
// are ended first, then the program is started with the file.
bool ViewMessData(const QString &file, const QString &programPath);

} // namespace voxtrel
