#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zemplor {

// Text that came from a file, a file name or the command line, made safe to show in a message:
// a terminal line or a message box. Printable ASCII and well-formed UTF-8 stay as they are;
// control bytes and bytes that are not UTF-8 are written as escapes ("\x00", "\xEF").

// The longest quoted text a message shows, in characters (an escape counts as one).
inline constexpr std::size_t QuotedMax = 40;

// Escapes, without cutting.
[[nodiscard]] std::string EscapedText(std::string_view text);
// Escapes and cuts to max_shown characters, ending a cut text with "...".
[[nodiscard]] std::string QuotedText(std::string_view text, std::size_t max_shown = QuotedMax);
// A reason given for refusing `line`, which may quote a field of the line as it is, between
// single quotes: every quoted field is put in its quoted form (cut short and escaped), and
// anything else left that needs it is escaped and cut too. Linear in the reason's length.
[[nodiscard]] std::string SafeReason(std::string_view reason, std::string_view line);
// A reason told after `shown`, the name of a file as a message shows it, that names the file
// again, so that the message names the path once: "cannot replace FILE: ..." says "it" for it,
// and a message about the file inside the reason ("FILE: No such file", at its start or in
// brackets) leaves its name out. A longer name that begins with it (a file in the folder FILE,
// FILE.bak) stays.
[[nodiscard]] std::string ReasonAboutIt(std::string_view shown, std::string reason);

} // namespace zemplor
