#pragma once

#include <array>
#include <cstdint>

namespace zemplor {

// One drawing: positions 1..5 the regular numbers in recorded order, position 6 the PowerBall number.
// A 0 means no number (the empty slot of the next drawing).
struct DrawRecord {
    std::array<std::uint8_t, 6> n {};

    [[nodiscard]] constexpr int operator()(int position) const { return n[std::size_t(position - 1)]; }
    [[nodiscard]] constexpr int Regular(int i) const { return n[std::size_t(i - 1)]; }
    [[nodiscard]] constexpr int PowerBall() const { return n[5]; }
    [[nodiscard]] constexpr bool IsEmpty() const { return n == std::array<std::uint8_t, 6> {}; }
    constexpr bool operator==(const DrawRecord&) const = default;
};

inline constexpr int NumbersPerDraw = 6;
inline constexpr int HighestNumber = 45;

} // namespace zemplor
