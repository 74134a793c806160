/*
 * Maps the menu commands that open help or the About box to dialog names, which FindDialog turns
 * into dialogs.
 */
#include "resources/HelpCommands.h"

#include <array>

namespace zemplor::resources {

namespace {

// Each name must exist in kDialogs of Dialogs.cpp, and commands must be unique, as the search
// stops at the first match.
constexpr std::array<HelpCommand, 19> kHelpCommands {{
    {12, "ABOUT"},
    {109, "DIALOG_1"},
    {110, "DIALOG_2"},
    {111, "DIALOG_3"},
    {112, "DIALOG_4"},
    {113, "DIALOG_5"},
    {1131, "DIALOG_5a"},
    {1132, "DIALOG_5b"},
    {114, "DIALOG_6"},
    {115, "DIALOG_7"},
    {1151, "DIALOG_7a"},
    {1152, "DIALOG_7b"},
    {116, "DIALOG_8"},
    {1161, "DIALOG_8a"},
    {1162, "DIALOG_8b"},
    {117, "DIALOG_9"},
    {118, "DIALOG_0"},
    {120, "DIALOG_12"},
    {119, "DIALOG_C"},
}};

} // namespace

std::string_view HelpDialogFor(int command)
{
    for (const auto& entry : kHelpCommands) {
        if (entry.command == command)
            return entry.dialog;
    }
    return {};
}

std::span<const HelpCommand> AllHelpCommands()
{
    return kHelpCommands;
}

} // namespace zemplor::resources
