/*
 * Formats figures as fixed-point text and fits text to a fixed field width.
 */
#include "analyses/FigureText.h"

#include "history/TextPadding.h"

#include <cstdio>

namespace zemplor {

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (n < 0)
        return {};
    // snprintf returns the full length even when it truncates, hence the cap at 63 characters.
    return std::string(buffer, std::size_t(n) < sizeof buffer ? std::size_t(n) : sizeof buffer - 1);
}

std::string FieldText(std::string_view text, int width)
{
    std::string out = PadLeft(text, width);
    out.resize(std::size_t(width));
    return out;
}

} // namespace zemplor
