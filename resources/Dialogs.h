#pragma once

#include "platform/ui/Templates.h"

#include <span>
#include <string_view>

namespace zemplor::resources {

// The dialog resource of that name ("ABOUT", "DIALOG_0".."DIALOG_9", "DIALOG_5a", "DIALOG_5b",
// "DIALOG_7a", "DIALOG_7b", "DIALOG_8a", "DIALOG_8b"), matched without regard to case;
// nullptr when there is none.
const ui::DialogTemplate* FindDialog(std::string_view name);

// Every dialog resource, in no particular order.
std::span<const ui::DialogTemplate> AllDialogs();

} // namespace zemplor::resources
