#pragma once

#include <span>
#include <string_view>

namespace zemplor::resources {

// A help or About menu command and the dialog resource it opens.
struct HelpCommand {
    int command = 0;
    std::string_view dialog;
};

// The dialog that a help command (109..118, 1131, 1132, 1151, 1152, 1161, 1162) or the About
// command (12) opens; empty when the command is not one of them.
std::string_view HelpDialogFor(int command);

std::span<const HelpCommand> AllHelpCommands();

} // namespace zemplor::resources
