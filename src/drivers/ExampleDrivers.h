#pragma once
// The maker's example drivers that a new local store starts with.
#include "drivers/SpeakerTable.h"

#include <vector>

namespace voxtrel {

// Every driver family and basket shape, with Thiele-Small values that agree
// with each other (Qts from Qes and Qms; Cms, Mms, Rms and BL from fs, Vas, Sd,
// Qms, Qes and Re). Owned by the maker (user id "0").
std::vector<DriverColumns> exampleDrivers();

} // namespace voxtrel
