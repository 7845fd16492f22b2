#pragma once
// The band list and what the user does to single bands.
//
//   bandListLine / bandListLines   one line per band: "1<On > fo=01000Hz
//                                  Q =02.5 Vu=-3.0dB", or "EQ free: Set
//                                  fo/Vu/Q value" while f0 or the gain is 0
//   ClearBands(n)                  n = 0: all bands, f0 included; else band n
//                                  without its f0, so it can be set again
//   set...                         a typed value for the selected band: the
//                                  message when it is refused (the band stays)
//   bandFromCursors                the selected band estimated over the range
//                                  between the two diagram cursors
#include "eq/EqState.h"

#include <QString>
#include <QStringList>

namespace voxtrel {

inline constexpr int kMinBandFrequency = 10;    // Hz
inline constexpr int kMaxBandFrequency = 20000; // Hz
inline constexpr float kMinBandQ = 0.1f;

bool isFreeBand(const EQBand &band);
// A band the EQ applies when it is on: f0 above 0, Q above 0 and at most 10,
// the gain within +-15 dB, as the program sets them. A band read from a
// damaged file that lies outside is left alone.
bool isUsableBand(const EQBand &band);
QString bandListLine(int n, const EQBand &band);
QStringList bandListLines(const EQSetup &setup);

void ClearBands(EQSetup &setup, int n);

// Checked values; each returns the message for the user when the value is
// refused, else an empty text.
QString bandFrequencyProblem(double f0);
QString bandQProblem(double q);
QString bandGainProblem(double gain);

// The typed text of a field, checked and written into `band`: f0 rounded to
// whole Hz. Empty on success, else the message; the band is then unchanged.
QString setBandFrequency(EQBand &band, const QString &text);
QString setBandQ(EQBand &band, const QString &text);
QString setBandGain(EQBand &band, const QString &text);

// "Set EQ via chart + Cursor 1/2": the selected band gets the region between
// the cursors (x in Hz, 0 = not set), is switched on and estimated against
// the current target. Reports and returns false when there is no curve, no
// selected band or no two cursors.
bool bandFromCursors(EqState &state, float cursor1, float cursor2);

} // namespace voxtrel
