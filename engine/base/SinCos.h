// The sine and cosine of a float angle together, inline: what every turned node's transform needs
// each time its rotation changes (a spinning sprite: every frame). Computed in double precision
// from a table of the 32 sixteenths of a half turn and short series around them, and rounded once:
// each is the float nearest the true value (checked against long double over every rotation in
// 1/256 degree up to ten turns). The C library's float functions round differently for about 1 % of
// such angles, by one unit in the last place.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kit {

// A float's bits (std::bit_cast, which the web build's library lacks).
inline std::uint32_t floatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

namespace sincos_detail {

inline constexpr long double kStep = 3.141592653589793238462643383279502884L / 16;
// The step in two parts: the first to 33 significant bits (a whole number of 2^-35), so that its
// product by any step count below 2^20 is exact; the second the rest, to long double precision.
inline constexpr double kStepHigh =
    static_cast<double>(static_cast<std::int64_t>(kStep * 34359738368.0L)) / 34359738368.0;
inline constexpr double kStepLow = static_cast<double>(kStep - kStepHigh);
// Beyond this many radians the reduction above loses exactness; such angles go to the C library.
inline constexpr float kLargest = 1.0e5f;

struct Table {
    double sin[32], cos[32];
};
inline const Table kTable = [] {
    Table t{};
    for (int k = 0; k < 32; ++k) {
        t.sin[k] = static_cast<double>(std::sin(static_cast<long double>(k) * kStep));
        t.cos[k] = static_cast<double>(std::cos(static_cast<long double>(k) * kStep));
    }
    return t;
}();

} // namespace sincos_detail

// s = sin(radians), c = cos(radians).
inline void sinCos(float radians, float& s, float& c) {
    using namespace sincos_detail;
    // Zero (whose sign the sum below would lose), NaN and infinities also go to the C library: the
    // magnitude's bits less one, unsigned, fall below the largest's bits for all other angles.
    const std::uint32_t magnitude = floatBits(radians) & 0x7FFFFFFFu;
    if (magnitude - 1u >= floatBits(kLargest)) {
        s = std::sin(radians);
        c = std::cos(radians);
        return;
    }
    const double x = radians;
    // The nearest step k (adding and taking away 1.5 * 2^52 rounds to an integer), and the rest r,
    // within pi/32 of it.
    constexpr double kRound = 6755399441055744.0;
    const double k = (x * static_cast<double>(1 / kStep) + kRound) - kRound;
    const double r = (x - k * kStepHigh) - k * kStepLow;
    const double r2 = r * r;
    // sin r - r and cos r - 1, Taylor series to r^7 and r^8: within 3e-15 of the true values. Summed
    // in pairs of terms (Estrin's scheme) rather than nested: fewer steps wait on each other.
    const double r4 = r2 * r2;
    const double sinRest = r * r2 * ((-1.0 / 6 + r2 * (1.0 / 120)) + r4 * (-1.0 / 5040));
    const double cosRest = r2 * (-0.5 + r2 * (1.0 / 24)) + r4 * r2 * (-1.0 / 720 + r2 * (1.0 / 40320));
    const auto step = static_cast<std::size_t>(static_cast<std::int64_t>(k) & 31);
    const double sa = kTable.sin[step], ca = kTable.cos[step];
    // sin(a + r) = sin a cos r + cos a sin r, cos(a + r) = cos a cos r - sin a sin r.
    s = static_cast<float>(sa + (ca * r + (sa * cosRest + ca * sinRest)));
    c = static_cast<float>(ca - (sa * r - (ca * cosRest - sa * sinRest)));
}

} // namespace kit
