/*
 * Turns a written key name into a key event: it strips modifier prefixes in any order, then
 * matches the rest against a table of names, and last tries it as a single printable character.
 * Prefixes and names ignore case.
 */
#include "platform/ui/Event.h"

#include <algorithm>
#include <cctype>

namespace ui {

bool parse_key_name(const std::string& name_in, KeyEvent& out)
{
    // Cleared first, so nothing of an earlier event remains; after a failure the modifier flags
    // may still be set.
    out = {};
    std::string name = name_in;
    auto strip_prefix = [&](const char* prefix, bool& flag) {
        std::string p = prefix;
        // Strictly longer, so a prefix is stripped only when a key follows it: "Ctrl++" leaves
        // "+".
        if (name.size() > p.size()) {
            std::string head = name.substr(0, p.size());
            std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (head == p) {
                flag = true;
                name = name.substr(p.size());
                return true;
            }
        }
        return false;
    };
    // Each pass strips one prefix, until none matches.
    while (strip_prefix("ctrl+", out.ctrl) || strip_prefix("alt+", out.alt) || strip_prefix("shift+", out.shift)) { }

    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named names[] = {{"enter", Key::Enter}, {"return", Key::Enter}, {"esc", Key::Escape},
        {"escape", Key::Escape}, {"space", Key::Space}, {"tab", Key::Tab}, {"left", Key::Left}, {"right", Key::Right},
        {"up", Key::Up}, {"down", Key::Down}, {"f10", Key::F10}, {"alt", Key::Alt}, {"f4", Key::F4}};
    for (const auto& n : names) {
        if (lower == n.name) {
            out.key = n.key;
            return true;
        }
    }
    if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) {
        out.key = Key::Character;
        // The character keeps its case and sets no shift flag: "Ctrl+S" gives 'S' with only ctrl
        // set.
        out.character = name[0];
        return true;
    }
    return false;
}

} // namespace ui
