#pragma once

#include <string>
#include <string_view>

namespace zemplor {

// value as decimal text right-aligned in `width` characters with leading blanks; a value that
// needs more characters takes them.
[[nodiscard]] std::string NumberText(long value, int width);
// text padded with blanks on the left to at least `width` characters; a longer text stays whole.
[[nodiscard]] std::string PadLeft(std::string_view text, int width);
// text padded with blanks on the right up to `width` characters.
[[nodiscard]] std::string PadRight(std::string_view text, int width);

} // namespace zemplor
