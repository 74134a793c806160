#pragma once

#include <string>
#include <string_view>

namespace zemplor {

// value in fixed-point notation with exactly `decimals` digits after the point, rounded to the
// nearest: "0.296", "-0.0544", "12.50".
[[nodiscard]] std::string FixedText(double value, int decimals);
// text padded on the left with blanks to at least `width` characters, then cut to exactly its
// first `width` characters (so a figure too long for its field loses its tail).
[[nodiscard]] std::string FieldText(std::string_view text, int width);

} // namespace zemplor
