#pragma once

#include <cctype>
#include <string_view>

namespace zemplor {

// Whether two texts are the same but for the case of their ASCII letters ("Wed" and "WED").
[[nodiscard]] inline bool SameLettersAnyCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace zemplor
