#include "store/MessageText.h"


namespace zemplor {

namespace {

// The length of the well-formed UTF-8 sequence of printable characters at the start of s, or
// 0 when the first byte must be escaped.
std::size_t PrintableUnit(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f)
        return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf; // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0)
            lo = 0xa0;
        if (c == 0xed)
            hi = 0x9f; // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0)
            lo = 0x90;
        if (c == 0xf4)
            hi = 0x8f;
    } else {
        return 0;
    }
    if (s.size() < n || b(1) < lo || b(1) > hi)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xbf)
            return 0;
    // The C1 controls (U+0080..U+009F) are control characters too.
    if (c == 0xc2 && b(1) < 0xa0)
        return 0;
    return n;
}

void AppendEscape(std::string& out, unsigned char c)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += Hex[c >> 4];
    out += Hex[c & 15];
}

// Appends at most `max_units` characters of text, escaped; returns whether all of it went in.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t max_units)
{
    std::size_t units = 0;
    while (!text.empty()) {
        if (units == max_units)
            return false;
        const std::size_t n = PrintableUnit(text);
        if (n == 0) {
            AppendEscape(out, static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
        ++units;
    }
    return true;
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    AppendEscaped(out, text, std::string_view::npos);
    return out;
}

std::string QuotedText(std::string_view text, std::size_t max_shown)
{
    std::string out;
    if (!AppendEscaped(out, text, max_shown))
        out += "...";
    return out;
}

std::string SafeReason(std::string_view reason, std::string_view)
{
    // The parsers quote a field of the line between single quotes ("'x' is not a number"); a
    // quote closes where a blank, a bracket, a comma or the end follows it, so a quote inside
    // the field stays in it. Every quoted part is cut and escaped, the rest escaped, and any
    // long word outside quotes cut too: one pass, however long the line or whatever it holds.
    auto closes = [&](std::size_t at) {
        const std::size_t next = at + 1;
        return next == reason.size() || reason[next] == ' ' || reason[next] == ')' || reason[next] == ','
            || reason[next] == ';' || reason[next] == '.';
    };
    std::string out;
    std::size_t i = 0;
    while (i < reason.size()) {
        if (reason[i] == '\'') {
            std::size_t end = i + 1;
            while (end < reason.size() && !(reason[end] == '\'' && closes(end)))
                ++end;
            out += '\'';
            out += QuotedText(reason.substr(i + 1, end - i - 1));
            if (end < reason.size())
                out += '\'';
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < reason.size() && reason[end] != ' ' && reason[end] != '\'')
            ++end;
        if (end == i) { // a blank
            out += reason[i++];
            continue;
        }
        out += QuotedText(reason.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string ReasonAboutIt(std::string_view shown, std::string reason)
{
    if (shown.empty())
        return reason;
    // A reason that is itself a message about the file ("FILE: No such file"), at the start or
    // in brackets: the file goes.
    const std::string about = std::string(shown) + ": ";
    if (reason.starts_with(about))
        reason.erase(0, about.size());
    for (auto at = reason.find("(" + about); at != std::string::npos; at = reason.find("(" + about, at + 1))
        reason.erase(at + 1, about.size());
    // The file named within a sentence, a word of its own: "it".
    for (auto at = reason.find(shown); at != std::string::npos; at = reason.find(shown, at + 1)) {
        const std::size_t end = at + shown.size();
        const bool starts = at > 0 && (reason[at - 1] == ' ' || reason[at - 1] == '(');
        const bool ends = end == reason.size() || reason[end] == ':' || reason[end] == ';' || reason[end] == ' '
            || reason[end] == ')' || reason[end] == ',';
        if (starts && ends)
            reason.replace(at, shown.size(), "it");
    }
    return reason;
}

} // namespace zemplor
