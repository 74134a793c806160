// Text from files and command lines as messages show it: escaped and cut short.
#include "store/MessageText.h"

#include <gtest/gtest.h>

#include <string>

using namespace zemplor;

// An escape is written as \x and two capital hex digits for each byte. Bytes that form no valid
// character are escaped one by one, while the readable text around them stays.
TEST(MessageText, ControlBytesAndBytesThatAreNotUtf8AreEscaped)
{
    struct Case {
        const char* what;
        // A std::string and not a C string, because one case holds a NUL in the middle and is
        // built with an explicit length of 5.
        std::string text;
        std::string shown;
    };
    // C2 85 is valid UTF-8 but stands for the control character U+0085, so it is escaped as well.
    // F4 90 80 80 would be U+110000, one past the last code point. The "e" in "Größe" is written
    // \x65 because a plain e after \x9F would be read as a further hex digit.
    const Case cases[] = {
        {"plain", "1997-01-04 1 2", "1997-01-04 1 2"},
        {"a NUL and a tab", std::string("a\0b\tc", 5), "a\\x00b\\x09c"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"well-formed UTF-8 stays", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x8E\xB1", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x8E\xB1"},
        {"a lone lead byte", "\xEF", "\\xEF"},
        {"a cut sequence at the end", "ab\xE2\x82", "ab\\xE2\\x82"},
        {"a continuation byte alone", "\x80z", "\\x80z"},
        {"an overlong NUL", "\xC0\x80", "\\xC0\\x80"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a C1 control", "\xC2\x85", "\\xC2\\x85"},
        {"Latin-1, not UTF-8", "caf\xE9", "caf\\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EscapedText(c.text), c.shown);
        EXPECT_EQ(QuotedText(c.text), c.shown); // all shorter than the cut
    }
}

// The default limit is 40 characters, and the ellipsis comes on top of it: 40 stay whole, while 41
// become 40 plus "...", 43 in all.
TEST(MessageText, QuotedTextIsCutWithAnEllipsis)
{
    const std::string forty(40, 'x');
    EXPECT_EQ(QuotedText(forty), forty);
    EXPECT_EQ(QuotedText(forty + "y"), forty + "...");
    EXPECT_EQ(QuotedText(std::string(4 * 1024 * 1024, 'z')), std::string(40, 'z') + "...");
    // Characters are counted, not bytes: an escape or a UTF-8 character is one.
    EXPECT_EQ(QuotedText(std::string(10, '\x01'), 3), "\\x01\\x01\\x01...");
    // Three characters of two bytes each with a limit of 2: four bytes are kept. Counting bytes
    // would leave a single character.
    EXPECT_EQ(QuotedText("\xC3\xBC\xC3\xBC\xC3\xBC", 2), "\xC3\xBC\xC3\xBC...");
}

// SafeReason gets the reason together with the line it is about. The fields of that line show
// where a quoted field ends, even if the field itself contains quotes, commas or other separators.
TEST(MessageText, AReasonQuotesTheFieldsOfItsLineShort)
{
    const std::string huge(2048, '7');
    std::string joined; // 1,2,3,... to some 600 KB
    // Counts 1 to 45 over and over, each followed by a comma, until the text reaches 614,400
    // bytes. It holds no space, so it stands as a single field in the line.
    for (int i = 0; joined.size() < 600 * 1024; ++i)
        joined += std::to_string(i % 45 + 1) + ",";
    std::string seps;
    // Repeats semicolon, comma and double quote in turn, so the field consists of nothing but
    // characters that might be taken for its end.
    for (int i = 0; seps.size() < 600 * 1024; ++i)
        seps += ";,\""[i % 3];
    struct Case {
        const char* what;
        std::string reason;
        std::string line;
        std::string safe;
    };
    // The cut is made inside the quotes, so the closing quote and the words after it remain. In
    // the field with a quote, ab' takes 3 of the 40 characters and leaves room for 37 sevens. The
    // string of 41 sevens is one over the limit and also occurs within the longer field, yet each
    // is cut on its own. The last two cases pass an empty line: escaping and cutting must work
    // without any field to match.
    const Case cases[] = {
        {"a long field", "'" + huge + "' is not a number", "1997-01-04 " + huge + " 2 3 4 5 6",
         "'" + std::string(40, '7') + "...' is not a number"},
        {"a long date", "bad date '" + huge + "-01' (expected YYYY-MM-DD)", huge + "-01 1 2 3 4 5 6",
         "bad date '" + std::string(40, '7') + "...' (expected YYYY-MM-DD)"},
        {"control bytes in a short field", "'\x01\xff' is not a number", "1997-01-08 1 12 \x01\xff 25 29 43",
         "'\\x01\\xFF' is not a number"},
        {"short fields stay", "number 46 outside 1..45", "1997-01-04 1 2 3 4 5 46", "number 46 outside 1..45"},
        {"a field inside a longer one is not cut inside it", "'" + huge + "' and '" + huge.substr(0, 41) + "'",
         "x " + huge + " " + huge.substr(0, 41), "'" + std::string(40, '7') + "...' and '" + std::string(40, '7') + "...'"},
        {"a field of comma-joined pieces is cut whole", "'" + joined + "' is not a number", "1997-01-04 " + joined + " 2 3 4 5 6",
         "'" + joined.substr(0, 40) + "...' is not a number"},
        {"a field of 600 KB of separators", "'" + seps + "' is not a number", "1997-01-04 " + seps,
         "'" + seps.substr(0, 40) + "...' is not a number"},
        {"a quote inside the field stays in it", "'ab'" + huge + "' is not a number", "1997-01-04 ab'" + huge,
         "'ab'" + std::string(37, '7') + "...' is not a number"},
        {"control bytes outside quotes are escaped", std::string("found \x01 here"), "", "found \\x01 here"},
        {"a long word outside quotes is cut", "found " + huge, "", "found " + std::string(40, '7') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeReason(c.reason, c.line), c.safe);
    }
}

// For messages that have already named the file: ReasonAboutIt puts "it" in place of the path, or
// drops the path and its colon where the reason or a bracket begins with them.
TEST(MessageText, AReasonAfterAFileSaysItForTheFileOnly)
{
    const std::string file = "/home/me/data/draws.txt";
    struct Case {
        const char* what;
        std::string reason;
        std::string told;
    };
    // The path counts only when it stands as a whole name. Followed by ".bak-..." or "/x", or
    // preceded by "/x", it is part of another path and must stay, or the message would point to
    // the wrong file.
    const Case cases[] = {
        {"the file before a colon", "cannot replace " + file + ": Read-only file system", "cannot replace it: Read-only file system"},
        {"the file at the end", "cannot keep a backup of " + file, "cannot keep a backup of it"},
        {"the file before a semicolon", "cannot write " + file + "; nothing written", "cannot write it; nothing written"},
        {"a message about the file", file + ": No such file or directory", "No such file or directory"},
        {"a message about the file in brackets", "could not be read (" + file + ": No such file or directory)",
         "could not be read (No such file or directory)"},
        {"the file in brackets alone", "kept as it was (" + file + ")", "kept as it was (it)"},
        {"twice", "cannot replace " + file + " by " + file + ": busy", "cannot replace it by it: busy"},
        {"its backup stays", "cannot write " + file + ".bak-20260101-101010: full", "cannot write " + file + ".bak-20260101-101010: full"},
        {"a file in a folder of its name stays", "cannot create " + file + "/x: not a folder", "cannot create " + file + "/x: not a folder"},
        {"its folder stays", "cannot create a file in /home/me/data: Permission denied", "cannot create a file in /home/me/data: Permission denied"},
        {"a longer name ending in it stays", "cannot replace /x" + file + ": busy", "cannot replace /x" + file + ": busy"},
        {"no file at all", "No space left on device", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReasonAboutIt(file, c.reason), c.told);
    }
}
