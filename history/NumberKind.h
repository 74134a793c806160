#pragma once

namespace zemplor {

// NumberKind values: how many such numbers a drawing has.
inline constexpr int Regular = 5;
inline constexpr int PowerBall = 1;

} // namespace zemplor
