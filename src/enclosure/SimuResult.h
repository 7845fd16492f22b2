#pragma once
// The output of a sweep or step response, read by the calculator afterwards.
#include <array>
#include <cstdint>

namespace voxtrel {

struct SimuResult {
  static constexpr int kCapacity = 2001;
  std::array<double, kCapacity> x{};     // Hz, or ms for the step response
  std::array<double, kCapacity> value{}; // dB, mm, m/s or per cent
  std::array<double, kCapacity> phase{}; // degrees, level sweep only
  // A sweep writes indices 1 to count-1, the step response 0 to count-1.
  std::int16_t count = 0;
};

} // namespace voxtrel
