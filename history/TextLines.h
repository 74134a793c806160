#pragma once

#include <string_view>

namespace zemplor {

// Calls f(line_number, line) for every line of text, numbered from 1, without its line end
// ("\n" or "\r\n"), while f returns true. A last line without a line end counts; an empty text
// has no lines. False when f stopped it.
template<class F>
bool ForEachLineWhile(std::string_view text, F&& f)
{
    bool going = true;
    int number = 0;
    while (going && !text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        going = f(number, raw);
    }
    return going;
}

// The same for every line.
template<class F>
void ForEachLine(std::string_view text, F&& f)
{
    ForEachLineWhile(text, [&](int number, std::string_view raw) {
        f(number, raw);
        return true;
    });
}

} // namespace zemplor
