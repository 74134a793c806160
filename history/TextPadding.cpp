#include "history/TextPadding.h"

namespace zemplor {

std::string NumberText(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string PadLeft(std::string_view text, int width)
{
    std::string out;
    if (int(text.size()) < width)
        out.assign(std::size_t(width) - text.size(), ' ');
    out.append(text);
    return out;
}

std::string PadRight(std::string_view text, int width)
{
    std::string out(text);
    if (int(out.size()) < width)
        out.append(std::size_t(width) - out.size(), ' ');
    return out;
}

} // namespace zemplor
