#pragma once
// Loops over many values at once (the frequencies of a sweep).
//
// A loop marked VOXTREL_SIMD_LOOP is vectorised by the compiler (GCC with
// -fopenmp-simd, which the build sets). With glibc's vector math
// library (libmvec, glibc 2.35 and later on x86-64) the calls of log10, atan2,
// sin, cos, pow, and of atan and log10 in single precision, inside such
// loops go to its vector variants; and a function marked
// VOXTREL_SIMD_CLONES is compiled three times, for the x86-64 baseline, for
// AVX2 with FMA and for AVX-512, the processor choosing one at load time.
// Everywhere else both marks are empty and the same loops run as plain
// scalar code with the standard functions.
#include <cmath>
#include <limits>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__GLIBC__) &&                           \
    (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
// The declarations glibc itself gives these functions under -ffast-math,
// which we do not use (it would drop the checks for non-finite results).
extern "C" {
__attribute__((__simd__("notinbranch"))) double log10(double) noexcept;
__attribute__((__simd__("notinbranch"))) double atan2(double, double) noexcept;
__attribute__((__simd__("notinbranch"))) double sin(double) noexcept;
__attribute__((__simd__("notinbranch"))) double cos(double) noexcept;
__attribute__((__simd__("notinbranch"))) double pow(double, double) noexcept;
__attribute__((__simd__("notinbranch"))) float atanf(float) noexcept;
__attribute__((__simd__("notinbranch"))) float log10f(float) noexcept;
}
#define VOXTREL_SIMD_CLONES __attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")))
#else
#define VOXTREL_SIMD_CLONES
#endif

#if defined(__clang__)
// Clang vectorises what it can by itself, and would fail the build with a
// warning for each marked loop it leaves scalar (a call without a vector
// variant, or a sanitizer's checks).
#define VOXTREL_SIMD_LOOP
#else
#define VOXTREL_SIMD_LOOP _Pragma("omp simd")
#endif

namespace voxtrel {

// True for a finite value; a plain comparison, so that it vectorises.
inline bool finiteValue(double x) { return std::abs(x) <= std::numeric_limits<double>::max(); }

} // namespace voxtrel
