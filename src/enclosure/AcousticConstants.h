#pragma once
// Physical constants of the enclosure models. They are fixed on purpose: the
// simulated curves must not drift with a setting.
#include <numbers>

namespace voxtrel::acoustic {

inline constexpr double kAirDensity = 1.204;       // rho, kg/m^3
inline constexpr double kSpeedOfSound = 343.0;     // c, m/s
inline constexpr double kReferencePressure = 2e-5; // p_ref, Pa
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace voxtrel::acoustic
