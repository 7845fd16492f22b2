#pragma once
// A simulated crossover response combined with the driver's response as the
// measurement program measured it: the result is what the driver will play
// through the crossover.
#include "diagram/Tdata.h"

#include <QString>

#include <functional>

namespace voxtrel {

// Fetches channel `channel` (1..6) of the measurement program into `target`;
// true when more than one point arrived. The measurement-link module provides
// it (ImportPw5buPw5).
using MeasurementImport = std::function<bool(int channel, tdata &target)>;

// Puts the measured curve of measurement-program channel `measured` into
// channel `target` (the next one when that is the simulation channel) and the
// sum simulation + measurement - SPL into the channel after it. False, with
// a message, when there is no simulation or no measurement.
bool Pw5Messung(int simulation, int measured, int target, const QString &splText, ChannelStore &channels,
                const MeasurementImport &import);

} // namespace voxtrel
