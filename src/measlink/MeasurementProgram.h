#pragma once
// Finding and starting the measurement program.
#include <QString>

namespace voxtrel {

// The program named by the setting when that file exists; else the program
// file "harvelPw5.exe" in the folder that the measurement program recorded
// as its installation path; empty when neither exists.
QString measurementProgramPath(const QString &setting, const QString &installFolder);

// Ends (forcibly) every process of this user whose program file name
// contains `name`; returns how many were ended.
int endProcessesNamed(const QString &name);

// Shows a measurement file in the measurement program: a running instance of
// the program is ended first, then the program is started with the file.
bool ViewMessData(const QString &file, const QString &programPath);

} // namespace voxtrel
